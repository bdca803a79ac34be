// The rules round a match that need no running game.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/match/duel_rules.h"
#include "game/match/duel_targets.h"
#include "game/match/player_statistics.h"
#include "game/match/story_target.h"
#include "game/matchsetup/match_events.h"
#include "game/matchsetup/match_summary.h"
#include "game/records/match_record.h"

namespace pertasa {
namespace {

TEST(MatchEvents, VectorsSurviveTheirTextAndBadTextsGiveNothing) {
    EXPECT_EQ(toEventText(Vec3(1.5f, -0.25f, 8)), "(1.50, -0.25, 8.00)");
    // A vector's text has two decimals and a rotation's has five, in the order x, y, z, w: 90
    // degrees about y gives sin 45° = cos 45° = 0.70711 for y and w.
    EXPECT_EQ(toEventText(fromEuler({0, 90, 0})), "(0.00000, 0.70711, 0.00000, 0.70711)");
    EXPECT_EQ(StringToVector3("(1.50, -0.25, 8.00)"), Vec3(1.5f, -0.25f, 8));
    // Brackets are optional, and the number after the second is ignored.
    EXPECT_EQ(StringToVector2("1.5,2.5,3.5"), Vec2(1.5f, 2.5f));
    // Besides missing pieces and brackets, a number that is not finite as a float is refused: 1e99
    // is beyond its range.
    for (const char* bad : {"", "(", "(1, 2)", "(1.5, 2.5, 3", "(1,,3)", "(1, nan, 3)", "(1, 1e99, 3)"})
        EXPECT_FALSE(StringToVector3(bad)) << bad;
}

TEST(MatchEvents, EachFormReadsTheLeadingNumbersOfItsText) {
    EXPECT_EQ(toEventText(Vec2(0, 3.1f)), "(0.00, 3.10)");
    // Each text goes through both parsers, and nullopt marks the one that must refuse it. A
    // rotation's four numbers still give a vector from the first three.
    const struct {
        std::string_view text;
        std::optional<Vec2> two;
        std::optional<Vec3> three;
    } rows[] = {
        {"(0.00, 3.10)", Vec2(0, 3.1f), std::nullopt},
        {"(1.50, -0.25, 8.00)", Vec2(1.5f, -0.25f), Vec3(1.5f, -0.25f, 8)},
        {"(0.00000, 0.70711, 0.00000, 0.70711)", Vec2(0, 0.70711f), Vec3(0, 0.70711f, 0)},
        {" 1.5 , 2.5 ", Vec2(1.5f, 2.5f), std::nullopt},
        // Without its closing bracket the opening one stays on the first piece.
        {"(1.5, 2.5", std::nullopt, std::nullopt},
        {"(,2)", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        // Comparing optionals keeps a refused text apart from one that reads as a zero vector.
        EXPECT_EQ(StringToVector2(row.text), row.two) << row.text;
        EXPECT_EQ(StringToVector3(row.text), row.three) << row.text;
    }
}

TEST(StoryTargets, AreJudgedByTheScoreAndTheCounters) {
    using enum StepChallangeNam;
    const struct {
        StoryStepChalenge target;
        int home, away;
        // A verdict is settled when later play can no longer change it: a lead of 2 at 3:1 is met
        // but can be lost, while 4 points at 6:0 stay reached.
        bool met, settled;
        // Progress is held between 0 and the goal, so 6 points of 4 read "4/4" and a lead of -3
        // reads "0/2". Targets without a number leave it empty.
        std::string progress;
    } cases[] = {
        {{win}, 3, 3, false, false, ""},
        {{win}, 4, 3, true, false, ""},
        {{NotNet}, 0, 0, true, false, ""},
        {{NotOutSrv}, 5, 0, false, true, ""},
        {{Point, 4}, 6, 0, true, true, "4/4"},
        {{Point_diff, 2}, 3, 1, true, false, "2/2"},
        {{Point_ReachDiff, 2}, 1, 4, false, false, "0/2"},
        {{Pint_KeppDiff, 2}, 3, 2, false, true, "1/2"},
        {{Point_NotEqual}, 0, 2, true, false, ""},
        {{Point_NotEqual}, 2, 2, false, true, ""},
        {{Point_OppBelow, 3}, 0, 3, false, true, ""},
        {{Srv_Point, 3}, 0, 0, false, false, "2/3"},
        {{Set_Win, 1}, 9, 0, false, false, "0/1"},
    };
    // These counters serve all rows: the 2 gives "2/3" for Srv_Point even at 0:0, and the one
    // serve out fails NotOutSrv for good.
    const MatchCounters counters{.Team1SRV = 2, .Team1SRV_Out = 1};
    for (const auto& c : cases) {
        Match match;
        match.sets = {{0, c.home, c.away}};
        const TargetVerdict verdict = judgeTarget(c.target, match, 7, counters);
        EXPECT_EQ(std::tie(verdict.met, verdict.settled, verdict.progress), std::tie(c.met, c.settled, c.progress))
            << nameOf(c.target.Nam) << " at " << c.home << ":" << c.away;
    }
}

TEST(MatchStatistics, TheBestPlayerIsTheFirstOfEqualsAndZerosAreNotReported) {
    using enum PlayerStaticsActions;
    PlayerStaticHandler side;
    EXPECT_EQ(side.GetBest(), "");
    for (const auto action : {ServeActions, PassActions, BlockActions, SpikePoints, Errors})
        side.SetStatics("a", action);
    // This one point leaves b no higher than a's 3, so a stays the best until b's block point
    // below.
    side.SetStatics("b", ServePoints);
    EXPECT_EQ(side.GetScore("a"), 3);
    EXPECT_EQ(side.GetBest(), "a");
    side.SetStatics("b", BlockPoints);
    EXPECT_EQ(side.GetBest(), "b");

    const MatchCounters counters{.Team1SPK = 2, .Team1BLK_Action = 3, .Team1BLK_Jump = 3, .Team2BLK_Jump = 1};
    // Team1 is written under "M" and Team2 under "O". Team1's "less" would be 3 - 3 = 0 and is
    // left out, Team2's is 1 - 0 = 1, and groups without entries stay as empty objects.
    EXPECT_EQ(counters.ToJsonTeamsData().dump(),
              R"({"M":{"SRV":{},"SPK":{"sco":2},"BLK":{"ok":3}},"O":{"SRV":{},"SPK":{},"BLK":{"less":1}}})");
}

TEST(DuelTargets, StartMostlyLargeAndKeepTheirDistance) {
    World world;
    TargetBag bag;
    std::vector<int> first(6), second(4);
    // Both fills draw from the same bag by reference, so the second continues where the first
    // stopped. Only the mix of each round is fixed, not its order.
    std::ranges::generate(first, [&] { return bag.take(); });
    std::ranges::generate(second, [&] { return bag.take(); });
    EXPECT_THAT(first, testing::UnorderedElementsAre(2, 2, 2, 1, 1, 0));
    EXPECT_THAT(second, testing::UnorderedElementsAre(2, 1, 1, 0));

    auto& grid = world.root().addChild("grid").add<SiblPointManager>();
    grid.RowCount = 9;
    grid.CellCount = 1;
    auto& target = world.root().addChild("target").add<SrvMachPoint>();
    target.node().setPosition({4, 0, 0});
    // One target near the net closes the front; a lit corner takes its own surroundings.
    EXPECT_THAT(grid.CheckCell({target}, {{9, 0, 0}}), testing::ElementsAre(Vec3(6, 0, 0), Vec3(7, 0, 0)));
    // At x = 6 a place would be 2 from both the target and the corner, the gap accepted above, but
    // a large target needs more room, so no cell is left and the result is empty.
    target.Type = SrvMachPoint::kLarge;
    EXPECT_FALSE(grid.GetCell({target}, {{8, 0, 0}}));
}

}  // namespace
}  // namespace pertasa
