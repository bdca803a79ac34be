/*
 * Puts the loading overlay around a server call, and turns an advert's reply into coins on the top
 * bar and a gift display.
 */
#include "game/menu/menu_access.h"

#include "game/frame/loading.h"
#include "game/menu/top_menu.h"
#include "game/rewards/bag_contents.h"

namespace pertasa::menus {

void requestWithOverlay(std::string_view function, Json body, const Component& owner, Http::Callback onReply) {
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(function, std::move(body), &owner,
                                                   [onReply = std::move(onReply)](const Reply& reply) {
                                                       // Failed replies pass through here as well;
                                                       // `onReply` has to test for them itself.
                                                       endLoading();
                                                       onReply(reply);
                                                   });
}

std::optional<int> receiveFreeCoins(const Reply& reply) {
    const Json gift = reply.json()["coin_gift"];
    // A successful reply without "coin_gift" counts as a failure, whereas a gift of 0 returns 0
    // and not an empty result.
    if (!reply.ok() || !gift.exists()) {
        showNetworkProblem("notapplay");
        return std::nullopt;
    }
    const int coins = gift.asInt();
    topBar().addTimingCoin(coins);
    showCurrencyGift(coins);
    return coins;
}

}  // namespace pertasa::menus
