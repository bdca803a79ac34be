/*
 * Solves the ball's shots and launches them. The private aim turns the node toward the target and
 * works out speed and time; SendToPos goes on to launch through AddVelocity, while
 * SendToPosNoVellocirt stops there, which lets FindBestBallWay try one elevation after another. A
 * launch follows the node's forward axis, so the node must be turned first. While Parent is set,
 * lateUpdate copies its pose onto the ball; a launch does not clear it, so a carried ball needs
 * OffFlow as well.
 */
#include "game/match/ball.h"

#include <cmath>

#include "engine/scene/binder.h"
#include "game/match/ball_parts.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/stage/ball_look.h"

namespace pertasa {

PERTASA_SCRIPT(Ball);

namespace {

constexpr float kEarthGravity = -9.81f;
/// How near to its target a shot must come down to count as reaching it.
constexpr float kLandingTolerance = 0.3f;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

float risingSpeed(float elevation, float speed) {
    return speed * std::sin(elevation * kDegToRad);
}

/// A shot without gravity would hang for good.
float usableGravity(float gravity) {
    return gravity == 0 ? kEarthGravity : gravity;
}

}  // namespace

void Ball::bind(Binder& b) {
    b.value("OrginalBll", OrginalBll);
    // Reads the flag bound just above, so that value has to come first.
    if (OrginalBll) b.optionalField("Ball_Fall_Pos", Ball_Fall_Pos);
}

void Ball::onCreate() {
    MyRig = node().get<Body>();
    // With no marker bound, landings are reckoned at height 0 instead of 0.1.
    if (!Ball_Fall_Pos) FloorY = 0;
}

void Ball::fixedUpdate() {
    if (inair && OrginalBll) watchForStall();
}

void Ball::lateUpdate() {
    if (!Parent) return;
    node().setPosition(Parent->position());
    node().setRotation(Parent->rotation());
}

float Ball::CalV0(float Alpha, float x, float y, float y0, float gravity) {
    const float a = Alpha * kDegToRad, cosine = std::cos(a);
    // At 45 degrees, 10 m away, level and with gravity -9.81, this is the root of 98.1, about 9.9
    // m/s.
    const float speed = std::sqrt(std::abs(x * x * gravity / (-2 * cosine * cosine * (y0 + x * std::tan(a) - y))));
    // A target on the line of fire asks for an endless speed.
    return std::isfinite(speed) ? std::min(speed, kTopSpeed) : kTopSpeed;
}

Vec3 Ball::FindFallPos(float v0, float y, float Alpha, Vec3 Startpos, Quat startRot, float gravity) {
    // A speed of 0 would divide by zero in the next lines.
    if (v0 <= 0) return kNoLanding;
    const float a = Alpha * kDegToRad, cosine = std::cos(a), slope = std::tan(a);
    const float bend = std::abs(gravity) / (2 * v0 * v0 * cosine * cosine);
    // The height over a distance d is start + slope * d - bend * d * d, and the larger root is
    // where the ball comes down. For 45 degrees and 9.9 m/s on level ground, bend is 0.1 and root
    // 1, which gives 2 / 0.2 = 10 m. If the top of the flight stays below y, the root is not a
    // number.
    const float root = std::sqrt(4 * bend * (Startpos.y - y) + slope * slope);
    if (std::isnan(root)) return kNoLanding;
    const Vec3 landing = Startpos + normalized(flat(startRot * kForward)) * ((slope + root) / (2 * bend));
    return {landing.x, y, landing.z};
}

float Ball::ReturnTime(float alpha, float v0, float y0, float y, float gravity) {
    const float rise = risingSpeed(alpha, v0), pull = std::abs(gravity);
    // Of the two moments at this height, the plus sign takes the later one, on the way down.
    return (rise + std::sqrt(rise * rise + 2 * pull * (y0 - y))) / pull;
}

float Ball::FindHight(float Alpha, float v0, float g) {
    const float rise = risingSpeed(Alpha, v0);
    return rise * rise / (2 * std::abs(g));
}

float Ball::FindHightTime(float Alpha, float v0, float g) {
    return std::abs(risingSpeed(Alpha, v0) / g);
}

/// Turns the ball into the shot, and solves its speed and time.
Ball::BallWay Ball::aim(Vec3 target, float alpha, float gravity) {
    const Vec3 start = node().position(), toTarget = flat(target - start);
    // A positive pitch points the forward axis down, hence the minus.
    node().setEulerAngles({-alpha, std::atan2(toTarget.x, toTarget.z) * kRadToDeg, 0});
    const float speed = CalV0(alpha, glm::length(toTarget), target.y, start.y, gravity);
    return {.v0 = speed,
            .alpha = alpha,
            .StartPos = start,
            .StartRot = node().rotation(),
            .time = ReturnTime(alpha, speed, start.y, target.y, gravity),
            .gravity = gravity};
}

void Ball::describeLaunch(BallWay& way, float gravity) const {
    way.fallpos = FindFallPos(way.v0, FloorY, way.alpha, way.StartPos, way.StartRot, gravity);
    way.hight = FindHight(way.alpha, way.v0, gravity);
    way.hightTime = FindHightTime(way.alpha, way.v0, gravity);
}

Ball::BallWay Ball::SendToPos(Vec3 RRR, float alpha, float gravity) {
    gravity = usableGravity(gravity);
    BallWay way = aim(RRR, alpha, gravity);
    way.tar = RRR;
    describeLaunch(way, gravity);
    AddVelocity(way.v0, gravity);
    // AddVelocity has just written its own figures into LastBallWay, without target or time, so
    // the complete shot is stored after it.
    return LastBallWay = way;
}

Ball::BallWay Ball::SendToPosNoVellocirt(Vec3 tar, float alpha, float gravity) {
    BallWay way = aim(tar, alpha, gravity);
    way.fallpos = FindFallPos(way.v0, tar.y, alpha, way.StartPos, way.StartRot, gravity);
    return way;
}

bool Ball::reaches(const BallWay& way, Vec3 target, float minTime) {
    // A time that is not a number fails this comparison, so a shot that never gets to the height
    // is refused.
    return glm::distance(way.fallpos, target) < kLandingTolerance && way.time > minTime;
}

Ball::BallWay Ball::FindBestBallWay(float minTime, float FakeGravity, Vec3 target,
                                    const std::function<void(const BallWay&)>& tried) {
    const Vec3 toTarget = target - node().position();
    BallWay way;
    // Starts at the angle of the straight line to the target, taken as upward even for a lower
    // one, and climbs a degree at a time.
    for (float alpha = std::atan2(std::abs(toTarget.y), glm::length(flat(toTarget))) * kRadToDeg; alpha < 90; ++alpha) {
        // Each try turns the node, so the ball is left facing the last shot tried.
        way = SendToPosNoVellocirt(target, alpha, FakeGravity);
        if (tried) tried(way);
        if (reaches(way, target, minTime)) break;
    }
    return way;
}

void Ball::AddVelocity(float Pow, float gravity) {
    inair = true;
    NowGravity = gravity = usableGravity(gravity);
    MyRig->ownGravity = Vec3(0, gravity, 0);
    MyRig->kinematic = false;
    MyRig->velocity = node().forward() * Pow;

    // A pitch read as 320 means 40 degrees up. One read as 10 gives 350, which sine and cosine
    // treat as -10.
    LastBallWay.alpha = 360 - node().eulerAngles().x;
    LastBallWay.StartPos = node().position();
    LastBallWay.StartRot = node().rotation();
    LastBallWay.v0 = Pow;
    describeLaunch(LastBallWay, gravity);
    LastVelocityTime = 0;

    // A ball without a marker skips the prediction too.
    if (!Ball_Fall_Pos) return;
    ShowFallPOs({LastBallWay.fallpos.x, FloorY, LastBallWay.fallpos.z}, match().isServeDuel());
    if (OrginalBll) ph::ins->Predict(Pow, gravity);
}

void Ball::OnFlow(Node& p) {
    Parent = p;
    MyRig->kinematic = true;
    MyRig->forgetContacts();
    // Takes the carrier's pose at once, without waiting for the end of the frame.
    lateUpdate();
}

void Ball::OffFlow() {
    // The serve leaves from where the carrier is in this very frame.
    lateUpdate();
    // Cleared only after that copy, because lateUpdate does nothing without a Parent.
    Parent = nullptr;
}

void Ball::GetFallPos(bool isSrv) {
    if (!isSrv && Ball_Fall_Pos) return;
    // Hidden before it is replaced, since the ball then loses its reference to the old marker.
    if (Ball_Fall_Pos) Ball_Fall_Pos->setActive(false);
    Ball_Fall_Pos = world().find(isSrv ? "SRV-Ball_Fall_Pos" : "Ball_Fall_Pos");
}

void Ball::ShowFallPOs(Vec3 Pos, bool isSrv) {
    if (!Ball_Fall_Pos) return;
    // A new ordinary shot clears the print of the last landing; in a serve duel the print stays.
    if (!isSrv) HideColidPoint();
    Ball_Fall_Pos->setPosition(Pos);
    Ball_Fall_Pos->setActive(true);
}

void Ball::ColidToPredectCourt(Vec3 pos) {
    Ball_Fall_Pos->setPosition(pos);
}

void Ball::ShowColidBallPoint(Vec3 Pos) {
    LastBallFallPos = Pos;
    const Ref<Node> print = Ball_Fall_Pos->find("P");
    // The print lies at height 0, while LastBallFallPos keeps the height it was given.
    print->setPosition(flat(Pos));
    print->setActive(true);
}

void Ball::HideColidPoint() {
    Ball_Fall_Pos->find("P")->setActive(false);
}

void Ball::SetEffect(std::string_view nameeffect) {
    // A name that no trail has turns them all off.
    for (const auto& trail : node().get<BallLook>()->effects()) trail->setActive(trail->name() == nameeffect);
}

void Ball::SetSkillEffect(PlayerSkillType type) {
    // A technique's trail is named by what follows "SRV_" or "SPK_".
    const std::string name = nameOf(type);
    // SRV_Fire and SPK_Fire both show "Fire", and a type with neither prefix, such as SimpleSpick,
    // asks for "0".
    SetEffect(name.starts_with("SRV_") || name.starts_with("SPK_") ? name.substr(4) : "0");
}

void Ball::GoldBall(bool Act) {
    node().findNearest("GoldBall")->setActive(Act);
}

}  // namespace pertasa
