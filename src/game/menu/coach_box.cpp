/*
 * Stops the match for the coach's messages and tips and starts it again when the user responds. A
 * message is opened with its step, and that step then decides which mask lies over the screen,
 * which control a hand points at, what is reported and what follows. A tap on the box goes through
 * ClickMsg, which mostly swaps the box for a hand, while Clik sets the world going again. The
 * trainTip panels run beside this with flags of their own, but ask the same mayPause first.
 */
#include "game/menu/coach_box.h"

#include <map>

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "game/frame/connector.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/menu/train_msg.h"
#include "game/rally/team_handler.h"
#include "game/records/ab_tests.h"

namespace pertasa {

PERTASA_SCRIPT(MovementHandleAnim);
PERTASA_SCRIPT(TrainMsg_GamePlay);
PERTASA_SCRIPT(trainTip);

namespace {

using Step = GamePlayOnboarding_Step;

/// The onboarding steps that a message reports: when it shows, in its two forms, and when the user acts on it.
struct StepEvents {
    std::string_view shown, shownAtButton, answered;
};

// The caller picks the moment by a pointer to one of the three fields. A step without an entry
// sends nothing, and neither does an empty name: PAS_DIR shown in the form with an index is left
// out this way.
void report(Step step, std::string_view StepEvents::*moment) {
    static const std::map<Step, StepEvents> kEvents{
        {Step::SRV, {"6-SrvMsg_Show", "SrvMsg_Show", "7-SrvBtn_Click"}},
        {Step::RSV, {"RSVMsg_Show", "RSVMsg_Show", "RSVBtn_Click"}},
        {Step::Pass, {"15-PassMsg_Show", "15-PassMsg_Show", "16-PassBtn_Click"}},
        {Step::SPK, {"25-SpkMsg_Show", "SpkMsg_Show", "26-SpkBtn_Click"}},
        {Step::BLK, {"35-BlkMsg_Show", "BlkMsg_Show", "36-BlkBtn_Click"}},
        {Step::SPK_DIR, {"27-SpkArrowMsg_Show", "27-SPKArrowMsg_Show", "28-SpkArraow_Click"}},
        {Step::SRV_DIR, {"8-SrvArrowMsg_Show", "SrvArrowMsg_Show", "SrvArraow_Click"}},
        {Step::PAS_DIR, {"17-PassArrowMsg_Show", "", "18-PasArraow_Click"}},
    };
    const auto events = kEvents.find(step);
    if (events != kEvents.end() && !(events->second.*moment).empty())
        ABTestHndlr::ins->SendAllTest_OnboardingEvent(events->second.*moment);
}

// The step's name is part of the stored key, so renaming a step loses the flag that devices hold
// under its former name.
std::string flagKey(Step step) {
    return "GamePlayOnboarding_Step_" + nameOf(step);
}

// World time stands still after this. Whatever has to move or fire during a message must count
// real time, as wave() does.
void pauseMatch() {
    match().Timer_Stop();
    world().timeScale = 0;
}

// Switching the hand off first makes it start afresh even when it is already showing somewhere
// else.
void placeHand(Node& hand, const Node& target) {
    hand.setActive(false);
    hand.setActive(true);
    hand.moveToFront();
    hand.setPosition(Vec3(target.getAbove<Box>()->canvasRect().centre(), 0));
}

/// A joystick's surroundings stay in place while the joystick itself is hidden.
Ref<Box> areaOf(const Joystick& joystick) {
    return joystick.node().parent()->get<Box>();
}

}  // namespace

// The other phone of a duel plays on, so a pause here would put the two clocks apart. A tip waits for another match.
bool TrainMsg_GamePlay::mayPause() {
    return !Connector::ins->InMatch || match().MatchType != MatchType::Online || launcher().RobotGame;
}

// Stop comes first so that a second call puts the handle back before startpos is read; otherwise a
// position from the middle of a wave would become the new start. When the node is hidden, playing_
// stays false and the joystick stays enabled.
void MovementHandleAnim::play() {
    Stop();
    if (!node().isActiveInTree()) return;
    playing_ = true;
    startpos = node().localPosition;
    node().getAbove<Joystick>()->setEnabled(false);
    startRoutine(wave());
}

// The flag lets several callers stop the animation freely. Without it, a Stop before the first
// play would move the handle to the zero in startpos.
void MovementHandleAnim::Stop() {
    if (!std::exchange(playing_, false)) return;
    stopRoutines();
    node().localPosition = startpos;
    node().getAbove<Joystick>()->setEnabled(true);
}

// The way up takes 12 moves of 0.8 control units, about 0.6 seconds; the way down takes 6 moves of
// 1.6 units, about 0.3 seconds. Both add up to 9.6 units, so the handle ends each round where it
// began. It loops until Stop ends the routine.
Routine MovementHandleAnim::wave() {
    constexpr float kHeight = 9.6f * kControlUnit;
    constexpr int kMovesUp = 12, kMovesDown = 6;
    for (bool up = true;; up = !up) {
        const int moves = up ? kMovesUp : kMovesDown;
        for (int move = 0; move < moves; ++move) {
            node().localPosition.y += (up ? kHeight : -kHeight) / static_cast<float>(moves);
            co_await realSeconds(0.05f);
        }
        co_await realSeconds(0.5f);
    }
}

void TrainMsg_GamePlay::bind(Binder& b) {
    b.field("hand", Hand);
    b.field("Dim", Dim);
    b.field("ClickMask", ClickMask);
    b.field("powerbar", powerbar);
    b.field("bar2x", bar2x);
    b.field("mask", mask_);
    b.field("leftMask", leftMask_);
    b.field("rightMask", rightMask_);
    b.field("maskTowButton", maskTowButton);
    b.field("Pic", Pic);
    b.field("txt", txt);
    b.field("stick", handleAnim_);
    b.action("ClickMsg", &TrainMsg_GamePlay::ClickMsg);
}

void TrainMsg_GamePlay::open(std::string_view content, Step action) {
    _action = action;
    txt->setText(content);
    powerbar->setActive(action == Step::BLK);
    bar2x->setActive(action == Step::SpeedBarIncrease);
    node().moveToFront();
    setActive(true);
    pauseMatch();
}

// When no pause is allowed the callback still runs, at once, so that a sequence waiting for the
// message goes on. Otherwise open comes before HandleClickMask, which reads the step that open
// stores.
void TrainMsg_GamePlay::Show(std::string_view content, CoachEmotion emotion, Step action, Callback callback) {
    if (!mayPause()) {
        if (callback) callback();
        return;
    }
    callBack = std::move(callback);
    open(content, action);
    HandleClickMask();
    SetCoachEmotion(emotion);
    Dim->setActive(false);
    report(action, &StepEvents::shown);
    if (action != Step::PAS_DIR) return;
    matchScreen().helpJoy->setActive(true);
    handleAnim_->play();
    match().PlayerTeam->MyTeam.Lhiter->ChangeEffect(true);
}

void TrainMsg_GamePlay::Show(std::string_view content, Step action, Callback callback) {
    Show(content, CoachEmotion::Coach_Welcome, action, std::move(callback));
}

// Lastindex is set before the masks are, since freeControl uses it to find the button for
// Step::Tec. Clearing callBack keeps the previous message's callback from running at this one's
// tap. The coach's picture stays as it was.
void TrainMsg_GamePlay::Show(std::string_view content, Step action, int index) {
    if (!mayPause()) return;
    Lastindex = index;
    callBack = {};
    open(content, action);
    // The finished step's box keeps the hands and masks of the message before it.
    if (action != Step::End) HandleClickMask();
    report(action, &StepEvents::shownAtButton);
}

void TrainMsg_GamePlay::ShowOneTime(std::string_view content, Step action, Callback callback) {
    // The step is recorded only if a pause is allowed, so a message skipped in a duel can still
    // appear in a later match.
    if (mayPause() && showed.insert(action).second) return Show(content, action, std::move(callback));
    if (callback) callback();
}

void TrainMsg_GamePlay::ShowOneTime(std::string_view content, Step action, int x) {
    if (!mayPause()) return;
    // Stored before the check for a repeat, so the flag is written even when the message has
    // already been shown.
    Setcomplete(action);
    if (showed.insert(action).second) Show(content, action, x);
}

void TrainMsg_GamePlay::AutoSrvMsg() {
    // The match may have ended within the half second, hence the second look at InMatch. The
    // function passed does nothing, but it counts as a callback, so a tap closes the box without a
    // hand.
    world().callAfterReal(0.5f, whileAlive([this] {
                              if (Connector::ins->InMatch)
                                  Show("یک نکته مهم بگم \nدریافت توپ خودکار انجام میشه", Step::Msg, [] {});
                          }));
}

void TrainMsg_GamePlay::Setcomplete(Step typ) {
    store().setInt(flagKey(typ), 1);
}

bool TrainMsg_GamePlay::iscomplete(Step typ) {
    return store().getInt(flagKey(typ)) != 0;
}

void TrainMsg_GamePlay::SetCoachEmotion(CoachEmotion Emotion) {
    Pic->setPicture("coach/" + nameOf(Emotion));
}

// An empty result means that the step has no single control to leave free.
Ref<Box> TrainMsg_GamePlay::freeControl() const {
    const Canvas_GamePlay& controls = matchScreen();
    switch (_action) {
        case Step::SRV:
        case Step::Pass:
        case Step::SPK:
        case Step::BLK: return areaOf(*controls.ActionJoystick);
        case Step::SRV_DIR: return areaOf(*controls.MovementJoystick);
        case Step::TimeOut: return controls.TimeOutBtn->get<Box>();
        case Step::coath: return controls.CoachInGame_->node().get<Box>();
        case Step::Tec: return controls.actionJoystickBtns.at(Lastindex)->node().get<Box>();
        default: return {};
    }
}

// Exactly one kind of mask ends up on. SPK_DIR and PAS_DIR get the pair for both joysticks, a step
// with a free control gets mask_ with its target, and the rest get ClickMask. Step::SRV, for
// example, frees the action joystick's area, while Step::None finds no target and falls to
// ClickMask.
void TrainMsg_GamePlay::HandleClickMask() {
    hideHands();
    const bool bothJoysticks = _action == Step::SPK_DIR || _action == Step::PAS_DIR;
    leftMask_->target = areaOf(*matchScreen().MovementJoystick);
    rightMask_->target = areaOf(*matchScreen().ActionJoystick);
    maskTowButton->setActive(bothJoysticks);
    mask_->target = freeControl();
    mask_->setActive(static_cast<bool>(mask_->target));
    ClickMask->setActive(!bothJoysticks && !mask_->target);
}

// The callback may show the next message. That one's own callback is dropped, so it closes with a hand and a report.
bool TrainMsg_GamePlay::closeWithCallback() {
    if (!callBack) return false;
    setActive(false);
    // Called through a copy, because a callback that shows another message assigns callBack while
    // it is still running.
    const Callback next = callBack;
    next();
    callBack = {};
    return true;
}

void TrainMsg_GamePlay::Clik() {
    // A time scale other than 0 means that nothing is paused, so presses during normal play end
    // here.
    if (world().timeScale != 0) return;
    world().timeScale = 1;
    handleAnim_->Stop();
    if (closeWithCallback()) return;
    hideHands();
    match().Timer_Start();
    report(_action, &StepEvents::answered);
    if (_action == Step::BLK) match().LockPgBar = false;
    matchScreen().helpJoy->setActive(false);
    setActive(false);
    // Comes last because the new message opens the box and pauses the match again, which the lines
    // above would undo.
    if (_action == Step::Energy) ShowOneTime("با وقت استراحت میتونی انرژی همه بازیکناتو پر کنی", Step::TimeOut);
}

void TrainMsg_GamePlay::ClickMsg() {
    match().DelayTouch(0.3f);
    if (closeWithCallback()) return;
    setActive(false);
    switch (_action) {
        case Step::TimeOut: matchScreen().Change_TimeOutBtn_Satus(false); break;
        case Step::Energy:
        case Step::coath:
        case Step::Tec: break;
        case Step::autoRSV: Clik(); break;
        case Step::PAS_DIR:
        case Step::SPK_DIR:
            handleAnim_->Stop();
            HandJoysticeBtn(0);
            HandGoHandleBtn(1);
            break;
        case Step::SRV_DIR:
            // Show hides all hands on its way through HandleClickMask, so the hand is placed after
            // it. It also changes the step to None, so the next tap on the box takes the default
            // branch.
            Show("حالا یه سرویس جهت دار به منطقه سبز رنگ بزن", Step::None);
            HandJoysticeBtn(0);
            break;
        default: HandGoHandleBtn(0);
    }
}

void TrainMsg_GamePlay::pointAt(int index, const Node& target) {
    placeHand(*Hand.at(index), target);
    // HandleClickMask may have switched ClickMask on, as it does for Step::None; it goes off once
    // a hand points at a control.
    ClickMask->setActive(false);
}

void TrainMsg_GamePlay::HandJoysticeBtn(int index) {
    pointAt(index, areaOf(*matchScreen().MovementJoystick)->node());
}

void TrainMsg_GamePlay::HandGoHandleBtn(int index) {
    pointAt(index, *matchScreen().handlBtn);
}

void TrainMsg_GamePlay::HandGoTecBtn(int x, int index) {
    pointAt(index, matchScreen().actionJoystickBtns.at(x)->node());
}

void TrainMsg_GamePlay::HandGoCoathBtn(int index) {
    pointAt(index, matchScreen().CoachInGame_->node());
}

// Neither the time scale nor the match timer is touched, so this does not resume a paused match.
void TrainMsg_GamePlay::dismiss() {
    handleAnim_->Stop();
    hideHands();
    setActive(false);
}

void TrainMsg_GamePlay::hideHands() {
    for (const auto& hand : Hand) hand->setActive(false);
}

void trainTip::bind(Binder& b) {
    b.field("trroot", trroot);
    b.field("Hand", Hand);
}

void trainTip::showPanel(int index) {
    setActive(true);
    for (int place = 0; const auto& panel : trroot) panel->setActive(place++ == index);
}

// Sets the flags so that Clik takes the branch that goes on to `next`, and clears the one that
// belongs to the technique panel.
void trainTip::ShowSRVmath(int index, int next) {
    if (!TrainMsg_GamePlay::mayPause()) return;
    n = next;
    CanClick = false;
    CanClickSrvmath = true;
    showPanel(index);
    HideHand();
    pauseMatch();
}

void trainTip::ShowTechnic(int x) {
    constexpr int kTechniquePanel = 6;
    if (!TrainMsg_GamePlay::mayPause() || TrainMsg::CheckIsTrainComplete(OnBoardingType::Technic)) return;
    TrainMsg::SetComplate(OnBoardingType::Technic);
    showPanel(kTechniquePanel);
    placeHand(*Hand, matchScreen().actionJoystickBtns.at(x)->node());
    // World time stops just below, so the half second is counted in real time. It keeps a tap
    // meant for the game from closing the panel at once.
    world().callAfterReal(0.5f, whileAlive([this] { CanClick = true; }));
    world().timeScale = 0;
}

// After ShowSRVmath(0, 3) the first tap closes panel 0, and panel 3 is shown with the joysticks as
// its follow-up; the tap on that one calls ActiveJoystic. With kNothingNext the chain ends at the
// first tap.
void trainTip::Clik() {
    if (!node().isActive() || !(CanClick || CanClickSrvmath)) return;
    match().Timer_Start();
    world().timeScale = 1;
    setActive(false);
    if (std::exchange(CanClick, false) || !std::exchange(CanClickSrvmath, false) || n == kNothingNext) return;
    if (n == kJoysticksNext) return matchScreen().ActiveJoystic(true);
    callAfter("ShowNextServePanel", 1, [this] { ShowSRVmath(n, kJoysticksNext); });
}

void trainTip::HandGoHandleBtn() {
    placeHand(*Hand, *matchScreen().handlBtn);
}

void trainTip::HandJoysticeBtn() {
    placeHand(*Hand, areaOf(*matchScreen().MovementJoystick)->node());
}

}  // namespace pertasa
