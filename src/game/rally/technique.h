#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"

namespace pertasa {

/// What an athlete turns toward.
PERTASA_ENUM(Player_Rotition_mode, none, FollowBall, lookForward, Center, Side, TargetMove, Ball_landing_location,
             ActionManagerAngle);

PERTASA_ENUM(Technique_Type, P_SRV, SRV, Idl, Move, PAS, RSV, SPK, BLK, MoveBloker);

/// One way of playing the ball. Its node in the rig is the point at which the athlete meets the ball.
class Technique : public Component {
public:
    std::string Technique_Name;
    Ref<Node> ActionPoint;
    /// Seconds from the start of the clip to the contact, at speed 1.
    float Anim_Len = 0;
    Player_Rotition_mode Technique_Rotation = Player_Rotition_mode::none;
    Technique_Type Type = Technique_Type::Idl;

    void bind(Binder& b) override;
    float contactHeight() const { return ActionPoint->position().y; }
};

/// A side's rig of techniques: an unseen athlete, moved about to find where a real one must stand.
/// The layout "TechniqueController" makes one.
class TechniqueController : public Component {
public:
    std::vector<Ref<Technique>> Allteqnique;

    void bind(Binder& b) override;
    /// The last technique of that name; empty if there is none.
    Ref<Technique> GetTechnique(std::string_view name) const;
    /// Moves the rig so that the point now at `ActionPointPos` lies on `Target`, and gives its place on the floor.
    Vec3 GetPosWithAngl(Vec3 ActionPointPos, Vec3 Target);
    void SetToTransform(const Node& t);
    /// Where an athlete who faces `yaw` stands to meet the ball at `contact`.
    Vec3 spotFor(const Technique& technique, float yaw, Vec3 contact);
};

}  // namespace pertasa
