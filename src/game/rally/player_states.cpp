/*
 * Puts an athlete into the poses of a rally, from waiting and serving to receiving, passing,
 * spiking and celebrating. A chosen technique sits in next_technique until the booked RunAction
 * moves it to doing_technique, turns the athlete and picks the method that plays its clip. When
 * the clip is over, Endtechnique goes back to idle and empties doing_technique after a short wait.
 * Waiting poses and abandonPlay clear both fields, which is how a play is called off midway.
 */
#include "engine/physics/physics.h"
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

// startTechniqueAfter books under this name and abandonPlay cancels by it; with two different
// names the cancel would miss the booked start.
constexpr std::string_view kRunAction = "RunAction";
// Goes unchanged to updateStamina for the receptions and the low pass; the high pass hands over 0
// instead.
constexpr float kTouchStamina = -6;

}  // namespace

Ref<Technique> Player_Handler::technique(std::string_view name) const {
    return team_handler->Tctrl->GetTechnique(name);
}

void Player_Handler::closeContactAreas() {
    Play_data.Physics_ctrl.DeActiveHand();
    Play_data.Physics_ctrl.DeActiveBlack();
}

void Player_Handler::GoState_PSRV(bool send) {
    takeWaitingPose(Player_Rotition_mode::lookForward);
    Anim->Psrv(send);
}

void Player_Handler::GoState_IDL_SEND_SRV(bool Front) {
    takeWaitingPose(Player_Rotition_mode::lookForward);
    Anim->IDL_SEND_SRV(Front);
}

void Player_Handler::GoState_IDL_RSV_SRV() {
    takeWaitingPose(Player_Rotition_mode::FollowBall);
    Anim->IDL_RSV_SRV();
}

// Leaves the clip to the caller. Because next_technique is emptied here, a RunAction that is still
// booked finds nothing to do and returns at its first line.
void Player_Handler::takeWaitingPose(Player_Rotition_mode facing) {
    closeContactAreas();
    Play_data.clearTechniques();
    setFacing(facing);
    moveCtrl->BreakMove();
}

void Player_Handler::GoState_JumpSRV() {
    Anim->JumpSrv(0, false);
    match().SendSrvAction("JumpSrv", 0);
    // A serve sets doing_technique directly, without next_technique or RunAction, so neither the
    // hand area nor the facing is adjusted for it.
    Play_data.doing_technique = technique("JumpSRV");
}

void Player_Handler::GoState_WaveSrv() {
    Anim->WaveSrv(false);
    match().SendSrvAction("WaveSrv", 0);
    Play_data.doing_technique = technique("WaveSrv");
}

void Player_Handler::GoState_SimpleSrv() {
    Anim->SimpleSrv(false);
    match().SendSrvAction("SimpleSrv", 0);
    Play_data.doing_technique = technique("WaveSrv");
}

void Player_Handler::SendServTime() {
    // The node's name decides who acts. An athlete with another name passes the moment on to his
    // team, while the one so named throws the ball in a robot game and otherwise does nothing.
    if (node().name() != "OppSrvPlayer") {
        team_handler->SendServTime();
    } else if (isRobotGame()) {
        match().RobotSrv_SendBall();
    }
}

// The call is not tied to a technique: RunAction takes whatever next_technique holds when the
// delay runs out, so a later choice replaces an earlier one.
void Player_Handler::startTechniqueAfter(float delay) {
    callAfter(kRunAction, delay, [this] { RunAction(); });
}

void Player_Handler::abandonPlay() {
    // The routines must stop as well as the booked call, since a reception still in its reaction
    // pause would otherwise go on to book a new start after the techniques were cleared.
    cancelCalls(kRunAction);
    stopRoutines();
    Play_data.clearTechniques();
    IDL();
}

// The hand area moves to where this technique meets the ball, so `begun` must not be empty.
void Player_Handler::beginTechnique(const Ref<Technique>& begun) {
    Play_data.doing_technique = begun;
    Play_data.Physics_ctrl.HandCollidArea->node().localPosition = begun->ActionPoint->localPosition;
}

void Player_Handler::RunAction() {
    if (!Play_data.Next_IsAction()) return;
    // Emptying next_technique before the clip starts lets one choice start one technique, and
    // frees the field for the choice after it.
    beginTechnique(std::exchange(Play_data.next_technique, nullptr));
    setFacing(Play_data.doing_technique->Technique_Rotation);
    moveCtrl->RotationSyncAttime();

    // The name alone picks the method. A name without a line below would count as being done but
    // play no clip, so a new technique needs its line here.
    const std::string& name = Play_data.doing_technique->Technique_Name;
    if (name == "Rsv_Middle") return GoState_Rsv_Middle();
    if (name == "Rsv_Down") return GoState_RSV_Down();
    if (name == "Rsv_Up") return GoState_RSV_Up();
    if (name == "Rsv_Dive") return GoState_RSV_Dive();
    if (name == "RSV_Middle_FW") return RSV_Middle_FW();
    if (name == "Pass_Down") return GoState_Pass_Down();
    if (name == "Pass_Up") return GoState_Pass_Up();
    if (name == "Spk_Up") return GoState_Spack_Up(false);
    if (name == "Spk_JumpH0") return GoState_Spack_Jump(0);
    if (name == "Spk_JumpH1") return GoState_Spack_Jump(1);
    if (name == "SPK_Rad") return GoState_SPK_Rad();
    if (name == "Block") return GoState_Block_Jump();
}

