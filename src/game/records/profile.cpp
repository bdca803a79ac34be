/*
 * Fills the logged-in user from the server's document, answers questions about purchases, cups and
 * seasons, and repairs the line-up when players have left. init_with_json reads the plain fields
 * and passes the rest to updateCups and readPossessions. FullTeamPackItem and SetCurrentSeasion
 * work on the lists loaded there, so they belong after it. CheckArrangeAndPlayer also needs
 * MyArrange, which is set separately.
 */
#include "game/records/profile.h"

#include "engine/core/strings.h"
#include "game/frame/loading.h"
#include "game/records/lists.h"
#include "game/records/local_data.h"
#include "game/records/segments.h"
#include "game/records/server_data.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

// The values follow the field order of IAPData. The last three are all int, so a swapped pair
// would still compile.
IAPData readPurchase(const Json& json) {
    return {json["Sku"].asString(), json["count"].asInt(), json["price"].asInt(), json["time"].asInt()};
}

/// Leaves out the prizes of a kind that this version does not know.
std::vector<RemotePrize> readRemotePrizes(const Json& array) {
    std::vector<RemotePrize> prizes;
    for (const Json& json : array) {
        if (const auto type = json["type"].tryEnum<RemotePrizeType>()) {
            prizes.push_back({json["id"].asString("0"), *type, json["bag"].asString(), json["data"].asString()});
        }
    }
    return prizes;
}

/// Gives each slot whose player has left the first bench player who may stand there. False when nobody has left.
bool refillLineUp(arange& lineUp, const teamdata& team) {
    // Built once, before any slot changes, from the team's cards that are not in the line-up.
    PlayerList bench = filtered(team.players, [&](const PlayerPtr& card) { return !holds(lineUp.ids(), card->id); });
    bool someoneLeft = false;
    for (std::string* slot : lineUp.slots()) {
        if (team.PlayerInMyTeam(*slot)) continue;
        someoneLeft = true;
        // Both sides must agree: the slot l takes only a card with post L, and every other slot
        // takes only a card with another post.
        const auto substitute = std::ranges::find_if(
            bench, [&](const PlayerPtr& card) { return (card->post == PlayerPost::L) == (slot == &lineUp.l); });
        // Without a fitting substitute the slot keeps the old id, and the function still returns
        // true.
        if (substitute == bench.end()) continue;
        *slot = (*substitute)->id;
        // Taken off the bench so that the same card cannot fill a second slot.
        bench.erase(substitute);
    }
    return someoneLeft;
}

}  // namespace

void UserMetaData::Init(const Json& node) {
    WinMatchCount = node["WinMatchCount"].asInt();
    LossMatchCount = node["LossMatchCount"].asInt();
    LoginCount = node["LoginCount"].asInt();
    LevelUpPlayerCount = node["LevelUpPlayerCount"].asInt();
    OpenBagCount = node["OpenBagCount"].asInt();
    VNLPlay = node["VNLPlay"].asInt();
}

void profile::init_with_json(const Json& node) {
    // Update_Seg_DB later compares the user's segments with this list to decide whether the server
    // needs a report.
    metaDataHndlr::ins->AllServerSegment = node["all_seg"];

    id = node["_id"].asString();
    userid = node["userid"].asString();
    username = node["username"].asString();
    isban = node["isban"].asBool();
    onesignal_userid = node["onesignal_userid"].asString();
    shareId = node["shareId"].asString("null");
    invitefriendLevel = node["invitefriendLevel"].asInt();
    migrate = node["migrate"].asInt();
    userMetaData.Init(node["MetaData"]);

    h2hKey = node["h2hKey"].asInt();
    h2hBagLevel = node["h2hBagLevel"].asInt();
    h2hPlayTime = node["h2hPlayTime"].asInt(-1);
    h2hwin = node["h2hwin"].asInt();
    AdsLevel = node["AdsLevel"].asInt();
    LeaderLevel = node["LeaderLevel"].asInt();
    timegiftlast = node["timegiftlast"].asInt();
    gemtimegiftlast = node["gemtimegiftlast"].asInt();
    timeSpainlast = node["timeSpainlast"].asInt();
    // Without this node both upgrade fields keep the values they had.
    if (const Json& coach = node["coath"]; coach.exists()) {
        EndupgrateTime = coach["EndupgrateTime"].asInt();
        InUpgrateID = coach["InUpgrateID"].asString();
    }

    champion = {node["champion"]["day"].asInt(), node["champion"]["week"].asInt()};
    updateCups(node["cups"]);
    My_DayMatch = readRecords(node["My_DayMatch"], &My_Day_Match::Init);
    Allmyseason = readList(node["myseason"], [](const Json& season) { return Myseason(season); });
    LegendryRoadUser = {node["legendryRoad"]["step"].asInt(), node["legendryRoad"]["id"].asInt(-1)};
    readPossessions(node);
}

