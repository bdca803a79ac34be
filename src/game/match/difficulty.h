#pragma once

#include <map>
#include <vector>

#include "game/match/difficulty_option.h"

namespace pertasa {

/// Deals the difficulties of friendly matches: a fixed opening, then a shuffled bag that is kept on the device.
class Difficulty_Turn {
public:
    int totalcount = 0;
    MatchcDifficultyMode LastType = MatchcDifficultyMode::Easy;
    std::vector<MatchcDifficultyMode> AllPosible;

    /// Reads the stored bag.
    void Init();
    void Save() const;
    /// The mode of the next match. Two hard ones follow each other only when nothing else is left.
    MatchcDifficultyMode TakeOut();
    /// Whether the opening is over.
    static bool InConstMatch();
    /// Replaces the bag with an easier one.
    void BuyMode();

private:
    void refill(const Json& turn);
};

/// The options of the six difficulties.
class DifficultyCtrl {
public:
    Difficulty_Turn difficulty_Turn;

    /// Reads the options the first time, and the bag every time.
    void Init();
    MatchDifficultyOption GetOption(MatchcDifficultyMode mod) const;
    static MatchcDifficultyMode GetStorymodeDificulity(int lvl);

private:
    std::map<MatchcDifficultyMode, MatchDifficultyOption> options_;
};

}  // namespace pertasa
