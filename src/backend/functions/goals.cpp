// Achievements, timed challenges and the login ladder. The game decides their gifts, within what their tables allow.

#include <algorithm>

#include "backend/bounds.h"
#include "backend/profile.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

constexpr std::size_t kMostCounters = 16, kMostAchievements = 1000;
constexpr int kCoinUnit = 1;
/// A pair of challenges lasts at least the shortest period, so no such period sees more than the gifts of two pairs.
constexpr std::size_t kMostChallengeGifts = 4;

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

/// No screen of the game claims an achievement's gift, so only an achievement that the server's settings define pays,
/// once, at its own gift.
Json payAchievement(Call& call) {
    Json& taken = call.profile().edit("achievement").edit("complete");
    if (taken.size() >= kMostAchievements) throw Refusal::badRequest("id");
    const Json& defined = call.settings()["achievementGifts"][std::to_string(call.amount("id"))];
    if (!defined.exists() || call.amount("gift") != defined["gift"].asInt() ||
        call.amount("unit") != defined["unit"].asInt())
        throw Refusal::status(409, "no such achievement's gift");
    const char* currency = call.amount("unit") == kCoinUnit ? "coin" : "gem";
    if (markTaken(taken, call.amount("id"))) add(call.profile(), currency, call.amount("gift"));
    return {};
}

/// The gift panel names no currency and pays coins.
bool isChallengeGift(std::string_view currency, int amount) {
    return std::ranges::any_of(prizes::challengeKinds(), [&](const prizes::ChallengeKind& kind) {
        return (currency.empty() || currency == kind.currency) && std::ranges::count(kind.gifts, amount) > 0;
    });
}

/// The device keeps the challenges, so the server knows only their gifts, the level at which they open and how often
/// they are renewed.
void noteChallengeGift(Call& call) {
    const std::int64_t now = call.core.now().unix;
    auto& recent = call.account.secrets.edit("challengeGifts").editElements();
    std::erase_if(recent, [&](const Json& at) { return at.asLong() <= now - prizes::kChallengeSeconds; });
    if (recent.size() >= kMostChallengeGifts) throw Refusal::status(429, "too many challenges");
    recent.push_back(Json(now));
}

/// "type" is the amount, and "cont" the currency. No screen of the game opens the challenges or counts towards them,
/// so they pay only where the server's settings open them.
Json payChallenge(Call& call) {
    if (!call.settings()["challengeGifts"].asBool()) throw Refusal::status(409, "no challenge is open");
    const std::string currency = call.text("cont");
    const bool gems = currency == "Gem";
    const int amount = call.amount("type");
    if (call.account.level() < prizes::kChallengeLevel) throw Refusal::status(403, "challenges are locked");
    if (!isChallengeGift(currency, amount)) throw aboveBound("gift");
    noteChallengeGift(call);
    add(call.profile(), gems ? "gem" : "coin", amount);
    return Json::object({{"coin_gift", gems ? 0 : amount}, {"gem_gift", gems ? amount : 0}});
}

/// The step of today follows from the stored ladder as the game reads it: the next step on the day after the last
/// claim, the first after a longer gap. Days are whole days of the clock in UTC.
Json payLogin(Call& call) {
    const std::int64_t now = call.core.now().unix;
    const Json& ladder = call.profile()["DailyLogin"];
    const int days = prizes::kDailyLogin.size();
    const int last = std::clamp(ladder["level"].asInt(), 1, days);
    const std::int64_t daysSince = now / kSecondsPerDay - ladder["lastunix"].asLong() / kSecondsPerDay;
    const bool known = ladder.has("level");
    if (known && daysSince <= 0) {
        // The same claim again is a repeat whose answer was lost.
        if (call.amount("level") == last) return {};
        throw Refusal::status(409, "taken today");
    }
    const int level = !known || daysSince > 1 ? 1 : last % days + 1;
    if (call.amount("level") != level) throw Refusal::status(409, "not the step of today");
    const int gift = prizes::kDailyLogin.at(level - 1);
    if (call.amount("gift") != gift) throw Refusal::status(409, "not the gift of today");
    add(call.profile(), "coin", gift);
    call.profile().set("DailyLogin", Json::object({{"level", level}, {"lastunix", now}, {"takereward", true}}));
    return {};
}

const Function functions[] = {
    {"Add_achievement", countAchievement, {field::text("variable"), field::amount("value")}},
    {"Get_achievement_Gift", payAchievement, {field::amount("id"), field::amount("gift"), field::amount("unit")}},
    {"ChallangeComplete", payChallenge, {field::amount("type"), field::word("cont", {"", "Coin", "Gem"})}},
    {"DailyLogin_TakeReward",
     payLogin,
     {field::amount("level", static_cast<int>(prizes::kDailyLogin.size())), field::amount("gift")}}};

}  // namespace

}  // namespace pertasa::backend
