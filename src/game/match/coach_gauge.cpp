/*
 * Runs the coach gauge and the countdown before a duel. Add fills the gauge, click on a full one
 * lays out the shared pooled target, and Colid or reset puts the target away and empties the
 * gauge. While the target is out, inAction blocks further filling and clicks. The countdown runs
 * as a routine and ends by starting the match clock.
 */
#include "game/match/coach_gauge.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/scene/binder.h"
#include "game/frame/connector.h"
#include "game/frame/match_objects.h"
#include "game/match/duel_targets.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/records/remote_config.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(CoachInGame);
PERTASA_SCRIPT(CounterParti);

namespace {

SrvMachPoint& coachTarget() {
    return *GamePlayObjectPooling::ins->_SrvMachPoint;
}

}  // namespace

void CoachInGame::bind(Binder& b) {
    b.field("fill", fill);
    b.field("face", face_);
    b.field("CoachInGame_", anim);
    b.action("click", &CoachInGame::click);
}

// The gauge is shown only outside story matches and once the wins reach OpenCoathWin. Otherwise
// Add ignores every play.
void CoachInGame::inti() {
    active = match().MatchType != MatchType::story && winsPastOnboarding() >= config().OpenCoathWin;
    setActive(active);
    reset();
}

// A play worth 5 adds 10, so ten of them fill the gauge. The clamp drops any surplus.
void CoachInGame::Add(int x) {
    if (!active || inAction) return;
    Amount = std::clamp(Amount + 2 * x, 0, kFull);
    fill->amount = static_cast<float>(Amount) / kFull;
    if (Amount == kFull) anim->play("run");
}

void CoachInGame::changeStatus(bool act) {
    face_->setActive(act);
}

void CoachInGame::reset() {
    coachTarget().setActive(false);
    Amount = 0;
    fill->amount = 0;
    anim->play("rest");
    inAction = false;
    changeStatus(true);
}

void CoachInGame::click() {
    if (Amount < kFull || inAction) return;
    inAction = true;
    changeStatus(false);
    anim->play("rest");
    coachTarget().RNDInit();
    constexpr auto topic = GamePlayOnboarding_Step::Targetcoath;
    if (!TrainMsg_GamePlay::iscomplete(topic))
        coach().ShowOneTime("اگر روی هدف بزنی بازیکنان حریف توپ را دریافت نمیکنند", topic, 0);
}

// The burst and sound need a target in play, but the gauge is emptied either way.
void CoachInGame::Colid() {
    if (inAction) {
        showTargetBurst(coachTarget().node().position(), SrvMachPoint::kLarge);
        audio().playOnce(findClip("target-hit"));
    }
    reset();
}

void CoachInGame::update() {
    if (!UlmoraBackEnd::Ins->TestMode) return;
    // Add doubles its argument, so half of kFull fills the gauge in one press.
    if (input().wasReleased(Key('v'))) Add(kFull / 2);
    if (input().wasReleased(Key('b'))) reset();
}

void CounterParti::bind(Binder& b) {
    b.field("number", number_);
}

void CounterParti::Show() {
    setActive(true);
    // Stops a countdown still running, so that two can't overlap and start the clock twice.
    stopRoutines();
    startRoutine(count());
}

// Each of the four calls stays for one second, so the clock starts about four seconds after Show.
Routine CounterParti::count() {
    static constexpr std::array kCalls{"3", "2", "1", "برو!"};
    for (const char* call : kCalls) {
        number_->setText(call);
        tweenScale(node(), 1.0f, 0.3f).from(0.4f).ease(Ease::OutBack);
        audio().playOnce(findClip("countdown"));
        co_await seconds(1);
    }
    setActive(false);
    // Checked after the waits because the match may have been left during the count.
    if (Connector::ins->InMatch) match().StartTimer();
}

}  // namespace pertasa
