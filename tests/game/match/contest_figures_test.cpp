// What a running match works out for its contests, its power bar and its coach gauge, by hand from their rules.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "apps/harness/staged_match.h"
#include "engine/scene/layout.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "game/match/arena.h"
#include "game/match/ball.h"
#include "game/match/coach_gauge.h"
#include "game/match/decisions.h"
#include "game/match/developer_panels.h"
#include "game/match/duel_targets.h"
#include "game/match/floating_labels.h"
#include "game/match/joystick_parts.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_summary.h"
#include "game/rally/player_handler.h"
#include "game/rally/team_handler.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using enum TeamName;

// Stages a match through the harness, puts chosen values into its rules and state, calls the
// running objects directly and holds the outcome against tables worked out by hand. The match is
// staged first, and configuration, wins and positions are set after it. Those settings live in
// objects reached globally, such as config(), launcher() and the user's data, so several tests put
// back what they changed before they end. Random draws are pinned by tables with one outcome, or
// counted over many draws. Time passes only through the session, whose steps are taken as a
// thirtieth of a second.
class ContestFigures : public testing::Test {
protected:
    // Turns an unset win count into 8, which is past both thresholds shown below: technique
    // buttons come at 4 wins and the coach gauge at 7. A test of the early game passes its own
    // count, as the lessons' test does with 2.
    void start(harness::StagedMatch staged = {}) {
        // Left alone and set to the default look the same here, so a test that passes the default
        // count itself also gets 8. A negative default would be left as it is.
        if (staged.wins >= 0 && staged.wins == harness::StagedMatch{}.wins) staged.wins = 8;
        harness::stageMatch(session, staged);
    }
    // Merges key by key into the running configuration. A key that is not named keeps its earlier
    // value, so a test that loops over tables must write each of them again on every round.
    static void configure(const Json& values) {
        for (const auto& member : values.members()) config().Configs.set(member.key, member.value);
    }
    // Changes the count in place without staging the match again. What was worked out from the old
    // count stays until the code that reads it runs again, such as SyncActionButton or the gauge's
    // inti.
    static void setWins(int wins) { Authorization::INS->user.userMetaData.WinMatchCount = wins; }

    harness::Session session;
};

// Finds out which table a comparison draws from by marking it: the expected table holds one
// outcome and the others hold a different one. With a single outcome in each table the draw has no
// chance in it, so the result names the table.
TEST_F(ContestFigures, EachStepDrawsFromItsOwnTable) {
    using enum CompareParamaerRes;
    using enum CompareResult;
    using enum PlayerSkillType;
    start();
    const std::vector<std::string> receptions{"RSV_VG", "RSV_MG", "RSV_G",  "RSV_SG", "RSV_E",
                                              "RSV_SL", "RSV_L",  "RSV_ML", "RSV_VL"};
    const std::vector<std::string> blocks{"BLK_MG", "BLK_G", "BLK_SG", "BLK_E", "BLK_SL", "BLK_L", "BLK_ML"};
    // Against an attack of 100 with steps 10, 20, 30 and 50 %.
    const std::map<CompareParamaerRes, int> defender{{Very_Great, 160},  {Much_Great, 135}, {Great, 125},
                                                     {Small_Great, 115}, {Equal, 105},      {Small_Less, 85},
                                                     {Less, 75},         {Much_Less, 65},   {Very_Less, 40}};
    // One expected pairing: the defender's action, the step of the comparison, whether the attack
    // is a plain one, and the key of the table that must be drawn from.
    struct Row {
        PlayerSkillAction action;
        CompareParamaerRes step;
        bool plain;
        std::string table;
    };
    std::vector<Row> rows;
    // Against a plain attack the two outermost reception tables are not used: Very_Great draws
    // from RSV_MG and Very_Less from RSV_ML, while the seven steps between keep their own tables.
    const std::vector<std::string> plainReception{"RSV_MG", "RSV_MG", "RSV_G",  "RSV_SG", "RSV_E",
                                                  "RSV_SL", "RSV_L",  "RSV_ML", "RSV_ML"};
    // Blocks have seven tables for nine steps, so both ends share their neighbour's table. Unlike
    // receptions, this holds for plain and skilled attacks alike, and so the same list serves both
    // kinds of row.
    const std::vector<std::string> block{"BLK_MG", "BLK_MG", "BLK_G",  "BLK_SG", "BLK_E",
                                         "BLK_SL", "BLK_L",  "BLK_ML", "BLK_ML"};
    for (int i = 0; i < 9; ++i) {
        // The cast ties the loop index to the enumerators' order, from Very_Great at 0 to
        // Very_Less at 8. The table lists above follow the same order, so reordering the
        // enumeration would pair steps with the wrong tables.
        const auto step = CompareParamaerRes(i);
        rows.push_back({PlayerSkillAction::RSV, step, false, receptions[i]});
        rows.push_back({PlayerSkillAction::RSV, step, true, plainReception[i]});
        rows.push_back({PlayerSkillAction::BLK, step, false, block[i]});
        rows.push_back({PlayerSkillAction::BLK, step, true, block[i]});
    }
    for (const Row& row : rows) {
        // The steps are shares of the attack's power. Against 100, a defender of 105 is 5 % ahead,
        // under the first step, and so Equal; 115 has passed 10 % and is Small_Great; 65 is 35 %
        // behind, past 30 but not 50, and so Much_Less.
        Json config = Json::parse(R"({"GamePlay_CompareStep1": 10, "GamePlay_CompareStep2": 20,
                                      "GamePlay_CompareStep3": 30, "GamePlay_CompareStep4": 50})");
        // Each table gets the unmarked outcome again before one is marked, because configure
        // merges: otherwise the table marked for the previous row would still give the marked
        // outcome.
        for (const std::string& key : receptions) config.set(key, Json::object({{"Good", 1}}));
        for (const std::string& key : blocks) config.set(key, Json::object({{"BLK_No", 1}}));
        const bool reception = row.action == PlayerSkillAction::RSV;
        config.set(row.table, reception ? Json::object({{"RSV_NoResive", 1}}) : Json::object({{"BLK_Center", 1}}));
        configure(config);
        SkillHndlr& engine = *match().skillHndlr;
        for (const PlayerSkillType attack :
             row.plain ? std::vector{none, SimpleSrv, SimpleSpick} : std::vector{SRV_Fire, SPK_Storm}) {
            // The defender's figures come first and the attacker's second, while the action is the
            // defender's. Swapping the two would mirror the steps, turning Great into Less.
            const CompareResult result =
                engine.CompareParametrs({none, defender.at(row.step), {}}, {attack, 100, {}}, row.action);
            EXPECT_EQ(result, reception ? RSV_NoResive : BLK_Center)
                << nameOf(row.action) << " " << nameOf(row.step) << " " << nameOf(attack) << " " << row.table;
            // The comparison also records its step in allDecision. Reading the last entry tells a
            // wrong step apart from a right step that drew from the wrong table.
            EXPECT_EQ(engine.allDecision.back().CompareParametrReslut, row.step) << nameOf(row.step);
        }
    }
    SkillHndlr& engine = *match().skillHndlr;
    // Spikes and passes are no defence, so there is no table to draw from and equal powers give
    // None rather than an outcome.
    EXPECT_EQ(engine.CompareParametrs({none, 100, {}}, {none, 100, {}}, PlayerSkillAction::SPK), None);
    EXPECT_EQ(engine.CompareParametrs({none, 100, {}}, {none, 100, {}}, PlayerSkillAction::PAS), None);
}

