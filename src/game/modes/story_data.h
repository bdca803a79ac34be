#pragma once

// The story's two tables, and the user's place in it. Steps are numbered from 0 across all provinces.

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game/modes/story_step.h"
#include "game/records/teamdata.h"

namespace pertasa {

constexpr int kStepsInProvince = 6;

/// One province of data/story_levels.json.
struct Storylevel {
    int id = 0;
    std::vector<StoryStep> steps;
};

/// The energy at one moment, as the server last told it.
struct EnergySnapshot {
    /// The value at the server time `lastEdit`, and what has been granted on top of it.
    int Lastvalue = 0, lastEdit = 0, lastGift = 0;

    static EnergySnapshot fromJson(const Json& energy);
    /// One point comes back in every `period` seconds.
    int valueAt(int now, int maximum, int period) const;
};

struct StorData_stars {
    /// A step index.
    int level = 0;
    int count = 0;
};

/// The levels, and the user's state in them, which only the server changes.
struct StoryDATA {
    std::vector<Storylevel> allLevel;
    /// The next step to win.
    int step = 0;
    EnergySnapshot energy;
    /// The provinces whose bags have been claimed.
    std::vector<int> takedBag;
    std::vector<StorData_stars> AllStart;

    /// Reads the levels. A target of an unknown kind is left out.
    void Full(const Json& levels);
    /// Reads the user's state. Without an energy the counter is full.
    void Init(const Json& storyMode, int maxEnergy);

    const StoryStep& stepAt(int index) const;
    StoryStep& stepAt(int index);
    int GetMystart(int s) const;
    int TotalStars() const;
    bool IsTakedBag(int x) const;
    void TakedBag_Add(int x);
};

/// The fixed opponents of data/story_teams.json.
class StoryTeamGen {
public:
    /// Reads the file, once.
    void init();
    /// Empty past the last province.
    std::string provinceName(int province) const;
    teamdata GetTeamWidoutPlayer(int Step) const;
    /// A card that the game does not have is replaced by a drawn one.
    teamdata GetTeam(int Step) const;
    /// Seven drawn cards, for a team that lists none.
    static PlayerList GeneratePlayer();
    /// Erases the opponents that older versions kept on the device.
    static void Clear();
    /// For developers: deals the faces anew, and gives the table to be saved.
    const Json& redrawFaces();

private:
    const Json& entryOf(int step) const;

    Json DB;
};

}  // namespace pertasa
