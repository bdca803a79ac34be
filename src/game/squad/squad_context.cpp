/*
 * Gathers the steps that the squad's screens share: a server call behind the loading overlay, the
 * body of a gem charge, an offer to buy what is lacking, and the trip to the shop. The functions
 * keep no state of their own and reach the user, the menu and the shop through global instances.
 */
#include "game/squad/squad_context.h"

#include "game/frame/loading.h"
#include "game/shop/shop_menu.h"

namespace pertasa::squad {

void request(std::string_view function, Json body, const Component& owner,
             std::function<void(const std::string&)> onAnswer) {
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(function, std::move(body), &owner,
                                                   [onAnswer = std::move(onAnswer)](const Reply& reply) {
                                                       // The overlay goes before the status is looked at,
                                                       // so a failed call does not leave it over the menu.
                                                       endLoading();
                                                       if (!reply.ok()) return showNetworkProblem();
                                                       onAnswer(reply.content);
                                                   });
}

// The price is sent with its sign turned, so a price of 30 goes out as -30.
Json gemPayment(int price) {
    return Json::object({{"id", user().id}, {"type", "gem"}, {"lastTpoffer", -price}});
}

void offerToBuy(std::string_view key, std::string_view lack, const Component& asker, bool withClose) {
    showMessage(key, std::string(lack) + "\n" + localized("BuyingMonitization"), MsgBoxType::question, &asker,
                withClose);
}

void visitShop(ShopTab tab, bool returnsToSquad) {
    ShopMenu& shop = *Connector::ins->shopMenu;
    if (tab == ShopTab::Bags) {
        menu().GoStore();
        shop.GoBag();
    } else {
        shop.Init();
        tab == ShopTab::Coins ? shop.GoCoin() : shop.GoGem();
    }
    if (returnsToSquad) topBar().backBtn->ChegeStatus(BackBtn::BackType::UpdatePlayer);
}

}  // namespace pertasa::squad
