#pragma once

// Short ways to what every menu screen needs.

#include "game/frame/connector.h"
#include "game/menu/main_menu.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa::menus {

inline MainMenu& home() {
    return *Connector::ins->mainMenu;
}
inline TopMenu& topBar() {
    return *home().topMenu;
}
inline profile& user() {
    return Authorization::INS->user;
}
inline int wins() {
    return user().userMetaData.WinMatchCount;
}
inline int userLevel() {
    return UlmoraBackEnd::Ins->CurrentUser.level;
}

/// Calls a server function behind the loading overlay, which ends before `onReply` runs.
void requestWithOverlay(std::string_view function, Json body, const Component& owner, Http::Callback onReply);
/// Counts up and shows the coins of a reply from "video_ads". Nothing, with a warning, for a failed request.
std::optional<int> receiveFreeCoins(const Reply& reply);

}  // namespace pertasa::menus
