#pragma once

#include <string_view>

#include "engine/core/json.h"

namespace pertasa {

PERTASA_ENUM(MatchcDifficultyMode, Easy, VeryEasy, Normal, Hard, VeryHard, Noob);

/// How the computer plays at one difficulty.
struct MatchDifficultyOption {
    /// Offsets from the base level between which the computer's cards are drawn, the top excluded.
    int MinLvl = 0, MaxLvl = 0;
    /// The uses given to each of their techniques.
    int SkillCount = 0;
    /// The chance, 0 to 1, that a serve or spike uses a technique.
    float SRV_UsePercent = 0, Spk_UsePercent = 0;
    /// The percent at which the computer's powers count in contests.
    float EffectPercent = 0;
    /// The percent of technique shots and of plain ("Sim") shots that go out.
    int SRV_Out = 0, SRV_Sim_Out = 0, Spk_Out = 0, Spk_Sim_Out = 0;
    /// The weights of the outcomes of a block.
    int BLK_BadTiming = 0, BLK_NoCollide = 0, BLK_Block = 0, BLK_BlockOut = 0;
    MatchcDifficultyMode Mode = MatchcDifficultyMode::Easy;
};

/// The difficulty at which each national team plays.
struct AIHardnes {
    /// Team code to the name of a mode.
    Json Teams;

    /// A copy of the option for the team's mode, with its level offsets set to 0.
    MatchDifficultyOption Getteam(std::string_view nam) const;
};

}  // namespace pertasa
