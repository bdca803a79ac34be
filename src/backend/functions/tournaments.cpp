// The national tournaments, which the device runs, the classic ladders and the daily matches.

#include <fmt/core.h>

#include "backend/profile.h"

namespace pertasa::backend {

namespace {

constexpr int kLosses = 3, kMostSets = 5;

/// Amounts that the game names but the server takes from its own table. A negative one is still refused.
void checkAmounts(const Call& call, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) static_cast<void>(call.amount(key));
}

// National tournaments

/// An absent count would read as 0, which is not the free first entry.
void offerFreeEntry(Call&, Json& profile) {
    profile.edit("MetaData").set("VNLPlay", -1);
}

Json enterNational(Call& call) {
    spend(call.profile(), "eCash", call.amount("eCash"), "NeedeCash");
    spend(call.profile(), "gem", call.amount("Gem"), "NeedGem");
    spend(call.profile(), "coin", call.amount("Coin"), "NeedCoin");
    add(call.profile(), "OpenNationalEntries", 1);
    const int entries = std::max(call.profile()["MetaData"]["VNLPlay"].asInt(), 0) + 1;
    call.profile().edit("MetaData").set("VNLPlay", entries);
    return Json::object({{"VNLPlay", entries}});
}

Json payNationalWin(Call& call) {
    return Json::object({{"eCash", add(call.profile(), "eCash", call.config()["VNL_eCash"].asInt(5))}});
}

/// The game takes any reply with status 200 as paid.
Json buyNationalTechniques(Call& call) {
    if (call.profile()["gem"].asInt() < call.amount("cost")) throw Refusal::status(402, "too few gems");
    add(call.profile(), "gem", -call.amount("cost"));
    return {};
}

Json closeNational(Call& call) {
    if (call.profile()["OpenNationalEntries"].asInt() > 0) {
        add(call.profile(), "OpenNationalEntries", -1);
        if (call.body["myrank"].asInt(-1) == 0)
            add(call.profile().edit("cups"), call.text("tor_type") == "WorldCup" ? "WC" : "VNL", 1);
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

Json enterClassic(Call& call) {
    if (call.profile().has(ladderOf(call))) return {};
    const int price = call.config()[fmt::format("ClassicTour{}_EnterCost", ladderType(call))].asInt();
    spend(call.profile(), "gem", std::max(price, 0), "gemNeed");
    call.profile().set(ladderOf(call), Json::object({{"Step", 1}, {"Loss", 0}, {"TakedGift", Json::array({})}}));
    return {};
}

Json grantRematch(Call& call) {
    if (call.profile()[ladderOf(call)]["Loss"].asInt() == kLosses)
        call.profile().edit(ladderOf(call)).set("Loss", kLosses - 1);
    return {};
}

Json closeClassic(Call& call) {
    checkAmounts(call, {"coin"});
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
const Function functions[] = {{"StartNationaltour", enterNational},
                              {"VNL_EndMatch", payNationalWin},
                              {"NationalTor_buyTechnic", buyNationalTechniques},
                              {"NationalTor_End", closeNational},
                              {"CreateClassicTrnment", enterClassic},
                              {"MoreMatchTrnment", grantRematch},
                              {"CloseTrnment", closeClassic},
                              {"GetDayMatch", listDayMatches},
                              {"Start_DayMatch", startDayMatch},
                              {"SetDayMatchResult", endDayMatch}};

}  // namespace

}  // namespace pertasa::backend