// Runs as the clip starts, not when it ends, so the athlete is already sent back to his post while
// he plays the ball.
void Player_Handler::returnToPost(float staminaCost) {
    team_handler->ArangeCtrl->GoPost(*this);
    updateStamina(staminaCost);
}

void Player_Handler::GoState_Rsv_Middle() {
    Anim->RSV_Middle();
    returnToPost(kTouchStamina);
}

void Player_Handler::GoState_RSV_Down() {
    Anim->RSV_Down();
    returnToPost(kTouchStamina);
}

void Player_Handler::RSV_Middle_FW() {
    Anim->RSV_Middle_FW();
    returnToPost(kTouchStamina);
}

void Player_Handler::GoState_RSV_Up() {
    Anim->RSV_Up();
    returnToPost(kTouchStamina);
}

void Player_Handler::GoState_RSV_Dive() {
    // The dive and both passes cut the run before their clip; the other receptions leave the
    // running move to GoPost.
    moveCtrl->BreakMove();
    Anim->RSV_Dive();
    returnToPost(kTouchStamina);
}

void Player_Handler::GoState_Pass_Down() {
    moveCtrl->BreakMove();
    Anim->Pass_Down();
    returnToPost(kTouchStamina);
}

void Player_Handler::GoState_Pass_Up() {
    moveCtrl->BreakMove();
    Anim->Pass_Up();
    returnToPost(0);
}

void Player_Handler::stopFacingNet() {
    setFacing(Player_Rotition_mode::lookForward);
    moveCtrl->BreakMove();
}

void Player_Handler::GoState_Spack_Up(bool fake) {
    // A decoy is called directly by a team mate and has not been through RunAction, so he has to
    // take up the technique himself.
    if (fake) beginTechnique(technique("Spk_Up"));
    stopFacingNet();
    Anim->SpackUp();
}

void Player_Handler::GoState_SPK_Rad() {
    stopFacingNet();
    Anim->SPK_Rad();
}

void Player_Handler::ActiveSpaker() {
    stopFacingNet();
    Anim->ActiveSpaker();
}

void Player_Handler::GoState_Spack_Jump(int h) {
    setFacing(Player_Rotition_mode::lookForward);
    const float shortBy = glm::distance(position(), moveCtrl->Target);
    // A hitter exactly at the threshold still jumps. Beyond it he plays the missed-spike clip
    // instead, and his run is not broken off.
    if (shortBy <= balance().DistancePlayerNearToTargetMoveForCancelSpackThereshold) {
        moveCtrl->BreakMove();
        Anim->SpackJump(h);
    } else {
        Anim->NotSpack();
    }
    const auto& decoy = team_handler->MyTeam.CHiter;
    // The decoy goes up even when this hitter has just called off his own jump, but not when he is
    // himself the target of the pass.
    if (team_handler->TargetHiter != decoy) decoy->GoState_Spack_Up(true);
}

void Player_Handler::turnToTeam() {
    setFacing(Player_Rotition_mode::Center);
    moveCtrl->RotationSyncAttime();
}

void Player_Handler::GoState_Happy() {
    moveCtrl->BreakMove();
    turnToTeam();
    Anim->Happy();
}

void Player_Handler::GoState_Anrgy() {
    moveCtrl->BreakMove();
    // Unlike joy, anger does not break into a technique: the run stops, but clip and facing stay
    // as they are.
    if (isActing()) return;
    turnToTeam();
    Anim->Anrgy();
}

void Player_Handler::IDL() {
    setFacing(Player_Rotition_mode::FollowBall);
    Anim->Idle();
}

void Player_Handler::MoveEndedListener() {
    // A run may end in the middle of a technique, and the idle clip must not replace that
    // technique's own.
    if (isActing()) return;
    Anim->Idle();
    setFacing(IsBloker ? Player_Rotition_mode::lookForward : Player_Rotition_mode::FollowBall);
}

void Player_Handler::LookBall() {
    setFacing(Player_Rotition_mode::FollowBall);
}

void Player_Handler::Endtechnique() {
    startRoutine(finishTechnique());
}

Routine Player_Handler::finishTechnique() {
    // Both values are read before the first wait, because by the time the block is reported, 0.3
    // seconds later, the athlete may be doing something else.
    const Ref<Technique> finished = Play_data.doing_technique;
    const bool blocked = isBlocking();
    if (Play_data.Current_Rotation_Mode == Player_Rotition_mode::none) LookBall();
    Anim->Idle();
    // His next technique may begin during either wait, and is left alone.
    co_await seconds(0.1f);
    if (Play_data.doing_technique == finished) Play_data.doing_technique = nullptr;
    co_await seconds(0.2f);
    if (blocked) team_handler->ChengeBlokerStatue(false);
    // The hand area closes last, and stays open if another technique has begun meanwhile and needs
    // it.
    if (!isActing()) Play_data.Physics_ctrl.DeActiveHand();
}

// Slow motion sets in 0.3 before T: with T = 1, the first wait is 0.7. Afterwards the time scale
// becomes 1, whatever it was before.
Routine Player_Handler::TimeDelay(float T) {
    co_await seconds(T - 0.3f);
    world().timeScale = 0.2f;
    co_await seconds(0.2f);
    world().timeScale = 1;
}

}  // namespace pertasa