// A receiver of power 80 against serves and spikes, with steps of 30, 50, 80 and 120 %.
TEST_F(ContestFigures, DifficultyRunsOfServesAndEasyBallsReshapeThePowersBeforeTheyMeet) {
    using enum PlayerSkillType;
    using enum PlayerSkillAction;
    using enum CompareParamaerRes;
    // With no gain per level, a default player has a power of 80 whatever his level is, which
    // fixes one side of each comparison below.
    start();
    configure(Json::parse(R"({"Bace_Power": 80, "Bace_levelUpPer": 0, "GamePlay_CompareStep1": 30,
                              "GamePlay_CompareStep2": 50, "GamePlay_CompareStep3": 80, "GamePlay_CompareStep4": 120})"));
    // One contest: the difficulty's factor, the side that receives, the attack, each side's run of
    // serves, the defender's action and the attacker's, whether the ball is easy, and then the log
    // line and step that must come out.
    struct Row {
        const char* what;
        float dic;
        TeamName receivers;
        SkillParametr attack;
        int homeRun, awayRun;
        PlayerSkillAction defence, kind;
        bool easy;
        std::string line;
        CompareParamaerRes step;
    };
    // The changes stack. A simple serve of 60 escapes the 0.7 but is halved to 30, and a run of
    // two takes a fifth more, leaving 24. Runs of one, four, five and six leave 0.9, 0, 0.5 and
    // 0.4 of the power. In the first row the receiver falls to 56 against 80, a gap of exactly 30
    // %, and that already counts as Small_Less.
    const std::vector<Row> rows{
        {"the computer receives under the difficulty",
         0.7f,
         AwayTeam,
         {SRV_Fire, 80, {}},
         0,
         0,
         RSV,
         SRV,
         false,
         "RSV= 56 <> 80= Small_Less",
         Small_Less},
        {"the computer's serve under the difficulty",
         0.7f,
         HomeTeam,
         {SRV_Fire, 80, {}},
         0,
         0,
         RSV,
         SRV,
         false,
         "RSV= 80 <> 56= Small_Great",
         Small_Great},
        {"a simple serve is not scaled and is halved",
         0.7f,
         HomeTeam,
         {SimpleSrv, 60, {}},
         0,
         2,
         RSV,
         SRV,
         false,
         "RSV= 80 <> 24= Very_Great",
         Very_Great},
        {"the fourth serve in a row has no power",
         1,
         HomeTeam,
         {SRV_Fire, 900, {}},
         0,
         4,
         RSV,
         SRV,
         false,
         "RSV= 80 <> 0= Very_Great",
         Very_Great},
        {"the fifth has half",
         1,
         HomeTeam,
         {SRV_Fire, 80, {}},
         0,
         5,
         RSV,
         SRV,
         false,
         "RSV= 80 <> 40= Much_Great",
         Much_Great},
        {"the sixth keeps four tenths",
         1,
         HomeTeam,
         {SRV_Fire, 150, {}},
         0,
         6,
         RSV,
         SRV,
         false,
         "RSV= 80 <> 60= Small_Great",
         Small_Great},
        {"the run counted is the server's",
         1,
         AwayTeam,
         {SRV_Fire, 80, {}},
         1,
         4,
         RSV,
         SRV,
         false,
         "RSV= 80 <> 72= Equal",
         Equal},
        {"a spike is not weakened by a run",
         1,
         HomeTeam,
         {SPK_Fire, 80, {}},
         4,
         4,
         RSV,
         SPK,
         false,
         "RSV= 80 <> 80= Equal",
         Equal},
        {"an easy ball against the user",
         0.7f,
         HomeTeam,
         {SRV_Fire, 80, {}},
         0,
         0,
         RSV,
         SRV,
         true,
         "RSV= 80 <> 0= Very_Great",
         Very_Great},
        {"an easy ball for the computer",
         0.7f,
         AwayTeam,
         {SRV_Fire, 80, {}},
         0,
         0,
         RSV,
         SRV,
         true,
         "RSV= 56 <> -1= Very_Great",
         Very_Great},
        {"a block", 1, HomeTeam, {SPK_Fire, 80, {}}, 0, 0, BLK, SPK, false, "BLK= 80 <> 80= Equal", Equal},
    };
    const player defender;
    // The developers' event log of the screen shows each comparison.
    UlmoraBackEnd::Ins->TestMode = true;
    // The screen takes up the flag when this is called, so the flag must be set first; the same
    // pair of steps in the same order turns the log off again at the end.
    matchScreen().TestMode();
    const Label& events = *matchScreen().node().findNearest("Logtxt")->get<Label>();
    for (const Row& row : rows) {
        // The factor and both runs are set anew for each row because they outlive the contest.
        // Setting both sides' runs, with different values in some rows, shows whose run is
        // counted.
        launcher().DicPercent = row.dic;
        match().HomeTeam->TrueSRV = row.homeRun;
        match().AwayTeam->TrueSRV = row.awayRun;
        match().CHECK_Skill_Battle(defender, row.attack, row.defence, row.kind, row.receivers, row.easy);
        EXPECT_EQ(match().skillHndlr->allDecision.back().CompareParametrReslut, row.step) << row.what;
        // The label still holds lines of earlier rows, so only its end is compared. The figures in
        // the line are the powers after all changes, which the step alone would not reveal.
        EXPECT_TRUE(events.text().ends_with("=>  " + row.line + "\n")) << row.what << ": " << events.text();
    }
    UlmoraBackEnd::Ins->TestMode = false;
    matchScreen().TestMode();
    // A run left standing would speed up the bar and weaken later serves of this match.
    match().HomeTeam->TrueSRV = match().AwayTeam->TrueSRV = 0;
}

// With two wins the match is a lesson, and the outcome is fixed by the defence and the side
// instead of being drawn from the comparison tables. The side given is the defending one, so the
// home side's block holds and the other's does not.
TEST_F(ContestFigures, InTheLessonsOfAFriendlyEveryReceptionIsGoodAndOnlyTheUsersBlocksHold) {
    using enum PlayerSkillAction;
    start({.wins = 2});
    const player a, b;
    const std::vector<std::tuple<PlayerSkillAction, PlayerSkillAction, TeamName, CompareResult>> rows{
        {RSV, SRV, HomeTeam, CompareResult::RSV_Good}, {RSV, SRV, AwayTeam, CompareResult::RSV_Good},
        {RSV, SPK, HomeTeam, CompareResult::RSV_Good}, {BLK, SPK, HomeTeam, CompareResult::BLK_Front_Inside},
        {BLK, SPK, AwayTeam, CompareResult::BLK_No},
    };
    // Ten rounds for each row, since a single round could give the fixed outcome by luck if it
    // were still drawn by chance.
    for (const auto& [defence, attack, side, result] : rows)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(match().CHECK_Skill_Battle(a, b, defence, attack, side, false), result)
                << nameOf(defence) << nameOf(side);
}

// The expected speeds are built from the match's own tuning values, so retuning them does not
// break the table; what is pinned is the formula. A run adds SrvAdd for each serve, so a run of 2
// gives 1 + 2 * SrvAdd times the serve speed.
TEST_F(ContestFigures, TheBarSpeedIsThatOfTheComingActionAndSlowerBeforeTheFirstWin) {
    using enum PlayerSkillAction;
    start();
    const GamePlayBalance& tuning = match().GamePlayBalanceCtrl;
    Player_Handler& server = match().PlayerTeam->server();
    struct Row {
        int wins, run;
        PlayerSkillAction action;
        float speed;
    };
    // The rows with a run of 3 show that a run matters to serves alone, and those with 0 and 1
    // wins that the factor of 0.8 ends with the first win.
    const std::vector<Row> rows{
        {8, 0, SRV, tuning.BarAccelerationSRV},
        {8, 2, SRV, tuning.BarAccelerationSRV * (1 + tuning.SrvAdd * 2)},
        {8, 5, SRV, tuning.BarAccelerationSRV * (1 + tuning.SrvAdd * 5)},
        {8, 3, BLK, tuning.BarAccelerationBLK},
        {8, 3, SPK, tuning.BarAcceleration},
        {8, 3, RSV, tuning.BarAcceleration},
        {8, 3, NONE, tuning.BarAcceleration},
        {1, 0, SRV, tuning.BarAccelerationSRV},
        {0, 0, SRV, tuning.BarAccelerationSRV * 0.8f},
        {0, 0, BLK, tuning.BarAccelerationBLK * 0.8f},
        {0, 0, SPK, tuning.BarAcceleration * 0.8f},
    };
    for (const Row& row : rows) {
        setWins(row.wins);
        match().PlayerTeam->TrueSRV = row.run;
        // The speed is worked out in this call from the wins and the run as they stand, so both
        // must be set before it.
        match().SyncActionButton(server, row.action);
        EXPECT_FLOAT_EQ(match().LastBarAcceleration, row.speed) << row.wins << " " << row.run << nameOf(row.action);
    }
    match().PlayerTeam->TrueSRV = 0;
    setWins(8);
}

