// The rules of a match that need no match: shots, lines, powers, draws and difficulties.

#include <map>

#include "engine/core/key_value_store.h"
#include "engine/core/strings.h"
#include "game/frame/connector.h"
#include "game/match/balance.h"
#include "game/match/ball.h"
#include "game/match/ball_parts.h"
#include "game/match/decisions.h"
#include "game/match/developer_panels.h"
#include "game/match/difficulty.h"
#include "game/match/duel_rules.h"
#include "game/match/joystick_parts.h"
#include "game/match/lesson_bar.h"
#include "game/match/rally_log.h"
#include "game/match/story_target.h"
#include "game/matchsetup/match_summary.h"
#include "game/records/match_record.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "tests/game/match/fixture.h"

namespace pertasa {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::UnorderedElementsAre;

// The body goes on before the ball, and tests reach it as ball.MyRig. Calling ballAt again adds a
// further ball to the same world, so an earlier ball stays there and keeps flying.
class MatchRules : public MatchParts {
protected:
    /// With no marker, so that it needs no match.
    Ball& ballAt(Vec3 position) {
        Node& node = world.root().addChild("ball");
        node.setPosition(position);
        node.add<Body>();
        return node.add<Ball>();
    }
};

// The expected numbers follow from the parabola. The target is 6 away and 2 lower, so at 30
// degrees v0² = 9.81·36 / (2·0.75·(3.46 + 2)), about 43.1, which gives v0 = 6.56. The flight then
// takes 6 / (6.56·cos 30°) = 1.06, and the climb above the start peaks at 0.55 after 0.33.
TEST_F(MatchRules, AShotIsSolvedForItsTargetAndTheBodyFliesThere) {
    Ball& ball = ballAt({0, 2, 0});
    // The floor counts as 0.1 high, so the ball lands a little before it would reach the target at
    // height 0. That is why fallpos.x is 5.92 and not 6.
    ball.FloorY = 0.1f;
    const Ball::BallWay way = ball.SendToPos({6, 0, 0}, 30, -9.81f);
    EXPECT_NEAR(way.v0, 6.56, 0.01);
    EXPECT_NEAR(way.time, 1.06, 0.01);
    EXPECT_NEAR(way.hight, 0.55, 0.01);
    EXPECT_NEAR(way.hightTime, 0.33, 0.01);
    EXPECT_NEAR(way.fallpos.x, 5.92, 0.01);

    // A second ball, under another gravity, leaves the first one's flight alone.
    Ball& other = ballAt({3, 3, 1});
    other.SendToPos({-4, 0, -2}, -5, -30);
    // The whole flight is taken in one step. The body ends within 0.01 of the target only if that
    // long step follows the same curve as the solved shot, under -9.81 and not the -30 just given
    // to the other ball.
    physics().step(way.time);
    EXPECT_LT(glm::distance(ball.node().position(), Vec3(6, 0, 0)), 0.01);
}

TEST_F(MatchRules, ImpossibleShotsStayFiniteAndComeDown) {
    // A level shot between equal heights can't arrive, because gravity drops it on the way. In the
    // next case a straight line at -20 degrees already falls 5.49·tan 20° = 1.998 of the 2 between
    // the heights, so the solved speed would run into the hundreds. Both end at the top speed.
    EXPECT_EQ(Ball::CalV0(0, 5, 2, 2, -9.81f), Ball::kTopSpeed);
    EXPECT_EQ(Ball::CalV0(-20, 5.49f, 0, 2, -7), Ball::kTopSpeed);
    // A shot without speed has no landing. Neither has one of speed 1 from height 1 when the floor
    // is at 3, since at 30 degrees it climbs barely 0.01.
    EXPECT_EQ(Ball::FindFallPos(0, 0.1f, 30, {0, 2, 0}, {}, -9.81f), Ball::kNoLanding);
    EXPECT_EQ(Ball::FindFallPos(1, 3, 30, {0, 1, 0}, {}, -9.81f), Ball::kNoLanding);

    // The target lies straight below, so the horizontal distance is 0 and no arc fits. The way
    // returned has gravity 0, and sending the ball with it must still carry it from height 2 to
    // below 0 within one second.
    Ball& ball = ballAt({1, 2, 1});
    const Ball::BallWay straightDown = ball.FindBestBallWay(1, -9.8f, {1, 0, 1});
    EXPECT_EQ(straightDown.gravity, 0);
    ball.SendToPos({1, 0, 1}, straightDown.alpha, straightDown.gravity);
    physics().step(1);
    EXPECT_LT(ball.node().position().y, 0);
}

// The first argument of FindBestBallWay is a flight time to exceed, not one to hit. For a fixed
// target a steeper shot flies longer, so the flattest angle that passes the limit is the quickest
// one allowed.
TEST_F(MatchRules, TheBestWayIsTheFlattestThatTakesLongEnough) {
    Ball& ball = ballAt({-3, 1.1f, 0});
    const Vec3 target{-1, 3, 3.5f};
    const Ball::BallWay way = ball.FindBestBallWay(1.4f, -9.8f, target);
    EXPECT_GT(way.time, 1.4f);
    EXPECT_LT(glm::distance(way.fallpos, target), 0.3f);
    // One degree lower must take 1.4 or less. This shows that the search stopped at the first
    // degree that was long enough.
    EXPECT_LE(ball.SendToPosNoVellocirt(target, way.alpha - 1, -9.8f).time, 1.4f);
}

// The developer's test shot logs its search, and a search that finds nothing fires at -1 degrees.
TEST_F(MatchRules, TheTestShotLogsItsSearchAndFiresLowWhenNothingReaches) {
    std::vector<std::string> lines;
    // Lines are collected while this object lives. Each is copied into a string, because a view
    // may not outlast the call.
    const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    struct Case {
        Vec3 from, target;
        bool reachable;
    };
    // The second case has its target right under the ball, where the search finds no arc.
    for (const auto& [from, target, reachable] :
         {Case{{-3, 1.1f, 0}, {-1, 3, 3.5f}, true}, Case{{1, 2, 1}, {1, 0, 1}, false}}) {
        // Without this, the counts below would include the lines of the previous case.
        lines.clear();
        Ball& ball = ballAt(from);
        // The shooter is handed a target but no ball, so the ball has to be set here before Shoot
        // is called.
        Connector::ins->ball = ball;
        Node& aim = world.root().addChild("target");
        aim.setPosition(target);
        testBall& shooter = make<testBall>();
        shooter.target = aim;
        // Worked out before the shot with the same time and gravity, so that the angle fired can
        // be compared with the ball's own search.
        const float best = ball.FindBestBallWay(1, -9.81f, target).alpha;

        shooter.Shoot();
        EXPECT_FLOAT_EQ(ball.LastBallWay.alpha, reachable ? best : -1) << reachable;
        // The start line appears twice whether or not an angle is found. The lines for tried
        // angles appear only when the target can be reached.
        EXPECT_EQ(std::ranges::count_if(lines, [](const auto& line) { return line.starts_with("StartAngl: "); }), 2);
        const auto tries = std::ranges::count_if(lines, [](const auto& line) {
            return contains(line, "=>>  bw.time: ") && contains(line, "  bw.fallpos:");
        });
        EXPECT_EQ(tries > 0, reachable);
    }
}

// Compares two independent answers: the landing point solved by the ball, and the one found by
// flying its body ahead until it meets the court.
TEST_F(MatchRules, ThePredictionAgreesWithTheClosedFormAndGivesUpOnAMiss) {
    ph& predictor = make<ph>();
    // The box is 2 high and centred at -1, so its top is at height 0. Along x it ends at -20 and
    // 20.
    Collider& court = world.root().addChild("court").add<Collider>(Collider::Shape{{0, -1, 0}, {40, 2, 24}});
    Ball& ball = ballAt({1, 3.5f, 3});
    ball.FloorY = 0.1f;
    // A rising, a level and a falling shot. The last is still solvable: over the 11.18 to the
    // target a line at -14 degrees drops 2.79, less than the 3.5 available.
    for (float elevation : {50.0f, 0.0f, -14.0f}) {
        const Ball::BallWay way = ball.SendToPos({-9, 0, -2}, elevation, -22);
        // A prediction that finds no landing holds no value, and value() then throws, which fails
        // the test. The 0.1 is taken off below because the solved landing is at FloorY, while the
        // predicted one lies on the court's surface.
        const Vec3 landing = predictor.flyAhead(*ball.MyRig, ball.MyRig->velocity, -22, court).value();
        EXPECT_LT(glm::distance(landing, way.fallpos - Vec3(0, 0.1f, 0)), 0.02) << elevation;
    }
    // At this speed the ball needs more than 4 seconds to come down and is then over 250 away in
    // x, far past the court's edge at 20, so the result is empty.
    EXPECT_FALSE(predictor.flyAhead(*ball.MyRig, {60, 20, 0}, -9.81f, court));
}

/// Parts of the scene that need nothing else of the game.
using SceneParts = EngineTest;

TEST_F(SceneParts, AGravityWellPullsItsBodyOnlyWhileActive) {
    // With no gravity in the world, any velocity must come from a well. The inactive one can
    // therefore be checked for exactly zero.
    physics().gravity = Vec3(0);
    const auto well = [this](bool active) -> Body& {
        Node& node = world.root().addChild("well");
        Body& body = node.add<Body>();
        node.add<GravityWell>().active = active;
        return body;
    };
    const Body &pulled = well(true), &still = well(false);
    world.run(1);
    // The pull is upward, along positive y. One second at 9.8 gives about 9.8, and the tolerance
    // allows for the time being cut into frames.
    EXPECT_NEAR(pulled.velocity.y, 9.8f, 0.2f);
    EXPECT_EQ(still.velocity, Vec3(0));
}

TEST_F(SceneParts, TheHitAreaShowsOneMarkerForEachWayOfTheJoystick) {
    using enum JoyStickDirection;
    Node& area = world.root().addChild("area");
    for (int i = 0; i < 9; ++i) area.addChild(std::to_string(i));
    HitAreaShow& show = area.add<HitAreaShow>();
    // The markers form a grid counted from the lower right: the index is 3·column + row, with
    // columns running right to left and rows upward. UpLeft is column 2, row 2, so 8. None is the
    // centre, 4.
    const std::pair<JoyStickDirection, int> kWays[] = {
        {Up, 5}, {UpRight, 2}, {Right, 1}, {DownRight, 0}, {Down, 3}, {DownLeft, 6}, {Left, 7}, {UpLeft, 8}, {None, 4}};
    for (const auto& [way, marker] : kWays) {
        EXPECT_EQ(&show.Show(way), &*area.child(marker)) << nameOf(way);
        // The same area is used for all ways in turn, so this also proves that the marker of the
        // previous way is hidden again.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(area.child(i)->isActive(), i == marker) << nameOf(way) << " " << i;
    }
}

TEST_F(MatchRules, TheLinesDecideWhereABallLanded) {
    using enum BallState;
    // The edges are not symmetric. A z of 4.5 is out while -4.5 is in, and a point exactly on the
    // middle line, x = 0, is out. Negative x belongs to PithA and positive x to PithB.
    const std::vector<std::pair<Vec3, BallState>> cases{{{0, 0, 0}, Out},       {{3, 0, 4.5f}, Out},
                                                        {{3, 0, -4.5f}, PithB}, {{-9.045f, 0, 0}, PithA},
                                                        {{9.05f, 0, 0}, Out},   {{-0.01f, 0, 4.47f}, PithA}};
    for (const auto& [point, state] : cases) EXPECT_EQ(Ball::landingAt(point), state) << point.x << " " << point.z;
}

// Scores are not counted as actions, and the second argument tells how many actions to go back. In
// "M-SRV|O-RSV|M-SCORE" the last action is O-RSV, so 1 gives M-SRV. When the log has too few
// actions the answer is empty.
TEST_F(MatchRules, TheLogGivesItsLastActionsWithOrWithoutTheScore) {
    EXPECT_EQ(lastActionOf("M-SRV|O-RSV|"), "O-RSV");
    EXPECT_EQ(lastActionOf("M-SRV|O-RSV|M-SCORE", 1), "M-SRV");
    EXPECT_EQ(lastActionOf("M-SRV|M-SCORE", 1), "");
    EXPECT_EQ(lastActionOf("O-SCORE"), "");
}

// Three keys sit at 0, 0.5 and 1. At 0.9 the curve is four fifths of the way from 1 to 0, which
// gives 0.2.
TEST(MatchCurve, IsStraightBetweenEvenlySpacedKeysAndFlatBeyond) {
    const std::vector<float> keys{2, 1, 0};
    const struct {
        float x, value;
    } kPoints[] = {{-1, 2}, {0, 2}, {0.25f, 1.5f}, {0.5f, 1}, {0.9f, 0.2f}, {1, 0}, {3, 0}};
    for (const auto& [x, value] : kPoints) EXPECT_FLOAT_EQ(curveAt(keys, x), value) << x;
    // No keys mean a factor of 1, and a single key is a constant.
    EXPECT_EQ(curveAt({}, 0.3f), 1);
    EXPECT_EQ(curveAt({0.7f}, 0.3f), 0.7f);
}

// The fills are compared exactly, so a third is 0.33 and two thirds 0.66, not 1/3 and 2/3. Further
// good actions leave the bar at 1.
TEST(LessonBar, FillsByThirdsForTheServeAndByHalvesForTheOthers) {
    using enum GamePlayOnboarding_Step;
    const struct {
        GamePlayOnboarding_Step step;
        int good;
        float fill;
    } kCases[] = {{SRV, 0, 0},  {SRV, 1, 0.33f}, {SRV, 2, 0.66f}, {SRV, 3, 1}, {SRV, 5, 1},
                  {Pass, 0, 0}, {Pass, 1, 0.5f}, {SPK, 2, 1},     {BLK, 3, 1}, {RSV, 1, 0.5f}};
    for (const auto& [step, good, fill] : kCases) EXPECT_EQ(lessonFill(step, good), fill) << nameOf(step) << good;
}

TEST_F(MatchRules, TheBalanceTakesOnlyUsableRemoteValues) {
    // Speed with two numbers and the empty BLKTh are not taken, and the defaults stay. Delay has
    // the five numbers it needs. MoveCtrl gives one member, and WalkRate keeps its own value.
    configure(R"({"Speed": [9, 8], "Delay": [1, 2, 3, 4, 5], "BLKTh": [], "MoveCtrl": {"RotationSpeed": 20},
                  "Physic_SPK_Fire": {"g": -1800, "v": -6}, "Physic_SPK_Storm": {"v": 9}})");
    GamePlayBalance balance;
    balance.FullActions();
    EXPECT_EQ(balance.speed, GamePlayBalance().speed);
    EXPECT_EQ(balance.blockTh, GamePlayBalance().blockTh);
    EXPECT_THAT(balance.Delay, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(balance.CourtLineRSV, 0);
    EXPECT_EQ(balance.MoveCtrl.WalkRate, 0.5f);
    // The remote g is in hundredths, so -1800 becomes -18, while v is taken as it is. Storm has a
    // v but no g, and the incomplete pair is dropped whole: its 9 is not used.
    EXPECT_THAT(balance.GetAbityNumber(PlayerSkillType::SPK_Fire), ElementsAre(-18, -6));
    EXPECT_THAT(balance.GetAbityNumber(PlayerSkillType::SPK_Storm), ElementsAre(-18, -2));
    // The setter is static and FullActions isn't called again, yet the balance already built gives
    // the new pair. The tolerance on g allows for rounding.
    GamePlayBalance::SetAbityNumber(PlayerSkillType::SimpleSrv, -9.81f, 40);
    EXPECT_THAT(balance.GetAbityNumber(PlayerSkillType::SimpleSrv), ElementsAre(FloatNear(-9.81f, 1e-4f), 40));

    // The size shrinks as wins grow, with steps between 3 and 4 and between 9 and 10. The wins are
    // read at each call, so the same balance can be asked again.
    for (const auto& [wins, size] : std::map<int, float>{{3, 0.4f}, {4, 0.2f}, {5, 0.2f}, {9, 0.14f}, {10, 0.09f}}) {
        setWins(wins);
        EXPECT_EQ(balance.GetBlkThSize(), size) << wins;
    }
}

TEST_F(MatchRules, PowerGrowsWithLevelTypeAndTechniqueAndFallsWithPostAndStamina) {
    configure(R"({"Bace_levelUpPer": 10, "Bace_levelFactor": 5})");
    EXPECT_EQ(SkillHndlr::CalcPowerLevel(3, CardType::Regular), 55);
    EXPECT_EQ(SkillHndlr::CalcPowerLevel(3, CardType::Professional), 64);
    EXPECT_EQ(SkillHndlr::CalcPowerLevel(3, CardType::SuperStar), 74);

    // With a base of 100 and no gain per level, the spike's power changes with level only through
    // the technique's list.
    configure(R"({"Bace_Power": 100, "Bace_levelUpPer": 0, "L_RSV": 80, "SPK_Fire": [10, 20, 30]})");
    SkillHndlr& engine = make<SkillHndlr>();
    player card;
    card.post = PlayerPost::L;
    card.MySkill = {{PlayerSkillType::SPK_Fire}};
    EXPECT_EQ(engine.CalcPlayerParametr(card, PlayerSkillAction::RSV, 1, -1).Power, 83);
    EXPECT_EQ(engine.CalcPlayerParametr(card, PlayerSkillAction::RSV, 0.5f, -1).Power, 74);
    // Levels 1 to 5 use the list's first number, 6 the second and 12 the third: 100 with 10, 20 or
    // 30 gives 110, 120 or 130.
    for (const auto& [level, power] : std::map<int, int>{{1, 110}, {5, 110}, {6, 120}, {12, 130}}) {
        card.level = level;
        EXPECT_EQ(engine.CalcPlayerParametr(card, PlayerSkillAction::SPK, 1, -1).Power, power) << level;
    }
}

// The difference is taken in percent of the second power. Against 80, 130 is 62.5% more, between
// 50 and 80, so Great; 150 is 87.5% more, so Much_Great; 200 is 150% more, so Very_Great. A power
// of 40 is exactly 50% less and already counts as Less.
TEST_F(MatchRules, PowersAreComparedInNineSteps) {
    using enum CompareParamaerRes;
    configure(R"({"GamePlay_CompareStep2": 50, "GamePlay_CompareStep3": 80, "GamePlay_CompareStep4": 120})");
    for (const auto& [defender, step] : std::map<int, CompareParamaerRes>{{100, Equal},
                                                                          {104, Small_Great},
                                                                          {130, Great},
                                                                          {150, Much_Great},
                                                                          {200, Very_Great},
                                                                          {40, Less},
                                                                          {0, Much_Less}})
        EXPECT_EQ(SkillHndlr::CompareValueThreeStep(defender, 80), step) << defender;
    // A second power of 0 allows no percentage, so these results are fixed: anything above it is
    // Very_Great, and 0 against 0 is Very_Less.
    EXPECT_EQ(SkillHndlr::CompareValueThreeStep(1, 0), Very_Great);
    EXPECT_EQ(SkillHndlr::CompareValueThreeStep(0, 0), Very_Less);
}

TEST_F(MatchRules, OutcomesFollowTheirWeightsAndAreSummedUp) {
    SkillHndlr& engine = make<SkillHndlr>();
    const auto draw = [&](std::string_view table, PlayerSkillAction action) {
        std::map<CompareResult, int> counts;
        for (int i = 0; i < 1000; ++i)
            ++counts[engine.SelRandomeResult(Json::parse(table), action, CompareParamaerRes::Equal)];
        return counts;
    };
    // The short key "Good" stands for the result of the action drawn, here RSV_Good. With weights
    // 3 and 1 it should come up 750 times in 1000. The tolerance of 50 is over three standard
    // deviations.
    auto counts = draw(R"({"Good": 3, "RSV_NoResive": 1})", PlayerSkillAction::RSV);
    EXPECT_EQ(counts.size(), 2);
    EXPECT_NEAR(counts[CompareResult::RSV_Good], 750, 50);
    const auto line = [&](CompareResult result) {
        return Json::object({{"r", "Eq"}, {"a", result}, {"c", counts[result]}});
    };
    // Read before the draws below, which go through the same engine. The summary must match the
    // counts of the first thousand exactly.
    const Json lines = engine.SumerizeDecision();
    EXPECT_THAT(std::vector<Json>(lines.begin(), lines.end()),
                UnorderedElementsAre(line(CompareResult::RSV_Good), line(CompareResult::RSV_NoResive)));

    // A table without usable weights still yields results: six different ones for a reception, and
    // five for a block whose single weight is 0.
    EXPECT_EQ(draw("null", PlayerSkillAction::RSV).size(), 6);
    EXPECT_EQ(draw(R"({"BLK_No": 0})", PlayerSkillAction::BLK).size(), 5);
}

TEST(StoryTargets, AreJudgedByTheFirstSetAndTheMatchsCounters) {
    using enum StepChallangeNam;
    struct Row {
        StepChallangeNam nam;
        int value;
        std::vector<Set> sets;
        std::function<void(MatchCounters&)> counted;
        // A target is met when it holds at the present score, and settled when later play can't
        // change the verdict. A lead of 4 meets Point_diff 3 but may shrink again, so it isn't
        // settled; a touched net settles NotNet as failed.
        bool met, settled;
        // Held between 0 and the value: 7 points of 5 read "5/5", and being 4 behind reads "0/3".
        // Targets without a count leave it empty.
        std::string progress;
    };
    const auto at = [](int home, int away) { return std::vector{Set{0, home, away}}; };
    const auto none = [](MatchCounters&) {};
    // Set_Diff compares sets won over the whole match, so 2-0 meets a difference of 2 and 2-1 does
    // not. The limit of Point_OppBelow is exclusive: with 4, an opponent at 3 is fine and one at 4
    // has failed it for good. The dynamic and static area targets read the same counter.
    const std::vector<Row> rows{
        {win, 0, at(3, 2), none, true, false, ""},
        {win, 0, at(2, 2), none, false, false, ""},
        {NotNet, 0, at(0, 0), none, true, false, ""},
        {NotNet, 0, at(0, 0), [](MatchCounters& c) { c.netCollid = 1; }, false, true, ""},
        {NotOutSpk, 0, at(0, 0), [](MatchCounters& c) { c.Team1SPK_Out = 2; }, false, true, ""},
        {NotOutSrv, 0, at(0, 0), [](MatchCounters& c) { c.Team1SRV_Out = 1; }, false, true, ""},
        {NotOutSrv, 0, at(4, 4), [](MatchCounters& c) { c.Team1SPK_Out = 1; }, true, false, ""},
        {Set_Diff, 2, {{0, 7, 3}, {1, 7, 2}}, none, true, false, ""},
        {Set_Diff, 2, {{0, 7, 3}, {1, 2, 7}, {2, 7, 5}}, none, false, false, ""},
        {Point, 5, at(3, 6), none, false, false, "3/5"},
        {Point, 5, at(7, 6), none, true, true, "5/5"},
        {Point_diff, 3, at(5, 1), none, true, false, "3/3"},
        {Point_diff, 3, at(1, 5), none, false, false, "0/3"},
        {Point_NotEqual, 0, at(0, 4), none, true, false, ""},
        {Point_NotEqual, 0, at(3, 2), none, true, false, ""},
        {Point_NotEqual, 0, at(2, 3), none, false, true, ""},
        {Point_OppBelow, 4, at(0, 3), none, true, false, ""},
        {Point_OppBelow, 4, at(9, 4), none, false, true, ""},
        {Point_ReachDiff, 3, at(5, 2), none, true, true, "3/3"},
        {Point_ReachDiff, 3, at(2, 5), none, false, false, "0/3"},
        {Pint_KeppDiff, 2, at(4, 2), none, true, false, "2/2"},
        {Pint_KeppDiff, 2, at(3, 2), none, false, true, "1/2"},
        {Blk_Action, 2, at(0, 0), [](MatchCounters& c) { c.Team1BLK_Action = 3; }, true, true, "2/2"},
        {Blk_Point, 2, at(0, 0), [](MatchCounters& c) { c.Team1BLK = 1; }, false, false, "1/2"},
        {Spk_Action, 3, at(0, 0), [](MatchCounters& c) { c.Team1SPK_Action = 3; }, true, true, "3/3"},
        {Spk_DynamicArea, 2, at(0, 0), [](MatchCounters& c) { c.Team1SPK_NotArea = 1; }, false, false, "1/2"},
        {Spk_StaticArea, 1, at(0, 0), [](MatchCounters& c) { c.Team1SPK_NotArea = 1; }, true, true, "1/1"},
        {Spk_Point, 2, at(0, 0), [](MatchCounters& c) { c.Team1SPK = 2; }, true, true, "2/2"},
        {Srv_Action, 4, at(0, 0), [](MatchCounters& c) { c.Team1SRV_Action = 1; }, false, false, "1/4"},
        {Srv_DynamicArea, 2, at(0, 0), [](MatchCounters& c) { c.Team1SRV_NoArea = 2; }, true, true, "2/2"},
        {Srv_StaticArea, 2, at(0, 0), [](MatchCounters& c) { c.Team1SRV_NoArea = 0; }, false, false, "0/2"},
        {Srv_Point, 2, at(0, 0), [](MatchCounters& c) { c.Team1SRV = 5; }, true, true, "2/2"},
        {DestroyTarget, 2, at(0, 0), [](MatchCounters& c) { c.Team1TargetDestory = 1; }, false, false, "1/2"},
        {TargetCorner, 1, at(0, 0), [](MatchCounters& c) { c.Team1TargetCorner = 1; }, true, true, "1/1"},
        {AllSimpeSrv, 2, at(0, 0), [](MatchCounters& c) { c.Team1SRV = 9; }, false, false, "0/2"},
        {Set_Win, 1, {{0, 7, 0}}, none, false, false, "0/1"},
        {Set_OppZero, 0, at(0, 0), none, true, true, "0/0"},
    };
    for (const Row& row : rows) {
        Match match;
        match.sets = row.sets;
        MatchCounters counters;
        row.counted(counters);
        const TargetVerdict verdict = judgeTarget({row.nam, row.value}, match, 7, counters);
        const std::string name = fmt::format("{} {}", nameOf(row.nam), row.value);
        EXPECT_EQ(verdict.met, row.met) << name;
        EXPECT_EQ(verdict.settled, row.settled) << name;
        EXPECT_EQ(verdict.progress, row.progress) << name;
    }
}

TEST_F(MatchRules, WithoutRemoteEntriesEachDifficultyTakesItsBuiltInValues) {
    using enum MatchcDifficultyMode;
    struct Row {
        MatchcDifficultyMode mode;
        int minLvl, maxLvl, skillCount;
        float serveUse, effect;
        // Checked against both SRV_Out and Spk_Out, which are equal in each built-in difficulty.
        int out;
    };
    // MinLvl need not be the lower number: Easy goes from 1 to -3.
    const std::vector<Row> rows{
        {Noob, -2, -5, 0, 0, 70, 70},       {VeryEasy, -2, -5, 0, 0, 70, 70}, {Easy, 1, -3, 6, 0.2f, 100, 60},
        {Normal, -1, 2, 10, 0.5f, 100, 50}, {Hard, 1, 3, 15, 0.6f, 100, 30},  {VeryHard, 2, 5, 50, 0.75f, 120, 5},
    };
    DifficultyCtrl difficulties;
    difficulties.Init();
    for (const Row& row : rows) {
        const MatchDifficultyOption option = difficulties.GetOption(row.mode);
        EXPECT_EQ(option.Mode, row.mode);
        EXPECT_EQ(std::tuple(option.MinLvl, option.MaxLvl, option.SkillCount, option.SRV_UsePercent,
                             option.EffectPercent, option.SRV_Out, option.Spk_Out),
                  std::tuple(row.minLvl, row.maxLvl, row.skillCount, row.serveUse, row.effect, row.out, row.out))
            << nameOf(row.mode);
        EXPECT_EQ(std::tuple(option.Spk_UsePercent, option.SRV_Sim_Out, option.Spk_Sim_Out, option.BLK_BadTiming,
                             option.BLK_NoCollide, option.BLK_Block, option.BLK_BlockOut),
                  std::tuple(0.0f, 0, 0, 0, 0, 0, 0))
            << nameOf(row.mode);
    }
    // A mode outside the enumeration gets the Normal option instead of failing.
    EXPECT_EQ(difficulties.GetOption(static_cast<MatchcDifficultyMode>(17)).Mode, Normal);

    // The totals cover all 60 levels, and the checks below pin down where some of them sit, since
    // a total alone would not notice two levels swapped.
    std::map<MatchcDifficultyMode, int> story;
    for (int level = 0; level < 60; ++level) ++story[DifficultyCtrl::GetStorymodeDificulity(level)];
    EXPECT_EQ(story, (std::map<MatchcDifficultyMode, int>{
                         {Easy, 13}, {VeryEasy, 1}, {Normal, 35}, {Hard, 10}, {VeryHard, 1}}));
    std::vector<MatchcDifficultyMode> firstTen;
    for (int level = 0; level < 10; ++level) firstTen.push_back(DifficultyCtrl::GetStorymodeDificulity(level));
    EXPECT_THAT(firstTen, ElementsAre(VeryEasy, Easy, Easy, Easy, Normal, Easy, Normal, Easy, Easy, Normal));
    for (const auto& [level, mode] :
         {std::pair{13, Hard}, {22, Hard}, {27, Easy}, {46, Easy}, {58, Hard}, {59, Normal}})
        EXPECT_EQ(DifficultyCtrl::GetStorymodeDificulity(level), mode) << level;

    // The second object reads what BuyMode stored. The ten turns are compared in order, so this
    // bag is not shuffled.
    difficulties.difficulty_Turn.BuyMode();
    Difficulty_Turn stored;
    stored.Init();
    EXPECT_THAT(stored.AllPosible,
                ElementsAre(Normal, Normal, Normal, Normal, Easy, Easy, Easy, Easy, VeryEasy, VeryEasy));
}

TEST(DuelTargets, ScoreFillTheGoldMeterAndBurstByTheirKind) {
    struct Row {
        int type, points, gold;
    };
    // Types 4 and 5 are worth the same, and type 3 is worth nothing.
    for (const Row& row : {Row{0, 4, 25}, Row{1, 3, 20}, Row{2, 2, 15}, Row{4, 5, 35}, Row{5, 5, 35}, Row{3, 0, 0}}) {
        const TargetWorth worth = worthOfTarget(row.type);
        EXPECT_EQ(std::pair(worth.points, worth.gold), std::pair(row.points, row.gold)) << row.type;
    }
    // The extra brackets keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(worthOfTarget(0).burst, (Color{1, 0, 0}));
    EXPECT_EQ(worthOfTarget(1).burst, (Color{0.63f, 0.17f, 0.72f}));
    EXPECT_EQ(worthOfTarget(2).burst, (Color{0, 1, 0}));
}

TEST_F(MatchRules, FriendlyTurnsOpenFixedThenComeFromAStoredBag) {
    using enum MatchcDifficultyMode;
    configure(
        R"({"GP_hardnessV2": {"const": ["Noob", "Normal"], "easydur": 100, "turn": ["Hard", "VeryHard", "Easy"]}})");
    Difficulty_Turn turn;
    turn.Init();
    EXPECT_EQ(turn.TakeOut(), Noob);
    EXPECT_FALSE(turn.InConstMatch());

    setWins(2);
    // After a Hard match the draw must be Easy, even though the bag also holds Hard and VeryHard.
    // The new object then finds exactly those two, which shows that the bag is stored with each
    // draw.
    turn.LastType = Hard;
    EXPECT_EQ(turn.TakeOut(), Easy);
    Difficulty_Turn afterRestart;
    afterRestart.Init();
    EXPECT_THAT((std::vector{afterRestart.TakeOut(), afterRestart.TakeOut()}), UnorderedElementsAre(Hard, VeryHard));

    // The clock is now past the easydur of 100. The draw gives Easy although the bag is empty, and
    // it does not refill it.
    Authorization::INS->server.Now_unix = 101;
    EXPECT_EQ(afterRestart.TakeOut(), Easy);
    EXPECT_TRUE(afterRestart.AllPosible.empty());
}

TEST_F(MatchRules, ARefilledTurnBagIsStoredShuffled) {
    using enum MatchcDifficultyMode;
    configure(R"({"GP_hardnessV2": {"const": [], "easydur": 1000, "turn": ["Noob", "VeryEasy", "Easy", "Normal"]}})");
    const std::vector configured{Noob, VeryEasy, Easy, Normal};
    int keptInOrder = 0;
    for (int refill = 0; refill < 30; ++refill) {
        // An empty bag is stored anew for each round, so each TakeOut has to refill it, remove one
        // turn and store the other three.
        store().setString("Difficulty_Turn", R"({"totalcount": 0, "LastType": "Easy", "AllPosible": []})");
        Difficulty_Turn turn;
        turn.Init();
        const MatchcDifficultyMode drawn = turn.TakeOut();
        std::vector rest = configured;
        std::erase(rest, drawn);
        Difficulty_Turn stored;
        stored.Init();
        ASSERT_THAT(stored.AllPosible, UnorderedElementsAre(rest[0], rest[1], rest[2]));
        if (stored.AllPosible == rest) ++keptInOrder;
    }
    // Three left in the order they were configured by chance about once in six.
    EXPECT_LT(keptInOrder, 20);
}

TEST_F(MatchRules, DifficultiesSurviveMissingConfigurationAndADamagedBag) {
    using enum MatchcDifficultyMode;
    configure(R"({"Hard": {"MinLvl": 4, "SRV_UsePercent": 55}})");
    // Neither the last type nor the entries can be read as a difficulty. The bag is then filled
    // from the built-in turns, and 13 remain after one is drawn.
    store().setString("Difficulty_Turn", R"({"LastType": 77, "AllPosible": ["Impossible", {}]})");
    DifficultyCtrl difficulties;
    difficulties.Init();
    // The remote number is a percentage, and the option holds a fraction. VeryHard has no entry
    // here and keeps its built-in values.
    EXPECT_EQ(difficulties.GetOption(Hard).SRV_UsePercent, 0.55f);
    EXPECT_EQ(difficulties.GetOption(VeryHard).EffectPercent, 120);
    difficulties.difficulty_Turn.TakeOut();
    EXPECT_EQ(difficulties.difficulty_Turn.AllPosible.size(), 13);

    // Levels below the first count as level 0, and those past the last give the same Normal as
    // level 59. Level 37 is the single VeryHard one.
    EXPECT_EQ(DifficultyCtrl::GetStorymodeDificulity(-3), VeryEasy);
    EXPECT_EQ(DifficultyCtrl::GetStorymodeDificulity(37), VeryHard);
    EXPECT_EQ(DifficultyCtrl::GetStorymodeDificulity(100), Normal);
}

}  // namespace
}  // namespace pertasa
