// The figures of shots, powers, contests, tuning and statistics, worked out by hand from their rules.

#include <cmath>
#include <map>
#include <set>

#include "engine/core/math.h"
#include "game/frame/connector.h"
#include "game/match/arena.h"
#include "game/match/balance.h"
#include "game/match/ball.h"
#include "game/match/decisions.h"
#include "game/match/duel_rules.h"
#include "game/match/match_controller.h"
#include "game/match/player_statistics.h"
#include "game/match/stamina.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "tests/game/match/fixture.h"

namespace pertasa {
namespace {

using enum PlayerSkillType;

// Compares ball flights, tuning values, player powers, contest steps and match statistics with
// fixed tables of expected figures. A typical test passes a JSON text to configure, builds or
// calls the piece that reads those values, and then walks its rows, printing the row's name or
// input when one fails. Configuring has to come before the read, because a GamePlayBalance keeps
// what its last FullActions took. The fixture supplies the world in which balls are placed and
// SkillHndlr is made, while the statistics test at the end runs without it.
class MatchFigures : public MatchParts {
protected:
    // Each call hangs another node named "ball" under the world's root, so one test can hold
    // several balls in different states. Without angles the ball faces along +z.
    Ball& ballAt(Vec3 position, Vec3 euler = Vec3{0}) {
        Node& node = world.root().addChild("ball");
        node.setPosition(position);
        node.setEulerAngles(euler);
        node.add<Body>();
        return node.add<Ball>();
    }
};

// Turns about the vertical axis only: yaw 0 faces +z, 90 faces +x and 270 faces -x, which is how
// the landing rows below read their directions.
Quat heading(float yaw) {
    return fromEuler({0, yaw, 0});
}

// The closed forms take degrees and a negative gravity. The speed follows from v0² = g·x² /
// (2·cos²α·(x·tanα + drop)), here 353.16 / (1.5 · 5.464) = 43.09, whose root is 6.564.
TEST_F(MatchFigures, ClosedFormFlightsGiveTheirSpeedsTimesTopsAndLandings) {
    // 6 m ahead and 2 m down at 30 degrees under -9.81.
    EXPECT_NEAR(Ball::CalV0(30, 6, 0, 2, -9.81f), 6.564, 0.002);
    // Start and end heights stand in the opposite order to CalV0's: here the start, 2, comes
    // first. The horizontal speed is 6.564 · cos 30 = 5.685, and 6 m at that speed take 1.0555 s.
    EXPECT_NEAR(Ball::ReturnTime(30, 6.564f, 2, 0, -9.81f), 1.0555, 0.002);
    EXPECT_NEAR(Ball::FindHight(30, 6.564f, -9.81f), 0.549, 0.002);
    EXPECT_NEAR(Ball::FindHightTime(30, 6.564f, -9.81f), 0.3346, 0.001);
    // The apex time is the size of the climb, also for a downward shot.
    EXPECT_NEAR(Ball::FindHightTime(-20, 10, -9.81f), 0.3487, 0.001);
    // The vertical speed enters squared, so the sign of the angle is lost: 3.42² / 19.62 = 0.596,
    // the same as for a shot 20 degrees upward.
    EXPECT_NEAR(Ball::FindHight(-20, 10, -9.81f), 0.5962, 0.002);
    // At 60 degrees and speed 5 the ball climbs 4.33² / 19.62 = 0.96 m, so it never reaches a
    // height of 10. The root of a negative number gives NaN, which a caller has to test for with
    // isnan, since NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(Ball::ReturnTime(60, 5, 0, 10, -9.81f)));

    struct Landing {
        const char* what;
        // The speed, the height of the horizontal plane on which the landing is sought, and the
        // elevation in degrees.
        float v0, y, alpha;
        Vec3 start;
        float yaw, gravity;
        Vec3 at;
    };
    // The first row falls 1.9 m from an upward speed of 3.282: (3.282 + √(3.282² + 2 · 9.81 ·
    // 1.9)) / 9.81 = 1.041 s, times 5.685 gives 5.919 m. The last two rows yield the marker
    // kNoLanding: one has no speed, the other starts under the plane and only sinks.
    const std::vector<Landing> rows{
        {"along +x onto the plane 0.1", 6.564f, 0.1f, 30, {0, 2, 0}, 90, -9.81f, {5.919f, 0.1f, 0}},
        {"along +z from an offset start", 6.564f, 0.1f, 30, {1, 2, 3}, 0, -9.81f, {1, 0.1f, 8.919f}},
        {"along -x", 6.564f, 0.1f, 30, {0, 2, 0}, 270, -9.81f, {-5.919f, 0.1f, 0}},
        {"a flat shot falling 1.9", 10, 0.1f, 0, {0, 2, 0}, 90, -9.81f, {6.224f, 0.1f, 0}},
        {"no speed", 0, 0.1f, 30, {0, 2, 0}, 90, -9.81f, Ball::kNoLanding},
        {"a slow downward shot from below the plane", 2, 0.1f, -20, {0, 0, 0}, 90, -9.81f, Ball::kNoLanding},
    };
    for (const Landing& row : rows) {
        const Vec3 at = Ball::FindFallPos(row.v0, row.y, row.alpha, row.start, heading(row.yaw), row.gravity);
        // The components are compared by their difference, so kNoLanding must stay finite: an
        // infinity minus itself is NaN and would fail its own row.
        EXPECT_NEAR(at.x, row.at.x, 0.01) << row.what;
        EXPECT_NEAR(at.y, row.at.y, 0.01) << row.what;
        EXPECT_NEAR(at.z, row.at.z, 0.01) << row.what;
    }
}

TEST_F(MatchFigures, ALaunchKeepsItsElevationAndALaunchAlongTheFacingReadsTheEnginesPitch) {
    Ball& ball = ballAt({0, 3, 0});
    const Ball::BallWay down = ball.SendToPos({5, 0.1f, 0}, -20, -15);
    EXPECT_EQ(down.alpha, -20);
    EXPECT_EQ(ball.LastBallWay.alpha, -20);
    EXPECT_EQ(down.gravity, -15);
    EXPECT_EQ(ball.NowGravity, -15);
    EXPECT_EQ(ball.LastVelocityTime, 0);

    Ball& dipped = ballAt({0, 1.5f, 0}, {20, 90, 0});
    dipped.AddVelocity(5, -7);
    // AddVelocity reads the elevation back from the node's angles, where a dip of 20 degrees comes
    // out as 360 - 20 = 340. SendToPos stores the -20 it was given, so LastBallWay.alpha has no
    // single range; its sine and cosine are the same either way.
    EXPECT_NEAR(dipped.LastBallWay.alpha, 340, 0.01);
    EXPECT_EQ(dipped.LastBallWay.v0, 5);
    EXPECT_EQ(dipped.NowGravity, -7);

    // Worked out without a launch: the landing at the target's own height, no target and no top.
    Ball& still = ballAt({0, 2, 0});
    // Only computes the way. It gives the speed and time of the first test's shot, again 6 m ahead
    // and 2 m down at 30 degrees.
    const Ball::BallWay plan = still.SendToPosNoVellocirt({6, 0, 0}, 30, -9.81f);
    EXPECT_NEAR(plan.v0, 6.564, 0.002);
    EXPECT_NEAR(plan.time, 1.0555, 0.002);
    EXPECT_NEAR(plan.fallpos.x, 6, 0.01);
    // The target and the top stay zero in a way planned like this, so a reader must not take them
    // for real values.
    EXPECT_EQ(plan.tar, Vec3(0));
    EXPECT_EQ(plan.hight, 0);
    EXPECT_EQ(plan.hightTime, 0);
    EXPECT_EQ(plan.gravity, -9.81f);
    // The ball's own record is untouched, which shows that planning launched nothing.
    EXPECT_EQ(still.LastBallWay.v0, 0);
}

TEST_F(MatchFigures, TheSearchStartsAtTheLineToTheTargetAndTakesTheFirstDegreeThatIsSlowEnough) {
    // From 2 m up to 6 m ahead on the floor the line runs 18.43 degrees down; 8 degrees more first takes over 1 s.
    Ball& ball = ballAt({0, 2, 0});
    // The slope's size, 18.43, is used as an upward elevation, so even the first candidate rises
    // before it falls.
    const float line = glm::degrees(std::atan(1.0f / 3));
    // The flight time is √(2 · (2 + 6·tanα) / 9.81). At line + 7 degrees it is 0.995 s, still too
    // short for a minimum of 1, and at line + 8 it is 1.008 s. For 1.0555 the eleventh degree
    // gives 1.048 s and the twelfth 1.061 s.
    const std::vector<std::tuple<float, float, float>> rows{
        {0, line, 0.903f}, {1, line + 8, 1.0079f}, {1.0555f, line + 12, 1.0613f}};
    for (const auto& [minTime, alpha, time] : rows) {
        const Ball::BallWay way = ball.FindBestBallWay(minTime, -9.81f, {6, 0, 0});
        EXPECT_NEAR(way.alpha, alpha, 1e-3) << minTime;
        EXPECT_NEAR(way.time, time, 0.01) << minTime;
        EXPECT_GT(way.time, minTime);
    }
    // Searching through candidate ways leaves the ball unlaunched too.
    EXPECT_EQ(ball.LastBallWay.v0, 0);

    // The sign of x picks the half, negative for PithA and positive for PithB, and x = 0 belongs
    // to neither. The limits in z are not mirror images: 4.47 is in and 4.5 is out on one side,
    // while -4.52 is in and -4.53 is out on the other.
    for (const auto& [at, state] : std::vector<std::pair<Vec3, BallState>>{{{0, 0, 0}, BallState::Out},
                                                                           {{-1, 0, 4.5f}, BallState::Out},
                                                                           {{-1, 0, -4.5f}, BallState::PithA},
                                                                           {{-9.045f, 0, 0}, BallState::PithA},
                                                                           {{9.05f, 0, 0}, BallState::Out},
                                                                           {{9.045f, 0, 4.47f}, BallState::PithB},
                                                                           {{5, 0, -4.52f}, BallState::PithB},
                                                                           {{5, 0, -4.53f}, BallState::Out},
                                                                           {{-0.01f, 0, 4.47f}, BallState::PithA},
                                                                           {{0.01f, 0, 0}, BallState::PithB}})
        EXPECT_EQ(Ball::landingAt(at), state) << at.x << "," << at.z;
}

TEST_F(MatchFigures, EachTechniqueShootsWithItsBuiltInGravityAndElevation) {
    configure("{}");
    // Each pair is gravity, then elevation in degrees. Types without figures of their own, such as
    // FastPass or SRV_CurveBack1, share -9.81 and 50.
    const std::map<PlayerSkillType, std::array<float, 2>> rows{
        {NotSpick, {-15, 70}},          {SimpleSpick, {-15, 0}},        {SRV_Electrec, {-22, 5}},
        {SRV_Fire, {-21, 5}},           {SRV_Rotate, {-20, 9}},         {SRV_Hammer, {-20, 9}},
        {SRV_Storm, {-20, 5}},          {SRV_Accuracy1, {-15, 15}},     {SRV_Accuracy2, {-16, 12}},
        {SRV_CurveBack3, {-30, 45}},    {SPK_Electrec, {-22, -4}},      {SPK_Fire, {-20, -3}},
        {SPK_Rotate, {-12, 2}},         {SPK_Hammer, {-16, 0}},         {SPK_Storm, {-18, -2}},
        {SPK_Accuracy1, {-9, 5}},       {SPK_Accuracy2, {-11, 5}},      {SPK_CurveBack2, {-25, 10}},
        {none, {-9.81f, 50}},           {SimpleSrv, {-9.81f, 50}},      {SRV_CurveBack1, {-9.81f, 50}},
        {SRV_CurveBack2, {-9.81f, 50}}, {SPK_CurveBack1, {-9.81f, 50}}, {FastPass, {-9.81f, 50}},
    };
    for (const auto& [type, pair] : rows) EXPECT_EQ(GamePlayBalance::GetAbityNumber(type), pair) << nameOf(type);

    // Remote gravity comes in hundredths, so -1250 becomes -12.5, while the elevation v is taken
    // as it is. The spike gives no v and keeps 0, its built-in elevation.
    configure(R"({"Physic_SRV_Fire": {"g": -1250, "v": 7.5}, "Physic_SPK_Hammer": {"g": -981}})");
    EXPECT_EQ(GamePlayBalance::GetAbityNumber(SRV_Fire), (std::array<float, 2>{-12.5f, 7.5f}));
    EXPECT_EQ(GamePlayBalance::GetAbityNumber(SPK_Hammer), (std::array<float, 2>{-9.81f, 0}));
}

TEST_F(MatchFigures, TheTuningTakesEachRemoteValueOrItsOwnDefault) {
    // Only the lists are given here, so each single value checked in the first pass has to come
    // from its default.
    configure(R"({"BLKTh": [0.6, 0.7, 0.75], "Speed": [5, 4, 3, 2, 1], "Delay": [1, 2, 3, 4, 5],
                  "SPKdelay": [1, 2, 3, 4, 5]})");
    GamePlayBalance missing;
    missing.FullActions();
    struct Row {
        const char* what;
        float value, expected;
    };
    // Pairs each field with its default. The second pass uses the same rows for their names and
    // values only and takes its expectations from a separate list.
    const auto rowsOf = [](const GamePlayBalance& b) {
        return std::vector<Row>{
            {"CourtLineRSV", b.CourtLineRSV, 0},
            {"MaxServiceBoard", b.MaxServiceBoard, 22},
            {"Gravity_ColidTor", b.Gravity_ColidTor, -7},
            {"BlokerMoveSpeed", b.BlokerMoveSpeed, 7},
            {"Gravity_ColidBlock", b.Gravity_ColidBlock, -7},
            {"ButtonPreesSpeedNormal", b.ButtonPreesSpeedNormal, 150},
            {"SRVArrowSpeed", b.SRVArrowSpeed, 25},
            {"SPKArrowSpeed", b.SPKArrowSpeed, 10},
            {"extraSpeed", b.extraSpeed, 1.5f},
            {"agilityComm", b.agilityComm, 1},
            {"agilityPro", b.agilityPro, 1.12f},
            {"agilitySuper", b.agilitySuper, 1.38f},
            {"BarAcceleration", b.BarAcceleration, 180},
            {"BarAccelerationBLK", b.BarAccelerationBLK, 210},
            {"BarAccelerationSRV", b.BarAccelerationSRV, 170},
            {"SrvAdd", b.SrvAdd, 0.33f},
            {"blockThSize", b.blockThSize, 0.09f},
            {"ButtonPreesSpeed", b.ButtonPreesSpeed, 170},
            {"MaxRNDTarget", b.MaxRNDTarget, 0},
            {"MinRNDTarget", b.MinRNDTarget, 0},
            {"DelayPipe", b.DelayPipe, 1},
            {"ActiveRSVSRVPos", float(b.ActiveRSVSRVPos), -1},
            {"ActiveSupPos", float(b.ActiveSupPos), -1},
            {"autoJumpBlk", float(b.autoJumpBlk), 0},
            {"RotationSpeed without MoveCtrl", b.MoveCtrl.PlayerRotationSpeed, 30},
            {"WalkRate without MoveCtrl", b.MoveCtrl.WalkRate, 0.7f},
        };
    };
    for (const Row& row : rowsOf(missing)) EXPECT_EQ(row.value, row.expected) << row.what;
    EXPECT_EQ(missing.blockTh, (std::vector<float>{0.6f, 0.7f, 0.75f}));
    EXPECT_EQ(missing.speed, (std::vector<float>{5, 4, 3, 2, 1}));

