/*
 * Moves the match camera between fixed poses and a glide after a target. The pose methods place it
 * at once and set a `CamPOS` other than `Free`, which also halts the glide that `update` makes
 * frame by frame. `FreeMoving` sets the target and turns the glide on. The push toward the net is
 * a routine of its own, which runs to its end unless `SetOnlineSrvPoint` stops it.
 */
#include "game/match/match_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/particles.h"
#include "engine/scene/binder.h"
#include "engine/scene/world.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"

namespace pertasa {

PERTASA_SCRIPT(CameraControll);

namespace {

constexpr float kServeView = 23, kRallyView = 18;
constexpr float kRallyHeight = 15;
/// The camera stays nearer to the net than this.
constexpr float kReach = 12;
constexpr int kPushSteps = 50;
// Fifty steps of 0.19 carry the camera 9.5 along `kRight`.
constexpr float kPushStep = 0.19f;
constexpr float kExtraTimeSeconds = 2;

/// Blends the directions of two positions along their arc, and their lengths evenly.
Vec3 slerp(Vec3 from, Vec3 to, float t) {
    t = clamp01(t);
    const float arc = angleBetween(from, to) * kDegToRad, sine = std::sin(arc);
    // Directions nearly the same or nearly opposite give a sine close to 0, and dividing by it
    // would blow up the result.
    if (sine < 1e-3f) return lerpClamped(from, to, t);
    const Vec3 direction = (normalized(from) * std::sin((1 - t) * arc) + normalized(to) * std::sin(t * arc)) / sine;
    return direction * lerpClamped(glm::length(from), glm::length(to), t);
}

}  // namespace

void CameraControll::bind(Binder& b) {
    b.field("Cam", Cam);
    b.field("cam2", cam2);
    b.field("ASRV", ASRV);
    b.field("BSRV", BSRV);
    b.field("Center", Center);
    b.field("OnlineSrvPoint", OnlineSrvPoint);
    b.field("ExtraTime", ExtraTime);
}

void CameraControll::goToServe(CamPOS mode, Vec3 position) {
    MyPOS = mode;
    Cam->node().setPosition(position);
    Cam->fieldOfView = kServeView;
}

void CameraControll::GoCenter() {
    MyPOS = CamPOS::Center;
    Cam->node().setPosition(Center->position());
    Cam->node().setRotation(Center->rotation());
}

void CameraControll::GoOnlineSrvPoint() {
    goToServe(CamPOS::OnlineSrvPoint, OnlineSrvPoint->position());
    Cam->node().setRotation(OnlineSrvPoint->rotation());
}

void CameraControll::SetOnlineSrvPoint(Vec3 Pos) {
    // A push still running from the last serve would carry the camera off the new pose.
    stopRoutines();
    GoOnlineSrvPoint();
    const Vec3 pose = OnlineSrvPoint->position();
    Cam->node().setPosition({pose.x, pose.y, Pos.z});
}

Routine CameraControll::pushForward() {
    for (int step = 0; step < kPushSteps; ++step) {
        Cam->node().setPosition(Cam->node().position() + kRight * kPushStep);
        co_await seconds(0.002f);
    }
}

void CameraControll::FreeMoving(Vec3 TR) {
    Tar = {TR.x, kRallyHeight, Cam->node().position().z};
    MyPOS = CamPOS::Free;
}

void CameraControll::update() {
    if (MyPOS != CamPOS::Free) return;
    // In a frame of 0.02 seconds the view narrows from 23 to 22.9.
    Cam->fieldOfView = lerpClamped(Cam->fieldOfView, kRallyView, deltaTime());
    const Vec3 at = Cam->node().position();
    if (glm::distance(at, Tar) <= 0.1f) return;
    Tar.z = at.z;
    // Only x is eased: the height jumps to the target's with the first move, and z stays as it is.
    // A step that would end at 12 or beyond is dropped whole, height included.
    if (const float x = slerp(at, Tar, 2 * deltaTime()).x; std::abs(x) < kReach)
        Cam->node().setPosition({x, Tar.y, Tar.z});
}

void CameraControll::ActiveExtraTime() {
    ExtraTime->emitter.life = match().isServeDuel() ? 2 : 0.8f;
    ExtraTime->setActive(true);
    callAfter("Off", kExtraTimeSeconds, [this] { ExtraTime->setActive(false); });
}

}  // namespace pertasa