// The amount is doubled on entry and held between 0 and 100 after each addition: 5 and then -3
// give 10 - 6 = 4, 4 and then -10 stop at 0, and four times 13 stops at 100 instead of 104.
TEST_F(ContestFigures, TheCoachGaugeFillsByTwiceEachPlayAndLaysItsTargetOnlyWhenFull) {
    start();
    CoachInGame& gauge = *matchScreen().CoachInGame_;
    ASSERT_TRUE(gauge.active);
    const std::vector<std::pair<std::vector<int>, int>> rows{
        {{13}, 26},         {{11}, 22},   {{10}, 20},    {{7}, 14},
        {{6}, 12},          {{5}, 10},    {{4}, 8},      {{13, 13, 13, 13}, 100},
        {{13, 13, 13}, 78}, {{5, -3}, 4}, {{4, -10}, 0}, {{50, 1}, 100},
        {{0}, 0},
    };
    for (const auto& [adds, amount] : rows) {
        // The amount adds up across calls, so without the reset each row would start from the one
        // before.
        gauge.reset();
        for (const int x : adds) gauge.Add(x);
        EXPECT_EQ(gauge.Amount, amount) << testing::PrintToString(adds);
    }
    gauge.reset();
    // 49 fills the gauge to 98, where a click does nothing; one more makes it 100 and the click
    // takes effect.
    gauge.Add(49);
    gauge.click();
    EXPECT_FALSE(gauge.inAction);
    gauge.Add(1);
    gauge.click();
    EXPECT_TRUE(gauge.inAction);
    // While the target is out, a further addition and a second click change nothing. Colid is what
    // ends the action and empties the gauge.
    gauge.Add(10);
    EXPECT_EQ(gauge.Amount, 100);
    gauge.click();
    EXPECT_TRUE(gauge.inAction);
    gauge.Colid();
    EXPECT_FALSE(gauge.inAction);
    EXPECT_EQ(gauge.Amount, 0);

    // The counts go up and down so that inti has to switch the gauge both on and off. It also
    // empties it: at 12 wins the amount is 10 again, not added to the 10 given at 7 wins. A gauge
    // that is off takes no points.
    for (const auto& [wins, on] : std::vector<std::pair<int, bool>>{{6, false}, {7, true}, {3, false}, {12, true}}) {
        setWins(wins);
        gauge.inti();
        EXPECT_EQ(gauge.active, on) << wins;
        gauge.Add(5);
        EXPECT_EQ(gauge.Amount, on ? 10 : 0) << wins;
    }
    setWins(8);
}

// Each outcome of a block sends the ball to its own spot, at its own elevation and gravity.
TEST_F(ContestFigures, EachBlockOutcomeReboundsToItsSpot) {
    using enum CompareResult;
    start();
    const float gravity = match().GamePlayBalanceCtrl.Gravity_ColidBlock;
    // What one outcome must do: the spot on the ground, the elevation in degrees and the gravity
    // of the flight. An out rebound also depends on the blocker's z, going to 5 from z 0 and -0.5
    // but to -5 from -1.5.
    struct Row {
        TeamName blockers;
        CompareResult outcome;
        float z;
        Vec3 target;
        float elevation, fall;
    };
    // The user's side plays on court A and the computer's on court B; a blocker stands at z = `z`.
    const std::vector<Row> rows{
        {AwayTeam, BLK_Front_Inside, 0, {-0.8f, 0.1f, 0}, -20, -15},
        {AwayTeam, SimiBLK_Center_MyCourt, 0, {5, 0.1f, 0}, 55, gravity},
        {AwayTeam, BLK_Front_Out, 0, {-2, 0.1f, 5}, -20, gravity},
        {AwayTeam, BLK_Front_Out, -1.5f, {-2, 0.1f, -5}, -20, gravity},
        {AwayTeam, BLK_Center, 0, {-5, 0.1f, 0}, 55, gravity},
        {AwayTeam, BLK_No, 0, {-3, 0.1f, 0}, -10, gravity},
        {HomeTeam, BLK_Front_Inside, 0, {0.8f, 0.1f, 0}, -20, -15},
        {HomeTeam, SimiBLK_Center_MyCourt, 0, {-5, 0.1f, 0}, 55, gravity},
        {HomeTeam, BLK_Front_Out, -0.5f, {2, 0.1f, 5}, -20, gravity},
        {HomeTeam, BLK_Center, 0, {5, 0.1f, 0}, 55, gravity},
        {HomeTeam, BLK_No, 0, {3, 0.1f, 0}, -10, gravity},
    };
    for (const Row& row : rows) {
        // The outcome is put into each of the block tables, so whichever step the two players'
        // powers lead to, the draw gives this row's outcome.
        for (const char* key : {"BLK_MG", "BLK_G", "BLK_SG", "BLK_E", "BLK_SL", "BLK_L", "BLK_ML"})
            config().Configs.set(key, Json::object({{nameOf(row.outcome), 1}}));
        Team_handler& side = row.blockers == HomeTeam ? *match().HomeTeam : *match().AwayTeam;
        Team_handler& attackers = row.blockers == HomeTeam ? *match().AwayTeam : *match().HomeTeam;
        // The signs of the target x rest on which court each side holds, so the rows mean nothing
        // if the sides have changed ends.
        ASSERT_EQ(side.MyTeam.MyCourt, row.blockers == HomeTeam ? PlayCourt::CourtA : PlayCourt::CourtB);
        // The decision is set by hand to a block that meets the ball; the other decisions, such as
        // BadTiming and NoCollide, are a matter of chance.
        side.Last_GetBlockDecision = BlockDecision::Block;
        // The easy ball flags and the history are cleared because the last contact wrote to them,
        // and the expectations below must see this contact's marks alone.
        side.EasyBallForResive = attackers.EasyBallForResive = false;
        match().ActionJoystickDownAmount = 0;
        match().MatchSTRING.clear();
        match().LastBallSate = BallState::InGame;
        Player_Handler& blocker = *side.MyTeam.TeamPlayer.at(2);
        blocker.node().setPosition({row.blockers == HomeTeam ? -0.6f : 0.6f, 0, row.z});
        side.CBloker = blocker;
        Ball& ball = matchBall();
        // The flight in progress is ended before the ball is placed, so that it does not carry the
        // ball on from the new spot.
        ball.OffFlow();
        ball.node().setPosition({0, 2.5f, row.z});
        // The summary counts for the whole match, so the outs are compared as a difference from
        // before the contact. The count belongs to the blocking side.
        const int outs = row.blockers == HomeTeam ? summary().Team1BLK_Out : summary().Team2BLK_Out;
        // The contact is handed to the ball directly instead of waiting for the physics to bring
        // the two together, which keeps the spot and the blocker exact.
        ball.onContact({.phase = Contact::Phase::Begun, .node = Ref<Node>(blocker.node()), .tag = "BLK"});

        const std::string what = nameOf(row.blockers) + " " + nameOf(row.outcome);
        const Ball::BallWay& way = ball.LastBallWay;
        EXPECT_EQ(side.LastBLK_ResOfCompare, row.outcome) << what;
        EXPECT_NEAR(way.tar.x, row.target.x, 1e-4) << what;
        EXPECT_NEAR(way.tar.y, 0.1f, 1e-4) << what;
        // A rebound to the front inside has no fixed z: it may fall up to 2 to either side of the
        // middle, so the range is compared here and the exact value for the other outcomes.
        if (row.outcome == BLK_Front_Inside)
            EXPECT_LE(std::abs(way.tar.z), 2) << what;
        else
            EXPECT_NEAR(way.tar.z, row.target.z, 1e-4) << what;
        EXPECT_EQ(way.alpha, row.elevation) << what;
        EXPECT_EQ(way.gravity, row.fall) << what;
        EXPECT_EQ(match().MatchSTRING, row.blockers == HomeTeam ? "M-BLK|" : "O-BLK|") << what;
        EXPECT_EQ(match().LastTouthBallTeam, row.blockers) << what;
        // A block gives both sides their three touches back, whichever side the ball then falls
        // to.
        EXPECT_EQ(side.RemainingDast, 3) << what;
        EXPECT_EQ(attackers.RemainingDast, 3) << what;
        // The flag goes up on the side across the net from the landing spot. When the computer
        // blocks, SimiBLK_Center_MyCourt falls at x 5 on its own half and flags the attackers;
        // BLK_Center falls at x -5 and flags the blockers.
        EXPECT_EQ(attackers.EasyBallForResive, row.outcome == SimiBLK_Center_MyCourt) << what;
        EXPECT_EQ(side.EasyBallForResive, row.outcome == BLK_Center) << what;
        EXPECT_EQ((row.blockers == HomeTeam ? summary().Team1BLK_Out : summary().Team2BLK_Out) - outs,
                  row.outcome == BLK_Front_Out ? 1 : 0)
            << what;
        // The next block contact is taken half a second later.
        session.wait(0.6f);
    }
}

// The net throws a low ball back at 5 into the half it is over, 20 degrees downward, under the net's gravity.
TEST_F(ContestFigures, TheNetThrowsALowBallBackIntoItsOwnHalf) {
    start();
    const float gravity = match().GamePlayBalanceCtrl.Gravity_ColidTor;
    // One ball on each side of the net, with the contact's normal pointing away from the net into
    // that half, as a real touch would give it.
    for (const float x : {-0.3f, 0.3f}) {
        match().LastBallSate = BallState::InGame;
        match().MatchSTRING = "O-SPK|";
        Ball& ball = matchBall();
        ball.OffFlow();
        ball.node().setPosition({x, 1.5f, 0});
        const int before = ball.ColidToNet;
        ball.onContact({.phase = Contact::Phase::Begun, .tag = "TOR", .normal = {x < 0 ? -1.f : 1.f, 0, 0}});
        EXPECT_EQ(ball.ColidToNet, before + 1) << x;
        EXPECT_TRUE(ball.toNet);
        EXPECT_EQ(ball.LastBallWay.v0, 5) << x;
        // The elevation is kept within a full turn, so 20 degrees downward reads as 340.
        EXPECT_NEAR(ball.LastBallWay.alpha, 340, 0.01) << x;
        EXPECT_EQ(ball.NowGravity, gravity) << x;
        // For x -0.3 the landing point must lie further to the left, and for 0.3 it must not lie
        // to the left; either way the ball stays in the half it came from.
        EXPECT_EQ(x < 0, ball.LastBallWay.fallpos.x < x) << x << " lands at " << ball.LastBallWay.fallpos.x;
        // A second touch within two seconds is not counted.
        ball.onContact({.phase = Contact::Phase::Begun, .tag = "TOR", .normal = {1, 0, 0}});
        EXPECT_EQ(ball.ColidToNet, before + 1) << x;
        // Lets the two seconds in which touches are not counted run out, or the next ball's touch
        // would be swallowed.
        session.wait(2.1f);
    }
}

