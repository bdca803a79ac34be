#include "engine/physics/physics.h"

#include <algorithm>

namespace pertasa {

namespace {

/// Nearer than this counts as touching, and a touch lasts until the ball is farther than the second.
constexpr float kTouchGap = 0.001f, kPartingGap = 0.005f;
/// A slower arrival does not bounce, so that a ball comes to rest.
constexpr float kSlowestBounce = 0.5f;
constexpr int kMostAdvances = 200;

bool isFinite(Vec3 v) {
    return std::isfinite(v.x + v.y + v.z);
}

void deliver(const Contact& contact, const Node& to) {
    for (const auto& handler : to.getAll<ContactHandler>()) guarded(&to, [&] { handler->onContact(contact); });
}

}  // namespace

/// One body's way through one step. It advances, again and again, only as far as the nearest collider allows: every
/// collider is convex, so the ball cannot reach it before crossing the plane at its nearest point.
class PhysicsWorld::Flight {
public:
    Flight(Body& body, Vec3 gravity, std::vector<Contact>& contacts)
        : body_(body),
          gravity_(body.usesGravity ? body.ownGravity.value_or(gravity) : Vec3(0)),
          position_(body.node().position()),
          contacts_(contacts) {}

    void run(float seconds, const std::vector<Ref<Collider>>& colliders) {
        const Body::Owed owed = std::exchange(body_.owed_, {});
        if (!isFinite(position_) || !isFinite(body_.velocity) || !isFinite(gravity_)) return;
        float left = body_.kinematic ? 0 : seconds;
        if (left > 0 && owed.position == position_ && owed.velocity == body_.velocity) left += owed.seconds;
        gatherNear(colliders, left);

        for (int advances = 0; advances < kMostAdvances; ++advances) {
            const float free = meetColliders(left);
            if (left <= 0 || metSensor_) break;
            position_ += (body_.velocity + gravity_ * (free / 2)) * free;
            body_.velocity += gravity_ * free;
            left -= free;
        }
        body_.touching_ = std::move(touching_);
        if (body_.kinematic) return;

        body_.node().setPosition(position_);
        if (metSensor_) body_.owed_ = {left, body_.node().position(), body_.velocity};
        if (const float turn = glm::length(body_.spin) * seconds * kDegToRad; turn > 0) {
            body_.node().setRotation(
                glm::normalize(glm::angleAxis(turn, glm::normalize(body_.spin)) * body_.node().rotation()));
        }
    }

private:
    void gatherNear(const std::vector<Ref<Collider>>& colliders, float seconds) {
        const float reach =
            (glm::length(body_.velocity) + glm::length(gravity_) * seconds) * seconds + body_.radius + kPartingGap;
        for (const auto& collider : colliders) {
            if (glm::all(glm::lessThanEqual(glm::abs(position_ - collider->position_), collider->reach_ + reach))) {
                near_.push_back(collider.get());
            }
        }
    }

    /// Deals with what the ball touches now, and gives the time, up to `left`, for which nothing new can be reached.
    float meetColliders(float left) {
        touching_.clear();
        for (Collider* collider : near_) {
            const auto [distance, normal] = collider->nearestTo(position_);
            const Body::Touch touch{collider, collider->life_};
            const bool touched = std::ranges::count(body_.touching_, touch) > 0;
            if (distance - body_.radius > (touched ? kPartingGap : kTouchGap)) continue;
            // A kinematic ball keeps the contacts it has, but begins none.
            if (body_.kinematic && !touched && collider->kind != ColliderKind::trigger) continue;
            touching_.push_back(touch);
            meet(*collider, distance, normal, touched);
        }
        body_.touching_ = touching_;

        float free = left;
        for (const Collider* collider : near_) {
            const auto [distance, normal] = collider->nearestTo(position_);
            const float gap = distance - body_.radius;
            const float closing =
                -glm::dot(body_.velocity, normal) + std::max(0.0f, -glm::dot(gravity_, normal)) * left / 2;
            if (gap > kTouchGap && closing > 0) free = std::min(free, (gap - kTouchGap / 2) / closing);
        }
        return free;
    }

    void meet(Collider& collider, float distance, Vec3 normal, bool touched) {
        using Phase = Contact::Phase;
        const bool isTrigger = collider.kind == ColliderKind::trigger;
        const bool firstInStep = std::ranges::count(reported_, &collider) == 0;
        if (!touched || (firstInStep && !isTrigger && !body_.kinematic)) {
            reported_.push_back(&collider);
            contacts_.push_back({isTrigger ? Phase::TriggerEntered
                                 : touched ? Phase::Continuing
                                           : Phase::Begun,
                                 body_, collider, collider.node(), collider.node().tag, position_ - normal * distance,
                                 normal, body_.velocity});
        }
        metSensor_ |= collider.kind == ColliderKind::sensor && !touched;
        if (collider.kind == ColliderKind::solid && !body_.kinematic)
            rebound(collider, distance - body_.radius, normal);
    }

    void rebound(const Collider& collider, float gap, Vec3 normal) {
        if (gap > kTouchGap) return;
        position_ -= normal * std::min(gap, 0.0f);
        const float arriving = -glm::dot(body_.velocity, normal);
        if (arriving <= 0) return;
        const Vec3 along = body_.velocity + normal * arriving;
        if (arriving < kSlowestBounce) {
            // Rolling: the floor takes speed in proportion to how hard gravity pressed the ball on it.
            body_.velocity = moveTowards(along, Vec3(0), body_.friction * arriving);
        } else {
            body_.velocity = along * (1 - body_.friction) + normal * arriving * body_.bounce * collider.bounce;
        }
    }

    Body& body_;
    Vec3 gravity_;
    Vec3 position_;
    std::vector<Contact>& contacts_;
    std::vector<Collider*> near_, reported_;
    std::vector<Body::Touch> touching_;
    bool metSensor_ = false;
};

void PhysicsWorld::step(float seconds) {
    const auto hasLeft = [this](const auto& member) {
        return !member || !member->isRunning() || member->world_ != this;
    };
    std::erase_if(colliders_, hasLeft);
    std::erase_if(bodies_, hasLeft);
    if (bodies_.empty()) return;

    for (const auto& collider : colliders_) collider->follow();
    std::vector<Contact> contacts;
    for (const auto& body : bodies_) Flight(*body, gravity, contacts).run(seconds, colliders_);
    for (const Contact& contact : contacts) {
        deliver(contact, contact.body->node());
        deliver(contact, *contact.node);
    }
}

}  // namespace pertasa
