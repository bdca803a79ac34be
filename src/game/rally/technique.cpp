/*
 * Finds techniques by name and places a rig so that a technique's contact point meets the ball.
 * The placing methods move the controller's own node, so asking for a spot also changes the rig.
 */
#include "game/rally/technique.h"

#include <ranges>

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(Technique);
PERTASA_SCRIPT(TechniqueController);

void Technique::bind(Binder& b) {
    Technique_Name = node().name();
    ActionPoint = node();
    b.value("Anim_Len", Anim_Len);
    b.value("Technique_Rotation", Technique_Rotation);
    b.value("Type", Type);
}

void TechniqueController::bind(Binder& b) {
    b.field("Allteqnique", Allteqnique);
}

Ref<Technique> TechniqueController::GetTechnique(std::string_view name) const {
    // Searched from the back, so the last of several entries with one name wins; no match gives an
    // empty Ref.
    for (const auto& technique : std::views::reverse(Allteqnique)) {
        if (technique->Technique_Name == name) return technique;
    }
    return {};
}

Vec3 TechniqueController::GetPosWithAngl(Vec3 ActionPointPos, Vec3 Target) {
    // Keeps the offset from contact point to root: with the root at x = 1, the contact at 1.4 and
    // the target at 5, the root goes to 4.6.
    Vec3 spot = Target + (node().position() - ActionPointPos);
    // Heights are read off the rig, so rounding must never lift it off the floor.
    spot.y = 0;
    node().setPosition(spot);
    return spot;
}

void TechniqueController::SetToTransform(const Node& t) {
    node().setPosition(t.position());
    node().setRotation(t.rotation());
}

Vec3 TechniqueController::spotFor(const Technique& technique, float yaw, Vec3 contact) {
    // Turning comes first, because it swings the contact point that the next line reads.
    node().setEulerAngles({0, yaw, 0});
    return GetPosWithAngl(technique.ActionPoint->position(), contact);
}

}  // namespace pertasa
