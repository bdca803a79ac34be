// Gifts of coins, duplicates and technique uses that the game has drawn itself, within what each ladder allows.

#include <algorithm>

#include "backend/bounds.h"
#include "backend/profile.h"
#include "backend/step_ladder.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

/// The steps of the spike ladder that are claimed here, for coins, technique uses and duplicates; the last is a bag.
constexpr int kSpikeGiftSteps = 3;
constexpr int kInstantOfferPause = 3 * 60 * 60;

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
    if (step < 0 || step >= kSpikeGiftSteps || ladder["count"].asInt() < prizes::spikeLadder().at(step).target)
        return false;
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

/// What the step of the spike ladder that is open pays, before it is climbed.
Allowance spikeGift(Call& call) {
    const int step = spikeLadder(call)["step"].asInt();
    if (step < 0 || step >= kSpikeGiftSteps) return {};
    const int amount = prizes::forLevel(prizes::spikeLadder().at(step).byLevel, call.account.level());
    return step == 0   ? Allowance{.coin = amount}
           : step == 1 ? Allowance{.actions = amount}
                       : Allowance{.cards = amount};
}

Allowance winDayGift(const Call& call) {
    const int number = call.amount("num"), level = call.account.level();
    if (number == prizes::kWinDayCoinStep) return {.coin = prizes::forLevel(prizes::winDayCoins(), level)};
    if (number == prizes::kWinDayCardStep) return {.cards = prizes::forLevel(prizes::winDayCards(), level)};
    return {};
}

/// Takes the oldest prize of this kind that covers the duplicates and technique uses asked for.
bool takeCovering(Call& call, std::string_view kind, const Allowance& asked) {
    while (const auto owed = takeOwed(call.account, kind)) {
        if (asked.within(*owed)) return true;
    }
    return false;
}

/// The instant offer gives one card up to three steps of technique uses, to a user with enough wins, and then not again
/// for three hours.
bool takeInstantOffer(Call& call, const Allowance& asked) {
    const Json& actions = call.body["actions"];
    const bool oneCard = std::ranges::all_of(actions, [&](const Json& row) { return row["id"] == actions[0]["id"]; });
    const std::int64_t now = call.core.now().unix;
    const int wins = lowestConfigInt(call.config(), "Promot_AdsTec", prizes::kInstantOfferWins);
    const int mostUses = prizes::kInstantOfferUsesPerStep * prizes::kInstantOfferMostSteps;
    if (asked.allCards() > 0 || !oneCard || asked.actions > mostUses || call.account.wins() < wins) return false;
    if (now < call.account.secrets["instantOfferUntil"].asLong()) return false;
    call.account.secrets.set("instantOfferUntil", now + kInstantOfferPause);
    return true;
}

/// A gift of "ads" is one that another call made due: the doubled coins of a won match, the technique uses of the
/// free-coin window's adverts, or the duplicates or technique uses of a season's step. Or else it is the instant offer.
void takeAdvertGift(Call& call) {
    if (call.amount("coin") > 0) takeDoubleCoins(call.config(), call.account, call.amount("coin"));
    const Allowance asked = askedCards(call, "card", "actions");
    if (asked.allCards() == 0 && asked.actions == 0) return;
    const Account before = call.account;
    if (takeCovering(call, "advertUses", asked)) return;
    call.account = before;
    if (takeCovering(call, "seasonGift", asked)) return;
    call.account = before;
    if (!takeInstantOffer(call, asked)) throw aboveBound("duplicates or technique uses");
}

/// Whether the step pays, after its gift has been held to the step's table.
bool takeStep(Call& call, const std::string& type) {
    if (type == "StepAchievement") {
        const Allowance gift = spikeGift(call);
        if (!climbSpikeLadder(call)) return false;
        checkGift(call, gift);
        return true;
    }
    if (type == "Classic1" || type == "Classic2") {
        if (!takeClassicStep(call, type.back())) return false;
        checkGift(call, {.actions = prizes::classicStepUses(type.back() - '0', call.amount("num"))});
        return true;
    }
    if (type == "WinDay") {
        if (!takeWinDayStep(call)) return false;
        checkGift(call, winDayGift(call));
        return true;
    }
    if (type != "ads") throw Refusal::badRequest("no such ladder");
    takeAdvertGift(call);
    return true;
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

const Function stepGift("stepAchievementGift", giveStepGift,
                        {field::word("Type", {"StepAchievement", "WinDay", "Classic1", "Classic2", "ads"}),
                         field::amount("coin"), field::amount("num"), field::duplicates("card"),
                         field::uses("actions")});
const OnFriendlyMatch matchesCount(countMatch);

}  // namespace

void countSpikes(Call& call, Json& reply) {
    Json& ladder = spikeLadder(call);
    const int spikes = call.amount("stepAchievementCount");
    if (ladder["openUnixTime"].asLong() <= call.core.now().unix) add(ladder, "count", spikes);
    reply.set("StepAchievement", ladder);
}

}  // namespace pertasa::backend