// Covers both ways to the button on one ball: first a flight that stops moving while it still
// counts as in the air, then the count of net touches, which needs the button hidden again before
// it starts.
TEST_F(ContestFigures, TheReplayButtonComesAtTheSixthNetTouchOrForAFlightStuckOverThreeSeconds) {
    start();
    Ball& ball = matchBall();
    const Node& replay = *matchScreen().RetryPoint;
    // Freezes the ball where it is: a kinematic body is not moved by gravity, so together with no
    // velocity it hangs still.
    const auto hold = [&] {
        ball.MyRig->kinematic = true;
        ball.MyRig->velocity = Vec3(0);
    };
    // A flight that hangs: the button and a paused clock after three seconds, and no button once it moves again.
    match().LastBallSate = BallState::InGame;
    ball.OffFlow();
    ball.node().setPosition({3, 6, 0});
    ball.inair = true;
    // It flies first: until a flight has moved, the button counts as up.
    ball.MyRig->kinematic = false;
    // A short climb gives the flight its first movement, without which the stillness that follows
    // would not bring the button up.
    ball.MyRig->velocity = Vec3(0, 3, 0);
    session.wait(0.1f);
    hold();
    match().TimerStart = true;
    // The two waits bracket the limit: 2.9 seconds after the ball was held nothing has happened,
    // and at 3.2 the button is up and the match clock has been stopped.
    session.wait(2.9f);
    EXPECT_FALSE(replay.isActive());
    EXPECT_TRUE(match().TimerStart);
    session.wait(0.3f);
    EXPECT_TRUE(replay.isActive());
    EXPECT_FALSE(match().TimerStart);
    ball.MyRig->kinematic = false;
    ball.MyRig->velocity = Vec3(0, 3, 0);
    session.wait(0.1f);
    EXPECT_FALSE(replay.isActive());

    match().MatchSTRING = "O-SPK|";
    for (int touch = 1; touch <= 6; ++touch) {
        // Each touch starts again from the same low spot beside the net, since the touch before it
        // threw the ball away.
        ball.node().setPosition({0.3f, 1.5f, 0});
        ball.onContact({.phase = Contact::Phase::Begun, .tag = "TOR", .normal = {1, 0, 0}});
        EXPECT_EQ(replay.isActive(), touch == 6) << touch;
        // Held, not stuck, until the net takes a touch again.
        hold();
        // Marks the ball as not flying, since the 2.1 seconds of holding would otherwise count
        // toward a stuck flight and could bring the button up before the sixth touch.
        ball.inair = false;
        session.wait(2.1f);
    }
}

// Builds a half of its own with two formations of three named spots, so the choice is tried
// without the arena's real places. The spot turns to a side only beyond 2.5: at 2.6 it is the left
// one and at 2.5 still the centre.
TEST_F(ContestFigures, ACoverSpotFollowsTheAttacksSideAndItsFormation) {
    start();
    Node& half = world().root().addChild("half");
    for (const char* name :
         {"SupportAreaL0", "SupportAreaR0", "SupportAreaC0", "SupportAreaL1", "SupportAreaR1", "SupportAreaC1"})
        half.addChild(name);
    const ZoneManager& zone = half.add<ZoneManager>();
    // A reference into the match's tuning, so each assignment below changes the formation the zone
    // reads. Formation 7 has no spots here and falls back to those of formation 0.
    int& formation = match().GamePlayBalanceCtrl.ActiveSupPos;
    const std::vector<std::tuple<int, float, std::string>> rows{
        {0, 3, "SupportAreaL0"},     {0, 2.6f, "SupportAreaL0"},  {0, 2.5f, "SupportAreaC0"}, {0, 0, "SupportAreaC0"},
        {0, -2.5f, "SupportAreaC0"}, {0, -2.6f, "SupportAreaR0"}, {1, 4, "SupportAreaL1"},    {1, -4, "SupportAreaR1"},
        {1, 1, "SupportAreaC1"},     {7, 4, "SupportAreaL0"},     {7, -4, "SupportAreaR0"},
    };
    for (const auto& [n, x, name] : rows) {
        formation = n;
        const Ref<Node> spot = zone.SupportArea(x);
        ASSERT_TRUE(spot) << n << " " << x;
        EXPECT_EQ(spot->name(), name) << n << " " << x;
    }
    // A formation of -1 leaves the choice to chance for each call. A hundred draws make it close
    // to certain that both formations turn up, and the set shows that nothing else does.
    formation = -1;
    std::set<std::string> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(zone.SupportArea(5)->name());
    EXPECT_EQ(drawn, (std::set<std::string>{"SupportAreaL0", "SupportAreaL1"}));
}

TEST_F(ContestFigures, TheEventLogKeepsItsLastSixLinesAndAPauseRestoresTheScaleBeforeIt) {
    start();
    UlmoraBackEnd::Ins->TestMode = true;
    matchScreen().TestMode();
    const Label& events = *matchScreen().node().findNearest("Logtxt")->get<Label>();
    // Eight lines go in and six remain, so a and b must have been dropped from the front, with the
    // order of the rest kept.
    for (const char* line : {"a", "b", "c", "d", "e", "f", "g", "h"}) matchScreen().PrintDebug(line);
    EXPECT_EQ(events.text(), "=>  c\n=>  d\n=>  e\n=>  f\n=>  g\n=>  h\n");
    UlmoraBackEnd::Ins->TestMode = false;
    matchScreen().TestMode();

    // The first call stops time and remembers the scale, and the second brings it back. The scales
    // of 0.5 and 2 show that it returns to the earlier value and not simply to 1.
    for (const float scale : {1.f, 0.5f, 2.f}) {
        float& timeScale = world().timeScale;
        timeScale = scale;
        matchScreen().PuseAction();
        EXPECT_EQ(timeScale, 0) << scale;
        matchScreen().PuseAction();
        EXPECT_EQ(timeScale, scale) << scale;
    }
    world().timeScale = 1;
}

// The computer's ball scores 4, 3 or 2 by the kind of target it passes, 5 for a corner, and nothing for a target gone.
TEST_F(ContestFigures, TheComputersServesScoreByTheKindOfTargetTheyPass) {
    // The targets are there once the duel's clock runs, so the test waits for that, for at most 15
    // seconds, before it reads them.
    start({.type = MatchType::Online, .request = request_type::kServeDuel});
    ASSERT_TRUE(session.runUntil([] { return match().TimerStart; }, 15));
    const std::map<int, int> worth{{0, 4}, {1, 3}, {2, 2}};
    std::vector<std::pair<int, int>> targets;
    // The ids and kinds are copied before any is hit, because scoring a target takes it out of
    // play and the loop must not depend on the list it came from.
    for (const Ref<SrvMachPoint>& target : match().ALLSrvMachPoint) targets.emplace_back(target->Id, target->Type);
    ASSERT_FALSE(targets.empty());
    for (const auto& [id, type] : targets) {
        const int before = match().currentSet().awayScore;
        match().RobotSRV_OppColid(id);
        EXPECT_EQ(match().currentSet().awayScore - before, worth.at(type)) << id << " of kind " << type;
        // The same id a second time: the total is still measured from before the first hit, so it
        // must not have grown.
        match().RobotSRV_OppColid(id);
        EXPECT_EQ(match().currentSet().awayScore - before, worth.at(type)) << id << " again";
    }
    const int before = match().currentSet().awayScore;
    // These two ids belong to corners and not to targets on the list. Each is worth 5, hence 10
    // after the second, measured from the same starting score.
    match().RobotSRV_OppColid(-100);
    EXPECT_EQ(match().currentSet().awayScore - before, 5);
    match().RobotSRV_OppColid(-101);
    EXPECT_EQ(match().currentSet().awayScore - before, 10);

    // Each server stands behind his cell of the serve grid.
    for (const Player_Handler* server : {&*match().MySrvPlayer, &*match().OppSrvPlayer}) {
        // The cell's x counts backwards from the line at -8.6 and its y runs across the court from
        // -2. A server in cell (1, 3) therefore stands at x -9.6 and z 1.
        const Vec2 cell = server->CurrentSRVPoint;
        const Vec3 at = server->node().position();
        EXPECT_NEAR(at.x, -8.6f - cell.x, 1e-3) << cell.x << "," << cell.y;
        EXPECT_NEAR(at.z, cell.y - 2, 1e-3) << cell.x << "," << cell.y;
    }
}

