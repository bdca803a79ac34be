/*
 * Drives the match screen: it binds the scene's nodes and button actions, keeps the athletes'
 * labels clear of each other and of the controls, and runs the fades and the pause. Button presses
 * arrive as bound actions and mostly pass on to the match controller, the scoreboard or the
 * camera. Once a frame a routine arranges the visible labels around the occupied rectangles. The
 * pause works through the world's time scale, which the match setup also writes, so the former
 * scale is kept for resuming.
 */
#include "game/match/match_screen.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "game/frame/connector.h"
#include "game/match/ball.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/score_board.h"
#include "game/matchsetup/match_summary.h"
#include "game/matchsetup/prize_window.h"
#include "game/matchsetup/server_picker.h"
#include "game/progress/rank_change.h"
#include "game/rally/power_bar.h"
#include "game/rally/team_handler.h"
#include "game/squad/arrange.h"

namespace pertasa {

namespace {

/// Hides its node when its animation says so.
class PassingMark : public Component {
public:
    // The animation ends the mark by calling "Hide", so code that shows one of these marks needs
    // no timer for it.
    void bind(Binder& b) override {
        b.action("Hide", [this] { setActive(false); });
    }
};

void showButton(Node& button, bool shown) {
    button.setActive(shown);
    if (shown) button.get<Animator>()->play("btn");
}

}  // namespace

PERTASA_SCRIPT(Canvas_GamePlay);
PERTASA_SCRIPT(PassingMark);

void Canvas_GamePlay::bind(Binder& b) {
    // Two members are bound under one name here, and again for the action joystick: they are
    // different components reached through the same scene name. Renaming that node means changing
    // both lines.
    b.field("MovementJoystick", MovementJoystick);
    b.field("MovementJoystick", MovmentApperance_);
    b.field("ActionJoystick", ActionJoystick);
    b.field("ActionJoystick", JoyStickActionctrl);
    b.field("actionJoystickBtns", actionJoystickBtns);
    b.field("HomeAllFlowUI", HomeAllFlowUI);
    b.field("AwayAllFlowUI", AwayAllFlowUI);
    b.field("SkillName", SkillName);
    b.field("PointAnim", PointAnim);
    b.field("sRVCounter", sRVCounter);
    b.field("CoachInGame_", CoachInGame_);
    b.field("countdown", countdown);
    b.field("TrainMsg_GamePlay_", TrainMsg_GamePlay_);
    b.field("TrainTip", TrainTip);
    b.field("TrainStepCtrl_", TrainStepCtrl_);
    b.field("helpJoy", helpJoy);
    b.field("handlBtn", handlBtn);
    b.field("GoodPoint", GoodPoint);
    b.field("TryMore", TryMore);
    b.field("Acetxt", Acetxt);
    b.field("subBtn", subBtn);
    b.field("TimeOutBtn", TimeOutBtn);
    b.field("RetryPoint", RetryPoint);
    b.field("BackBtn", BackBtn);
    b.field("DeadTime", DeadTime);
    b.field("OppReady", OppReady);
    b.field("GameRoleObj", GameRoleObj);
    b.field("boardPlace", boardPlace);
    b.field("FadeObject", FadeObject);
    b.field("FadeTxt", FadeTxt);
    b.field("GoldBall", GoldBall);
    b.field("pauseSign", pauseSign_);
    b.field("matchSummary", matchSummary);
    b.field("prizeWindow", _MatchPrizeWin);
    b.field("rankChange", _ChangeLeaderBoard);
    b.field("selectSrvPlayer", selectSrvPlayer);
    b.field("arng", arng);

    // These strings are the names by which the scene calls the handlers, so they have to change
    // together with the scene.
    b.action("PuseAction", &Canvas_GamePlay::PuseAction);
    b.action("LeaveClick", &Canvas_GamePlay::LeaveClick);
    b.action("HideBtnClik", &Canvas_GamePlay::HideBtnClik);
    b.action("GoSub", &Canvas_GamePlay::GoSub);
    b.action("BackSub", &Canvas_GamePlay::BackSub);
    b.action("TimeOut", &Canvas_GamePlay::TimeOut);
    b.action("RetryClick", &Canvas_GamePlay::RetryClick);
    b.action("HideHand", &Canvas_GamePlay::HideHand);
    b.action("BackClick", &Canvas_GamePlay::BackClick);
    b.action("Click", &Canvas_GamePlay::Click);
    bindDeveloperTools(b);
}

void Canvas_GamePlay::update() {
    // A key press or the end of the match may also end a pause.
    if (world().timeScale > 0 || !Connector::ins->InMatch) pauseSign_->setActive(false);
}

void Canvas_GamePlay::onEnable() {
    startRoutine("labels", keepLabelsApart());
}

Routine Canvas_GamePlay::keepLabelsApart() {
    for (;;) {
        // Waits for the end of the frame so that the arrangement works with this frame's final
        // label positions and sizes, not with those of the frame before.
        co_await endOfFrame();
        const std::vector<UiFlowObject*> shown = shownLabels(HomeAllFlowUI, AwayAllFlowUI, SkillName);
        if (shown.empty()) continue;
        // The camera's view goes in because the labels belong to athletes on the court, while the
        // rectangles to avoid lie on the canvas.
        labels_.arrange(shown, labelsKeepClear(), matchCamera().view());
        drawActingLast(HomeAllFlowUI, AwayAllFlowUI);
    }
}

std::vector<Rect> Canvas_GamePlay::labelsKeepClear() {
    // The power bar and the serve clock follow the server.
    screen().settle();
    // The exchange stores the current layout version and returns the one of the last gathering.
    // The two differ only after a layout change, so in other frames the cached rectangles of
    // scoreboard and controls serve again.
    if (std::exchange(keepClearGatheredIn_, screen().layoutVersion()) != screen().layoutVersion()) {
        laidOutKeepClear_ = scoreBoard().shownRects();
        std::ranges::copy(controlRects(), std::back_inserter(laidOutKeepClear_));
    }
    // Works on a copy, because the power bar and the serve clock are added afresh on each call and
    // would pile up in the cached list.
    std::vector<Rect> keepClear = laidOutKeepClear_;
    std::ranges::copy(match().powerBall->shownRects(), std::back_inserter(keepClear));
    if (const auto serveClock = sRVCounter->shownRect()) keepClear.push_back(*serveClock);
    return keepClear;
}

std::vector<Rect> Canvas_GamePlay::controlRects() const {
    std::vector<Rect> rects;
    for (const Node* control : {&MovementJoystick->node(), &ActionJoystick->node(), &CoachInGame_->node(), &*GoldBall,
                                &TrainStepCtrl_->node()})
        addShownRect(rects, *control);
    for (const Ref<ActionJoystickBtn>& button : actionJoystickBtns) addShownRect(rects, button->node());
    // The corner buttons are taken as the direct children of these two nodes, so a button added
    // there is avoided without a change here. Both nodes have to exist under this screen.
    for (const std::string_view corner : {"TopLeft", "Bench"}) {
        for (const Ref<Node>& button : node().find(corner)->children()) addShownRect(rects, *button);
    }
    return rects;
}

void Canvas_GamePlay::ActiveJoystic(bool can) {
    MovementJoystick->ChangeStatus(can);
    ActionJoystick->ChangeStatus(can);
}

void Canvas_GamePlay::FadeAnim(float x) {
    startFade(Color{0, 0, 0}, x, 0.2f, false);
}

void Canvas_GamePlay::FadeAnim(float x, float still, std::string_view text) {
    FadeTxt->setText(text);
    startFade(Color{}, x, still, true);
}

// Both kinds of fade share one image and one label, so a running fade is stopped first; two at
// once would write the same alpha in turn. Alpha and text are reset because the stopped fade may
// have left them halfway.
void Canvas_GamePlay::startFade(Color color, float delay, float still, bool withText) {
    stopRoutines("fade");
    FadeObject->color = color.withAlpha(0);
    FadeTxt->setActive(false);
    startRoutine("fade", fade(delay, still, withText));
}

Routine Canvas_GamePlay::fade(float delay, float still, bool withText) {
    constexpr int kSteps = 10;
    co_await realSeconds(delay);
    // Alpha climbs from 0.1 to 1.0 in ten frames. The steps count frames while the waits count
    // real seconds, so a paused or faster match does not alter the waits.
    for (int step = 1; step <= kSteps; ++step) {
        FadeObject->color.a = static_cast<float>(step) / kSteps;
        co_await nextFrame();
    }
    FadeTxt->setActive(withText);
    co_await realSeconds(still);
    FadeTxt->setActive(false);
    // Starts at 0.9, since 1.0 has already been shown, and ends at exactly 0, which leaves the
    // image fully transparent.
    for (int step = kSteps - 1; step >= 0; --step) {
        FadeObject->color.a = static_cast<float>(step) / kSteps;
        co_await nextFrame();
    }
}

void Canvas_GamePlay::ResetFade() {
    FadeObject->color.a = 0;
    FadeTxt->setActive(false);
}

// The serve duel has one server a side and no rally: no line-up to change and no court to rest.
void Canvas_GamePlay::Change_Subtn_Satus(bool ac) {
    showButton(*subBtn, ac && !match().isServeDuel());
}

void Canvas_GamePlay::Change_TimeOutBtn_Satus(bool ac) {
    showButton(*TimeOutBtn, ac && !match().isServeDuel());
}

void Canvas_GamePlay::ShowSkillName(std::string_view S) {
    SkillName->Show(S, matchBall().node());
    // Drops the pending hide of an earlier name; otherwise a technique named one second after
    // another would vanish after one second instead of two.
    cancelCalls("HideSkillName");
    callAfter("HideSkillName", 2, [this] { SkillName->setActive(false); });
}

void Canvas_GamePlay::SyncGoldBall(int n, int t) {
    // With 3 of 5 the meter stands at 0.6 in turquoise; from 5 of 5 on, the gold bar, the gold
    // icon and the effect appear together.
    const bool full = n >= t;
    Slider& meter = *GoldBall->find("fill")->get<Slider>();
    meter.setValue(static_cast<float>(n) / static_cast<float>(t));
    meter.fill = findPicture(full ? "ui/bar-gold" : "ui/bar-turquoise");
    GoldBall->find("ico")->get<Image>()->setPicture(full ? "hud/gold-ball" : "hud/ball");
    GoldBall->find("Effect")->setActive(full);
}

void Canvas_GamePlay::PuseAction() {
    float& scale = world().timeScale;
    const bool pausing = scale > 0;
    // A pause that the coach made ends in his own way, which also takes his hands away.
    if (!pausing && !pauseSign_->isActive()) return HideHand();
    // The scale is not always 1: a serve duel runs at 1.5, and resuming has to bring that back. It
    // is saved only when pausing, so a stored 0 can never be restored.
    if (pausing) LastTimeScale = scale;
    scale = pausing ? 0 : LastTimeScale;
    pauseSign_->setActive(pausing);
}

void Canvas_GamePlay::LeaveClick() {
    // Resumes first, as the pause sign would otherwise stay up with the time scale at 0 beneath
    // the question.
    if (pauseSign_->isActive()) PuseAction();
    scoreBoard().AskForfeit();
}

void Canvas_GamePlay::HideBtnClik() {
    matchCamera().ChangeCam();
}

// Opens the line-up during play. Stamina stops changing and the pending "NotSrvAction" call is
// cancelled, so that it cannot fire while the user is choosing. BackSub is the counterpart and has
// to follow.
void Canvas_GamePlay::GoSub() {
    arng->InitInGame();
    match().stopStaminaCycle();
    match().PlayerTeam->cancelCalls("NotSrvAction");
    sRVCounter->setActive(false);
    scoreBoard().setActive(false);
}

// Undoes GoSub: the stamina cycle runs again, the scoreboard returns, and the serve timer is
// started anew rather than continued from where it stood.
void Canvas_GamePlay::BackSub() {
    match().startStaminaCycle();
    arng->setActive(false);
    scoreBoard().setActive(true);
    match().PlayerTeam->StartSRVTimer();
}

void Canvas_GamePlay::TimeOut() {
    Change_TimeOutBtn_Satus(false);
    // The coach's tip leaves this button free while it holds the match.
    HideHand();
    match().PlayerTeam->TimeOutAction(0.1f, true);
}

void Canvas_GamePlay::RetryClick() {
    match().GoForNewPoint();
    RetryPoint->setActive(false);
}

// Passes the click to both coach messages, whichever is showing. PuseAction and TimeOut use it
// too, to end a halt that the coach made.
void Canvas_GamePlay::HideHand() {
    TrainTip->Clik();
    TrainMsg_GamePlay_->Clik();
}

void Canvas_GamePlay::BackClick() {
    match().BackToMenu();
}

void Canvas_GamePlay::Click() {
    match().HandleStartTr();
}

}  // namespace pertasa
