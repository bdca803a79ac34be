#pragma once

// What the squad's screens use of the rest of the menu. Only their own source files include this.

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/back_button.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/records/ab_tests.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/squad/card_player.h"

namespace pertasa::squad {

using CardKind = Card_Player::PlayerCardType;

inline profile& user() {
    return Authorization::INS->user;
}
inline int wins() {
    return user().userMetaData.WinMatchCount;
}
inline MainMenu& menu() {
    return *Connector::ins->mainMenu;
}
inline TopMenu& topBar() {
    return *menu().topMenu;
}
inline TrainMsg& tutorial() {
    return *Connector::ins->trainMsg;
}

/// Calls a server function behind the loading overlay. `onAnswer` gets the body of a reply with status 200; any other
/// reply shows the network warning.
void request(std::string_view function, Json body, const Component& owner,
             std::function<void(const std::string&)> onAnswer);
/// The body with which "video_ads" takes gems.
Json gemPayment(int price);
/// Says what the user lacks, and asks whether he wants to buy some.
void offerToBuy(std::string_view key, std::string_view lack, const Component& asker, bool withClose = true);

enum class ShopTab { Bags, Coins, Gems };
/// With `returnsToSquad` the back button then leads to the my-players screen.
void visitShop(ShopTab tab, bool returnsToSquad = true);

/// The ability of a card is drawn against this.
inline constexpr int kTopAbility = 99;

}  // namespace pertasa::squad