    // Several keys differ from the fields they fill: SRVArrowSpeedV2 sets SRVArrowSpeed, BarAcc
    // sets BarAcceleration and ButtonPreesSpeedV2 sets ButtonPreesSpeed.
    configure(R"({"CourtLineRSV": 50, "MaxServiceBoard": 18, "Gravity_ColidTor": -5, "BlokerMoveSpeed": 9,
                  "Gravity_ColidBlock": -8, "ButtonPreesSpeedNormal": 120, "SRVArrowSpeedV2": 30,
                  "SPKArrowSpeedV2": 14, "ExtraSpeed": 2.5, "agilityComm": 1.1, "agilityPro": 1.2,
                  "agilitySuper": 1.5, "BarAcc": 150, "BarAccBLK": 200, "BarAccSRV": 160, "SrvAdd": 0.5,
                  "BLKThSize": 0.12, "ButtonPreesSpeedV2": 90, "MoveCtrl": {"RotationSpeed": 12, "WalkRate": 70}})");
    GamePlayBalance given;
    given.FullActions();
    // Matched to rowsOf by position, so a row added or moved there needs the same change here.
    // CourtLineRSV and WalkRate are sent in hundredths: 50 becomes 0.5 and 70 becomes 0.7.
    // MaxRNDTarget to autoJumpBlk have no key in this configuration and keep their defaults.
    const std::vector<float> expected{0.5f, 18,  -5,   9,     -8, 120, 30, 14, 2.5f, 1.1f, 1.2f, 1.5f, 150,
                                      200,  160, 0.5f, 0.12f, 90, 0,   0,  1,  -1,   -1,   0,    12,   0.7f};
    const std::vector<Row> rows = rowsOf(given);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_FLOAT_EQ(rows[i].value, expected[i]) << rows[i].what;

