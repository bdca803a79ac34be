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

// Lets a pilot of skill 1 play staged matches and measures three things: game time against real
// time without drawing, the cost of frames with drawing, and the growth of memory over many
// matches. The frame figures come from the callback of playUntil, which reads the session's
// running total of logic time and takes the difference from the frame before.
constexpr int kMatchesForSpeed = 5;

void matchSpeed() {
    double gameSeconds = 0, milliseconds = 0;
    std::vector<double> frames;
    for (std::uint64_t seed = 1; seed <= kMatchesForSpeed; ++seed) {
        Session session({.seed = seed});
        harness::stageMatch(session);
        const double startedAt = world().realTime();
        double logicSoFar = session.logicSeconds();
        const auto noteFrame = [&] {
            // The exchange returns the total of the last frame and stores the new one: from 2.000
            // s to 2.004 s the frame cost 4 ms.
            frames.push_back(1000 * (session.logicSeconds() - std::exchange(logicSoFar, session.logicSeconds())));
            return false;
        };
        milliseconds += millisecondsOf([&] { Pilot(session, 1).playUntil(noteFrame); });
        gameSeconds += world().realTime() - startedAt;
    }
    // Game seconds per second of computing: 300 s played in 6000 ms give 50.
    report("match_speedup", 1000 * gameSeconds / milliseconds);
    report("logic_frame_ms_p99", percentile(frames, 0.99));
}

void matchFrames() {
    constexpr std::size_t kFrames = 900;
    Session session;
    harness::stageMatch(session);
    // Draws once before timing, so that the work of a first picture stays out of the samples.
    session.draw();
    std::vector<double> frames;
    DrawStats most;
    double logicSoFar = session.logicSeconds();
    Pilot(session, 1).playUntil([&] {
        const double logic = 1000 * (session.logicSeconds() - std::exchange(logicSoFar, session.logicSeconds()));
        DrawStats stats;
        frames.push_back(logic + millisecondsOf([&] { stats = session.draw(); }));
        // Each maximum is kept by itself, so the two may come from different frames.
        most = {std::max(most.drawCalls, stats.drawCalls), std::max(most.triangles, stats.triangles)};
        return frames.size() >= kFrames;
    });
    report("match_frame_ms_p99", percentile(frames, 0.99));
    report("match_draw_calls", most.drawCalls);
    report("match_triangles", most.triangles);
}

void memory() {
    constexpr int kSettledAfter = 5, kMatches = 50;
    Session session;
    session.draw();
    report("rss_mb_floor", harness::residentMegabytes());
    double settled = 0;
    for (int played = 1; played <= kMatches; ++played) {
        harness::stageMatch(session, {.wins = played == 1 ? 10 : -1, .points = 3});
        session.draw();
        Pilot(session, 1).playToSummary();
        session.draw();
        // Growth counts from the fifth match, so what the first ones load for good is not taken
        // for a leak.
        if (played == kSettledAfter) settled = harness::residentMegabytes();
    }
    report("rss_mb", harness::residentMegabytes());
    // 200 MB after the fifth match and 210 MB at the end give 5.
    report("rss_growth_pct", 100 * (harness::residentMegabytes() / settled - 1));
}

const Benchmark speed("match_speed", matchSpeed);
const Benchmark frames("match_frames", matchFrames);
const Benchmark growth("memory", memory);

}  // namespace

}  // namespace pertasa::bench
