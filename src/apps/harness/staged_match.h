#pragma once

#include <functional>
#include <string>

#include "apps/harness/session.h"
#include "game/match/difficulty_option.h"
#include "game/match/match_types.h"
#include "game/modes/story_step.h"

namespace pertasa::harness {

/// A match between two built-in teams, for tests, benchmarks and scripts that are not about the way to it.
struct StagedMatch {
    /// The wins of the account that is made for it; below 0, the account that is logged in plays.
    int wins = 10;
    MatchType type = MatchType::Friendly;
    /// Of the match, or of each set.
    int points = 9;
    bool userAtHome = true;
    /// The computer plays the user's side too.
    bool computerOnly = false;
    MatchcDifficultyMode difficulty = MatchcDifficultyMode::Normal;
    /// Both sides have this team's cards, at this level, so that they are equally strong.
    std::string team = "IRI";
    int level = 5;
    /// The uses of each of the user's techniques.
    int techniqueUses = 0;
    /// What an online match was asked for as: a whole match, the serve duel or its practice.
    int request = 0;
    /// The rules and targets of a story match.
    StoryStep story;
    /// If set, the opponent is instead made as a friendly match makes one for a squad of this level: with the
    /// difficulty's level offsets and techniques.
    std::optional<int> opponentForLevel;
};

/// Starts the match through the game's own set-up, and returns when its first serve is ready, or in a serve
/// duel when the user is asked for his server.
void stageMatch(Session& session, const StagedMatch& staged = {});

/// Plays the running match with the pilot through all its sets, and returns at the summary of the match, or of its
/// last set: the number of sets.
/// A set's second chance is taken when `replaySets` is set, and declined otherwise. `eachFrame` is called at every
/// frame of play. Throws Failure when a rally, a set or the match goes on without end.
int playWholeMatch(Session& session, float skill, bool replaySets = false, const std::function<void()>& eachFrame = {});

}  // namespace pertasa::harness
