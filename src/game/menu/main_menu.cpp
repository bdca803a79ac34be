/*
 * Switches the menu between its views. A typical route asks the onboarding gate, hides the other
 * sections, then initialises its own view and marks its tab on the lower bar. Screens made on
 * demand come from ObjectPooling, which hands them to a callback, so the code that needs them runs
 * there. The scene's buttons reach these routes through the actions registered in bind.
 */
#include "game/menu/main_menu.h"

#include "engine/audio/audio.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/back_button.h"
#include "game/frame/badges.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/matchsetup/online_panels.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/down_menu.h"
#include "game/menu/free_coin.h"
#include "game/menu/menu_access.h"
#include "game/menu/message_system.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/modes/friendly_mode.h"
#include "game/modes/h2h.h"
#include "game/modes/story.h"
#include "game/progress/legendary_road.h"
#include "game/progress/profile_window.h"
#include "game/progress/remote_prizes.h"
#include "game/progress/season_ctrl.h"
#include "game/progress/step_achievement.h"
#include "game/rewards/adverts.h"
#include "game/server/account_windows.h"
#include "game/shop/pack_icon.h"
#include "game/shop/shop_menu.h"
#include "game/shop/time_gift.h"
#include "game/shop/wheel.h"
#include "game/squad/arrange.h"
#include "game/squad/market.h"
#include "game/squad/my_player_menu.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(MainMenu);
PERTASA_SCRIPT(CenterMenu);

namespace {

// Decides both when the lock on the home view goes and when GoTo_H2H lets the user in, so the two
// agree.
constexpr int kHeadToHeadLevel = 3;
/// The leaderboard and the free coins appear with this many wins.
constexpr int kWinsForExtras = 2;
// The number handed to SetOpenMatch after one advert.
constexpr int kPracticesPerVideo = 3;
constexpr float kBarSlideSeconds = 0.5f;

// The routes ask this before they hide anything, so a refusal leaves the current view standing.
bool isUnlocked() {
    return ObjectPooling::ins->passesOnboardingGate();
}

OnBoardingType topic() {
    return Connector::ins->trainMsg->ActiveTraingType;
}

// Puts a bar at its rest position and, for `enter`, moves it from there to y = 0. With a layout y
// of -200, each entry runs from -200 to 0, and a call without `enter` leaves the bar at -200.
void slide(Node& bar, std::optional<float>& restY, bool enter) {
    // Stored on the first call only: later the bar may stand at 0 or in mid-slide, and that must
    // not become its rest position.
    if (!restY) restY = bar.localPosition.y;
    // A tween still running would go on moving the bar after the reset below.
    killTweens(bar);
    bar.localPosition.y = *restY;
    if (enter) tweenLocalPositionAxis(bar, 1, 0, kBarSlideSeconds).ease(Ease::OutCirc);
}

}  // namespace

void MainMenu::bind(Binder& b) {
    b.field("topMenu", topMenu);
    b.field("down_Menu", down_Menu);
    b.field("messageSystem", messageSystem);
    b.field("root_Home", root_Home);
    b.field("LeftButtons", LeftButtons);
    b.field("GamePlayLoading", GamePlayLoading);
    b.field("friendlyMode", friendlyMode);
    b.field("storymode", storymode);
    b.field("preMath", preMath);
    b.field("preMathPlayer", preMathPlayer);
    b.field("myPlayerMenu", myPlayerMenu);
    b.field("root_Tour", root_Tour);
    b.field("_ShopMenuWin", _ShopMenuWin);
    b.field("spin", spin);
    b.field("timeGemGift", timeGemGift);
    b.field("starterPack_Ico", starterPack_Ico);
    b.field("goldPack_Ico", goldPack_Ico);
    b.field("megaPack_Ico", megaPack_Ico);
    b.field("championPack_Ico", championPack_Ico);
    b.field("kingPack_Ico", kingPack_Ico);
    b.field("NormalPack_Ico", NormalPack_Ico);
    b.field("seasonCtrl", seasonCtrl);
    b.field("TakeRemotePrize", TakeRemotePrize);
    b.field("LegendryRoadPopup", LegendryRoadPopup);
    b.field("LegendryRoad_Ico", LegendryRoad_Ico);
    b.field("MainMenu_StepAchievement", MainMenu_StepAchievement);
    b.field("OstaniMenu_StepAchievement", OstaniMenu_StepAchievement);
    b.field("market", market_);
    b.field("onlinePanel", onlinePanel_);
    b.field("duelPanel", duelPanel_);
    b.field("headToHead", headToHead_);
    b.field("TestDeviseAlarm", TestDeviseAlarm);
    b.field("developerPanel", developerPanel_);
    b.field("crest", crest_);
    b.field("teamName", teamName_);
    b.field("menuSound", sound_);

    b.action("GoMain", &MainMenu::GoMain);
    b.action("GoStore", &MainMenu::GoStore);
    b.action("GoTo_MyPlayer", &MainMenu::GoTo_MyPlayer);
    b.action("GoStoryMode", &MainMenu::GoStoryMode);
    b.action("GoTour", &MainMenu::GoTour);
    b.action("GoArrange", &MainMenu::GoArrange);
    b.action("GoTo_H2H", &MainMenu::GoTo_H2H);
    b.action("GoSpin", &MainMenu::GoSpin);
    b.action("Recovery_Pass", &MainMenu::Recovery_Pass);
    b.action("RequestAds", &MainMenu::RequestAds);
    // The gate is asked here and not in GoTo_Inf, so calls from code open the profile without it.
    b.action("OpenProfile", [this] {
        if (isUnlocked()) GoTo_Inf("");
    });
    // Init runs only after GoTo_buyPlayer has passed the gate and cleared the home view.
    b.action("OpenMarket", [this] {
        if (GoTo_buyPlayer()) market_->get<BuyPlayerMenu>()->Init();
    });
    b.action("OpenOnline", [this] {
        if (makeWayForDuels()) onlinePanel_->get<Match_Online>()->Init();
    });
    b.action("OpenDuel", [this] {
        if (makeWayForDuels()) duelPanel_->get<Match_Online1v1>()->Init();
    });
}