    // WalkRate has two fallbacks: without any MoveCtrl object it is 0.7, as in the first pass, but
    // with a MoveCtrl whose rate is absent or zero it is 0.5.
    for (const auto& [moveCtrl, walk] : std::map<std::string, float>{
             {R"({"WalkRate": 0})", 0.5f}, {R"({"RotationSpeed": 20})", 0.5f}, {R"({"WalkRate": 35})", 0.35f}}) {
        configure(R"({"MoveCtrl": )" + moveCtrl + "}");
        GamePlayBalance b;
        b.FullActions();
        EXPECT_FLOAT_EQ(b.MoveCtrl.WalkRate, walk) << moveCtrl;
    }

    // The balance filled earlier still answers with its own figures, although the loop above has
    // configured other values since.
    for (const auto& [type, agility] : std::map<CardType, float>{
             {CardType::Regular, 1.1f}, {CardType::Professional, 1.2f}, {CardType::SuperStar, 1.5f}})
        EXPECT_FLOAT_EQ(given.GetAgility(type), agility) << nameOf(type);
    // The size narrows with wins in fixed steps: 0.4 below 4, 0.2 for 4 and 5, 0.14 from 6 to 9.
    // Only from 10 wins on does the configured 0.12 apply.
    for (const auto& [wins, size] :
         std::map<int, float>{{0, 0.4f}, {3, 0.4f}, {4, 0.2f}, {5, 0.2f}, {6, 0.14f}, {9, 0.14f}, {10, 0.12f}}) {
        setWins(wins);
        EXPECT_FLOAT_EQ(given.GetBlkThSize(), size) << wins;
    }
    // Stamina is held between 0 and 100: 20 - 30 stops at 0 and 95 + 15 stops at 100.
    for (const auto& [from, by, to] : std::vector<std::array<float, 3>>{{20, -30, 0}, {95, 15, 100}, {50, -20, 30}}) {
        StaminaCtrl stamina{from};
        stamina.ChangeStamina(by);
        EXPECT_EQ(stamina.curStamina, to) << from << by;
    }
}

