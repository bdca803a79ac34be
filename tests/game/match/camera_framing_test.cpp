// The match camera through whole matches at the three screen shapes: at every frame of play each athlete of both
// sides, and the label over his head, is on the screen.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "apps/harness/staged_match.h"
#include "engine/render/camera.h"
#include "engine/ui/screen.h"
#include "game/match/floating_labels.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/matchsetup/launcher.h"
#include "game/rally/player_handler.h"
#include "game/rally/team_handler.h"

namespace pertasa {
namespace {

/// The top of the hair, over the node about which the head turns.
constexpr float kCrown = 0.3f;

/// The canvas points of an athlete that a player must see: his feet, his crown, and the upper corners of his label
/// where it stands over him before the labels make room for each other.
std::vector<Vec2> pointsToSee(const CanvasProjection& view, const Player_Handler& athlete) {
    std::vector<Vec2> points{view(athlete.position()),
                             view(athlete.node().findNearest("Head")->position() + Vec3(0, kCrown, 0))};
    if (const UiFlowObject* label = athlete.FlowUI.get()) {
        const Vec2 foot = label->foot(view), size = label->size();
        points.push_back(foot + Vec2(-size.x / 2, size.y));
        points.push_back(foot + Vec2(size.x / 2, size.y));
    }
    return points;
}

/// How far the point lies inside the rectangle; below 0 outside it.
float depthInside(const Rect& rect, Vec2 point) {
    return std::min({point.x - rect.min.x, rect.max.x - point.x, point.y - rect.min.y, rect.max.y - point.y});
}

/// The point of all frames that came nearest to the edge of the screen, or went furthest past it.
struct Closest {
    float depth = std::numeric_limits<float>::max();
    std::string what;

    void look() {
        const Rect onScreen = screen().canvasRect();
        const CanvasProjection view = matchCamera().view();
        // The sides' athletes, and the duel's two servers.
        for (const auto& athlete : match().node().parent()->getAllInTree<Player_Handler>()) {
            for (const Vec2& point : pointsToSee(view, *athlete)) {
                if (const float inside = depthInside(onScreen, point); inside < depth) {
                    depth = inside;
                    what = describe(*athlete, point);
                }
            }
        }
    }

    static std::string describe(const Player_Handler& athlete, Vec2 point) {
        const Vec3 at = athlete.position();
        return fmt::format(
            "{} of the {} side at ({:.1f}, {:.1f}) shows at ({:.0f}, {:.0f}), with the camera at x {:.1f}",
            athlete.card().fr_nikname, athlete.team_handler == match().PlayerTeam ? "user's" : "other", at.x, at.z,
            point.x, point.y, matchCamera().Cam->node().position().x);
    }
};

class Framing : public testing::TestWithParam<glm::ivec2> {};

// The rally journey's matches: a full match by a player who errs, and one in sets that starts on the far half.
TEST_P(Framing, KeepsEveryAthleteAndHisLabelOnScreenThroughWholeMatches) {
    harness::Session session({.size = GetParam()});
    Closest closest;
    const auto look = [&] { closest.look(); };
    harness::stageMatch(session,
                        {.wins = 4, .points = 15, .difficulty = MatchcDifficultyMode::Easy, .techniqueUses = 3});
    harness::playWholeMatch(session, 0.5f, false, look);
    harness::stageMatch(session, {.wins = 10, .type = MatchType::National, .points = 9, .userAtHome = false});
    EXPECT_GE(harness::playWholeMatch(session, 1, false, look), 2);
    EXPECT_GE(closest.depth, 0) << closest.what;
}

// The four lessons, with the coach's praise after each good try: the serve lesson keeps only the user's server on
// court.
TEST_P(Framing, KeepsTheLessonsAthletesOnScreen) {
    harness::Session session({.size = GetParam()});
    Closest closest;
    for (const int wins : {0, 1, 2, 3}) {
        harness::stageMatch(session, {.wins = wins, .difficulty = MatchcDifficultyMode::Noob});
        harness::playWholeMatch(session, 1, false, [&] { closest.look(); });
    }
    EXPECT_GE(closest.depth, 0) << closest.what;
}

// The serve duel, whose camera pushes toward the targets after each of the user's serves.
TEST_P(Framing, KeepsTheDuelsServersOnScreen) {
    harness::Session session({.size = GetParam()});
    Closest closest;
    harness::stageMatch(session, {.type = MatchType::Online, .request = request_type::kServeDuel});
    harness::playWholeMatch(session, 1, false, [&] { closest.look(); });
    EXPECT_GE(closest.depth, 0) << closest.what;
}

INSTANTIATE_TEST_SUITE_P(Shapes, Framing,
                         testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(1680, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace pertasa