// Shows that two rules work apart. The level decides whether the lock or the count is seen, while
// the uses, or free play, decide whether the button can be chosen; a technique below its level
// with uses left is thus locked in looks and still open.
TEST_F(ContestFigures, ATechniqueButtonShowsItsUsesItsLockAndWhetherItCanBeChosen) {
    using enum PlayerSkillType;
    start();
    ASSERT_FALSE(matchScreen().actionJoystickBtns.empty());
    ActionJoystickBtn& button = *matchScreen().actionJoystickBtns.at(0);
    const auto part = [&](const char* name) { return button.node().find(name); };
    // The technique's three values are its type, the uses left and the level it asks for; level is
    // the player's own. The count's text is set even when the count is hidden.
    struct Row {
        const char* what;
        PlayerSkill technique;
        int level;
        bool free;
        std::string uses;
        bool usesShow, lockShows, open;
        float alpha;
    };
    const std::vector<Row> rows{
        {"uses left", {SRV_Fire, 3, 1}, 5, false, "×3", true, false, true, 1},
        {"none left", {SRV_Fire, 0, 1}, 5, false, "0", true, false, false, 0.5f},
        {"free with none left", {SRV_Fire, 0, 1}, 5, true, "∞", true, false, true, 1},
        {"below its level with uses", {SRV_Fire, 2, 9}, 5, false, "×2", false, true, true, 1},
        {"below its level and free", {SRV_Fire, 0, 9}, 5, true, "∞", false, true, true, 1},
        {"below its level with none", {SRV_Fire, 0, 9}, 5, false, "0", false, true, false, 0.5f},
        {"at its level", {SRV_Fire, 1, 5}, 5, false, "×1", true, false, true, 1},
    };
    for (const Row& row : rows) {
        button.SET(row.technique, row.level, row.free);
        EXPECT_EQ(part("count")->get<Label>()->text(), row.uses) << row.what;
        EXPECT_EQ(part("count")->isActive(), row.usesShow) << row.what;
        EXPECT_EQ(part("Lock")->isActive(), row.lockShows) << row.what;
        EXPECT_EQ(button.IsOpen, row.open) << row.what;
        EXPECT_FLOAT_EQ(part("ico")->get<Image>()->color.a, row.alpha) << row.what;
        EXPECT_EQ(button.MyType.Type, SRV_Fire) << row.what;
    }
    // Starts from an open button, so that the closing, the lock and the half-clear icon can only
    // come from LockBtn.
    button.SET({SRV_Fire, 3, 1}, 5, false);
    button.LockBtn();
    EXPECT_FALSE(button.IsOpen);
    EXPECT_TRUE(part("Lock")->isActive());
    EXPECT_FLOAT_EQ(part("ico")->get<Image>()->color.a, 0.5f);
}

TEST_F(ContestFigures, TheButtonsOfferTheActorsTechniquesOfTheComingKindInOrder) {
    using enum PlayerSkillType;
    using enum PlayerSkillAction;
    start();
    Player_Handler& server = match().PlayerTeam->server();
    // The techniques are mixed in kind on purpose: two serves stand apart with a spike between
    // them, so both the filter by action and the kept order show in the result.
    server.card().MySkill = {{SRV_Fire, 3, 1}, {SPK_Fire, 2, 1}, {SRV_Rotate, 1, 1}, {FastPass, 1, 1}};
    // Reads just the buttons that are shown, as the row has a fixed set of them and hides those it
    // has no technique for.
    const auto shown = [] {
        std::vector<PlayerSkillType> types;
        for (const Ref<ActionJoystickBtn>& button : matchScreen().actionJoystickBtns)
            if (button->node().isActive()) types.push_back(button->MyType.Type);
        return types;
    };
    const auto opened = [] {
        std::vector<bool> open;
        for (const Ref<ActionJoystickBtn>& button : matchScreen().actionJoystickBtns)
            if (button->node().isActive()) open.push_back(button->IsOpen);
        return open;
    };
    struct Row {
        int wins;
        PlayerSkillAction action;
        bool canUse;
        std::vector<PlayerSkillType> types;
        std::vector<bool> open;
    };
    // An actor who may not use his skills still has his techniques shown, but closed. With fewer
    // than four wins none are shown, and a block or a pass has none to offer.
    const std::vector<Row> rows{
        {8, SRV, true, {SRV_Fire, SRV_Rotate}, {true, true}},
        {8, SPK, true, {SPK_Fire}, {true}},
        {8, SRV, false, {SRV_Fire, SRV_Rotate}, {false, false}},
        {8, BLK, true, {}, {}},
        {8, NONE, true, {}, {}},
        {8, PAS, true, {}, {}},
        {4, SRV, true, {SRV_Fire, SRV_Rotate}, {true, true}},
        {3, SRV, true, {}, {}},
        {0, SPK, true, {}, {}},
    };
    for (const Row& row : rows) {
        setWins(row.wins);
        server.CanUseSkill = row.canUse;
        match().SyncActionButton(server, row.action);
        EXPECT_EQ(shown(), row.types) << row.wins << nameOf(row.action) << row.canUse;
        EXPECT_EQ(opened(), row.open) << row.wins << nameOf(row.action) << row.canUse;
    }
    server.CanUseSkill = true;
    setWins(8);
}

// Takes the camera through its three movements in turn: standing still at the serve, the slide of
// 9.5 forward, and the free following of a point.
TEST_F(ContestFigures, TheCameraHoldsItsServePoseAndThenSlidesAlongTheCourtAtHeight15) {
    start();
    CameraControll& camera = *CameraControll::INS;
    Node& lens = camera.Cam->node();
    camera.GoASRV();
    EXPECT_EQ(camera.MyPOS, CameraControll::CamPOS::ASRV);
    EXPECT_EQ(camera.Cam->fieldOfView, 23);
    const Vec3 pose = lens.position();
    // Half a second without any change shows that the pose is held and is not the start of a
    // movement.
    session.wait(0.5f);
    EXPECT_EQ(lens.position(), pose);
    EXPECT_EQ(camera.Cam->fieldOfView, 23);

    camera.GoForward();
    session.wait(3);
    EXPECT_NEAR(lens.position().x, pose.x + 9.5f, 1e-3);
    EXPECT_NEAR(lens.position().z, pose.z, 1e-4);

    // The lens is placed by hand at x 0 and height 11, so the climb to 15 and the start of the
    // slide can be seen from a known point.
    lens.setPosition({0, 11, -20});
    camera.FreeMoving({20, 0.1f, 3});
    EXPECT_EQ(camera.MyPOS, CameraControll::CamPOS::Free);
    float fov = camera.Cam->fieldOfView;
    float lastX = lens.position().x;
    for (int frame = 0; frame < 150; ++frame) {
        session.step();
        const float dt = 1.0f / 30;
        // Repeats the camera's easing by hand: each frame closes a thirtieth of the gap to 18, so
        // from 23 the first frame gives 22.83. The comparison holds just while the session's frame
        // is this long.
        fov += (18 - fov) * dt;
        EXPECT_NEAR(camera.Cam->fieldOfView, fov, 1e-3) << frame;
        const Vec3 at = lens.position();
        EXPECT_EQ(at.z, -20) << frame;
        // The point followed lies at x 20, yet the lens stops short of 12, and it moves in one
        // direction without swinging back.
        EXPECT_LT(at.x, 12) << frame;
        EXPECT_GE(at.x, lastX) << frame;
        // The height is looked at once the lens has left its starting x, since it is taken up with
        // the slide and the first frames may still show 11.
        if (at.x != 0) {
            EXPECT_EQ(at.y, 15) << frame;
        }
        lastX = at.x;
    }
    EXPECT_GT(lastX, 9);
}