// The button is found by its path under root_Home, so renaming those nodes in the scene breaks the
// link.
void MainMenu::implatNeed() {
    Authorization::INS->SubmitBtn = root_Home->find("Extras/Register");
}

void MainMenu::Init() {
    implatNeed();
    GoMain();
}

// Resets the menu to the home view from whatever was open. Beyond the sections of HideAll it also
// clears the pre-match screens and the opened windows, which the other routes leave alone.
void MainMenu::GoMain() {
    topMenu->Init(TopMenuType::Main);
    hide(root_Tour->_TeamManament);
    HideAll();
    root_Tour->Hide();
    // HideAll has hidden the home view as well, so it must be shown after that call.
    root_Home->setActive(true);
    down_Menu->Active(MenuTab::Home);
    AlarmsUpdate();
    hide(preMath);
    hide(preMathPlayer);
    topMenu->backBtn->ChegeStatus(BackBtn::BackType::Inf);
    hideOpenWindows();
    friendlyMode->Init();
    down_Menu->Active(true);

    hide(root_Home->find("RightButtons/arrange"));
    // Tested on each return home: with 1 win both entries stay hidden, and with 2 they appear.
    show(root_Home->find("RightButtons/LeadrBoard"), wins() >= kWinsForExtras);
    show(LeftButtons->find("Free_Coin"), wins() >= kWinsForExtras);
    showCrest();
    friendlyMode->WriteBtnTxt();
    Connector::ins->DrawOfferIco();
}

// Also sets the head-to-head lock, so it has to run again when the level changes, as onLevelledUp
// does.
void MainMenu::showCrest() {
    crest_->setPicture(ResourceCtrl::GetLogo(user().MyTeam.logoid));
    teamName_->setText(user().MyTeam.teamname);
    show(root_Home->find("RightButtons/H2H/Lock"), userLevel() < kHeadToHeadLevel);
}

// The profile is destroyed, while the other windows are only hidden.
void MainMenu::hideOpenWindows() {
    const ObjectPooling& factory = *ObjectPooling::ins;
    destroy(factory.lastOpened("Profile"));
    for (const char* key : {"OtherTeamProfile", "option", "Seasionwin"}) hide(factory.lastOpened(key));
    hide(messageSystem);
    hide(seasonCtrl);
}

// Includes the home view, so a caller must open a view of its own afterwards or the middle of the
// screen stays empty. The top and lower bars are not touched.
void MainMenu::HideAll() {
    hide(myPlayerMenu);
    hide(storymode);
    hide(root_Tour);
    hide(Connector::ins->shopMenu);
    hide(Arrang);
    for (const auto& section : {root_Home, market_, headToHead_, onlinePanel_, duelPanel_}) hide(section);
}

void MainMenu::GoStore() {
    if (!isUnlocked()) return;
    topMenu->Init(TopMenuType::Main);
    HideAll();
    AlarmsUpdate();
    down_Menu->Active(MenuTab::Store);
    root_Tour->Hide();
    Connector::ins->shopMenu->Init();
    // Comes after AlarmsUpdate, which may have just set this badge again; the user is now looking
    // at the shop it points to.
    AlarmHndlr::ins->OffAlarm(AlarmType::FreeGem);
}

void MainMenu::GoTo_MyPlayer() {
    AlarmsUpdate();
    // The level-up lesson is let through without asking the gate, because the left side is tested
    // first.
    if (topic() != OnBoardingType::LevelUp && !isUnlocked()) return;
    topMenu->Init(TopMenuType::Main);
    HideAll();
    down_Menu->Active(MenuTab::MyPlayers);
    root_Tour->Hide();
    myPlayerMenu->Init();
}

void MainMenu::GoStoryMode() {
    if (!isUnlocked()) return;
    HideAll();
    root_Tour->Hide();
    storymode->Init();
    OstaniMenu_StepAchievement->Draw();
    down_Menu->Active(MenuTab::Provinces);
}

