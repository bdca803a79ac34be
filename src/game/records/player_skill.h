#pragma once

#include <string>

#include "engine/core/json.h"
#include "game/rally/team_state.h"
#include "game/records/enums.h"

namespace pertasa {

/// One technique of a card.
struct PlayerSkill {
    PlayerSkillType Type = PlayerSkillType::none;
    /// Uses left.
    int Count = 0;
    /// The card level from which the technique is open.
    int ActiveLevel = 0;

    /// Reads {"Type", "Count", "ActiveLevel"} or a bare name. False, with Type unchanged, when the name is unknown.
    bool InitJson(const Json& json);

    bool isAuto() const { return false; }
    PlayerSkillAction GetSkillTeamState() const;
    /// One of the three styles of serve.
    TeamState_Action GetServingType() const;
    /// The name and the description that the user sees; empty for a technique without one.
    std::string GetAbitName() const;
    std::string GetSkillInf() const;

    bool operator==(const PlayerSkill&) const = default;
};

}  // namespace pertasa
