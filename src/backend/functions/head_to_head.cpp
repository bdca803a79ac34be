// Head-to-head: the offers of a play period, the duels that they leave behind, revenges, and the bag that keys open.
//
// An account's secrets hold its offers and its own copy of each duel. The game repeats a failed report without end, so
// one that fits nothing is answered with the totals as they are, and not refused.

#include <algorithm>
#include <climits>

#include <fmt/core.h>

#include "backend/bags.h"
#include "backend/bounds.h"
#include "backend/clubs.h"
#include "backend/profile.h"
#include "engine/core/prize_tables.h"
#include "engine/core/strings.h"

namespace pertasa::backend {

namespace {

constexpr int kHour = 60 * 60;
constexpr int kPeriod = 4 * kHour, kRevengeWindow = 2 * kHour;
/// A revenge that began inside its window ends after it, and the game's clock may be a little ahead.
constexpr int kLateRevenge = 10 * 60, kTimerSlack = 2;
/// How long keys wait to be collected.
constexpr int kKeptAfterWindow = 7 * 24 * kHour;
constexpr std::size_t kOffers = 4, kMostDuels = 60, kLineUp = 7;
constexpr int kPlayedForNewPeriod = 3;

/// An opponent of the user's own level is worth this many keys, and each level above or below changes that.
constexpr int kEvenStake = 15, kStakePerLevel = 5, kLevelsBelow = 1, kLevelsAbove = 2;
constexpr int kKeysUnavenged = 25, kKeysAvenged = 10, kRevengeKeys = 15;
constexpr int kLeftMatch = -20, kNotPlayed = -1;
constexpr int kWinXp = 10;
constexpr std::string_view kStandIn = "club";
/// The kind of the item table from which the key bag draws its kit, logo or ball.
constexpr std::string_view kKeyBagItems = "H2H";

std::int64_t now(const Call& call) {
    return call.core.clock.unixSeconds();
}

std::vector<Json>& duelsOf(Account& account) {
    return account.secrets.edit("duels").editElements();
}

Json* findDuel(Account& account, std::string_view starter, std::string_view opponent) {
    for (Json& duel : duelsOf(account)) {
        if (duel["StarterUserID"].asString() == starter && duel["OppUserID"].asString() == opponent) return &duel;
    }
    return nullptr;
}

void removeDuel(Account& account, const Json* duel) {
    if (duel) duelsOf(account).erase(duelsOf(account).begin() + (duel - duelsOf(account).data()));
}

/// It takes the place of an earlier one of the same pair.
void keepDuel(Account& account, const Json& duel) {
    removeDuel(account, findDuel(account, duel["StarterUserID"].asString(), duel["OppUserID"].asString()));
    if (duelsOf(account).size() >= kMostDuels) duelsOf(account).erase(duelsOf(account).begin());
    duelsOf(account).push_back(duel);
}

/// "H" is the starter's score, in the revenge too.
Json score(int starter, int opponent) {
    return Json::object({{"H", starter}, {"A", opponent}});
}

Json newDuel(const Call& call, std::string_view starter, std::string_view opponent, const Json& result) {
    return Json::object({{"OppUserID", opponent},
                         {"StarterUserID", starter},
                         {"time", now(call) + kRevengeWindow},
                         {"result1stMatch", result},
                         {"result2stMatch", score(kNotPlayed, kNotPlayed)},
                         {"Key", kRevengeKeys}});
}

bool starterWon(const Json& result) {
    return result["H"].asInt() > result["A"].asInt();
}

bool isAvenged(const Json& duel) {
    return duel["result2stMatch"]["H"].asInt() != kNotPlayed;
}

/// Whether nothing is left to play or to collect in the duel.
bool isOver(const Call& call, const Json& duel) {
    const bool paysKeys = duel["StarterUserID"].asString() == call.account.id && starterWon(duel["result1stMatch"]);
    return now(call) > duel["time"].asLong() + (paysKeys ? kKeptAfterWindow : kLateRevenge);
}

/// The caller's duels that are not over, which are left stored as they are.
Json listedDuels(const Call& call) {
    Json listed = Json::array();
    for (const Json& duel : call.account.secrets["duels"]) {
        if (!isOver(call, duel)) listed.push(duel);
    }
    return listed;
}

/// The caller's duels, once those that are over are dropped.
Json currentDuels(Call& call) {
    std::erase_if(duelsOf(call.account), [&](const Json& duel) { return isOver(call, duel); });
    return Json::arrayOf(duelsOf(call.account));
}

/// A stand-in's id holds all that is needed to meet it again.
std::string newStandIn(Call& call, int level) {
    return fmt::format("{}-{}-{}", kStandIn, std::max(level, 1), call.core.random.range(0, 1'000'000'000));
}

Json teamOf(const Call& call, const std::string& id) {
    if (const auto parts = split(id, '-'); parts.size() == 3 && parts[0] == kStandIn) {
        const auto level = parseInt(parts[1]), number = parseInt(parts[2]);
        if (level && number) return generatedClub(call.core.content, static_cast<std::uint64_t>(*number), *level);
    }
    const auto account = call.core.accounts.byId(id);
    if (!account) throw Refusal::status(404, "no such user");
    return Json::object({{"MyTeam", account->profile["MyTeam"]}, {"players", cardsInTeamOrder(account->profile)}});
}

/// {"id", "level"} of recent users near the caller's level who can field a team, and have no duel with the caller.
std::vector<Json> possibleRivals(Call& call) {
    const int level = call.account.level();
    std::vector<Json> rivals = call.core.database.query(
        "SELECT id, json_extract(record, '$.level') AS level FROM accounts WHERE id != ? AND level BETWEEN ? AND ? "
        "AND json_array_length(profile, '$.players') >= ? AND json_extract(profile, '$.isban') IS NOT 1 "
        "ORDER BY rowid DESC LIMIT 100",
        {call.account.id, level - kLevelsBelow, level + kLevelsAbove, kLineUp});
    std::erase_if(rivals, [&](const Json& rival) {
        const std::string id = rival["id"].asString();
        return findDuel(call.account, call.account.id, id) || findDuel(call.account, id, call.account.id);
    });
    return rivals;
}

Json offer(std::string_view id, int levelsAbove, bool standIn) {
    return Json::object({{"userid", id}, {"Key", kEvenStake + kStakePerLevel * levelsAbove}, {"FakeMacth", standIn}});
}

/// The game asks for a new period once the running one is over, or once more than two of its offers are played.
bool isPeriodRunning(const Call& call) {
    if (now(call) + kTimerSlack >= call.account.profile["h2hPlayTime"].asLong()) return false;
    const Json& offers = call.account.secrets["period"]["offers"];
    return std::ranges::count_if(offers, [](const Json& offered) { return offered.has("result"); }) <
           kPlayedForNewPeriod;
}

Json newPeriod(Call& call) {
    const int level = call.account.level();
    currentDuels(call);
    std::vector<Json> rivals = possibleRivals(call);
    Json offers = Json::array();
    while (offers.size() < kOffers && !rivals.empty()) {
        const auto rival = rivals.begin() + call.core.random.range(0, static_cast<int>(rivals.size()));
        offers.push(offer((*rival)["id"].asString(), (*rival)["level"].asInt() - level, false));
        rivals.erase(rival);
    }
    for (int above = -kLevelsBelow; offers.size() < kOffers; ++above) {
        offers.push(offer(newStandIn(call, level + above), above, true));
    }
    call.account.secrets.set("period", Json::object({{"offers", offers}}));
    call.profile().set("h2hPlayTime", now(call) + kPeriod);
    return offers;
}

/// Asked for while its period runs, as after a lost answer, the period's own offers come again.
Json startPeriod(Call& call) {
    Json offers = Json::array();
    for (const Json& offered : isPeriodRunning(call) ? call.account.secrets["period"]["offers"] : newPeriod(call)) {
        const Json team = teamOf(call, offered["userid"].asString());
        offers.push(Json::object({{"userid", offered["userid"]},
                                  {"Key", offered["Key"]},
                                  {"FakeMacth", offered["FakeMacth"]},
                                  {"MyTeam", team["MyTeam"]},
                                  {"players", team["players"]}}));
    }
    return Json::object({{"allteam", offers}, {"h2hPlayTime", call.profile()["h2hPlayTime"]}});
}

/// True only the first time in a period.
bool firstInPeriod(Call& call, std::string_view what) {
    Json& period = call.account.secrets.edit("period");
    const bool first = !period[what].asBool();
    period.set(what, true);
    return first;
}

Json endPeriod(Call& call) {
    const int fine = call.amount("key");
    return Json::object({{"h2hKey", add(call.profile(), "h2hKey", firstInPeriod(call, "fined") ? -fine : 0)}});
}

Json currentState(Call& call) {
    return Json::object({{"h2hKey", call.profile()["h2hKey"].asInt()},
                         {"h2hBagLevel", call.profile()["h2hBagLevel"].asInt()},
                         {"H2H", currentDuels(call)}});
}

Json reportedScore(const Call& call) {
    return score(call.amount("hscore"), call.amount("ascore"));
}

void fineIfLeft(Call& call) {
    if (call.body["key"].asInt() == kLeftMatch) add(call.profile(), "h2hKey", kLeftMatch);
}

void settle(Call& call, Json& played, const Json& result) {
    played.set("result", result);
    fineIfLeft(call);
    if (starterWon(result)) {
        // The match's prize window promises the coins and the cups of a friendly win.
        played.set("coin", entryFor(call.config()["BaceLayer_Prize_Coin"], call.account.level())).set("xp", kWinXp);
        call.core.boards.addResult(call.account, true);
        add(call.profile(), "h2hKey", played["Key"].asInt());
        add(call.profile(), "h2hwin", 1);
        for (const char* total : {"coin", "xp"}) add(call.profile(), total, played[total].asInt());
        oweDoubleCoins(call.config(), call.account, played["coin"].asInt());
        oweSlotBag(call.account, prizes::kSlotBagSeconds);
    }
}

/// Gives the opponent the chance of a revenge. A stand-in takes none, but once a period one attacks the user instead,
/// so that a lone player has revenges too.
void openDuel(Call& call, const std::string& opponentId, const Json& result) {
    const Json duel = newDuel(call, call.account.id, opponentId, result);
    keepDuel(call.account, duel);
    if (auto opponent = call.core.accounts.byId(opponentId)) {
        keepDuel(*opponent, duel);
        call.core.accounts.save(*opponent);
    } else if (firstInPeriod(call, "attacked")) {
        const int conceded = call.core.random.range(2, 6);
        keepDuel(call.account,
                 newDuel(call, newStandIn(call, call.account.level()), call.account.id, score(conceded + 2, conceded)));
    }
}

Json reportOffer(Call& call) {
    const std::string opponentId = call.text("OppUserID");
    const Json result = reportedScore(call);
    Json gains;
    bool settledNow = false;
    for (Json& played : call.account.secrets.edit("period").edit("offers").editElements()) {
        if (played["userid"].asString() != opponentId || result == score(0, 0)) continue;
        settledNow = !played.has("result");
        if (settledNow) settle(call, played, result);
        if (played["result"] == result) gains = played;
    }
    if (settledNow) openDuel(call, opponentId, result);
    return Json::object({{"H2H", currentDuels(call)},
                         {"h2hKey", call.profile()["h2hKey"].asInt()},
                         {"h2hwin", call.profile()["h2hwin"].asInt()},
                         {"coin", gains["coin"].asInt()},
                         {"xp", gains["xp"].asInt()}});
}

Json reportRevenge(Call& call) {
    const std::string starterId = call.text("oppUserId");
    const Json result = reportedScore(call);
    const auto reply = [&](const Json& duels) {
        return Json::object({{"H2H", duels}, {"key", call.profile()["h2hKey"].asInt()}});
    };
    Json* duel = findDuel(call.account, starterId, call.account.id);
    // A revenge outside its window, or a second one, changes nothing: the game's report of a left match may come late.
    if (!duel || isAvenged(*duel) || now(call) > (*duel)["time"].asLong() + kLateRevenge)
        return reply(listedDuels(call));
    duel->set("result2stMatch", result);
    fineIfLeft(call);
    if (result["A"].asInt() > result["H"].asInt()) {
        add(call.profile(), "h2hKey", (*duel)["Key"].asInt());
        oweSlotBag(call.account, prizes::kSlotBagSeconds);
        oweDoubleCoins(call.config(), call.account, 0);
    }
    if (auto starter = call.core.accounts.byId(starterId)) {
        if (Json* theirs = findDuel(*starter, starterId, call.account.id)) theirs->set("result2stMatch", result);
        call.core.accounts.save(*starter);
    }
    return reply(currentDuels(call));
}

/// Nothing while the revenge may still come, or when the first match was not won.
std::optional<int> keysForStarter(const Json& duel, std::int64_t at) {
    if (!starterWon(duel["result1stMatch"])) return std::nullopt;
    if (!isAvenged(duel))
        return at + kTimerSlack >= duel["time"].asLong() ? std::optional(kKeysUnavenged) : std::nullopt;
    const Json& revenge = duel["result2stMatch"];
    if (revenge["H"] == revenge["A"]) return duel["Key"].asInt();
    return starterWon(revenge) ? kKeysUnavenged : kKeysAvenged;
}

Json collectKeys(Call& call) {
    const std::string other = call.text("oppUserId"), &own = call.account.id;
    const bool insteadOfRevenge = call.text("type") == "revenge";
    const Json* duel = insteadOfRevenge ? findDuel(call.account, other, own) : findDuel(call.account, own, other);
    std::optional<int> keys;
    if (duel && !insteadOfRevenge) keys = keysForStarter(*duel, now(call));
    if (duel && insteadOfRevenge && !isAvenged(*duel)) keys = (*duel)["Key"].asInt();
    if (keys) {
        add(call.profile(), "h2hKey", *keys);
        removeDuel(call.account, duel);
    }
    return Json::object({{"H2H", currentDuels(call)}});
}

Json openKeyBag(Call& call) {
    static const Json kBags = readJsonFile(contentPath("data/key_bags.json"));
    Json& profile = call.profile();
    const int level = profile["h2hBagLevel"].asInt() + 1;
    const Json& bag = entryFor(kBags, level);
    // The keys that the device asks for: the bag's own, unless the user's variant of the configuration lists others.
    int price = INT_MAX;
    for (const Json* prices : userVariants(call.config(), call.account, "h2hOpenKey")) {
        if (!prices->empty()) price = std::min(price, entryFor(*prices, level).asInt());
    }
    spend(profile, "h2hKey", price == INT_MAX ? bag["key"].asInt() : price, "keyneeed");
    // Besides its coins and gems the bag holds a kit, a logo or a ball.
    if (listOf(call.body["items"]).size() > 1) throw aboveBound("items");
    checkItemKind(call, call.body["items"], kKeyBagItems);
    grantItems(call, call.body["items"]);
    for (const char* total : {"gem", "coin"}) add(profile, total, bag[total].asInt());
    const int reached = add(profile, "h2hBagLevel", 1);
    return Json::object(
        {{"h2hKey", profile["h2hKey"]}, {"h2hBagLevel", reached}, {"gem", bag["gem"]}, {"coin", bag["coin"]}});
}

const Function functions[] = {
    {"H2h_GetTeam", startPeriod, {field::amount("mmr"), field::amount("lvl")}},
    {"H2h_EndPlayTime", endPeriod, {field::amount("key")}},
    {"H2h_GetNowData", currentState},
    {"H2h_CleanDump", currentState},
    {"H2h_GetDataTeam", [](Call& call) { return teamOf(call, call.text("userid")); }},
    {"H2h_EndMath",
     reportOffer,
     {field::text("OppUserID"), field::amount("hscore"), field::amount("ascore"),
      field::number("key", kLeftMatch, INT_MAX)}},
    {"H2h_Revenge",
     reportRevenge,
     {field::text("oppUserId"), field::amount("hscore"), field::amount("ascore"),
      field::number("key", kLeftMatch, INT_MAX)}},
    {"H2h_GetKey", collectKeys, {field::text("oppUserId"), field::text("type")}},
    {"H2h_OpenBag", openKeyBag, {field::items("items")}},
};

}  // namespace

}  // namespace pertasa::backend