TEST_F(MatchFigures, PowersFollowLevelTypePostTechniqueAndStamina) {
    configure(R"({"Bace_levelUpPer": 10, "Bace_levelFactor": 5})");
    struct Level {
        int level;
        CardType type;
        int power;
    };
    // Each level above the first adds 10 percent, rounded up at every step: 45, 50, 55 at level 3.
    // Professional then adds level times 5 percent once and SuperStar twice: at level 3 that is 15
    // percent, so 55 becomes 63.25, raised to 64, and then 73.6, raised to 74.
    const std::vector<Level> levels{
        {1, CardType::Regular, 45},   {1, CardType::Professional, 48},   {1, CardType::SuperStar, 51},
        {3, CardType::Regular, 55},   {3, CardType::Professional, 64},   {3, CardType::SuperStar, 74},
        {10, CardType::Regular, 113}, {10, CardType::Professional, 170}, {10, CardType::SuperStar, 255},
    };
    for (const Level& row : levels)
        EXPECT_EQ(SkillHndlr::CalcPowerLevel(row.level, row.type), row.power) << row.level << nameOf(row.type);

    // The columns are start, count, percent and result. The count includes the start, so 5 means
    // four steps: 100, 95, 91, 87, 83, each rounded up. Counts of 0 and 1 both leave the start
    // unchanged.
    const std::vector<std::array<int, 4>> steps{{100, 5, -5, 83}, {100, 1, -5, 100}, {100, 2, -5, 95},
                                                {45, 3, 10, 55},  {45, 0, 10, 45},   {10, 3, 50, 23}};
    for (const auto& [bace, num, per, result] : steps)
        EXPECT_EQ(SkillHndlr::SyncWihtPercent(bace, num, per), result) << bace << " " << num << " " << per;

    // One card's case; the config text is spliced into a larger JSON object, so it carries no
    // braces. Stamina here is a share from 0 to 1, unlike the 0 to 100 of StaminaCtrl.
    struct Power {
        const char* what;
        std::string config;
        PlayerPost post;
        int level;
        PlayerSkillAction action;
        float stamina;
        int power;
    };
    // A post value takes off one step of 5 percent for each full 5 below 100: 80 gives four steps
    // and 83, while 83 gives three and 87. Stamina scales from 0.8 when empty to 1 when full, so
    // half gives 83 · 0.9 = 74.7, reported as 74. Technique bonuses round half to even: 4.5 adds 4
    // to 45, but 5.5 adds 6 to 55.
    const std::vector<Power> powers{
        {"a libero's reception kept at 80 %", R"("Bace_Power": 100, "L_RSV": 80)", PlayerPost::L, 1,
         PlayerSkillAction::RSV, 1, 83},
        {"the same at half stamina", R"("Bace_Power": 100, "L_RSV": 80)", PlayerPost::L, 1, PlayerSkillAction::RSV,
         0.5f, 74},
        {"kept whole", R"("Bace_Power": 100, "L_RSV": 100)", PlayerPost::L, 1, PlayerSkillAction::RSV, 1, 100},
        {"a post between steps of 5", R"("Bace_Power": 100, "L_RSV": 83)", PlayerPost::L, 1, PlayerSkillAction::RSV, 1,
         87},
        {"no post key", R"("Bace_Power": 100)", PlayerPost::L, 1, PlayerSkillAction::RSV, 1, 100},
        {"no stamina", R"("Bace_Power": 100)", PlayerPost::S, 1, PlayerSkillAction::RSV, 0, 80},
        {"a fire spike's 10 % of 45, half to even", R"("Bace_Power": 45, "SPK_Fire": [10, 50])", PlayerPost::S, 5,
         PlayerSkillAction::SPK, 1, 49},
        {"its 50 % at level 6", R"("Bace_Power": 45, "SPK_Fire": [10, 50])", PlayerPost::S, 6, PlayerSkillAction::SPK,
         1, 67},
        {"its 10 % of 55", R"("Bace_Power": 55, "SPK_Fire": [10, 50])", PlayerPost::S, 1, PlayerSkillAction::SPK, 1,
         61},
        {"the last bonus at level 20", R"("Bace_Power": 45, "SPK_Fire": [10, 50])", PlayerPost::S, 20,
         PlayerSkillAction::SPK, 1, 67},
        {"a technique of another action adds nothing", R"("Bace_Power": 45, "SPK_Fire": [10, 50])", PlayerPost::S, 5,
         PlayerSkillAction::SRV, 1, 45},
        {"a technique with no list adds nothing", R"("Bace_Power": 45)", PlayerPost::S, 5, PlayerSkillAction::SPK, 1,
         45},
    };
    for (const Power& row : powers) {
        // With 0 percent per level the base stays the same at every level, so a row's level only
        // picks the technique's bonus.
        configure(R"({"Bace_levelUpPer": 0, )" + row.config + "}");
        SkillHndlr& engine = make<SkillHndlr>();
        player card;
        card.post = row.post;
        card.level = row.level;
        card.MySkill = {{SPK_Fire}};
        EXPECT_EQ(engine.CalcPlayerParametr(card, row.action, row.stamina, -1).Power, row.power) << row.what;
    }
}

