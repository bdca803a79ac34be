/*
 * Moves one athlete across the floor and turns him. MoveTo sets Target and starts MoveCoro, which
 * steps toward it frame by frame; a further order during the run changes Target, which the loop
 * reads afresh. With animation control the run ends in EndMove, which puts him on the target and
 * tells Player_Handler through MoveEndedListener, while BreakMove ends it early. Turning is a
 * separate routine that follows the rotation mode. Stopping the component's routines ends that
 * too, so stopAndKeepTurning starts it again.
 */
#include "game/rally/player_move.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "game/rally/rally_context.h"

namespace pertasa {

PERTASA_SCRIPT(Player_Move);

namespace {

constexpr float kLiberoMoveStamina = -3;
constexpr float kTurnInterval = 0.1f;
constexpr float kForwardTurnRate = 20;
/// Nearer than this to his target, an athlete no longer turns toward it.
constexpr float kFacingDeadZone = 0.3f;
constexpr std::string_view kTurning = "RotationSync";

Vec3 onFloor(Vec3 point) {
    return {point.x, 0, point.z};
}

// Judges a direction of length 1 by the world's axes: (0.9, 0, 0.43) gives Back, (-0.9, 0, 0.43)
// gives Forward, and (0.6, 0, 0.8) gives Side, since its z is not under 0.6.
std::string_view runClip(Vec3 direction) {
    if (std::abs(direction.z) < 0.6f && direction.x > 0.5f) return "Back";
    if (std::abs(direction.z) < 0.6f && direction.x < -0.5f) return "Forward";
    return "Side";
}

}  // namespace

Player_Handler& Player_Move::athlete() {
    if (!P_Handler) P_Handler = node().get<Player_Handler>();
    return *P_Handler;
}

void Player_Move::trace(std::string_view what) const {
    if (DebugMode) logInfo("{}  {}", node().name(), what);
}

bool Player_Move::InValidZone(Vec3 POS) {
    return std::abs(POS.x) < 15.5f && std::abs(POS.z) < 8.5f;
}

void Player_Move::JumpToPos(const Node& tar) {
    JumpToPos(tar.position());
    node().setRotation(tar.rotation());
}

void Player_Move::JumpToPos(Vec3 tar) {
    node().setPosition(onFloor(tar));
    // With the old target left in place, a running MoveCoro would carry him back toward it.
    Target = tar;
}

void Player_Move::MoveTo(Vec3 Pos, MoveType mov, bool WithAnimControll) {
    MoveTo(Pos, mov, WithAnimControll, Speed);
}

void Player_Move::MoveTo(Vec3 Pos, MoveType mov, bool WithAnimControll, float speed) {
    trace("MoveTo");
    // Charged for an order that merely redirects a run, too.
    if (athlete().card().post == PlayerPost::L) athlete().updateStamina(kLiberoMoveStamina);
    if (!athlete().ActivePlayer) return;
    Target = Pos;
    const bool sideways = mov == MoveType::Run_Side;
    if (!sideways && glm::distance(node().position(), Pos) <= balance().MinDistanceToEndMove) {
        trace("Near");
        node().setPosition(Target);
        if (WithAnimControll) EndMove();
        return;
    }
    // A second MoveCoro would move him twice a frame. The running one keeps its own type and
    // speed, and takes over just the target.
    if (InMove) {
        trace("InMove");
    } else {
        startRoutine(MoveCoro(mov, WithAnimControll, speed));
    }
    athlete().Play_data.Current_Rotation_Mode =
        sideways ? Player_Rotition_mode::lookForward : Player_Rotition_mode::FollowBall;
}

void Player_Move::MoveIfNotAction(bool rndDelay, Vec3 Pos, MoveType mov, bool WithAnimControll) {
    startRoutine(WaitNoDoiningMove(rndDelay, Pos, mov, WithAnimControll));
}

Routine Player_Move::WaitNoDoiningMove(bool rndDelay, Vec3 Pos, MoveType mov, bool WithAnimControll) {
    inWait = true;
    // The delay comes first, so a technique begun during it is waited out too.
    if (rndDelay) co_await seconds(rng().range(0.2f, 0.8f));
    while (athlete().isActing()) co_await nextFrame();
    inWait = false;
    MoveTo(Pos, mov, WithAnimControll);
}

void Player_Move::playMoveClip(MoveType mov) {
    // A technique whose clip is cut never reaches its end, and would keep him out of the rest of the rally.
    athlete().Play_data.doing_technique = nullptr;
    Player_Anim_ctrl& clips = *athlete().Anim;
    if (mov == MoveType::Walk) {
        clips.Walk();
    } else if (mov == MoveType::Run_Front) {
        clips.play(runClip(normalized(Target - node().position())));
    } else if (Target.z * athlete().team_handler->forwardSign() < 0) {
        clips.Run_Left();
    } else {
        clips.Run_Right();
    }
}

Routine Player_Move::MoveCoro(MoveType mov, bool WithAnimControl, float speed) {
    if (WithAnimControl) playMoveClip(mov);
    // A block clip cut short by the run may not reach its call that closes this area.
    athlete().Play_data.Physics_ctrl.DeActiveBlack();
    if (mov == MoveType::Run_Side) speed = balance().BlokerMoveSpeed * (userWins() == 1 ? 2.0f : 1.0f);
    if (mov == MoveType::Walk) speed *= balance().MoveCtrl.WalkRate;
    InMove = true;

    for (Vec3 here = node().position();
         glm::distance(here, Target) >= balance().MinDistanceToEndMove && InValidZone(here); here = node().position()) {
        node().setPosition(moveTowards(here, Target, speed * deltaTime()));
        co_await nextFrame();
    }
    // InMove stays true through the pause, so a MoveTo during it changes Target and starts no
    // second run; the comparison then finds the new goal.
    const Vec3 reached = Target;
    co_await seconds(0.01f);
    // A walk passes Speed on, because its local speed already holds WalkRate: with 10 and a rate
    // of 0.5 it is 5, and would drop to 2.5 in the next call.
    if (Target != reached && InValidZone(node().position())) {
        // Sent elsewhere in the very frame of his arrival: he runs there and does not appear there.
        co_await MoveCoro(mov, WithAnimControl, mov == MoveType::Walk ? Speed : speed);
        co_return;
    }
    // The loop also ends at the edge of the zone. Without animation control, a target outside the
    // zone leaves him where he stopped.
    if (InValidZone(Target)) node().setPosition(Target);
    InMove = false;
    if (WithAnimControl) EndMove();
}

void Player_Move::stopAndKeepTurning() {
    // Stopped routines cannot clear these themselves, and a stale InMove would make MoveTo set
    // targets that nothing runs to.
    InMove = inWait = false;
    stopRoutines();
    StartRotationSync();
}

void Player_Move::EndMove() {
    trace("EndMove");
    stopAndKeepTurning();
    JumpToPos(onFloor(Target));
    athlete().MoveEndedListener();
}

void Player_Move::BreakMove() {
    trace("BreakMove");
    stopAndKeepTurning();
    // With no ball in the air he just stops: Target stays as it was and the listener is not
    // called.
    if (!matchBall().inair) return;
    Target = node().position();
    athlete().MoveEndedListener();
}

void Player_Move::StartRotationSync() {
    stopRoutines(kTurning);
    startRoutine(kTurning, RotationSync());
}

Routine Player_Move::RotationSync() {
    for (;;) {
        RotationSyncAttime();
        co_await seconds(kTurnInterval);
    }
}

void Player_Move::face(Vec3 point) {
    node().setRotation(lookRotation(onFloor(point - node().position())));
}

void Player_Move::RotationSyncAttime() {
    if (!athlete().ActivePlayer) return;
    const auto setYaw = [this](float yaw) { node().setEulerAngles({0, yaw, 0}); };
    switch (athlete().Play_data.Current_Rotation_Mode) {
        using enum Player_Rotition_mode;
        case none: break;
        case FollowBall: {
            const Quat toBall = lookRotation(onFloor(matchBall().node().position() - node().position()));
            const float amount = deltaTime() * balance().MoveCtrl.PlayerRotationSpeed;
            const Quat turned = slerpClamped(node().rotation(), toBall, amount);
            // Compares the old rotation with the new one, so it comes before setRotation.
            if (isVisibleTurn(node().rotation(), turned)) athlete().Anim->anim->setTrigger("rotation");
            node().setRotation(turned);
            break;
        }
        case lookForward: {
            const float yaw = node().eulerAngles().y;
            // deltaAngle takes the short way round: from yaw 350 to 10 it is 20, and a frame of
            // 0.02 seconds turns 0.4 of that, to 358. The clamp keeps a long frame from
            // overshooting.
            setYaw(yaw + deltaAngle(yaw, static_cast<float>(ForwardAngle)) * clamp01(deltaTime() * kForwardTurnRate));
            break;
        }
        case Center: face(athlete().team_handler->ArangeCtrl->MyZone->Center->position()); break;
        case Side: setYaw(static_cast<float>(SideAngle)); break;
        case TargetMove:
            // Close to the target the direction shrinks toward zero and gives no steady heading.
            if (glm::distance(node().position(), Target) > kFacingDeadZone) face(Target);
            break;
        case Ball_landing_location: face(landingMarker()); break;
        case ActionManagerAngle: setYaw(athlete().team_handler->Tctrl->node().eulerAngles().y); break;
    }
}

}  // namespace pertasa
