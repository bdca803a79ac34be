#pragma once

#include <string>
#include <vector>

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
};

/// The season that the main screen's season controller last loaded; an empty one before that.
const Season& lastSeason();

}  // namespace pertasa