TEST_F(MatchFigures, TechniqueTablesTakeTheBonusOfTheCardsLevel) {
    configure(R"({"SRV_Fire": [1, 2, 3, 4, 5, 6, 7, 8]})");
    SkillHndlr& engine = make<SkillHndlr>();
    const SkillParametr table = engine.GetSkillParametr(SRV_Fire);
    // Power remains -1 until SetPower chooses an entry of the list for a level.
    EXPECT_EQ(table.Power, -1);
    EXPECT_EQ(table.ListPower, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const SkillParametr unknown = engine.GetSkillParametr(FastPass);
    EXPECT_EQ(unknown.Typ, FastPass);
    EXPECT_EQ(unknown.Power, -1);
    // Two kinds of missing table differ: FastPass gets a list holding a single 0, whereas
    // SPK_Rotate, merely absent from this configuration, gets an empty list.
    EXPECT_EQ(unknown.ListPower, std::vector<int>{0});
    EXPECT_TRUE(engine.GetSkillParametr(SPK_Rotate).ListPower.empty());

    // The entry is level - 5, counted from 0 and held within the list: level 9 takes index 4,
    // which is 5. Levels up to 5 share the first entry, and levels from 12 on share the eighth.
    for (const auto& [level, power] : std::map<int, int>{{1, 1}, {5, 1}, {6, 2}, {9, 5}, {12, 8}, {20, 8}}) {
        SkillParametr p{SRV_Fire, -1, {1, 2, 3, 4, 5, 6, 7, 8}};
        p.SetPower(level);
        EXPECT_EQ(p.Power, power) << level;
    }
    // An empty list has no entry to choose, so the power stays -1 instead of the list being read
    // out of range.
    SkillParametr empty{SRV_Fire, -1, {}};
    empty.SetPower(9);
    EXPECT_EQ(empty.Power, -1);
}

TEST_F(MatchFigures, ThreeStepComparisonsFallInNineSteps) {
    using enum CompareParamaerRes;
    configure(R"({"GamePlay_CompareStep1": 30, "GamePlay_CompareStep2": 50, "GamePlay_CompareStep3": 80,
                  "GamePlay_CompareStep4": 120})");
    // The difference is measured as a percentage of y, and reaching a limit already enters the
    // next step: 119 against 80 is 48.75 percent, Small_Great, and 120 is exactly 50, Great. Below
    // y the same limits hold, so 0 against 80, at -100 percent, stops at Much_Less. When y is 0
    // there is no percentage: a positive x is Very_Great and 0 is Very_Less.
    const std::vector<std::tuple<int, int, CompareParamaerRes>> rows{
        {100, 80, Equal},      {104, 80, Small_Great}, {119, 80, Small_Great}, {120, 80, Great},
        {130, 80, Great},      {143, 80, Great},       {144, 80, Much_Great},  {150, 80, Much_Great},
        {175, 80, Much_Great}, {176, 80, Very_Great},  {200, 80, Very_Great},  {80, 80, Equal},
        {57, 80, Equal},       {56, 80, Small_Less},   {40, 80, Less},         {0, 80, Much_Less},
        {5, 0, Very_Great},    {0, 0, Very_Less},
    };
    for (const auto& [x, y, step] : rows) EXPECT_EQ(SkillHndlr::CompareValueThreeStep(x, y), step) << x << " " << y;

    configure(R"({"GamePlay_CompareStep1": 10, "GamePlay_CompareStep2": 20, "GamePlay_CompareStep3": 30,
                  "GamePlay_CompareStep4": 50})");
    // Very_Less needs a fourth limit under 100 percent when x is not negative; here -60 percent
    // passes 50, while 65 gives -35 and falls between 30 and 50.
    EXPECT_EQ(SkillHndlr::CompareValueThreeStep(40, 100), Very_Less);
    EXPECT_EQ(SkillHndlr::CompareValueThreeStep(65, 100), Much_Less);

    // With no steps at all the first is 30 % and the others are at or below nothing.
    configure("{}");
    // 25 percent is still under the first limit of 30. Beyond it there is no middle ground: 37.5
    // percent up or down goes straight to the outermost step.
    EXPECT_EQ(SkillHndlr::CompareValueThreeStep(100, 80), Equal);
    EXPECT_EQ(SkillHndlr::CompareValueThreeStep(110, 80), Very_Great);
    EXPECT_EQ(SkillHndlr::CompareValueThreeStep(50, 80), Very_Less);
}

