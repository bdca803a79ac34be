#include "engine/animation/limb.h"

#include <algorithm>

namespace pertasa {

namespace {

/// A limb is never quite straight or quite folded, so the side to which it bends is always known.
constexpr float kSlack = 1e-3f;

Quat boneRotation(Vec3 along, Vec3 hinge) {
    return glm::quat_cast(glm::mat3(hinge, -along, glm::cross(hinge, -along)));
}

}  // namespace

void Limb::reach(Vec3 target, Vec3 pole) const {
    const Vec3 root = upper->position(), toward = normalized(target - root);
    const Vec3 hinge = normalized(glm::cross(pole, toward));
    if (hinge == Vec3(0)) return;

    const float a = glm::distance(root, lower->position()), b = glm::distance(lower->position(), end->position());
    const float span = std::clamp(glm::distance(root, target), std::abs(a - b) + kSlack, a + b - kSlack);
    const float along = (a * a - b * b + span * span) / (2 * span);
    const Vec3 joint = toward * along + glm::cross(toward, hinge) * std::sqrt(std::max(0.0f, a * a - along * along));
    upper->setRotation(boneRotation(normalized(joint), hinge * bend));
    lower->setRotation(boneRotation(normalized(toward * span - joint), hinge * bend));
}

}  // namespace pertasa
