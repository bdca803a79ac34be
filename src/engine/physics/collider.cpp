/*
 * Builds colliders and bodies from layouts, enters them in a physics world and answers where a
 * collider's surface is nearest. The geometry works on a copy of the node's pose, so follow must
 * run after a node has moved and before nearestTo; a world's step does this once for all its
 * colliders.
 */
#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene/attributes.h"

namespace pertasa {

namespace {

template <class Member>
void join(std::vector<Ref<Member>>& members, Member& member) {
    // A member switched off and on again between two steps is still listed, and a second entry
    // would be handled twice.
    if (std::ranges::find(members, Ref<Member>(member)) == members.end()) members.emplace_back(member);
}

void buildCollider(Node& node, Attributes& a) {
    Collider& collider = node.add<Collider>();
    a.read("centre", collider.shape.centre);
    if (a.read("radius", collider.shape.radius)) {
        a.read("length", collider.shape.length);
    } else {
        collider.shape.size = a.require<Vec3>("size");
    }
    a.read("kind", collider.kind);
    a.read("bounce", collider.bounce);
    collider.setEnabled(a.get("enabled", true));
}

void buildBody(Node& node, Attributes& a) {
    Body& body = node.add<Body>();
    a.read("radius", body.radius);
    a.read("bounce", body.bounce);
    a.read("friction", body.friction);
    a.read("gravity", body.usesGravity);
    a.read("kinematic", body.kinematic);
}

const LayoutTag colliderTag("collider", buildCollider, LayoutTag::Makes::PartOfParent);
const LayoutTag bodyTag("body", buildBody, LayoutTag::Makes::PartOfParent);

}  // namespace

void Collider::onEnable() {
    // Touches remember the life they began in, so a ball still resting here begins a new contact.
    ++life_;
    moveTo(world_ ? *world_ : physics());
}

void Collider::moveTo(PhysicsWorld& world) {
    // The old world drops it at its next step, on seeing that world_ points elsewhere.
    join((world_ = &world)->colliders_, *this);
}

void Body::onEnable() {
    forgetContacts();
    moveTo(world_ ? *world_ : physics());
}

void Body::moveTo(PhysicsWorld& world) {
    join((world_ = &world)->bodies_, *this);
}

// Both shapes are a core box grown by a radius: none for a box, and a core as thin as a line for a capsule.
void Collider::follow() {
    const Vec3 scale = glm::abs(node().scale());
    halfSize_ = (shape.radius > 0 ? Vec3(0, shape.length, 0) : shape.size) * scale / 2.0f;
    radius_ = shape.radius * std::max(scale.x, scale.z);
    position_ = node().toWorld(shape.centre);
    rotation_ = node().rotation();
    const glm::mat3 axes = glm::mat3_cast(rotation_);
    // Half the upright box around the turned shape. An unturned capsule of radius 0.5 and length 2
    // at scale 1 reaches (0.5, 1.5, 0.5).
    reach_ = glm::mat3(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2])) * halfSize_ + radius_;
}

std::pair<Vec3, Vec3> Collider::bounds() {
    follow();
    return {position_ - reach_, position_ + reach_};
}

Collider::Nearest Collider::nearestTo(Vec3 point) const {
    const Vec3 local = glm::conjugate(rotation_) * (point - position_);
    const Vec3 outside = local - glm::clamp(local, -halfSize_, halfSize_);
    if (const float distance = glm::length(outside); distance > 0)
        return {distance - radius_, rotation_ * (outside / distance)};

    // Inside the core, the nearest face is the way out.
    const Vec3 depth = halfSize_ - glm::abs(local);
    // In a box of size 2, the local point (0, 0.8, 0.5) has depths (1, 0.2, 0.5) and leaves
    // through +y at distance -0.2. Ties go to y, then x.
    const int axis = depth.y <= std::min(depth.x, depth.z) ? 1 : depth.x <= depth.z ? 0 : 2;
    Vec3 normal(0);
    normal[axis] = local[axis] < 0 ? -1 : 1;
    return {-depth[axis] - radius_, rotation_ * normal};
}

}  // namespace pertasa