TEST_F(MatchFigures, EachWeightNamesItsOutcomeAndTheSummaryCountsThemInOrder) {
    using enum CompareResult;
    using enum CompareParamaerRes;
    SkillHndlr& engine = make<SkillHndlr>();
    // With a single weighted key the random draw has one possible outcome. Keys don't follow one
    // pattern: "Good" and "Up_Passor" leave out part of the outcome's name, while "BLK_Center"
    // carries it whole and also works for a spike.
    const std::vector<std::tuple<std::string, PlayerSkillAction, CompareResult>> rows{
        {"Good", PlayerSkillAction::RSV, RSV_Good},
        {"Up_Passor", PlayerSkillAction::RSV, RSV_Bad_Up_Passor},
        {"Bad_Down_Other", PlayerSkillAction::RSV, RSV_Bad_Down_Other},
        {"Bad_NoPass", PlayerSkillAction::RSV, RSV_Bad_NoPass},
        {"Bad_ToOppCourt", PlayerSkillAction::RSV, RSV_Bad_ToOppCourt},
        {"RSV_NoResive", PlayerSkillAction::RSV, RSV_NoResive},
        {"BLK_No", PlayerSkillAction::BLK, BLK_No},
        {"BLK_Front_Inside", PlayerSkillAction::BLK, BLK_Front_Inside},
        {"SimiBLK_Center_MyCourt", PlayerSkillAction::BLK, SimiBLK_Center_MyCourt},
        {"BLK_Front_Out", PlayerSkillAction::BLK, BLK_Front_Out},
        {"BLK_Center", PlayerSkillAction::BLK, BLK_Center},
        {"BLK_Center", PlayerSkillAction::SPK, BLK_Center},
    };
    for (const auto& [key, action, outcome] : rows)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(engine.SelRandomeResult(Json::object({{key, 3}}), action, Equal), outcome) << key;

    std::set<CompareResult> blocksDrawn;
    // A null weight table still draws for a block, and the 300 repetitions give each of the five
    // outcomes room to appear at least once.
    for (int i = 0; i < 300; ++i) blocksDrawn.insert(engine.SelRandomeResult(Json(), PlayerSkillAction::BLK, Less));
    EXPECT_EQ(blocksDrawn, (std::set{BLK_No, BLK_Front_Inside, SimiBLK_Center_MyCourt, BLK_Front_Out, BLK_Center}));

    // The draws above were recorded as well, so the record is emptied before the summary is
    // checked.
    engine.allDecision.clear();
    // The step passed along does not alter these single-key draws but is recorded with them. Equal
    // pairs of step and outcome are counted together even when apart: Very_Great with RSV_Good
    // comes first, second and fifth, giving one entry of 3 at the place of its first appearance.
    const std::vector<std::pair<CompareResult, CompareParamaerRes>> draws{
        {RSV_Good, Very_Great},  {RSV_Good, Very_Great},   {RSV_NoResive, Equal}, {RSV_Good, Much_Less},
        {RSV_Good, Very_Great},  {BLK_Center, Small_Less}, {RSV_Good, Great},     {RSV_Good, Much_Great},
        {RSV_Good, Small_Great}, {RSV_Good, Less},         {RSV_Good, Very_Less}};
    for (const auto& [outcome, step] : draws) {
        const bool block = outcome == BLK_Center;
        engine.SelRandomeResult(Json::object({{block                 ? "BLK_Center"
                                               : outcome == RSV_Good ? "Good"
                                                                     : "RSV_NoResive",
                                               1}}),
                                block ? PlayerSkillAction::BLK : PlayerSkillAction::RSV, step);
    }
    EXPECT_EQ(engine.SumerizeDecision(),
              Json::parse(R"([{"r": "VG", "a": "RSV_Good", "c": 3}, {"r": "Eq", "a": "RSV_NoResive", "c": 1},
                              {"r": "ML", "a": "RSV_Good", "c": 1}, {"r": "SL", "a": "BLK_Center", "c": 1},
                              {"r": "G", "a": "RSV_Good", "c": 1}, {"r": "MG", "a": "RSV_Good", "c": 1},
                              {"r": "SG", "a": "RSV_Good", "c": 1}, {"r": "L", "a": "RSV_Good", "c": 1},
                              {"r": "VL", "a": "RSV_Good", "c": 1}])"));
}

