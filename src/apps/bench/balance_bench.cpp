// Whether the game is fair and varied, as far as numbers can tell. The balance itself is in data/config/match.json.

#include <fmt/core.h>

#include "apps/bench/bench.h"
#include "apps/harness/pilot.h"
#include "apps/harness/staged_match.h"
#include "engine/core/strings.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/rally/team_handler.h"

namespace pertasa::bench {

namespace {

using enum MatchcDifficultyMode;

// Plays batches of seeded friendly matches, with a pilot in the user's place, and prints how often
// the user wins and how the points are made. For each batch play opens one session per seed,
// counts rallies while the pilot runs and adds the players' points once the match is over. Tally
// reads the current match through match(), so its methods must run while that session still
// exists. The functions in the table choose the difficulty, skill or card level and turn a Tally
// into percentages.
constexpr int kMatches = 100;
constexpr int kSquadLevel = 4;
/// What a player has in hand for each technique after a few bags.
constexpr int kTechniqueUses = 1;
constexpr float kMiddlingSkill = 0.5f;

struct Tally {
    int wins = 0, rallies = 0, ralliesWithSpike = 0;
    int aces = 0, spikes = 0, blocks = 0;

    void noteRally(const std::string& log) {
        ++rallies;
        // The bool adds 0 or 1, so a rally with several spikes still counts once and the share
        // cannot pass 100%.
        ralliesWithSpike += contains(log, "SPK");
    }
    void noteMatch() {
        // A level score adds nothing, so the win percentage counts a draw like a defeat.
        wins += match().MyScore > match().AwayScore;
        for (const auto& side : {match().HomeTeam, match().AwayTeam}) {
            aces += side->PlayerStaticHandler.GetSrvPoint();
            spikes += side->PlayerStaticHandler.GetSpkPoint();
            blocks += side->PlayerStaticHandler.GetBlkPoint();
        }
    }
};

/// Friendly matches, with the user's cards `levelLead` above the level that the opponent is made for.
Tally play(MatchcDifficultyMode difficulty, float skill, int levelLead = 0) {
    Tally tally;
    for (std::uint64_t seed = 1; seed <= kMatches; ++seed) {
        // A new session for each match, seeded 1 to 100, so that every batch meets the same seeds
        // and differs only in its settings.
        harness::Session session({.seed = seed});
        harness::stageMatch(session, {.difficulty = difficulty,
                                      .level = kSquadLevel + levelLead,
                                      .techniqueUses = kTechniqueUses,
                                      .opponentForLevel = kSquadLevel});
        bool decided = false;
        harness::Pilot(session, skill).playUntil([&] {
            const std::string& log = match().MatchSTRING;
            // The exchange stores whether the log holds SCORE now and returns what it was a frame
            // ago. Only the change from false to true counts a rally; the following frames with
            // the same log do not, and a log without SCORE arms it again.
            if (!std::exchange(decided, contains(log, "SCORE")) && decided) tally.noteRally(log);
            return false;
        });
        tally.noteMatch();
    }
    return tally;
}

void reportWins(std::string_view name, const Tally& tally) {
    report(fmt::format("win_pct_{}", name), 100.0 * tally.wins / kMatches);
}

template <MatchcDifficultyMode Mode>
void winsAgainst() {
    const Tally tally = play(Mode, kMiddlingSkill);
    reportWins(nameOf(Mode), tally);
    // The figures below carry no difficulty in their names, so only one mode may print them.
    if (Mode != Normal) return;
    const auto share = [&](int count) { return 100.0 * count / tally.rallies; };
    report("rallies_with_spike_pct", share(tally.ralliesWithSpike));
    report("points_ace_pct", share(tally.aces));
    report("points_spike_pct", share(tally.spikes));
    report("points_block_pct", share(tally.blocks));
    // What no player was credited with counts as an error. Of 400 rallies with 40 aces, 180 spikes
    // and 60 blocks, 120 remain, which is 30%.
    report("points_error_pct", share(tally.rallies - tally.aces - tally.spikes - tally.blocks));
}

void winsBySkill() {
    reportWins("Normal_idle", play(Normal, 0));
    reportWins("Normal_good", play(Normal, 1));
}

void winsByLevel() {
    // The user's cards stand at level 4 - 3 = 1 here and at 4 + 3 = 7 below, against an opponent
    // made for level 4 both times.
    reportWins("Normal_weaker_cards", play(Normal, kMiddlingSkill, -3));
    reportWins("Normal_stronger_cards", play(Normal, kMiddlingSkill, 3));
}

const Benchmark benchmarks[] = {
    {"balance_Noob", winsAgainst<Noob>}, {"balance_VeryEasy", winsAgainst<VeryEasy>},
    {"balance_Easy", winsAgainst<Easy>}, {"balance_Normal", winsAgainst<Normal>},
    {"balance_Hard", winsAgainst<Hard>}, {"balance_VeryHard", winsAgainst<VeryHard>},
    {"balance_skill", winsBySkill},      {"balance_levels", winsByLevel},
};

}  // namespace

}  // namespace pertasa::bench