// The team has to be read before the logo check at the end, which uses MyTeam.logoid.
void profile::readPossessions(const Json& node) {
    xp = node["xp"].asInt();
    coin = node["coin"].asInt();
    gem = node["gem"].asInt();
    eCash = node["eCash"].asInt();
    buy_goods = readList(node["buy_item"], readPurchase);
    remote_prize = readRemotePrizes(node["remote_prize"]);
    GiftCode = stringList(node["GiftCode"]);
    MyTeam.init_with_json(node["MyTeam"]);
    MyTeam.players = readServerCards(node["players"]);

    // The rows below are appended, so a repeated load would otherwise pile up duplicates.
    Buyed_One_Item.clear();
    for (const Json& element : node["Buyed_One_Item"]) {
        if (Game_ItemCost row; row.init_with_json(element)) Buyed_One_Item.push_back(row.item);
    }
    // Everybody owns the first two kits, the plain ball and the logo that the team wears.
    Buyed_One_Item.insert(Buyed_One_Item.end(),
                          {{ShopSKU::KitClub, "R"}, {ShopSKU::KitClub, "B"}, {ShopSKU::Ball, "1"}});
    // The logo may already be among the server's rows, hence the check before adding it.
    if (const Game_Item logo{ShopSKU::Logo, MyTeam.logoid}; !IsBuy_On_Item(logo)) Buyed_One_Item.push_back(logo);
}

// Replaces the whole map. Only these four cups are kept, and one that the node lacks gets no
// entry, which getCupCount reads as 0.
void profile::updateCups(const Json& node) {
    cups.clear();
    for (const char* cup : {"VNL", "WC", "Day", "Week"}) {
        if (node.has(cup)) cups[cup] = node[cup].asInt();
    }
}

int profile::getCupCount(std::string_view cup) const {
    const auto found = cups.find(cup);
    return found == cups.end() ? 0 : found->second;
}

bool profile::IsBuy_On_Item(const Game_Item& x) const {
    return holds(Buyed_One_Item, x);
}

bool profile::IsBuyItem(std::string_view sku) const {
    return std::ranges::find(buy_goods, sku, &IAPData::Sku) != buy_goods.end();
}

// Leaves out Bag1 and the coin packs, in either spelling. A history of Bag1, Coin2 and one other
// Sku counts as 1.
int profile::GetIAPCount() const {
    return static_cast<int>(std::ranges::count_if(buy_goods, [](const IAPData& purchase) {
        return purchase.Sku != "Bag1" && !contains(purchase.Sku, "Coin") && !contains(purchase.Sku, "coin");
    }));
}

// Records the purchase locally, so IsBuyItem and GetIAPCount see it without a new load.
void profile::AddToBuyGods(const ShopData& D) {
    buy_goods.push_back({D.SKU, D.Count, D.Price, serverNow()});
}

// Appends without looking for duplicates, so a second call with no reload in between adds the same
// items again.
void profile::FullTeamPackItem() {
    for (const IAPData& purchase : buy_goods) {
        for (const Game_ItemCost& row : LocalDataCtrl::ins->ItemCostCtrl.GetTeamPackItems(purchase.Sku)) {
            Buyed_One_Item.push_back(row.item);
        }
    }
}

// An empty list leaves myseason as it is, while a list without this season resets it to a blank
// one. The entry is copied, so later changes to myseason do not reach Allmyseason.
void profile::SetCurrentSeasion(int season) {
    if (Allmyseason.empty()) return;
    const auto entry = std::ranges::find(Allmyseason, season, &Myseason::id);
    myseason = entry == Allmyseason.end() ? Myseason() : *entry;
}

// refillLineUp edits MyArrange in place, and its result decides whether there is anything to send.
// The test for an empty team must come first: with no cards every slot would look abandoned.
void profile::CheckArrangeAndPlayer() {
    // After a failed load the team is empty, and sending its line-up would wipe the stored one.
    if (MyTeam.players.empty() || !refillLineUp(MyArrange, MyTeam)) return;
    MyTeam.SyncWitchArange(MyArrange);
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("SetArrange", Json::object({{"arange", MyArrange.tojson()}}),
                                                   nullptr, [](const Reply&) { endLoading(); });
}

}  // namespace pertasa
