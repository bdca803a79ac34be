// The province map: progress, stars and energy.

#include <algorithm>
#include <climits>

#include "backend/bounds.h"
#include "backend/profile.h"
#include "backend/step_ladder.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

constexpr int kMatchEnergy = 30, kMostStars = 3, kMostSteps = 186;
constexpr int kStepsInProvince = 6;
/// The game's clock may be a little ahead.
constexpr int kClockSlack = 2;

int maximumEnergy(const Call& call) {
    return call.config()["ostaniMaxEnergy"].asInt();
}

std::int64_t energyPeriod(const Call& call) {
    return std::max(1, call.config()["ostaniTimeEnergy"].asInt());
}

/// The story's state, with the energy that has come back since it was last written.
Json& settledStory(Call& call) {
    Json& story = call.profile().edit("storyMode");
    add(story, "Step", 0);
    for (const char* list : {"stars", "takedBag"}) {
        if (!story[list].isArray()) story.set(list, Json::array());
    }
    const Json& energy = story["energy"];
    const std::int64_t now = call.core.clock.unixSeconds(), maximum = maximumEnergy(call);
    const std::int64_t period = energyPeriod(call);
    const std::int64_t elapsed = now - std::clamp<std::int64_t>(energy["lastEdit"].asLong(now), 0, now);
    const std::int64_t value = std::min(maximum, energy["Lastvalue"].asInt(maximumEnergy(call)) + elapsed / period);
    // The time that has gone into the next point is kept.
    return story.set("energy", Json::object({{"lastGift", energy["lastGift"].asInt()},
                                             {"lastEdit", value < maximum ? now - elapsed % period : now},
                                             {"Lastvalue", value}}));
}

void takeEnergy(Json& energy, std::int64_t points) {
    const std::int64_t fromGift = std::min(points, energy["lastGift"].asLong());
    add(energy, "lastGift", -fromGift);
    add(energy, "Lastvalue", fromGift - points);
}

/// Points come at the refill's price, and the refill window sells only all that the counter lacks. Free ones are the
/// advert's, once in its pause, or the one or two that cost nothing because they are all that the counter lacks, as the
/// device's clock, a little ahead, may see it.
bool isFreeFill(Call& call, std::int64_t points, int cost, std::int64_t lacking) {
    if (cost > 0 && points < lacking) throw Refusal::status(409, "a refill fills the counter");
    if (cost >= prizes::energyRefillCost(static_cast<int>(points))) {
        if (cost == 0 && points > 0 &&
            prizes::energyRefillCost(static_cast<int>(std::min<std::int64_t>(lacking, INT_MAX))) > 0)
            throw Refusal::status(409, "the counter lacks more than the free points");
        return cost == 0;
    }
    if (cost > 0 || points != prizes::kEnergyVideoPoints) throw Refusal::status(409, "not the price of the energy");
    const std::int64_t now = call.core.clock.unixSeconds();
    Json& secrets = call.account.secrets;
    if (now < secrets["energyVideoAt"].asLong() + prizes::kEnergyVideoPause)
        throw Refusal::status(429, "the energy advert is not round yet");
    secrets.set("energyVideoAt", now);
    return false;
}

Json setEnergy(Call& call) {
    Json& energy = settledStory(call).edit("energy");
    const std::int64_t points = call.body["value"].asInt();
    const std::int64_t room = maximumEnergy(call) - energy["Lastvalue"].asLong();
    const int cost = call.amount("cost");
    // A paid refill of a full counter is a repeat.
    if (cost > 0 && energy["lastGift"].asLong() >= room)
        return Json::object({{"storyMode", call.profile()["storyMode"]}});
    if (points < 0) {
        takeEnergy(energy, -points);
    } else {
        const bool pointDue =
            room > 0 && energy["lastEdit"].asLong() + energyPeriod(call) <= call.core.clock.unixSeconds() + kClockSlack;
        const bool onlyFills = isFreeFill(call, points, cost, room - energy["lastGift"].asLong() - (pointDue ? 1 : 0));
        add(energy, "Lastvalue", std::clamp<std::int64_t>(points, 0, std::max<std::int64_t>(room, 0)));
        if (!onlyFills) add(energy, "lastGift", std::max<std::int64_t>(0, points - room));
    }
    spend(call.profile(), "gem", cost, "gemneed");
    return Json::object({{"storyMode", call.profile()["storyMode"]}});
}