// Techniques with an empty name have no trail of their own and must leave the ball dark, which
// includes putting out one that was lit before.
TEST_F(ContestFigures, EachTechniqueLightsItsOwnTrailOnTheBall) {
    using enum PlayerSkillType;
    start();
    const std::vector<std::string> trails{"Electrec", "Fire", "Rotate", "Hammer", "Storm", "Accuracy2", "10"};
    const std::map<PlayerSkillType, std::string> rows{
        {SRV_Electrec, "Electrec"},
        {SPK_Electrec, "Electrec"},
        {SRV_Fire, "Fire"},
        {SPK_Fire, "Fire"},
        {SRV_Rotate, "Rotate"},
        {SPK_Rotate, "Rotate"},
        {SRV_Hammer, "Hammer"},
        {SPK_Hammer, "Hammer"},
        {SRV_Storm, "Storm"},
        {SPK_Storm, "Storm"},
        {SRV_Accuracy2, "Accuracy2"},
        {SPK_Accuracy2, "Accuracy2"},
        {SRV_Accuracy1, ""},
        {SPK_Accuracy1, ""},
        {SRV_CurveBack3, ""},
        {SPK_CurveBack2, ""},
        {SimpleSrv, ""},
        {SimpleSpick, ""},
        {none, ""},
        {SRV_CurveBack1, ""},
    };
    Ball& ball = matchBall();
    // Joins the names of the lit trails, so two burning at once give a name such as FireStorm,
    // which matches no row.
    const auto lit = [&] {
        std::string shown;
        for (const std::string& name : trails)
            if (const Ref<Node> trail = ball.node().findNearest(name); trail && trail->isActive()) shown += name;
        return shown;
    };
    // A trail that did not exist would be passed over in silence when the lit ones are gathered,
    // so their presence is made sure of first.
    for (const std::string& name : trails) ASSERT_TRUE(ball.node().findNearest(name)) << name;
    for (const auto& [type, trail] : rows) {
        // Lights another trail first, so that each technique has something to put out; without it
        // the rows with no trail would pass even if the call did nothing.
        ball.SetEffect("10");
        ball.SetSkillEffect(type);
        EXPECT_EQ(lit(), trail) << nameOf(type);
    }
    ball.SetEffect("10");
    EXPECT_EQ(lit(), "10");
    ball.SetEffect("0");
    EXPECT_EQ(lit(), "");
}

TEST_F(ContestFigures, TheTechniquesNameStaysTwoSecondsAfterItsLastShowingAndTheGoldMeterFillsAtItsTarget) {
    start();
    UiFlowObject& name = *matchScreen().SkillName;
    matchScreen().ShowSkillName("a");
    // The second name comes at 1.5 seconds and is looked at 1.8 later, 3.3 after the first. Had
    // the first showing's two seconds still counted, the label would be gone by then; it goes
    // between 1.8 and 2.2 after the second.
    session.wait(1.5f);
    matchScreen().ShowSkillName("b");
    session.wait(1.8f);
    EXPECT_TRUE(name.node().isActive());
    session.wait(0.4f);
    EXPECT_FALSE(name.node().isActive());

    const Ref<Node> meter = matchScreen().node().findNearest("GoldBall");
    ASSERT_TRUE(meter);
    // The effect is lit from the target of 9 upward, so going past it, as 12 does, keeps it lit.
    for (const auto& [n, lit] : std::vector<std::pair<int, bool>>{{0, false}, {8, false}, {9, true}, {12, true}}) {
        matchScreen().SyncGoldBall(n, 9);
        EXPECT_EQ(meter->find("Effect")->isActive(), lit) << n;
    }
}

