/*
 * Turns a prize into concrete contents, reports them and pays them out. rollContents decides which
 * of the user's cards gain duplicates and technique uses but changes no card. toJson describes the
 * result for the server, and credit applies it to the local profile. credit also returns the rows
 * for a prize window, which the functions at the end open.
 */
#include "game/rewards/bag_contents.h"

#include "engine/device/phone.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/object_pooling.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/rewards/bag_opening.h"
#include "game/rewards/prize_windows.h"
#include "game/server/authorization.h"

namespace pertasa {
namespace {

constexpr int kNewPlayerUses = 5;

void SendSource(const bag_prize_Node& prize, std::string_view itemType, std::string_view itemId) {
    const std::pair<const char*, int> amounts[] = {{"Coin", prize.rW_Coin_UP},
                                                   {"Gem", prize.rW_Gem_UP},
                                                   {"Tec", prize.rW_maxAction_UP},
                                                   {"Card", prize.rW_maxCard_UP},
                                                   {"eCash", prize.rW_eCash_UP}};
    for (const auto& [currency, amount] : amounts) {
        // Amounts of zero or less send no event, so a prize of coins alone reports a single
        // currency.
        if (amount > 0)
            analytics::resourceEvent(analytics::Flow::Source, currency, static_cast<float>(amount), itemType, itemId);
    }
}

}  // namespace

BagContents rollContents(const bag_prize_Node& prize) {
    // Duplicates and technique uses are spread over cards the user already owns; a new player
    // comes separately, through addNewPlayer.
    const teamdata& team = Authorization::INS->user.MyTeam;
    BagContents contents{prize};
    const std::pair<int, CardType> duplicates[] = {{prize.rW_maxCard_UP, CardType::Regular},
                                                   {prize.rW_maxCard_professional_UP, CardType::Professional},
                                                   {prize.rW_maxCard_superStar_UP, CardType::SuperStar}};
    // The three types are spread one after another and end up in a single list.
    for (const auto& [count, type] : duplicates)
        std::ranges::move(team.distribution(count, type), std::back_inserter(contents.cards));
    // The default target of -1 lets the team draw how many cards share the uses.
    contents.actions = team.distributionAction(prize.rW_maxAction_UP);
    return contents;
}

void BagContents::addNewPlayer(const player& card) {
    newPlayer = card.copy();
    // Set, not added, so whatever count the source card had is dropped. The copy above keeps the
    // source itself unchanged.
    newPlayer->Card = 1;
    newPlayer->AddSkilCount(kNewPlayerUses);
}

Json BagContents::toJson() const {
    Json json = Json::object({{"items", Json::arrayOf(items, &Game_ItemCost::ToJson)},
                              {"cards", Json::arrayOf(cards, &BagReward_Card::ToJson)},
                              {"actions", Json::arrayOf(actions, &BagReward_Action::ToJson)},
                              {"rW_Gem_UP", prize.rW_Gem_UP},
                              {"rW_Coin_UP", prize.rW_Coin_UP},
                              {"rW_eCash_UP", prize.rW_eCash_UP}});
    // The key is absent when the contents hold no new player.
    if (newPlayer) json.set("new_player", newPlayer->ToJsonForServer());
    return json;
}

PrizeRows BagContents::rows() const {
    PrizeRows rows;
    const std::pair<BagGiftType, int> currencies[] = {{BagGiftType::Coin, prize.rW_Coin_UP},
                                                      {BagGiftType::Gem, prize.rW_Gem_UP},
                                                      {BagGiftType::eCash, prize.rW_eCash_UP}};
    for (const auto& [kind, amount] : currencies) {
        // With 500 coins, no gems and no eCash this loop adds one row, "500". Rows keep the order
        // in which they are added here: currencies, new player, items, cards, techniques.
        if (amount > 0) rows.push_back({kind, "", std::to_string(amount)});
    }
    // The window counts a new player as one card; its row carries no amount.
    if (newPlayer) rows.push_back({BagGiftType::NewPlayer, newPlayer->id, ""});
    for (const Game_ItemCost& item : items) rows.push_back(item.To_BagGiftViewNode());
    for (const BagReward_Card& card : cards) rows.push_back(card.To_BagGiftViewNode());
    for (const BagReward_Action& action : actions) rows.push_back(action.To_BagGiftViewNode());
    return rows;
}

PrizeRows BagContents::credit(int gemsPaid) const {
    // Analytics prefers `reported` when it is set, while the balances and rows below always follow
    // `prize`.
    SendSource(reported.value_or(prize), itemType, itemId);
    TopMenu& topBar = *Connector::ins->mainMenu->topMenu;
    // Prize and price are settled in one step: 10 gems won for 30 paid changes the balance by -20.
    topBar.addTimingGem(prize.rW_Gem_UP - gemsPaid);
    topBar.addTimingCoin(prize.rW_Coin_UP);
    topBar.addTimingeCash(prize.rW_eCash_UP);

    profile& user = Authorization::INS->user;
    // An owned player is not added twice. This runs before the counts below, since ApplayPlayer
    // ignores an id the team lacks. The team gets its own copy, so later changes to it do not
    // reach these contents.
    if (newPlayer && !user.MyTeam.PlayerInMyTeam(newPlayer->id)) user.MyTeam.players.push_back(newPlayer->copy());
    for (const Game_ItemCost& item : items) user.Buyed_One_Item.push_back(item.item);
    // The counts are added, not set, so crediting the same contents twice would pay them twice.
    for (const BagReward_Card& card : cards) user.MyTeam.ApplayPlayer(card.id, card.count);
    for (const BagReward_Action& action : actions) user.MyTeam.ApplayPlayer(action.id, action.type, action.count);
    return rows();
}

void showOpenedBag(PrizeRows rows, BagType picture, DirectBagType giver) {
    // The rows move into the callback, which then needs nothing from the caller. The loading
    // overlay ends only once the window is there to be filled.
    ObjectPooling::ins->implant_openBagWin([rows = std::move(rows), picture, giver](OpenBagWin& window) {
        endLoading();
        window.ShowGift(rows, picture, giver);
    });
}

void showPrizes(PrizeRows rows) {
    // The team is read when the callback runs, not captured beforehand, so the window gets its
    // state at that time.
    ObjectPooling::ins->implant_ShowPrize(
        [rows = std::move(rows)](ShowPrizeCtrl& window) { window.ShowGift(rows, Authorization::INS->user.MyTeam); });
}

void showCurrencyGift(int coins, int gems, int eCash) {
    // Capturing by value keeps the amounts valid even if the callback runs after this function has
    // returned.
    ObjectPooling::ins->implant_gitWin([=](GitWin& window) { window.Init(coins, gems, eCash); });
}

}  // namespace pertasa
