// The national tournaments, which the device runs, the classic ladders and the daily matches.

#include <algorithm>

#include <fmt/core.h>

#include "backend/bounds.h"
#include "backend/profile.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

constexpr int kLosses = 3, kMostSets = 5;
/// A user plays at most one match in each stage of a national tournament, and it has eleven.
constexpr int kNationalStages = 11;
/// The places of a national tournament's final.
constexpr int kChampion = 0, kRunnerUp = 1;
/// The entry price, in event cash, of a team that the configuration gives none.
constexpr int kDefaultEntryPrice = 100;
/// The variants closed since the last entry. The device deletes a tournament only once its closing is answered, and
/// enters no variant that it still runs, so a second closing of one of these is a repeat whose answer was lost.
constexpr std::string_view kClosedSinceEntry = "nationalClosed";

/// Amounts that the game names but the server takes from its own table. A negative one is still refused.
void checkAmounts(const Call& call, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) static_cast<void>(call.amount(key));
}

// National tournaments

/// An absent count would read as 0, which is not the free first entry.
void offerFreeEntry(Call&, Json& profile) {
    profile.edit("MetaData").set("VNLPlay", -1);
}

/// The field of "StartNationaltour" that a unit of the entry window is paid in.
std::string_view entryField(std::string_view unit) {
    return unit == "Gem" || unit == "Coin" ? unit : "eCash";
}

/// The entry window shows each team at its configured price, the others at the default one, and every team free only
/// to a user who has never entered.
bool isEntryPrice(const Call& call) {
    const std::int64_t eCash = call.amount("eCash"), gems = call.amount("Gem"), coins = call.amount("Coin");
    const bool free = eCash + gems + coins == 0;
    if (free && call.account.profile["MetaData"]["VNLPlay"].asInt() == -1) return true;
    const auto isPrice = [&](std::string_view field, int price) {
        return free ? price == 0 : call.amount(field) == price && eCash + gems + coins == price;
    };
    if (isPrice("eCash", kDefaultEntryPrice)) return true;
    return std::ranges::any_of(configVariants(call.config(), "VNL_Opt"), [&](const Json* options) {
        return std::ranges::any_of((*options)["enterCost"].members(), [&](const Json::Member& team) {
            const Json& price = team.value;
            return isPrice(entryField(price["unit"].asString()), price["c"].asInt(kDefaultEntryPrice));
        });
    });
}

/// The free entry again while it is open is a repeat whose answer was lost: the device still shows every team free.
bool isFreeEntryRepeat(const Call& call) {
    const Json& profile = call.account.profile;
    return call.amount("eCash") == 0 && call.amount("Gem") == 0 && call.amount("Coin") == 0 &&
           profile["MetaData"]["VNLPlay"].asInt() == 1 && profile["OpenNationalEntries"].asInt() > 0;
}

Json enterNational(Call& call) {
    if (isFreeEntryRepeat(call)) return Json::object({{"VNLPlay", 1}});
    if (!isEntryPrice(call)) throw Refusal::status(409, "not the price of a national team");
    spend(call.profile(), "eCash", call.amount("eCash"), "NeedeCash");
    spend(call.profile(), "gem", call.amount("Gem"), "NeedGem");
    spend(call.profile(), "coin", call.amount("Coin"), "NeedCoin");
    call.account.secrets.erase(kClosedSinceEntry);
    add(call.profile(), "OpenNationalEntries", 1);
    add(call.account.secrets, "nationalWinsLeft", kNationalStages);
    add(call.account.secrets, "nationalWinsReported", 0);
    const int entries = std::max(call.profile()["MetaData"]["VNLPlay"].asInt(), 0) + 1;
    call.profile().edit("MetaData").set("VNLPlay", entries);
    return Json::object({{"VNLPlay", entries}});
}

/// Only a running tournament has matches to win, and no more than its stages.
Json payNationalWin(Call& call) {
    if (call.profile()["OpenNationalEntries"].asInt() <= 0 || call.account.secrets["nationalWinsLeft"].asInt() <= 0)
        throw Refusal::status(409, "no national match is running");
    add(call.account.secrets, "nationalWinsLeft", -1);
    add(call.account.secrets, "nationalWinsReported", 1);
    oweDoubleCoins(call.config(), call.account, matchCoins(call.config(), call.account));
    const int prize = call.config()["VNL_eCash"].asInt(prizes::kEventCashPrize);
    return Json::object({{"eCash", add(call.profile(), "eCash", prize)}});
}

