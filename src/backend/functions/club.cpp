// A club's name and items, its place on the legendary road, and what it wins on the leaderboards.

#include "backend/bags.h"
#include "backend/bounds.h"
#include "backend/profile.h"
#include "engine/core/strings.h"

namespace pertasa::backend {

namespace {

constexpr int kShortestName = 3, kLongestName = 15;
constexpr int kPrizePlaces = 3;

Json renameTeam(Call& call) {
    const std::string name = call.text("teamname");
    const int length = utf16Length(name);
    if (length < kShortestName || length > kLongestName) throw Refusal::badRequest("teamname");
    call.profile().edit("MyTeam").set("teamname", name);
    return {};
}

Json buyItem(Call& call) {
    const std::string sku = textOf(call.body["item"]["sku"]), id = textOf(call.body["item"]["id"]);
    if (ownsItem(call.profile(), sku, id)) return {};
    const Json& row = call.core.content.item(sku, id);
    // The panel sells every item for gems but those of the team packs, whose buy button it hides, and those of the
    // slot bags, which it says come in a bag. A head-to-head item shows its price and is sold.
    const std::string source = row["type"].asString("inpack");
    if (source == "inpack" || source == "clock") throw Refusal::status(404, "the item is not sold");
    spend(call.profile(), "gem", row["cost"].asInt(), "gemneed");
    call.profile().edit("Buyed_One_Item").push(Json::object({{"sku", sku}, {"id", id}, {"type", source}}));
    return {};
}

/// The old id stays, by which the game knows that the road is a new one.
void startNewRoad(Call& call, Json&) {
    const Json& progress = call.profile()["legendryRoad"];
    if (!progress.exists() || progress["id"] == call.config()["LegendryRoadSystem"]["id"]) return;
    call.profile().edit("legendryRoad").set("step", 0);
}

Json lastWinners(const Call& call, Board board, std::string_view giftsSetting) {
    return Json::arrayOf(call.core.boards.places(board, 1, kPrizePlaces, 1), [&](const Boards::Standing& winner) {
        const Account account = call.core.accounts.byId(winner.accountId).value();
        const Json standing = Json::object({{"Gift", entryFor(call.settings()[giftsSetting], winner.rank)},
                                            {"rank", winner.rank - 1},
                                            {"UserID", account.id},
                                            {"Point", winner.score},
                                            {"userName", account.record["username"]}});
        return Json::object(
            {{"rank", standing}, {"logoid", account.profile["MyTeam"]["logoid"]}, {"user", account.publicRecord()}});
    });
}

void awardWinners(Core& core, const Boards::Outcome& outcome) {
    const bool daily = outcome.board == Board::KZL19_DayLeaderBoard;
    const Json& bags = core.content.config[daily ? "TopDayLeaderBoardGift" : "TopWeakLeaderBoardGift"];
    for (const Boards::Standing& winner : outcome.winners) {
        Account account = core.accounts.byId(winner.accountId).value();
        account.profile.edit("remote_prize")
            .push(Json::object({{"id", core.newId()},
                                {"type", daily ? "day_top" : "week_top"},
                                {"bag", entryFor(bags, winner.rank).asString("bag1")},
                                {"data", std::to_string(winner.rank)}}));
        if (winner.rank == 1) {
            add(account.profile.edit("cups"), daily ? "Day" : "Week", 1);
            add(account.profile.edit("champion"), daily ? "day" : "week", 1);
        }
        core.accounts.save(account);
    }
}

/// Its bag follows by a call of its own.
Json takeRemotePrize(Call& call) {
    const std::string id = call.text("id");
    const auto taken = [&](const Json& prize) { return prize["id"].asString() == id; };
    for (const Json& prize : call.profile()["remote_prize"]) {
        if (taken(prize))
            owe(call.account, "bag:Remote", bagAllowance(call.config(), prize["bag"].asString(), call.account.level()));
    }
    std::erase_if(call.profile().edit("remote_prize").editElements(), taken);
    return {};
}

const OnProfileLoad roadsStartAnew(startNewRoad);
const OnPeriodEnd winnersGetPrizes(awardWinners);

const Function functions[] = {
    {"SetTeamNameSlogan", renameTeam},
    {"BuyItem", buyItem, {field::record("item", {"sku", "id"})}},
    {"take_remote_prize", takeRemotePrize, {field::text("id")}},
    {"Prev_Day_Gift", [](Call& call) { return lastWinners(call, Board::KZL19_DayLeaderBoard, "dayBoardGifts"); }},
    {"Prev_Weak_Gift", [](Call& call) { return lastWinners(call, Board::KZL19_WeakLeaderBoard, "weekBoardGifts"); }},
};

}  // namespace

}  // namespace pertasa::backend
