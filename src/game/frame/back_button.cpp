/*
 * Decides what a tap on the corner button does from the mode stored in MyType. ChegeStatus stores
 * the mode and picks one of three looks. Click first closes the tournaments where they are no
 * longer wanted, then branches on the mode; the leave and return helpers hide and show the windows
 * involved and mostly set the mode for the next tap. A screen that opens has to set its mode, or
 * the next tap acts on the previous one.
 */
#include "game/frame/back_button.h"

#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "game/frame/connector.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/down_menu.h"
#include "game/menu/main_menu.h"
#include "game/modes/h2h.h"
#include "game/modes/story.h"
#include "game/server/authorization.h"
#include "game/shop/shop_menu.h"
#include "game/squad/arrange.h"
#include "game/squad/my_player_menu.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {
namespace {

using enum BackBtn::BackType;

MainMenu& menu() {
    return *Connector::ins->mainMenu;
}

// Empty when no line-up editor is in the menu's tree, so callers must allow for that.
Ref<Arrange> shownLineUpEditor() {
    return Connector::ins->MenuRoot->getInTree<Arrange>();
}

Ref<Node> changePlayerPanel() {
    return ObjectPooling::ins->lastOpened("PreMatch_ChangePlayer");
}

void destroyWindow(std::string_view key) {
    destroy(ObjectPooling::ins->lastOpened(key));
}

}  // namespace

PERTASA_SCRIPT(BackBtn);

void BackBtn::bind(Binder& b) {
    b.field("Logoico", Logoico);
    b.field("inf", inf_);
    b.field("home", home_);
    b.field("back", back_);
    b.action("Click", &BackBtn::Click);
}

void BackBtn::ChegeStatus(BackType t) {
    // Entering this mode hides the upgrade panel; returnToUpgrade shows it again when the button
    // is tapped.
    if (t == BackType::UpdatePlayer) hide(menu().myPlayerMenu->UpdateRoot);
    MyType = t;
    inf_->setActive(t == Inf);
    home_->setActive(t == Home);
    back_->setActive(t != Inf && t != Home);
    // Only Inf brings a hidden button back. The other modes leave the lock as it is, so whoever
    // needs the button visible has to call Lock(false) too.
    if (t == Inf) Lock(false);
}

void BackBtn::Click() {
    // Runs before the switch because it depends on the mode at the moment of the tap, which the
    // branches below replace.
    leaveTournamentsBehind();
    switch (MyType) {
        case arrange: return leaveLineUp();
        case Inf:
            // Until the tutorial has ended the tap only shows a tip, and the mode stays Inf.
            if (!Connector::ins->IsEndToturial()) return ObjectPooling::ins->implant_TipAutoHide("not yet");
            return menu().GoTo_Inf("");
        case Home: menu().GoMain(); return hide(menu()._ShopMenuWin);
        case online:
            destroyWindow("Profile");
            destroyWindow("LeaderBoard");
            return hide(menu().myPlayerMenu);
        case OtherProfile: destroyWindow("OtherTeamProfile"); return ChegeStatus(Home);
        case TourRoot:
            hide(menu()._ShopMenuWin);
            menu().root_Tour->Init();
            return ChegeStatus(Home);
        case NationalTor: return leaveNationalMatch();
        case classictor: return leaveClassicLineUp();
        case spiriteUp: return;
        case BackType::UpdatePlayer: return returnToUpgrade();
        case H2h:
            hide(menu().preMath);
            show(Authorization::INS->h2hobj);
            return ChegeStatus(Home);
        case StoryMode:
            hide(menu().preMath);
            show(menu().storymode);
            return ChegeStatus(Home);
        case PreMath: return leavePlayerPanel();
        // Goes back a single step, from the player change to the player panel, whose own mode then
        // handles the next tap.
        case PreMathPlayers:
            hide(changePlayerPanel());
            ChegeStatus(PreMath);
            return Lock(false);
        case PanelUpdateArrange: {
            // The my-players screen's kit button sets this mode too, with no match being set up to redraw.
            const bool settingUp = isShown(menu().preMathPlayer);
            menu().GoMain();
            menu().GoTo_MyPlayer();
            // The answer was taken before GoMain and GoTo_MyPlayer switched screens; it tells
            // whether a match was being set up at the tap.
            if (settingUp) menu().preMathPlayer->init();
            return hide(menu()._ShopMenuWin);
        }
    }
}

/// The tournaments stay open only for a step back within them, or under one of the pre-match screens.
void BackBtn::leaveTournamentsBehind() {
    if (isShown(menu().preMath) || isShown(menu().preMathPlayer) || isShown(changePlayerPanel())) return;
    if (MyType == TourRoot || MyType == NationalTor || MyType == classictor) return;
    if (isShown(menu().root_Tour)) menu().root_Tour->Hide();
}

void BackBtn::leaveLineUp() {
    menu().Arrang ? hide(menu().Arrang) : menu().GoMain();
    // With the upgrade panel still showing behind the line-up, the next tap should lead home;
    // otherwise the button returns to Inf and the main screen opens.
    if (isShown(menu().myPlayerMenu->UpdateRoot)) return ChegeStatus(Home);
    ChegeStatus(Inf);
    menu().GoMain();
}

void BackBtn::leaveNationalMatch() {
    hide(menu().preMath);
    hide(shownLineUpEditor());
    TrnmentMenu& tournaments = *menu().root_Tour;
    tournaments.setActive(true);
    hide(tournaments._TeamManament);
    show(tournaments.nationalTorMatchWin);
    hide(menu()._ShopMenuWin);
    // The next tap then takes the TourRoot branch, which sets up the tournaments' first screen and
    // moves on to Home.
    ChegeStatus(TourRoot);
}

void BackBtn::leaveClassicLineUp() {
    if (const Ref<Arrange> editor = shownLineUpEditor()) {
        // The editor sits in the classic window's "ArrangeRoot", which is hidden as the editor is
        // destroyed. With no editor shown, only the mode changes.
        if (Node* window = nodeOf(menu().root_Tour->classicTorMatchWin)) hide(window->find("ArrangeRoot"));
        editor->destroyNode();
    }
    ChegeStatus(TourRoot);
}

void BackBtn::returnToUpgrade() {
    hide(Connector::ins->shopMenu);
    // Home, unlike UpdatePlayer, does not hide the upgrade panel, so the panel shown below stays
    // visible.
    ChegeStatus(Home);
    show(menu().myPlayerMenu);
    show(menu().myPlayerMenu->UpdateRoot);
    menu().down_Menu->Active(MenuTab::MyPlayers);
}

void BackBtn::leavePlayerPanel() {
    hide(menu().preMathPlayer);
    PreMatch& preMatch = *menu().preMath;
    preMatch.setActive(true);
    // The kind of pre-match screen is asked before the match type, so head-to-head and story
    // matches never reach the tests on matchType. Those two and national matches return early and
    // leave the lock alone; for the rest the button is hidden at the end.
    if (preMatch.MyType == PreMatch::PreMathType::H2h) return ChegeStatus(H2h);
    if (preMatch.MyType == PreMatch::PreMathType::Story) return ChegeStatus(StoryMode);
    if (preMatch.matchType == MatchType::National) return ChegeStatus(NationalTor);
    ChegeStatus(preMatch.matchType == MatchType::Classic ? classictor : Home);
    Lock(true);
}

}  // namespace pertasa