/// The bag of a place, by the configuration's lists of prizes by place.
Allowance nationalPrize(const Call& call, int place) {
    const auto at = [&](const char* list) {
        const Json& amounts = call.config()[list];
        return amounts.empty() ? 0 : std::max(amounts[std::min<std::size_t>(place, amounts.size() - 1)].asInt(), 0);
    };
    return withSuperstarFor({.coin = at("Nation_Coin"),
                             .gem = at("Nation_Gem"),
                             .eCash = at("Nation_eCash"),
                             .cards = at("Nation_Card"),
                             .actions = at("Nation_Technic"),
                             .professionalCards = at("Nation_Professional_Card"),
                             .superStarCards = at("Nation_SuperStar_Card")},
                            at("Nation_SuperStar_Card"));
}

/// The game takes any reply with status 200 as paid. The pack has one price, and serves only a running tournament.
Json buyNationalTechniques(Call& call) {
    if (call.profile()["OpenNationalEntries"].asInt() <= 0)
        throw Refusal::status(409, "no national tournament is running");
    if (call.amount("cost") != prizes::kTechniquePackPrice)
        throw Refusal::status(409, "not the price of the technique pack");
    if (call.profile()["gem"].asInt() < call.amount("cost")) throw Refusal::status(402, "too few gems");
    add(call.profile(), "gem", -call.amount("cost"));
    return {};
}

/// The knock-out matches that a finalist won: a league's semi-final, or a cup's round of sixteen, quarter-final and
/// semi-final, and the final itself for the champion. Each was against another team.
int knockoutWins(bool isWorldCup, int place) {
    return (isWorldCup ? 3 : 1) + (place == kChampion ? 1 : 0);
}

/// Both teams of a final won their knock-out matches to reach it, and the game reports every national win that was
/// played. A report that is lost is not sent again, so the server asks of a finalist one report of its own, not all
/// of them. A match against a team that cannot field a side is given up and its result drawn, with no report, so a
/// place that such matches alone may have won needs none.
void takeFinalistsWin(Call& call, int place, bool isWorldCup) {
    if (place != kChampion && place != kRunnerUp) return;
    Json& secrets = call.account.secrets;
    // A tournament entered before the wins were counted.
    if (!secrets.has("nationalWinsReported")) return;
    if (secrets["nationalWinsReported"].asInt() > 0) {
        add(secrets, "nationalWinsReported", -1);
    } else if (knockoutWins(isWorldCup, place) > call.core.content.teamsShortOfASide) {
        throw Refusal::status(409, "no national win was reported");
    }
}

Json closeNational(Call& call) {
    Json& secrets = call.account.secrets;
    const bool isWorldCup = call.text("tor_type") == "WorldCup";
    const Json variant(isWorldCup ? "WorldCup" : "VNL");
    const bool isRepeat = std::ranges::count(secrets[kClosedSinceEntry], variant) > 0;
    if (call.profile()["OpenNationalEntries"].asInt() > 0 && !isRepeat) {
        const int place = call.body["myrank"].asInt(-1);
        takeFinalistsWin(call, place, isWorldCup);
        const int entries = add(call.profile(), "OpenNationalEntries", -1);
        secrets.set("nationalWinsLeft", std::min(secrets["nationalWinsLeft"].asInt(), entries * kNationalStages));
        if (entries == 0) secrets.erase("nationalWinsReported");
        secrets.edit(kClosedSinceEntry).push(variant);
        if (place == kChampion) add(call.profile().edit("cups"), isWorldCup ? "WC" : "VNL", 1);
        if (place >= 0) owe(call.account, "bag:tour", nationalPrize(call, place));
    }
    return call.profile()["cups"];
}

// Classic ladders

int ladderType(const Call& call) {
    const int type = call.amount("type");
    if (type != 1 && type != 2) throw Refusal::badRequest("no such ladder");
    return type;
}

std::string ladderOf(const Call& call) {
    return fmt::format("ClassicTrnmentType{}", ladderType(call));
}

/// The rematch after a third loss comes with a video, once a ladder.
std::string rematchOf(const Call& call) {
    return fmt::format("classicRematch{}", ladderType(call));
}

