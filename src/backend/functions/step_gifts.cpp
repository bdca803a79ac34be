// Gifts of coins, duplicates and technique uses that the game has drawn itself.

#include "backend/profile.h"
#include "backend/step_ladder.h"

namespace pertasa::backend {

namespace {

/// The spikes for the steps that are claimed here; the last step is a bag.
constexpr std::array kSpikeTargets{5, 8, 15};

Json& spikeLadder(Call& call) {
    if (!call.profile().has("StepAchievement")) {
        call.profile().set("StepAchievement",
                           Json::object({{"type", "SPK"}, {"step", 0}, {"count", 0}, {"openUnixTime", 0}}));
    }
    return call.profile().edit("StepAchievement");
}

/// False when the step's target is not reached, as after a claim whose reply was lost.
bool climbSpikeLadder(Call& call) {
    Json& ladder = spikeLadder(call);
    const int step = ladder["step"].asInt();
    if (step < 0 || step >= std::ssize(kSpikeTargets) || ladder["count"].asInt() < kSpikeTargets.at(step)) return false;
    ladder.set("step", step + 1).set("count", 0);
    return true;
}

/// The wins of the server's day; a new day starts empty.
Json& winDay(Call& call) {
    const Moment now = call.core.now();
    const std::int64_t end = now.unix - now.secondOfDay() + kSecondsPerDay;
    if (call.profile()["Winday"]["ToEnd"].asLong() != end) {
        call.profile().set("Winday",
                           Json::object({{"level", 1}, {"step", 0}, {"ToEnd", end}, {"TakedGift", Json::array()}}));
    }
    return call.profile().edit("Winday");
}

bool takeWinDayStep(Call& call) {
    const int number = call.amount("num");
    return number <= winDay(call)["step"].asInt() && markTaken(winDay(call).edit("TakedGift"), number);
}

bool takeClassicStep(Call& call, char type) {
    const std::string ladder = std::string("ClassicTrnmentType") + type;
    const int number = call.amount("num");
    return call.profile().has(ladder) && number <= call.profile()[ladder]["Step"].asInt() &&
           markTaken(call.profile().edit(ladder).edit("TakedGift"), number);
}

bool takeStep(Call& call, const std::string& type) {
    if (type == "StepAchievement") return climbSpikeLadder(call);
    if (type == "Classic1" || type == "Classic2") return takeClassicStep(call, type.back());
    return type != "WinDay" || takeWinDayStep(call);
}

Json giveStepGift(Call& call) {
    const std::string type = call.text("Type");
    if (takeStep(call, type)) {
        add(call.profile(), "coin", call.amount("coin"));
        grantDuplicates(call.profile(), call.body["card"]);
        grantTechniqueUses(call.profile(), call.body["actions"]);
    }
    Json reply = Json::object({{"coin", call.profile()["coin"]}});
    if (type == "StepAchievement") reply.set(type, spikeLadder(call));
    if (type == "WinDay") reply.set("Winday", winDay(call));
    return reply;
}

void countMatch(Call& call, Json& reply) {
    countSpikes(call, reply);
    if (call.amount("point") > 0) add(winDay(call), "step", 1);
}

const Function stepGift("stepAchievementGift", giveStepGift);
const OnFriendlyMatch matchesCount(countMatch);

}  // namespace

void countSpikes(Call& call, Json& reply) {
    Json& ladder = spikeLadder(call);
    const int spikes = call.amount("stepAchievementCount");
    if (ladder["openUnixTime"].asLong() <= call.core.now().unix) add(ladder, "count", spikes);
    reply.set("StepAchievement", ladder);
}

}  // namespace pertasa::backend
