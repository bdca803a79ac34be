#include "game/stage/ball_look.h"

#include <algorithm>

#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/scene/binder.h"
#include "engine/scene/world.h"

namespace pertasa {

PERTASA_SCRIPT(BallLook);

namespace {

constexpr float kDrawnRadius = 0.19f;
/// Radians of topspin for each metre of flight, and the most in a second that the eye can follow at 30 frames.
constexpr float kSpinPerMetre = 2.2f, kFastestSpin = 20;
/// In metres a second: a change of level velocity that a hit makes and a toss does not, and a speed that only a placing
/// shows.
constexpr float kHitJolt = 3, kFastestFlight = 90;
/// A hit between two frames jolts both of them.
constexpr double kShortestHitInterval = 0.15;

struct Balls : Service {
    std::vector<Ref<BallLook>> all;
};

}  // namespace

void BallLook::bind(Binder& b) {
    b.field("Leather", leather_);
    b.field("Flash", flash_);
    b.field("Effect", effects_);
}

Ref<BallLook> BallLook::nearestTo(Vec3 point) {
    const auto distanceTo = [point](const Ref<BallLook>& ball) {
        return glm::distance(ball->node().position(), point);
    };
    Ref<BallLook> nearest;
    for (const auto& ball : service<Balls>().all) {
        if (ball && ball->isRunning() && (!nearest || distanceTo(ball) < distanceTo(nearest))) nearest = ball;
    }
    return nearest;
}

void BallLook::setTexture(const Picture* picture) {
    if (picture) leather_->material().picture = picture;
}

Vec3 BallLook::nearestOnFlight(Vec3 point, float seconds) const {
    const Vec3 place = node().position();
    if (velocity_ == Vec3(0)) return place;
    return place +
           velocity_ * std::clamp(glm::dot(point - place, velocity_) / glm::dot(velocity_, velocity_), 0.0f, seconds);
}

void BallLook::onEnable() {
    auto& all = service<Balls>().all;
    std::erase_if(all, [this](const auto& ball) { return !ball || ball == this; });
    all.emplace_back(this);
    lastPlace_ = node().position();
    velocity_ = Vec3(0);
}

void BallLook::lateUpdate() {
    if (deltaTime() <= 0) return;
    const Vec3 from = std::exchange(lastPlace_, node().position());
    const Vec3 before = std::exchange(velocity_, (lastPlace_ - from) / deltaTime());
    if (!(glm::length(velocity_) < kFastestFlight)) {
        velocity_ = Vec3(0);
        return;
    }
    const Vec3 jolt = velocity_ - before;
    if (std::hypot(jolt.x, jolt.z) > kHitJolt && world().time() > struckTime_ + kShortestHitInterval) {
        struckAt_ = from;
        struckTime_ = world().time();
        flash_->setActive(true);
        flash_->play();
    }
    const Vec3 roll = glm::cross(kUp, velocity_);
    const float angle = std::min(glm::length(roll) * kSpinPerMetre, kFastestSpin) * deltaTime();
    spin_ = glm::normalize(glm::angleAxis(angle, normalized(roll)) * spin_);
}

void BallLook::takePose() {
    Vec3 place = node().position();
    place.y = std::max(place.y, kDrawnRadius);
    leather_->node().setPosition(place);
    leather_->node().setRotation(spin_);
    flash_->node().setPosition(struckAt_);
}

}  // namespace pertasa
