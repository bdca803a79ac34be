#pragma once

#include <vector>

#include "game/rally/technique.h"
#include "game/records/player.h"

namespace pertasa {

class AthleteLook;
class Collider;

/// The two areas with which an athlete touches the ball.
struct Player_Physics {
    Ref<Collider> BlackCollidArea, HandCollidArea;

    void ActiveHand();
    void DeActiveHand();
    void ActiveBlack();
    void DeActiveBlack();
};

/// What an athlete knows of himself during a match.
struct GamePlay_Player {
    /// His own copy of the card.
    player data;
    Ref<Technique> doing_technique, next_technique;
    Player_Rotition_mode Current_Rotation_Mode = Player_Rotition_mode::none;
    Player_Physics Physics_ctrl;
    Ref<AthleteLook> Appearance_ctrl;

    bool doing_IsAction() const { return static_cast<bool>(doing_technique); }
    bool Next_IsAction() const { return static_cast<bool>(next_technique); }
    void clearTechniques() { doing_technique = next_technique = nullptr; }
    /// The card's techniques for this action that have uses left, strongest first.
    std::vector<PlayerSkill> GetPlayerSkill(PlayerSkillAction A) const;
};

}  // namespace pertasa
