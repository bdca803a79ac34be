#pragma once

// What the tournament screens use of the rest of the menu. Only their own source files include this.

#include <fmt/core.h>

#include "engine/core/key_value_store.h"
#include "engine/device/phone.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/loading.h"
#include "game/rewards/adverts.h"
#include "game/squad/squad_context.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa::tournaments {

using squad::menu;
using squad::request;
using squad::topBar;
using squad::user;
using BackType = BackBtn::BackType;

inline TrnmentMenu& hub() {
    return *menu().root_Tour;
}
inline int userLevel() {
    return UlmoraBackEnd::Ins->CurrentUser.level;
}
inline const LocalTeam& builtInTeams() {
    return LocalDataCtrl::ins->localTeam;
}
inline void setBack(BackType mode) {
    topBar().backBtn->ChegeStatus(mode);
}
inline void designEvent(const std::string& name) {
    ABTestHndlr::ins->SendAllTest_DesignEvent(name);
}
inline void serverEvent(std::string_view name, const Json& data = Json::object({})) {
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, data, name);
}
/// With commas between the thousands; 0 is an empty text.
inline std::string grouped(int number) {
    return number == 0 ? "" : ExtensionMethods::withCommas(number);
}

/// Calls a server function behind the loading overlay, and passes on any reply.
void call(std::string_view function, Json body, const Component& owner, std::function<void(const Reply&)> onReply);
/// Leaves the tournaments for the shop's tab or window of this currency.
void goShopping(CurrencyType currency);
void openEventCashWindow(BackType back);
const Picture* logoOf(std::string_view code);

}  // namespace pertasa::tournaments
