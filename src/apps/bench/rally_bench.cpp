// How fast matches run without drawing, and who wins them.

#include "apps/bench/bench.h"
#include "apps/harness/pilot.h"
#include "apps/harness/staged_match.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"

namespace pertasa::bench {

namespace {

using harness::Pilot;
using harness::Session;

constexpr int kMatchesForSpeed = 5;
constexpr int kMatchesForRate = 20;

void matchSpeed() {
    double gameSeconds = 0, milliseconds = 0;
    std::vector<double> frames;
    for (std::uint64_t seed = 1; seed <= kMatchesForSpeed; ++seed) {
        Session session({.seed = seed});
        harness::stageMatch(session);
        const double startedAt = world().realTime();
        double logicSoFar = session.logicSeconds();
        const auto noteFrame = [&] {
            frames.push_back(1000 * (session.logicSeconds() - std::exchange(logicSoFar, session.logicSeconds())));
            return false;
        };
        milliseconds += millisecondsOf([&] { Pilot(session, 1).playUntil(noteFrame); });
        gameSeconds += world().realTime() - startedAt;
    }
    report("match_speedup", 1000 * gameSeconds / milliseconds);
    report("logic_frame_ms_p99", percentile(frames, 0.99));
}

/// Between teams of the same cards, with no techniques for the user.
double winPercent(float skill, MatchcDifficultyMode difficulty) {
    int won = 0;
    for (std::uint64_t seed = 1; seed <= kMatchesForRate; ++seed) {
        Session session({.seed = seed});
        harness::stageMatch(session, {.difficulty = difficulty});
        Pilot(session, skill).playToSummary();
        if (match().MyScore > match().AwayScore) ++won;
    }
    return 100.0 * won / kMatchesForRate;
}

void winRates() {
    using enum MatchcDifficultyMode;
    for (const MatchcDifficultyMode difficulty : {Noob, Easy, Normal, VeryHard}) {
        for (const auto& [name, skill] : {std::pair{"good", 1.0f}, {"human", 0.5f}, {"idle", 0.0f}}) {
            report(fmt::format("win_pct_{}_{}", nameOf(difficulty), name), winPercent(skill, difficulty));
        }
    }
}

const Benchmark speed("match_speed", matchSpeed);
const Benchmark rates("win_rates", winRates);

}  // namespace

}  // namespace pertasa::bench
