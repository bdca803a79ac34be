// Which badges the main screen shows, and the user's level-up.

#include <fmt/format.h>

#include "game/frame/badges.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/match/match_scene.h"
#include "game/menu/free_coin.h"
#include "game/menu/level_up_window.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/records/ab_tests.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/shop/time_gift.h"
#include "game/shop/wheel.h"
#include "game/squad/card_details.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

using namespace menus;

namespace {

// Besides setting thresholds, these are the levels at which onLevelledUp adds a badge.
constexpr int kTournamentLevel = 3, kProvinceLevel = 4;
/// Cards above this level earn the squad no badge, however far the server's level-up table goes.

void setCount(Node& anchor, AlarmType type, std::ptrdiff_t count) {
    // A count of 0 leaves a badge that is already there, which is why the coin and shop checks
    // switch theirs off first.
    if (count > 0) AlarmHndlr::ins->SetAlarm(anchor, type, std::to_string(count));
}

}  // namespace

// The path starts at this component's node and must exist, since the result is dereferenced.
Node& MainMenu::anchor(std::string_view path) const {
    return *node().find(path);
}

void MainMenu::AlarmsUpdate() {
    CheckMyPlayerNeedAlarm();
    CheckFreeCoinNeedAlarm();
    CheckFreeShopNeedAlarm();
}

void MainMenu::CheckMyPlayerNeedAlarm() {
    if (winsPastOnboarding() <= 0) return;
    const auto canRise = [](const PlayerPtr& card) { return countsOnBadge(*card); };
    // The badge shows how many cards of the team pass countsOnBadge, so three such cards give "3".
    setCount(anchor("Down_Menu/MyPlayer/AlarmPos"), AlarmType::PlayerFullCard,
             std::ranges::count_if(user().MyTeam.players, canRise));
}

void MainMenu::CheckFreeCoinNeedAlarm() {
    if (winsPastOnboarding() <= 0) return;
    AlarmHndlr::ins->OffAlarm(AlarmType::FreeCoin);
    // Each source adds one: a free turn of the wheel and an unseen advert together show "2", and
    // one alone shows "1".
    setCount(anchor("Main_Menu/LeftButtons/Free_Coin/AlarmPos"), AlarmType::FreeCoin,
             int{spin->Gettoend() <= 0} + int{FreeCoin::hasUnseenAdvert()});
}

void MainMenu::CheckFreeShopNeedAlarm() {
    if (winsPastOnboarding() <= 0) return;
    AlarmHndlr::ins->OffAlarm(AlarmType::FreeGem);
    setCount(anchor("Down_Menu/Store/AlarmPos"), AlarmType::FreeGem, timeGemGift->isendtime);
}

void MainMenu::checkTournomentNeddAlarm(bool staus) {
    const auto& days = root_Tour->nationalLegue_Day;
    // `days` is tested before its match list is read, as the day's league may not be there.
    const bool hasDayMatches = winsPastOnboarding() > 1 && days && !days->All_DAY_Match.empty();
    const bool hasNewLeague =
        userLevel() >= config().FindConfigInt("VNL_Openlevel", kTournamentLevel) && user().userMetaData.VNLPlay == 0;
    // With `staus` true, no matches of the day and a league open but never played, the badge shows
    // "2".
    setCount(anchor("Down_Menu/Tournoment/AlarmPos"), AlarmType::Tournoment,
             int{staus} + int{hasDayMatches} + int{hasNewLeague});
}

void MainMenu::ShowStorymodeAlarm() {
    setCount(anchor("Down_Menu/Ostani/AlarmPos"), AlarmType::Ostani, 1);
}

// The argument is ignored. The mark is switched on at levels 3 and 4, and other levels leave it as
// it is.
void MainMenu::CheckMatchIco(bool) {
    if (userLevel() == kTournamentLevel || userLevel() == kProvinceLevel) ShowMatchAlarm(true);
}

void MainMenu::ShowMatchAlarm(bool b) {
    show(root_Home->findNearest("Match/Alarm"), b);
}

bool MainMenu::CheckLevelUp() {
    // XP equal to the limit is enough: 100 of 100 asks for a level-up, 99 does not. The level
    // itself changes only when the server's reply arrives.
    if (user().xp < LocalDataCtrl::ins->MaxLevelXP(userLevel())) return false;
    levelUP();
    return true;
}

void MainMenu::levelUP() {
    const Json body =
        Json::object({{"new", true}, {"version", 2}, {"myTestGroup", ABTestHndlr::ins->GetActiveTestGroup()}});
    requestWithOverlay("Userlevelup", body, *this, [this](const Reply& reply) { onLevelledUp(reply); });
}

// Takes over the server's user record, redraws what depends on it, queues the window and reports
// the event. A refused reply changes nothing, so the XP stays full and a later CheckLevelUp asks
// again.
void MainMenu::onLevelledUp(const Reply& reply) {
    const Json answer = reply.json();
    // A record without its token would replace the stored login by a useless one.
    if (!reply.ok() || !answer["userdata"].has("api_token") || !answer["userdata"].has("level")) return;
    UlmoraBackEnd& backend = *UlmoraBackEnd::Ins;
    backend.CurrentUser.FromJson(answer["userdata"]);
    // The level must be in CurrentUser before SaveToStore and before the redraws below, because
    // userLevel() reads it from there.
    const int level = backend.CurrentUser.level = answer["userdata"]["level"].asInt();
    UlmoraUser::SaveToStore();

    topMenu->SetLevel();
    topMenu->SetXp(answer["xp"].asInt());
    topMenu->SetPlayerTitle();
    // Reaching level 3 removes the head-to-head lock here, without a return to the home view.
    showCrest();
    // The window waits for its turn among other windows. `opened` receives a whileShown made from
    // its node, which ties the turn to the time it is on screen.
    Connector::ins->windowTurns.add([](const WindowTurns::Opened& opened) {
        ObjectPooling::ins->implant_levelupWin([opened](LevelupWin& window) {
            window.Init();
            opened(WindowTurns::whileShown(window.node()));
        });
    });

    // Level 5 at the twelfth login is sent as "UserLevelUp:5:12".
    ABTestHndlr::ins->SendAllTest_DesignEvent(fmt::format("UserLevelUp:{}:{}", level, user().userMetaData.LoginCount));
    backend.SendAnalyticEvent(Eventcategory::Evnet,
                              Json::object({{"level", level},
                                            {"TeamOveral", user().MyTeam.AVGPlayerLevel()},
                                            {"Gem", user().gem},
                                            {"Coin", user().coin}}),
                              "UserLevelup");
    // Equality, not "at least", ties these badges to the moment the level is reached: level 5 sets
    // neither.
    if (level == kProvinceLevel) ShowStorymodeAlarm();
    if (level == kTournamentLevel) checkTournomentNeddAlarm(true);
}

}  // namespace pertasa