TEST_F(ContestFigures, TheServeCountdownCountsEachSecondOfTheServerClockFromEightToNought) {
    start();
    SRVCounter& counter = *matchScreen().sRVCounter;
    counter.Show(8, match().PlayerTeam->server().node());
    // One step lets the counter write its first number before the text is read.
    session.step();
    const Label& text = *counter.node().getInTree<Label>(Search::All);
    std::vector<std::string> shown;
    float seconds = 0;
    // The limit of 12 seconds ends the loop if the counter never hides. Noting a text just when it
    // differs from the last gives one entry for each number, so a skipped or repeated second shows
    // up in the list.
    while (counter.node().isActive() && seconds < 12) {
        if (shown.empty() || shown.back() != text.text()) shown.push_back(text.text());
        session.step();
        seconds += 1.0f / 30;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    // Nine numbers are shown, but the last may go before its second is over, so the whole lasts
    // more than 8 seconds and a little over 9 at most.
    EXPECT_GT(seconds, 8);
    EXPECT_LT(seconds, 9.1f);
}

TEST_F(ContestFigures, TheTechniquePanelListsItsSixteenInOrderAndTheSidesPanelStepsLevelsFromFive) {
    using enum PlayerSkillType;
    start();
    const Ref<Node> techniques = instantiate("match/TechniquePanel", matchScreen().node());
    session.wait(0.5f);
    // The panel's buttons follow this order and not the enumeration's: serves and spikes are
    // partly mixed, with SPK_Storm sixth and SRV_Storm fourteenth. The buttons count from 1 and
    // this list from 0.
    const std::vector<PlayerSkillType> order{
        SRV_CurveBack3, SRV_Accuracy2, SRV_Accuracy1, SRV_Rotate, SRV_Hammer, SPK_Storm, SRV_Fire, SRV_Electrec,
        SPK_CurveBack2, SPK_Accuracy1, SPK_Accuracy2, SPK_Rotate, SPK_Hammer, SRV_Storm, SPK_Fire, SPK_Electrec};
    const auto field = [&](const char* name) { return std::stof(world().find(name)->getInTree<TextInput>()->text()); };
    for (size_t k = 0; k < order.size(); ++k) {
        session.tap("root/Technique" + std::to_string(k + 1));
        // The pair holds gravity first and angle second, the order in which the two fields are
        // compared.
        const std::array<float, 2> pair = GamePlayBalance::GetAbityNumber(order[k]);
        EXPECT_NEAR(field("gravity"), pair[0], 1e-3) << k << " " << nameOf(order[k]);
        EXPECT_NEAR(field("Angle"), pair[1], 1e-3) << k << " " << nameOf(order[k]);
    }
    // The fire spike, tuned, goes to every spiker of the home side.
    session.tap("root/Technique15");
    world().find("gravity")->getInTree<TextInput>()->setText("-19");
    world().find("Angle")->getInTree<TextInput>()->setText("-5.5");
    session.tap("\"Apply\"");
    // The tuned numbers are kept with the technique itself and not with the panel, so they can be
    // read back after it has closed.
    EXPECT_EQ(GamePlayBalance::GetAbityNumber(SPK_Fire), (std::array<float, 2>{-19, -5.5f}));
    for (const Ref<Player_Handler>& athlete : match().HomeTeam->MyTeam.TeamPlayer)
        for (const PlayerSkill& skill : athlete->card().MySkill) {
            // A card may hold serves as well, so just the techniques of the spiking kind are
            // looked at; each of them must now be the tuned one.
            if (GamePlayCtrl::GetSkillButtonState(skill.Type) == PlayerSkillAction::SPK) {
                EXPECT_EQ(skill.Type, SPK_Fire) << athlete->card().id;
            }
        }
    // A field that holds no number applies nothing and leaves the panel open.
    techniques->setActive(true);
    session.wait(0.5f);
    // One field is wrong in each case and the other holds a good number, so applying the good half
    // alone would also be noticed. The values stay at the -19 and -5.5 applied before.
    for (const auto& [pull, angle] : {std::pair("x", "3"), std::pair("-7", "")}) {
        session.tap("root/Technique15");
        world().find("gravity")->getInTree<TextInput>()->setText(pull);
        world().find("Angle")->getInTree<TextInput>()->setText(angle);
        session.tap("\"Apply\"");
        EXPECT_EQ(GamePlayBalance::GetAbityNumber(SPK_Fire), (std::array<float, 2>{-19, -5.5f})) << pull << angle;
        EXPECT_TRUE(techniques->isActive());
    }
    if (techniques) techniques->destroy();

    const Ref<Node> sides = instantiate("match/SidesPanel", matchScreen().node());
    session.wait(0.5f);
    TeamsOptionforTest& panel = *sides->getInTree<TeamsOptionforTest>(Search::All);
    const auto label = [&](const char* name) {
        return sides->findNearest(name)->getInTree<Label>(Search::All)->text();
    };
    EXPECT_EQ(label("myLvl"), "5");
    EXPECT_EQ(label("OppLvl"), "5");
    // Collecting the levels in a set makes one comparison cover the whole side: a single element
    // means that no athlete was left out.
    const auto levels = [](const Team_handler& side) {
        std::set<int> seen;
        for (const Ref<Player_Handler>& athlete : side.MyTeam.TeamPlayer) seen.insert(athlete->card().level);
        return seen;
    };
    // The argument is a step and not a level: from 5, -2 gives 3 and then 4 gives 7, for the label
    // and for each athlete alike. The other side's step starts from its own 5.
    panel.MeBtn(-2);
    EXPECT_EQ(label("myLvl"), "3");
    EXPECT_EQ(levels(*match().HomeTeam), std::set<int>{3});
    panel.MeBtn(4);
    EXPECT_EQ(label("myLvl"), "7");
    EXPECT_EQ(levels(*match().HomeTeam), std::set<int>{7});
    panel.OppBtn(1);
    EXPECT_EQ(label("OppLvl"), "6");
    EXPECT_EQ(levels(*match().AwayTeam), std::set<int>{6});
    const auto types = [](const Team_handler& side) {
        std::set<CardType> seen;
        for (const Ref<Player_Handler>& athlete : side.MyTeam.TeamPlayer) seen.insert(athlete->card().Type);
        return seen;
    };
    // 1 and 2 each choose a type of their own, while 3 and 0 both lead to Regular.
    for (const auto& [l, type] : std::vector<std::pair<int, CardType>>{
             {1, CardType::Professional}, {2, CardType::SuperStar}, {3, CardType::Regular}, {0, CardType::Regular}}) {
        panel.SelectForMyTeam(l);
        EXPECT_EQ(types(*match().HomeTeam), std::set{type}) << l;
        panel.SelectForOppTeam(l);
        EXPECT_EQ(types(*match().AwayTeam), std::set{type}) << l;
    }
    sides->destroy();
}

TEST_F(ContestFigures, TheComputersBlocksFollowTheWeightsOfTheMatchsDifficulty) {
    using enum BlockDecision;
    start();
    // A reference to the weights in use, with a copy kept beside it, since the rows overwrite them
    // and the launcher outlives the loop.
    MatchDifficultyOption& option = launcher().CurrentMatch_Difficulty;
    const MatchDifficultyOption kept = option;
    struct Row {
        std::array<int, 4> weights;
        std::map<BlockDecision, int> share;
    };
    // A weight counts as its share of the sum and need not add up to 100: 1 and 3 give 25 % and 75
    // %, and a lone 5 gives 100 %.
    const std::vector<Row> rows{
        {{1, 0, 0, 0}, {{BadTiming, 100}}},
        {{0, 3, 0, 0}, {{NoCollide, 100}}},
        {{0, 0, 2, 0}, {{Block, 100}}},
        {{0, 0, 0, 5}, {{BlockOut, 100}}},
        {{1, 0, 3, 0}, {{BadTiming, 25}, {Block, 75}}},
        {{1, 1, 1, 1}, {{BadTiming, 25}, {NoCollide, 25}, {Block, 25}, {BlockOut, 25}}},
    };
    for (const Row& row : rows) {
        std::tie(option.BLK_BadTiming, option.BLK_NoCollide, option.BLK_Block, option.BLK_BlockOut) =
            std::tuple(row.weights[0], row.weights[1], row.weights[2], row.weights[3]);
        std::map<BlockDecision, int> counts;
        constexpr int kDraws = 4000;
        // With 4000 draws a share of 25 % strays by about 0.7 points as a rule, so the 3 points
        // allowed below leave chance little room to fail the test.
        for (int i = 0; i < kDraws; ++i) ++counts[SkillHndlr::GetBlockDecision()];
        // Looked at before the shares, because reading a missing decision from the map adds it
        // with a count of 0. It shows that a decision of weight 0 was not drawn at all.
        EXPECT_EQ(counts.size(), row.share.size()) << testing::PrintToString(row.weights);
        for (const auto& [decision, percent] : row.share)
            EXPECT_NEAR(counts[decision] * 100.0 / kDraws, percent, 3) << nameOf(decision);
    }
    option = kept;
}

TEST_F(ContestFigures, StaminaBarsRunFromRedThroughYellowToGreenAndThePopUpSignsItsPoints) {
    start();
    UiFlowObject& label = *matchScreen().HomeAllFlowUI.at(0);
    // The bar has to be on before it is given a value, as one that is hidden keeps its old colour.
    label.SetBarAct(true);
    const Image& bar = *label.node().findNearest("Bar")->get<Image>();
    // The middle colour is not pure yellow, so the two halves are blended separately: 25 lies
    // halfway from red to it and 75 halfway from it to green. Values outside 0 to 100 take the
    // colour of the nearer end.
    const float yellowGreen = 235.0f / 255, yellowBlue = 4.0f / 255;
    const std::vector<std::pair<float, Color>> rows{
        {0, {1, 0, 0, 1}},
        {25, {1, yellowGreen / 2, yellowBlue / 2, 1}},
        {50, {1, yellowGreen, yellowBlue, 1}},
        {75, {0.5f, (yellowGreen + 1) / 2, yellowBlue / 2, 1}},
        {100, {0, 1, 0, 1}},
        {150, {0, 1, 0, 1}},
        {-20, {1, 0, 0, 1}},
    };
    for (const auto& [stamina, colour] : rows) {
        label.SetStamina(stamina);
        EXPECT_NEAR(bar.color.r, colour.r, 1e-3) << stamina;
        EXPECT_NEAR(bar.color.g, colour.g, 1e-3) << stamina;
        EXPECT_NEAR(bar.color.b, colour.b, 1e-3) << stamina;
        EXPECT_NEAR(bar.color.a, 1, 1e-3) << stamina;
    }
    // A hidden bar ignores what it is told.
    label.SetStamina(100);
    // The bar is green when it is hidden. Had it taken the 0 given meanwhile, its green would have
    // fallen to 0 instead of staying at 1.
    label.SetBarAct(false);
    label.SetStamina(0);
    EXPECT_NEAR(bar.color.g, 1, 1e-3);
    label.SetBarAct(true);

    UpPoint& popUp = *matchScreen().PointAnim;
    // A plus is put before gains alone: 0 stands bare and a loss carries its own minus.
    for (const auto& [points, text] :
         std::vector<std::pair<int, std::string>>{{3, "+3"}, {2, "+2"}, {0, "0"}, {-1, "-1"}}) {
        popUp.Show(points);
        EXPECT_EQ(popUp.node().getInTree<Label>(Search::All)->text(), text) << points;
    }
}

// The label's text decides: the first name is hidden by AutoRSV and the second by AutoPass, each
// when its setting is 1. A setting of 0 or -1 leaves the stick in view, and the other names ignore
// both settings.
TEST_F(ContestFigures, TheActionLabelHidesTheStickOnlyForActionsPlayedByThemselves) {
    start();
    ActionJoystickCtrl& label = *matchScreen().JoyStickActionctrl;
    const Node& stick = matchScreen().ActionJoystick->node();
    struct Row {
        std::string name;
        int autoReceive, autoPass;
        bool shows;
    };
    const std::vector<Row> rows{
        {"دریافت", 1, -1, false}, {"دریافت", 0, 1, true}, {"دریافت", -1, -1, true},
        {"پاس", -1, 1, false},    {"پاس", 1, 0, true},    {"اسپک", 1, 1, true},
        {"سرویس", 1, 1, true},    {"دفاع", 1, 1, true},   {"", 1, 1, true},
    };
    for (const Row& row : rows) {
        config().Configs.set("AutoRSV", row.autoReceive);
        config().Configs.set("AutoPass", row.autoPass);
        // Stands for a press still under way when the action changes. A stick that disappears gets
        // no release, so hiding it has to end the press as well.
        match().ActionJoystickisDown = true;
        label.SetNam(row.name);
        EXPECT_EQ(label.Nam->text(), row.name);
        EXPECT_EQ(stick.isActive(), row.shows) << row.name << row.autoReceive << row.autoPass;
        if (!row.shows) {
            EXPECT_FALSE(match().ActionJoystickisDown) << row.name;
        }
    }
    config().Configs.set("AutoRSV", -1);
    config().Configs.set("AutoPass", -1);
    // An empty name brings the stick back into view after the rows that hid it.
    label.SetNam("");
}

TEST_F(ContestFigures, TheMovementPadTakesItsLookAndHighlightFromItsType) {
    using enum JoyStickDirection;
    start();
    MovmentApperance& look = *matchScreen().MovmentApperance_;
    Joystick& stick = *matchScreen().MovementJoystick;
    const Ref<Node> highlight = stick.node().findNearest("highlight");
    ASSERT_TRUE(highlight);
    // With type 0 the pad stays free in both directions and has no highlight, so the request for
    // the vertical look and the change of mask must both go unheeded.
    config().Configs.set("MovmentJoysticType", 0);
    look.ChangetoVertival();
    EXPECT_FALSE(stick.verticalOnly);
    look.ChangeMask(Up);
    EXPECT_EQ(look.Currentdir, None);
    EXPECT_FALSE(highlight->isActive());

    config().Configs.set("MovmentJoysticType", 1);
    look.ChangetoVertival();
    EXPECT_TRUE(stick.verticalOnly);
    look.ChangetoBoth();
    EXPECT_FALSE(stick.verticalOnly);
    // Goes round the eight directions without a None between them, so the highlight has to stay on
    // while the direction changes under it.
    for (const JoyStickDirection dir : {Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft}) {
        look.ChangeMask(dir);
        EXPECT_EQ(look.Currentdir, dir);
        EXPECT_TRUE(highlight->isActive()) << nameOf(dir);
    }
    look.ChangeMask(None);
    EXPECT_FALSE(highlight->isActive());
    look.ChangeMask(Up);
    EXPECT_TRUE(highlight->isActive());
    config().Configs.set("MovmentJoysticType", 0);
    look.ChangetoVertival();
}

// With the user on the away side the factor of 0.5 must touch neither side. If it were applied, 80
// would meet 40, and the step would be far from Equal.
TEST_F(ContestFigures, WithTheUserAwayTheDifficultyWeighsNoPower) {
    using enum PlayerSkillType;
    start({.userAtHome = false});
    ASSERT_EQ(match().PlayerTeam->MyTeam.MyTeamName, AwayTeam);
    configure(Json::parse(R"({"Bace_Power": 80, "Bace_levelUpPer": 0, "GamePlay_CompareStep1": 30,
                              "GamePlay_CompareStep2": 50, "GamePlay_CompareStep3": 80, "GamePlay_CompareStep4": 120})"));
    launcher().DicPercent = 0.5f;
    const player receiver;
    for (const TeamName side : {HomeTeam, AwayTeam})
        for (const PlayerSkillType serve : {SRV_Fire, SimpleSrv}) {
            // A simple serve still loses half its power here, so it starts from 160 to arrive at
            // the same 80 as the receiver.
            match().CHECK_Skill_Battle(receiver, {serve, serve == SimpleSrv ? 160 : 80, {}}, PlayerSkillAction::RSV,
                                       PlayerSkillAction::SRV, side, false);
            EXPECT_EQ(match().skillHndlr->allDecision.back().CompareParametrReslut, CompareParamaerRes::Equal)
                << nameOf(side) << nameOf(serve);
        }
}

TEST_F(ContestFigures, TheChosenCardTakesTheFirstPlaceAndTheServerMovesToAnotherRow) {
    start({.type = MatchType::Online, .request = request_type::kServeDuel});
    ASSERT_TRUE(session.runUntil([] { return match().TimerStart; }, 15));
    Team_handler& home = *match().HomeTeam;
    const auto ids = [&] {
        std::vector<std::string> list;
        for (const auto& card : home.TeamData.players) list.push_back(card->id);
        return list;
    };
    std::vector<std::string> before = ids();
    // The fourth card is the one chosen below, so the team must have at least four.
    ASSERT_GE(before.size(), 4);
    match().SelectAndSendMylayer(true, before[3]);
    std::vector<std::string> expected = before;
    // The chosen card and the first one change places and the rest stay where they are, so this is
    // a swap and not a shift of the cards between them.
    std::swap(expected[0], expected[3]);
    EXPECT_EQ(ids(), expected);
    EXPECT_EQ(match().MySrvPlayer->card().id, before[3]);
    EXPECT_EQ(&*home.MyTeam.TeamPlayer.at(0), &*match().MySrvPlayer);

    before = ids();
    // An id that no card has leaves both the order and the server as they were.
    match().SelectAndSendMylayer(true, "nobody");
    EXPECT_EQ(ids(), before);
    EXPECT_EQ(match().MySrvPlayer->card().id, before[0]);

    // The new row is a matter of chance, so the move is made twenty times. Both old rows are read
    // before it, as the server must leave his own and also keep out of the opponent's.
    for (int serve = 0; serve < 20; ++serve) {
        const float mine = match().MySrvPlayer->CurrentSRVPoint.y, theirs = match().OppSrvPlayer->CurrentSRVPoint.y;
        // The flag asks for the move and the call takes it back, so it has to be raised again for
        // each round.
        match().ChangeServPlayerPos = true;
        match().MoveServerPlayer();
        EXPECT_FALSE(match().ChangeServPlayerPos);
        const Vec2 cell = match().MySrvPlayer->CurrentSRVPoint;
        EXPECT_NE(cell.y, mine) << serve;
        EXPECT_NE(cell.y, theirs) << serve;
        const Vec3 at = home.MyTeam.TeamPlayer.at(0)->node().position();
        EXPECT_NEAR(at.x, -8.6f - cell.x, 1e-3) << serve;
        EXPECT_NEAR(at.z, cell.y - 2, 1e-3) << serve;
    }
}

// A fade waits, rises by tenths, holds and falls by tenths; a tenth a frame, since each of its steps waits 0.01 s.
TEST_F(ContestFigures, AFadeWaitsRisesByTenthsHoldsAndFallsBackToClear) {
    start();
    const Image& overlay = *matchScreen().node().findNearest("FadeObject")->get<Image>();
    const Ref<Node> text = matchScreen().node().findNearest("FadeTxt");
    struct Row {
        float delay, still;
        bool white;
    };
    // The first row gives the delay alone and so also pins the defaults: a hold of 0.2 seconds, a
    // black overlay and no text. The second gives a hold and a text, which turns the overlay
    // white.
    for (const Row& row : std::vector<Row>{{1.5f, 0.2f, false}, {0, 1.8f, true}}) {
        if (row.white)
            matchScreen().FadeAnim(row.delay, row.still, "وقت استراحت");
        else
            matchScreen().FadeAnim(row.delay);
        std::vector<float> alphas;
        std::vector<bool> texts;
        // Five seconds of frames are recorded before anything is judged, about twice the length of
        // either fade, so the record surely ends after the overlay has cleared.
        for (int frame = 0; frame < 150; ++frame) {
            session.step();
            alphas.push_back(overlay.color.a);
            texts.push_back(text->isActive());
        }
        const auto first = std::ranges::find_if(alphas, [](float a) { return a > 0; }) - alphas.begin();
        const auto full = std::ranges::find_if(alphas, [](float a) { return a >= 0.999f; }) - alphas.begin();
        // Searched from the back, so that the hold is measured to its last full frame; the -1
        // turns the distance from the reverse end into an index.
        const auto lastFull =
            alphas.rend() - std::find_if(alphas.rbegin(), alphas.rend(), [](float a) { return a >= 0.999f; }) - 1;
        const auto cleared =
            std::find_if(alphas.begin() + lastFull, alphas.end(), [](float a) { return a <= 1e-4f; }) - alphas.begin();
        const float frame = 1.0f / 30;
        EXPECT_NEAR(first * frame, row.delay, 2 * frame) << row.white;
        // The first visible frame already stands at 0.1, so nine steps lead to full, while the way
        // down from full to clear takes ten. Two frames of slack allow for where a wait ends
        // within a frame.
        EXPECT_NEAR((full - first) * frame, 9 * frame, 2 * frame) << row.white;
        EXPECT_NEAR((lastFull - full) * frame, row.still, 2 * frame) << row.white;
        EXPECT_NEAR((cleared - lastFull) * frame, 10 * frame, 2 * frame) << row.white;
        // Each value on the way up, times ten, has to be a whole number, which a smooth rise would
        // not give.
        for (auto i = first; i < full; ++i) EXPECT_NEAR(alphas[i] * 10, std::round(alphas[i] * 10), 1e-3) << i;
        EXPECT_EQ(alphas.back(), 0);
        EXPECT_EQ(std::ranges::count(texts, true) > 0, row.white);
        if (row.white) {
            EXPECT_EQ(text->getInTree<Label>(Search::All)->text(), "وقت استراحت");
            EXPECT_EQ(overlay.color.r, 1);
        } else {
            EXPECT_EQ(overlay.color.r, 0);
        }
    }
    // A fade started during another replaces it and still ends clear.
    matchScreen().FadeAnim(0);
    // Breaks in while the first fade is still rising. If both went on, they would write to the
    // same overlay in turn and it might not end clear.
    session.wait(0.2f);
    matchScreen().FadeAnim(0);
    session.wait(2);
    EXPECT_EQ(overlay.color.a, 0);
}

// Counts the frames from the countdown's first showing to the start of the clock: four seconds are
// 120 frames, give or take two. The countdown must be in view for the whole of that time and gone
// once the clock runs.
TEST_F(ContestFigures, TheDuelsCountdownShowsFourSecondsAndThenStartsTheClock) {
    start({.type = MatchType::Online, .request = request_type::kServeDuel});
    const Node& countdown = matchScreen().countdown->node();
    ASSERT_FALSE(match().TimerStart);
    ASSERT_TRUE(session.runUntil([&] { return countdown.isActive(); }, 15));
    int frames = 0;
    // The limit of 300 frames, ten seconds, ends the loop should the clock not start; the count
    // then misses the expected four seconds and the test fails instead of hanging.
    while (!match().TimerStart && frames < 300) {
        EXPECT_TRUE(countdown.isActive()) << frames;
        session.step();
        ++frames;
    }
    EXPECT_NEAR(frames / 30.0f, 4, 2.0f / 30);
    EXPECT_FALSE(countdown.isActive());
}

}  // namespace
}  // namespace pertasa
