/*
 * Runs an athlete's block: the jump, the lean of his block area toward the ball, the side-steps,
 * and the clip calls that open and close his contact areas. A jump starts at once through
 * JumpBlock, or waits as the next technique through JumpAfterTime. Side-steps play their own run
 * clip, so a watcher routine returns him to idle when the move is over.
 */
#include "engine/physics/physics.h"
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

constexpr float kBlockStamina = -15;
/// A ball further to the side than this makes the blocker lean.
constexpr float kLeanBeyond = 0.7f;
constexpr float kLeanDegrees = 20;
/// The block area lies on its side, so its own x is its height.
constexpr float kBlockAreaRoll = -100;
constexpr std::string_view kWatcher = "CheckEndBlokerMove";

}  // namespace

void Player_Handler::Hand_Collide_State(int State) {
    if (State == 1 && team_handler->LastResive_ResOfCompare != CompareResult::RSV_NoResive) {
        Play_data.Physics_ctrl.ActiveHand();
    } else {
        Play_data.Physics_ctrl.DeActiveHand();
    }
}

void Player_Handler::Block_Collide_State(int State) {
    if (State == 1 && team_handler->LastBLK_ResOfCompare != CompareResult::BLK_No) {
        Play_data.Physics_ctrl.ActiveBlack();
    } else {
        Play_data.Physics_ctrl.DeActiveBlack();
    }
}

bool Player_Handler::isBlocking() const {
    return isActing() && Play_data.doing_technique->Technique_Name == "Block";
}

bool Player_Handler::isAtNet() const {
    return std::abs(position().x) < 2;
}

void Player_Handler::GoState_Block_Jump() {
    if (!isAtNet()) {
        // Too far away, he plays no clip that could end the technique, so it is dropped here and
        // he is free again.
        Play_data.doing_technique = nullptr;
        return;
    }
    updateStamina(kBlockStamina);
    stopFacingNet();
    Anim->Bloack(2, 2);
}

void Player_Handler::JumpBlock() {
    if (isActing()) return;
    Play_data.doing_technique = technique("Block");
    GoState_Block_Jump();
}

void Player_Handler::JumpAfterTime(float time) {
    Play_data.next_technique = technique("Block");
    startTechniqueAfter(time);
}

void Player_Handler::leanIntoBlock() {
    const float aside = matchBall().node().position().z - position().z;
    // With the ball at z 1.2 and the athlete at 0, the 1.2 exceeds 0.7 and the lean is 20 degrees,
    // before the side's sign; with the ball at 0.5 it is 0.
    const float lean = std::abs(aside) > kLeanBeyond ? std::copysign(kLeanDegrees, aside) : 0;
    Play_data.Physics_ctrl.BlackCollidArea->node().setEulerAngles(
        {lean * team_handler->forwardSign(), node().eulerAngles().y, kBlockAreaRoll});
}

void Player_Handler::BlokerMoveState(Vec3 Tar, bool Isleft) {
    // Set even while he is acting; the watcher then clears it without playing Idle over the
    // technique.
    moveCtrl->IsBlokerPosCheng = true;
    if (isActing()) return;
    // The clips swap with the court: a step to the left plays Run_Left on CourtB and Run_Right on
    // the other.
    if (Isleft == (team_handler->MyTeam.MyCourt == PlayCourt::CourtB)) {
        Anim->Run_Left();
    } else {
        Anim->Run_Right();
    }
    // Without animation control the move does not end in EndMove, which leaves the stop to
    // CheckEndBlokerMove.
    moveCtrl->MoveTo(Tar, Player_Move::MoveType::Run_Side, false);
}

void Player_Handler::Start_CheckEndBlokerMove() {
    if (ActivePlayer) startRoutine(kWatcher, CheckEndBlokerMove());
}

void Player_Handler::STOP_CheckEndBlokerMove() {
    if (ActivePlayer) stopRoutines(kWatcher);
}

Routine Player_Handler::CheckEndBlokerMove() {
    for (;;) {
        if (moveCtrl->IsBlokerPosCheng && !moveCtrl->InMove) {
            moveCtrl->IsBlokerPosCheng = false;
            if (!isActing()) Anim->Idle();
        }
        co_await nextFrame();
    }
}

}  // namespace pertasa