TEST_F(MatchFigures, TechniqueKindsDecideWhichButtonsAnActionOffers) {
    using enum PlayerSkillAction;
    // The prefix of a name does not settle its kind: SRV_CurveBack3 is a serve, but SRV_CurveBack1
    // and SRV_CurveBack2 offer no button, and of the two simple types only SimpleSrv has one.
    const std::map<PlayerSkillType, PlayerSkillAction> rows{
        {none, NONE},           {NotSpick, NONE},       {SimpleSrv, SRV},      {SimpleSpick, NONE},
        {SRV_Electrec, SRV},    {SRV_Fire, SRV},        {SRV_Rotate, SRV},     {SRV_Hammer, SRV},
        {SRV_Storm, SRV},       {SRV_Accuracy1, SRV},   {SRV_Accuracy2, SRV},  {SRV_CurveBack3, SRV},
        {SPK_Electrec, SPK},    {SPK_Fire, SPK},        {SPK_Rotate, SPK},     {SPK_Hammer, SPK},
        {SPK_Storm, SPK},       {SPK_Accuracy1, SPK},   {SPK_Accuracy2, SPK},  {SPK_CurveBack2, SPK},
        {SRV_CurveBack1, NONE}, {SRV_CurveBack2, NONE}, {SPK_FrontSlow, NONE}, {SPK_CurveBack1, NONE},
        {RSV_Awareness, NONE},  {FastPass, NONE},       {JumpHighBlock, NONE}, {PowerBlock, NONE},
    };
    for (const auto& [type, kind] : rows) EXPECT_EQ(GamePlayCtrl::GetSkillButtonState(type), kind) << nameOf(type);
}

