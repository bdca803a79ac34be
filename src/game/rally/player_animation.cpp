/*
 * Plays an athlete's clips and gives the hand-held ball the same state during serves. A new clip
 * starts through play(), which first stops this component's routines, so the fidget loop of a
 * waiting pose ends as soon as another clip is asked for. The speed stays on the animator between
 * clips: playAt sets it first, while a bare play() inherits the last one.
 */
#include "game/rally/player_animation.h"

#include "engine/animation/animator.h"
#include "engine/scene/binder.h"
#include "game/rally/rally_context.h"

namespace pertasa {

PERTASA_SCRIPT(Player_Anim_ctrl);

namespace {

constexpr float kFidgetBlendSeconds = 0.15f;

ExtrnalBall& heldBall(bool opponents) {
    return opponents ? *match().OppExtraBall : *Connector::ins->ExBall;
}

}  // namespace

// The upper bound of the range is left out, hence the + 1: SRV_IDL from 1 to 6 asks for range(1,
// 7) and gives SRV_IDL1 to SRV_IDL6.
std::string Player_Anim_ctrl::Family::draw() const {
    return fmt::format("{}{}", name, rng().range(first, last + 1));
}

void Player_Anim_ctrl::bind(Binder& b) {
    b.field("anim", anim);
}

void Player_Anim_ctrl::SetSpeed(float z) {
    anim->speed = z == 0 ? 1 : z;
}

void Player_Anim_ctrl::play(std::string_view state) {
    stopRoutines();
    anim->play(state);
}

void Player_Anim_ctrl::playAt(std::string_view state, float speed) {
    SetSpeed(speed);
    play(state);
}

void Player_Anim_ctrl::Psrv(bool send) {
    // Drawn once, so that the athlete, the ball and the peer show the same clip.
    const std::string state = Family{"SRV_IDL", 1, 6}.draw();
    playAt(state, 1);
    if (!send) return;
    heldBall(false).Play(state);
    if (!isRobotGame()) match().sendPsrv(state);
}

void Player_Anim_ctrl::SyncPsrv(const std::string& AnimName) {
    // The name comes from the peer, and any other clip could open a hand or hit a serve.
    if (!AnimName.starts_with("SRV_IDL") || !anim->hasState(AnimName)) return;
    playAt(AnimName, 1);
    heldBall(true).Play(AnimName);
}

void Player_Anim_ctrl::IDL_SEND_SRV(bool Front) {
    waitIn(Front ? Family{"IDL_SEND_SRV", 2, 4} : Family{"IDL_SEND_SRV", 1, 1});
}

void Player_Anim_ctrl::IDL_RSV_SRV() {
    waitIn({"RSV_SRV", 4, 7});
}

void Player_Anim_ctrl::waitIn(Family family) {
    playAt(family.draw(), 1);
    // Comes after playAt, whose stopRoutines would end it at once.
    startRoutine(fidget(family));
}

Routine Player_Anim_ctrl::fidget(Family family) {
    for (;;) {
        co_await seconds(rng().range(4.0f, 6.0f));
        // Fades directly, since play() would stop the very routine that runs here.
        anim->crossFade(family.draw(), kFidgetBlendSeconds);
    }
}

void Player_Anim_ctrl::swing(const std::string& state, bool fake) {
    playAt(state, 1);
    heldBall(fake).SetStop();
    heldBall(fake).Play(state);
}

void Player_Anim_ctrl::JumpSrv(int H, bool fake) {
    swing(fmt::format("JumpSrv_H{}", H), fake);
}

void Player_Anim_ctrl::SpackJump(int H) {
    playAt(fmt::format("SPK3_H{}", H), aggility);
}

void Player_Anim_ctrl::Bloack(int id, int H) {
    playAt(fmt::format("BLK{}_H{}", id, H), 1);
}

void Player_Anim_ctrl::Happy() {
    playAt(Family{"FUNY", 1, 8}.draw(), 1);
}

void Player_Anim_ctrl::Anrgy() {
    playAt(Family{"ANGRY", 1, 3}.draw(), 1);
}

}  // namespace pertasa