void keepBestStars(Json& story, int level, int stars) {
    Json others = Json::array();
    for (const Json& entry : story["stars"]) {
        if (entry["level"].asInt() == level) {
            stars = std::max(stars, entry["count"].asInt());
        } else {
            others.push(entry);
        }
    }
    others.push(Json::object({{"level", level}, {"count", stars}}));
    story.set("stars", std::move(others));
}

/// A first win pays the coins of the user's level.
int storyCoins(const Call& call) {
    return largestEntry(call.config(), "Ostani_Prize_Coin", call.account.level());
}

Json endStoryMatch(Call& call) {
    const int step = call.amount("Step"), stars = std::min(call.amount("star"), kMostStars);
    if (step < 1 || step > kMostSteps) throw Refusal::badRequest("no such step");
    Json& story = settledStory(call);
    const int wonSoFar = story["Step"].asInt();
    Json& profile = call.profile();

    // Only a first win carries technique uses, so this one has been booked before.
    if (step <= wonSoFar && !listOf(call.body["actions"]).empty()) {
        return Json::object({{"storyMode", story},
                             {"coin", call.account.secrets["lastStoryCoins"].asInt()},
                             {"StepAchievement", profile["StepAchievement"]}});
    }

    // The device starts a match only with its energy, which the report takes, so a win without it was never played.
    // A loss pays nothing and takes what is left: it may be a match that the device left and reports on its next start.
    const Json& energy = story["energy"];
    if (stars > 0 && energy["Lastvalue"].asLong() + energy["lastGift"].asLong() < kMatchEnergy)
        throw Refusal::status(409, "too little energy for a match");
    const bool isFirstWin = stars > 0 && step == wonSoFar + 1;
    takeEnergy(story.edit("energy"), kMatchEnergy);
    if (stars > 0 && step <= wonSoFar + 1) keepBestStars(story, step - 1, stars);
    if (isFirstWin) story.set("Step", step);
    const int coins = isFirstWin ? boundedAmount(call, "WinCoin", storyCoins(call)) : 0;
    Json reply = Json::object({{"storyMode", story}, {"coin", coins}});

    applyPlayed(profile, call.body["played"]);
    if (isFirstWin) {
        add(profile, "coin", coins);
        add(profile, "eCash", boundedAmount(call, "WinEcash", prizes::kEventCashPrize));
        const int uses = largestEntry(call.config(), "Ostani_Prize_Action", step / kStepsInProvince);
        if (totalCount(call.body["actions"]) > uses) throw aboveBound("technique uses");
        grantTechniqueUses(profile, call.body["actions"]);
        call.account.secrets.set("lastStoryCoins", coins);
    }
    if (stars > 0) oweDoubleCoins(call.config(), call.account, coins);
    countSpikes(call, reply);
    return reply;
}

const OnProfileLoad storyIsSettled([](Call& call, Json&) { settledStory(call); });

const Function functions[] = {
    {"Story_EndMatch",
     endStoryMatch,
     {field::amount("Step"), field::amount("star"), field::amount("WinCoin"),
      field::amount("WinEcash", prizes::kEventCashPrize), field::uses("actions"), field::played("played"),
      field::amount("stepAchievementCount")}},
    {"setEnergy", setEnergy, {field::number("value", -INT_MAX, INT_MAX), field::amount("cost")}}};

}  // namespace

}  // namespace pertasa::backend
