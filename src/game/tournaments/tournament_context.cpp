/*
 * Connects the tournament screens with the server, the shop and the team logos.
 */
#include "game/tournaments/tournament_context.h"

#include "game/shop/shop_menu.h"

namespace pertasa::tournaments {

// The overlay closes before onReply runs, so a handler that starts another call gets an overlay of
// its own.
void call(std::string_view function, Json body, const Component& owner, std::function<void(const Reply&)> onReply) {
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(function, std::move(body), &owner,
                                                   [onReply = std::move(onReply)](const Reply& reply) {
                                                       endLoading();
                                                       onReply(reply);
                                                   });
}

// The hub closes first, whatever the currency. Event cash has its own window; of the rest, Coin
// opens the coin tab and anything else the gem tab.
void goShopping(CurrencyType currency) {
    hub().Hide();
    if (currency == CurrencyType::eCash) return openEventCashWindow(BackType::TourRoot);
    menu().GoStore();
    ShopMenu& shop = *Connector::ins->shopMenu;
    currency == CurrencyType::Coin ? shop.GoCoin() : shop.GoGem();
}

void openEventCashWindow(BackType back) {
    Connector::ins->shopMenu->GoEcash(back);
}

// Searches the built-in teams one by one; an unknown code gives null.
const Picture* logoOf(std::string_view code) {
    const auto& teams = builtInTeams().AllTeam;
    const auto team = std::ranges::find(teams, code, &Local_teamdata::teamid);
    return team == teams.end() ? nullptr : ResourceCtrl::GetLogo(std::to_string(team->logoid));
}

}  // namespace pertasa::tournaments
