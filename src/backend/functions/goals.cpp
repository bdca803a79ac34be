// Achievements, timed challenges and the login ladder. The game decides their gifts.

#include "backend/profile.h"

namespace pertasa::backend {

namespace {

constexpr std::size_t kMostCounters = 16, kMostAchievements = 1000;
constexpr int kCoinUnit = 1;

Json countAchievement(Call& call) {
    const std::string name = call.text("variable");
    Json& counters = call.profile().edit("achievement").edit("variable");
    for (Json& counter : counters.editElements()) {
        if (counter["variable"].asString() != name) continue;
        add(counter, "value", call.amount("value"));
        return {};
    }
    if (counters.size() >= kMostCounters) throw Refusal::badRequest("variable");
    counters.push(Json::object({{"variable", name}, {"value", call.amount("value")}}));
    return {};
}

Json payAchievement(Call& call) {
    Json& taken = call.profile().edit("achievement").edit("complete");
    if (taken.size() >= kMostAchievements) throw Refusal::badRequest("id");
    if (markTaken(taken, call.amount("id"))) {
        add(call.profile(), call.amount("unit") == kCoinUnit ? "coin" : "gem", call.amount("gift"));
    }
    return {};
}

/// "type" is the amount, and "cont" the currency.
Json payChallenge(Call& call) {
    const bool gems = call.text("cont") == "Gem";
    const int amount = call.amount("type");
    add(call.profile(), gems ? "gem" : "coin", amount);
    return Json::object({{"coin_gift", gems ? 0 : amount}, {"gem_gift", gems ? amount : 0}});
}

Json payLogin(Call& call) {
    const std::int64_t now = call.core.now().unix;
    if (call.profile()["DailyLogin"]["lastunix"].asLong() / kSecondsPerDay == now / kSecondsPerDay) return {};
    add(call.profile(), "coin", call.amount("gift"));
    call.profile().set("DailyLogin",
                       Json::object({{"level", call.amount("level")}, {"lastunix", now}, {"takereward", true}}));
    return {};
}

const Function functions[] = {{"Add_achievement", countAchievement},
                              {"Get_achievement_Gift", payAchievement},
                              {"ChallangeComplete", payChallenge},
                              {"DailyLogin_TakeReward", payLogin}};

}  // namespace

}  // namespace pertasa::backend