void MainMenu::GoTour() {
    if (!isUnlocked()) return;
    topMenu->Init(TopMenuType::tour);
    HideAll();
    root_Tour->Init();
    down_Menu->Active(MenuTab::Tournaments);
}

void MainMenu::GoArrange() {
    if (!isUnlocked()) return;
    HideAll();
    // An editor whose node is about to be destroyed counts as gone, and a new one is made and
    // remembered below.
    if (Arrang && !Arrang->node().isDoomed()) return Arrang->Init(false);
    ObjectPooling::ins->implant_Arrgane([this](Arrange& editor) {
        Arrang = editor;
        editor.Init(false);
    });
}

// Tests the level alone: level 2 does nothing, level 3 opens the panel.
void MainMenu::GoTo_H2H() {
    if (userLevel() < kHeadToHeadLevel) return;
    hide(root_Home);
    headToHead_->get<H2H>()->Init();
}

// True means that the home view is already hidden, so the caller has to open its screen.
bool MainMenu::GoTo_buyPlayer() {
    if (!isUnlocked()) return false;
    hide(root_Home);
    return true;
}

bool MainMenu::GoToFriendly() {
    // During these two lessons the user gets a tip, and the home view stays because the hiding
    // comes later.
    if (topic() == OnBoardingType::LevelUp || topic() == OnBoardingType::Bag) {
        ObjectPooling::ins->implant_TipAutoHide();
        return false;
    }
    hide(root_Home);
    return true;
}

// A duel during the onboarding would start a lesson.
bool MainMenu::makeWayForDuels() {
    // The order matters: GoToFriendly hides the home view, so it may run only once the gate has
    // been passed.
    return isUnlocked() && GoToFriendly();
}

void MainMenu::GoTo_Inf(const std::string& LastInf, std::function<void()> afterDone) {
    // The flag stays set until the window arrives, so a second tap in between opens no second
    // profile. That call's `afterDone` is dropped with it.
    if (std::exchange(GoTo_Inf_Work, true)) return;
    hide(root_Home);
    ObjectPooling::ins->implant_Profile([this, LastInf, afterDone = std::move(afterDone)](Profile& window) {
        GoTo_Inf_Work = false;
        // The tab is clicked after Init and `afterDone` runs last, so it finds the window on its
        // final tab. An empty LastInf clicks no tab.
        window.Init();
        if (LastInf == "Logo") window.Logo->btnClick();
        if (LastInf == "Kit") window.Kit->btnClick();
        if (LastInf == "Ball") window.Ball->btnClick();
        if (afterDone) afterDone();
    });
}

void MainMenu::GoSpin(bool WithClick) {
    // With 30 left, a click still opens the wheel but an automatic call does nothing; at 0 or
    // below both open it.
    if (WithClick || spin->Gettoend() <= 0) spin->Init(WithClick, false);
}

void MainMenu::StartAnimTopDownMenu(bool enter) {
    slide(topMenu->node(), topMenuYpos, enter);
    slide(down_Menu->node(), downMenuYpos, enter);
}

void MainMenu::Recovery_Pass() {
    ObjectPooling::ins->implant_recoverPass([](RecoverPass& window) { window.Init(); });
}

void MainMenu::RequestAds() {
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::main, *this, [] {
        // The window is looked up when the callback runs, not when the advert is requested, since
        // it may have been closed meanwhile.
        if (const Ref<Node> window = ObjectPooling::ins->lastOpened("Free_Coin")) window->get<FreeCoin>()->EdndAds();
    });
}

void MainMenu::playSound() const {
    sound_->play();
}

// Acts on confirmed answers only. The key tells which question was asked, and its spelling must
// match the sender's.
void MainMenu::MsgCallback(const MsgResult& result) {
    if (!result.Result) return;
    if (result.Key == "OpenMacth") {
        // The practices are granted in the advert's callback, so asking for the advert alone gives
        // none.
        ADSCtrl::ins->ShowAds(ADSCtrl::adstype::OpenMatch, *this,
                              [this] { duelPanel_->get<Match_Online1v1>()->SetOpenMatch(kPracticesPerVideo); });
    }
    if (result.Key == "upgem") {
        GoStore();
        Connector::ins->shopMenu->GoGem();
    }
}

// The two modes are independent: DebugMode shows the mark, TestMode the developer panel.
void MainMenu::CheckTestDevise() {
    TestDeviseAlarm->setActive(UlmoraBackEnd::Ins->DebugMode);
    developerPanel_->setActive(UlmoraBackEnd::Ins->TestMode);
}

void CenterMenu::bind(Binder& b) {
    b.value("AutoStartOnEnable", AutoStartOnEnable);
}

void CenterMenu::onEnable() {
    if (!AutoStartOnEnable) return;
    // The result is dereferenced unchecked, so this component must sit below a MainMenu.
    MainMenu& menu = *node().getAbove<MainMenu>();
    menu.StartAnimTopDownMenu(true);
    menu.down_Menu->Active(true);
}

}  // namespace pertasa