Json enterClassic(Call& call) {
    if (call.profile().has(ladderOf(call))) return {};
    const int price =
        userPrice(call.config(), call.account, fmt::format("ClassicTour{}_EnterCost", ladderType(call)), 0);
    spend(call.profile(), "gem", std::max(price, 0), "gemNeed");
    call.account.secrets.erase(rematchOf(call));
    call.profile().set(ladderOf(call), Json::object({{"Step", 1}, {"Loss", 0}, {"TakedGift", Json::array({})}}));
    return {};
}

Json grantRematch(Call& call) {
    if (call.profile()[ladderOf(call)]["Loss"].asInt() != kLosses) return {};
    if (call.account.secrets[rematchOf(call)].asBool()) throw Refusal::status(409, "the ladder's rematch is taken");
    call.account.secrets.set(rematchOf(call), true);
    call.profile().edit(ladderOf(call)).set("Loss", kLosses - 1);
    return {};
}

/// The prizes of the steps that the ladder has reached come in one bag.
Allowance classicPrize(const Call& call, int steps) {
    const auto collected = [&](const char* kind) {
        int sum = 0;
        const Json& list = call.config()[fmt::format("ClassicTour{}_{}", ladderType(call), kind)];
        for (std::size_t step = 0; step < list.size() && static_cast<int>(step) < std::max(steps, 1); ++step)
            sum += std::max(list[step].asInt(), 0);
        return sum;
    };
    return withSuperstarFor({.coin = collected("Coin"),
                             .cards = collected("Card"),
                             .professionalCards = collected("Professional_Card"),
                             .superStarCards = collected("SuperStar_Card")},
                            collected("SuperStar_Card"));
}

Json closeClassic(Call& call) {
    checkAmounts(call, {"coin"});
    if (call.profile().has(ladderOf(call)))
        owe(call.account, "bag:tour", classicPrize(call, call.profile()[ladderOf(call)]["Step"].asInt()));
    call.profile().erase(ladderOf(call));
    return {};
}

// Daily matches. A match follows from its id, which is its day and its place in the configured list.

constexpr int kIdsPerDay = 10;
/// The profile's totals, and how a match's prices and awards name them.
constexpr std::array<std::pair<const char*, const char*>, 3> kCurrencies{
    {{"coin", "Coin"}, {"gem", "Gem"}, {"eCash", "eCash"}}};

Json dayMatch(const Call& call, int id) {
    const int day = id / kIdsPerDay, place = id % kIdsPerDay;
    Json match = call.config()["DayMatch_Offers"][place];
    const Json& teams = call.config()["DayMatch_Teams"];
    if (!match.exists() || teams.empty()) throw Refusal::status(404, "no such match");
    const auto team = [&](int side) { return teams[(day * 5 + place * 2 + side) % static_cast<int>(teams.size())]; };
    const Moment now = call.core.now();
    const std::int64_t midnight = std::int64_t{day} * kSecondsPerDay - (now.local - now.unix);
    match.set("_id", std::to_string(id));
    match.set("HomeID", place == 0 ? Json("") : team(0));
    match.set("AwayID", team(1));
    match.set("StartTime", midnight - 1);
    match.set("EndTime", midnight + kSecondsPerDay);
    return match;
}

Json listDayMatches(Call& call) {
    Json list = Json::array({});
    const int count = std::min(static_cast<int>(call.config()["DayMatch_Offers"].size()), kIdsPerDay);
    for (int place = 0; place < count; ++place)
        list.editElements().push_back(dayMatch(call, call.core.now().day() * kIdsPerDay + place));
    return list;
}

Json* findRecord(Call& call, int id) {
    for (Json& record : call.profile().edit("My_DayMatch").editElements()) {
        if (record["matchday_id"].asInt() == id) return &record;
    }
    return nullptr;
}

/// As the game counts them: a set that has points goes to the side with more, and on a tie to the away side.
bool isWon(const Json& record) {
    int homeSets = 0, awaySets = 0;
    for (const Json& set : record["sets"]) {
        const int home = set["homeScore"].asInt(), away = set["awayScore"].asInt();
        if (home != 0 || away != 0) ++(home > away ? homeSets : awaySets);
    }
    return record["MyTeam"].asString() == "H" ? homeSets > awaySets : awaySets > homeSets;
}

