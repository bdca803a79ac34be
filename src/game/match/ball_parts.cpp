/*
 * Flies a copy of the ball ahead in a separate physics world to find where a shot will land, and
 * holds the helpers around the real ball. Predict takes the match ball's heading, flyAhead copies
 * ball and court and steps until courtPredectCheck notes a contact, and the landing goes back to
 * the ball. ExtrnalBall follows a server's node and gives a ball its FakeBall to flow with. The
 * predictor and the sounds are reached through static references that onCreate sets.
 */
#include "game/match/ball_parts.h"

#include "engine/animation/animator.h"
#include "engine/scene/binder.h"
#include "game/match/arena.h"
#include "game/match/ball.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/records/draws.h"

namespace pertasa {

PERTASA_SCRIPT(ph);
PERTASA_SCRIPT(ExtrnalBall);
PERTASA_SCRIPT(BallSoundCtrl);
PERTASA_SCRIPT(GravityWell);
PERTASA_SCRIPT(HitAreaShow);

// The copies live in PredictPhysicsScene, so stepping them can't disturb the match. The court copy
// gets its shape and pose later, in flyAhead.
void ph::onCreate() {
    ins = this;
    Node& scene = node().addChild("Predict");
    ball_ = scene.addChild("ball").add<Body>();
    ball_->moveTo(PredictPhysicsScene);
    Node& floor = scene.addChild("court");
    court_ = floor.add<Collider>();
    court_->moveTo(PredictPhysicsScene);
    check_ = floor.add<courtPredectCheck>();
}

// The direction is the ball's forward, so the ball must be turned before this call. The landing
// height is flattened to 0, and without a landing the marker stays where it was.
void ph::Predict(float p, float g) {
    Ball& ball = matchBall();
    if (const auto landing = flyAhead(*ball.MyRig, ball.node().forward() * p, g, *arena().Court))
        ball.ColidToPredectCourt({landing->x, 0, landing->z});
}

std::optional<Vec3> ph::flyAhead(const Body& ball, Vec3 velocity, float gravity, const Collider& court) {
    court_->shape = court.shape;
    court_->node().setPosition(court.node().position());
    court_->node().setRotation(court.node().rotation());
    court_->node().localScale = court.node().scale();

    ball_->node().setPosition(ball.node().position());
    ball_->radius = ball.radius;
    ball_->velocity = velocity;
    // The copy is reused for each shot, so contacts left from the previous flight must not carry
    // over into this one.
    ball_->forgetContacts();
    PredictPhysicsScene.gravity = {0, gravity, 0};

    // Must be cleared before stepping: the loop ends as soon as a point is set, and the check
    // keeps only the first one.
    check_->ColidBall.reset();
    for (int step = 0; step < maxiterate && !check_->ColidBall; ++step) PredictPhysicsScene.step(kFixedStepSeconds);
    return check_->ColidBall;
}

void ExtrnalBall::onCreate() {
    anim = node().getInTree<Animator>();
    FakeBall = node().findNearest("FakeBall");
}

void ExtrnalBall::SetWithMe(Node& M, bool isfake) {
    Me = M;
    setActive(true);
    // Places the carrier on M at once, so that the ball doesn't join FakeBall at an outdated
    // position.
    update();
    (isfake ? *match().OppBall : matchBall()).OnFlow(*FakeBall);
}

void ExtrnalBall::Play(std::string_view name) {
    anim->setEnabled(true);
    anim->play(name);
}

// After SetStop there is no node to follow, and the carrier stays at its last pose.
void ExtrnalBall::update() {
    if (!Me) return;
    node().setPosition(Me->position());
    node().setRotation(Me->rotation());
    node().localScale = Me->localScale;
}

void BallSoundCtrl::onCreate() {
    INS = this;
    Audios = node().add<AudioSource>();
}

void BallSoundCtrl::play(std::string_view group) {
    if (const auto clips = clipsInGroup(group); !clips.empty()) Audios->play(drawOne(clips));
}

void GravityWell::bind(Binder& b) {
    b.value("gravity", gravity);
    b.value("radius", radius);
    b.value("active", active);
}

void GravityWell::onCreate() {
    rg = node().get<Body>();
}

void GravityWell::fixedUpdate() {
    if (active && rg) rg->velocity.y += gravity * deltaTime();
}

Node& HitAreaShow::Show(JoyStickDirection i) {
    using enum JoyStickDirection;
    HideAll();
    // The children must be in this order: columns from right to left, each from bottom to top,
    // with 4 in the middle for no direction.
    const int child = i == Up          ? 5
                      : i == UpRight   ? 2
                      : i == Right     ? 1
                      : i == DownRight ? 0
                      : i == Down      ? 3
                      : i == DownLeft  ? 6
                      : i == Left      ? 7
                      : i == UpLeft    ? 8
                                       : 4;
    Node& marker = *node().child(child);
    marker.setActive(true);
    return marker;
}

void HitAreaShow::HideAll() {
    for (const auto& marker : node().children()) marker->setActive(false);
}

}  // namespace pertasa