TEST_F(MatchFigures, DuelServersStandBehindTheirCellsAndCellsAvoidBothServersRows) {
    // A cell's first number moves the server back from x = -8.6 and its second sets z, starting at
    // -2: cell (2, 7.5) gives -8.6 - 2 = -10.6 and 7.5 - 2 = 5.5.
    const std::vector<std::pair<Vec2, Vec3>> places{
        {{0, 0}, {-8.6f, 0, -2}}, {{0.5f, 3}, {-9.1f, 0, 1}}, {{2, 7.5f}, {-10.6f, 0, 5.5f}}};
    for (const auto& [cell, place] : places) {
        const Vec3 at = duelServerPlace(cell);
        EXPECT_NEAR(at.x, place.x, 1e-4) << cell.x << "," << cell.y;
        EXPECT_EQ(at.y, 0);
        EXPECT_NEAR(at.z, place.z, 1e-4) << cell.x << "," << cell.y;
    }
    std::set<std::pair<float, float>> drawn;
    // Drawn often enough for all 20 allowed cells to show up, so the comparison below catches a
    // cell that is never chosen as well as a forbidden one.
    for (int i = 0; i < 2000; ++i) {
        const Vec2 cell = ZoneManager::GetRandomeSrvPos({1, 1.5f}, {0.5f, 4.5f});
        drawn.insert({cell.x, cell.y});
    }
    // The second numbers run in steps of 1.5 without the servers' 1.5 and 4.5. The first numbers
    // are not restricted, so 1 and 0.5 remain. All are halves, which floats hold exactly, and the
    // sets can be compared without a tolerance.
    std::set<std::pair<float, float>> allowed;
    for (const float a : {0.f, 0.5f, 1.f, 1.5f, 2.f})
        for (const float b : {0.f, 3.f, 6.f, 7.5f}) allowed.insert({a, b});
    EXPECT_EQ(drawn, allowed);
}

TEST(MatchStatistics, PointsErrorsAndScoresSumTheirKindsAndTheBestIsTheFirstOfEquals) {
    using enum PlayerStaticsActions;
    PlayerStaticHandler side;
    EXPECT_EQ(side.GetBest(), "");
    EXPECT_EQ(side.GetStatics("a"), nullptr);
    // The order matters as well as the counts, since a player's place in the collection is set by
    // the first action counted for that id.
    const std::vector<std::pair<std::string, PlayerStaticsActions>> counted{
        {"a", ServeActions}, {"a", RecieveActions}, {"a", SpikeActions}, {"a", SpikePoints},  {"a", Errors},
        {"b", BlockActions}, {"b", BlockPoints},    {"b", ServePoints},  {"b", ServeActions}, {"c", ServePoints},
        {"c", ServePoints},  {"c", RecievePoints},  {"c", PassPoints},   {"c", SpikeErrors},  {"c", PassActions},
    };
    for (const auto& [id, action] : counted) side.SetStatics(id, action);
    struct Row {
        std::string id;
        int point, error, score;
    };
    // The scores fit 5 for a point, 1 for an action and -5 for an error: "c" has 4 points, 1
    // action and 1 error, so 20 + 1 - 5 = 16. The unknown "d" reads as zeros.
    const std::vector<Row> rows{{"a", 1, 1, 3}, {"b", 2, 0, 12}, {"c", 4, 1, 16}, {"d", 0, 0, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(side.GetPoint(row.id), row.point) << row.id;
        EXPECT_EQ(side.GetError(row.id), row.error) << row.id;
        EXPECT_EQ(side.GetScore(row.id), row.score) << row.id;
    }
    // Side totals add up over the players: the 3 serve points are one from "b" and two from "c",
    // and the 2 errors are the general one of "a" and the spike error of "c".
    EXPECT_EQ(side.GetSrvPoint(), 3);
    EXPECT_EQ(side.GetSpkPoint(), 1);
    EXPECT_EQ(side.GetBlkPoint(), 1);
    EXPECT_EQ(side.GetErr(), 2);
    EXPECT_EQ(side.GetBest(), "c");
    // Still three entries after "d" was asked for, so reading an unknown player does not create
    // one.
    ASSERT_EQ(side.playerStaticsCollection.size(), 3);
    EXPECT_EQ(side.playerStaticsCollection[1].PlayerId, "b");

    PlayerStaticHandler tie;
    // Both end with two spike points. "y" gets there first, but "x" was counted first and wins the
    // tie.
    for (const std::string id : {"x", "y", "y", "x"}) tie.SetStatics(id, SpikePoints);
    EXPECT_EQ(tie.GetBest(), "x");
}

}  // namespace
}  // namespace pertasa