Json startDayMatch(Call& call) {
    const int id = call.body["daymatchid"].asInt(), today = call.core.now().day();
    const std::string side = call.text("myteam");
    checkAmounts(call, {"coinCost", "gemCost", "eCash"});
    if (call.account.level() < prizes::kDayMatchLevel) throw Refusal::status(403, "the daily matches are locked");
    if (id / kIdsPerDay != today) throw Refusal::status(404, "not a match of today");
    const Json match = dayMatch(call, id);
    const bool special = match["HomeID"].asString().empty();
    if (side != "H" && (side != "A" || special)) throw Refusal::badRequest("no such side");

    auto& records = call.profile().edit("My_DayMatch").editElements();
    std::erase_if(records,
                  [today](const Json& record) { return record["matchday_id"].asInt() / kIdsPerDay < today - 1; });
    Json* record = findRecord(call, id);
    if (record && (isWon(*record) || (*record)["Revenge"].asBool())) throw Refusal::status(409, "finished");
    if (record || !special) {
        for (const auto& [total, name] : kCurrencies)
            spend(call.profile(), total, std::max(match[std::string(name) + "PlayCost"].asInt(), 0), "costneeded");
    }
    if (!record)
        record = &records.emplace_back(Json::object({{"matchday_id", match["_id"]}, {"sets", Json::array({})}}));
    record->set("Revenge", !(*record)["sets"].empty());
    record->set("MyTeam", side);
    record->set("open", true);
    return call.profile()["My_DayMatch"];
}

Json endDayMatch(Call& call) {
    const int id = call.body["daymatchid"].asInt();
    checkAmounts(call, {"setWin", "setLos", "coinPrize", "gemPrize", "eCashPrize"});
    Json* record = findRecord(call, id);
    if (!record || !(*record)["open"].asBool()) return call.profile()["My_DayMatch"];
    if (listOf(call.body["sets"]).size() > kMostSets) throw Refusal::badRequest("too many sets");
    Json sets = Json::array({});
    for (const Json& set : call.body["sets"]) {
        sets.editElements().push_back(Json::object({{"setNUM", amountOf(set["setNUM"])},
                                                    {"homeScore", amountOf(set["homeScore"])},
                                                    {"awayScore", amountOf(set["awayScore"])}}));
    }
    record->set("sets", std::move(sets));
    record->erase("open");
    if (isWon(*record)) {
        oweDoubleCoins(call.config(), call.account, matchCoins(call.config(), call.account));
        // Like the game's report, the prize is in one currency: the first that the side's awards hold.
        const std::string side = (*record)["MyTeam"].asString() == "H" ? "Home" : "Away";
        const Json match = dayMatch(call, id);
        for (const auto& [total, name] : kCurrencies) {
            const int amount = std::max(match[side + name + "Award"].asInt(), 0);
            if (amount == 0) continue;
            add(call.profile(), total, amount);
            break;
        }
    }
    return call.profile()["My_DayMatch"];
}

const OnNewProfile newProfile(offerFreeEntry);
const Function functions[] = {
    {"StartNationaltour", enterNational, {field::amount("eCash"), field::amount("Gem"), field::amount("Coin")}},
    {"VNL_EndMatch", payNationalWin, Fields{}},
    {"NationalTor_buyTechnic", buyNationalTechniques, {field::amount("cost")}},
    {"NationalTor_End", closeNational, {field::number("myrank", -1, INT_MAX), field::text("tor_type")}},
    {"CreateClassicTrnment", enterClassic, {field::amount("type")}},
    {"MoreMatchTrnment", grantRematch, {field::amount("type")}},
    {"CloseTrnment", closeClassic, {field::amount("type"), field::amount("coin")}},
    {"GetDayMatch", listDayMatches},
    {"Start_DayMatch",
     startDayMatch,
     {field::amount("daymatchid"), field::word("myteam", {"H", "A"}), field::amount("coinCost"),
      field::amount("gemCost"), field::amount("eCash")}},
    {"SetDayMatchResult",
     endDayMatch,
     {field::amount("daymatchid"), field::sets("sets"), field::amount("setWin"), field::amount("setLos"),
      field::amount("coinPrize"), field::amount("gemPrize"), field::amount("eCashPrize")}}};

}  // namespace

}  // namespace pertasa::backend
