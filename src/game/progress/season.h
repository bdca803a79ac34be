#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/records/enums.h"

namespace pertasa {

/// What a season gives to the players of one nation.
struct SeasonRuls {
    std::string nation;
    int lvlup = 0;
    bool FreeTechSPK = false;
    bool FreeTechSRV = false;
    bool FreeStamina = false;
};

/// The definition of one season.
struct Season {
    int id = -1;
    int startunix = 0;
    int endtunix = 0;
    std::vector<SeasonRuls> allRuls;

    bool isActive() const;
    /// The first rule of the nation; null if it has none.
    const SeasonRuls* ruleOf(std::string_view nation) const;
    bool IsFreeStamina(std::string_view nation) const;
    bool IsFreeTechnic(std::string_view nation, PlayerSkillAction action) const;
};

/// The season that the main screen's season controller last loaded; an empty one before that.
const Season& lastSeason();

}  // namespace pertasa
