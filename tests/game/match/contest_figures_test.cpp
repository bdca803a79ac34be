// What a running match works out for its contests, its power bar and its coach gauge, by hand from their rules.

#include <gtest/gtest.h>

#include "apps/harness/staged_match.h"
#include "engine/ui/label.h"
#include "game/match/coach_gauge.h"
#include "game/match/decisions.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/rally/player_handler.h"
#include "game/rally/team_handler.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using enum TeamName;

class ContestFigures : public testing::Test {
protected:
    void start(harness::StagedMatch staged = {}) {
        if (staged.wins >= 0 && staged.wins == harness::StagedMatch{}.wins) staged.wins = 8;
        harness::stageMatch(session, staged);
    }
    static void configure(const Json& values) {
        for (const auto& member : values.members()) config().Configs.set(member.key, member.value);
    }
    static void setWins(int wins) { Authorization::INS->user.userMetaData.WinMatchCount = wins; }

    harness::Session session;
};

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
    struct Row {
        PlayerSkillAction action;
        CompareParamaerRes step;
        bool plain;
        std::string table;
    };
    std::vector<Row> rows;
    const std::vector<std::string> plainReception{"RSV_MG", "RSV_MG", "RSV_G",  "RSV_SG", "RSV_E",
                                                  "RSV_SL", "RSV_L",  "RSV_ML", "RSV_ML"};
    const std::vector<std::string> block{"BLK_MG", "BLK_MG", "BLK_G",  "BLK_SG", "BLK_E",
                                         "BLK_SL", "BLK_L",  "BLK_ML", "BLK_ML"};
    for (int i = 0; i < 9; ++i) {
        const auto step = CompareParamaerRes(i);
        rows.push_back({PlayerSkillAction::RSV, step, false, receptions[i]});
        rows.push_back({PlayerSkillAction::RSV, step, true, plainReception[i]});
        rows.push_back({PlayerSkillAction::BLK, step, false, block[i]});
        rows.push_back({PlayerSkillAction::BLK, step, true, block[i]});
    }
    for (const Row& row : rows) {
        Json config = Json::parse(R"({"GamePlay_CompareStep1": 10, "GamePlay_CompareStep2": 20,
                                      "GamePlay_CompareStep3": 30, "GamePlay_CompareStep4": 50})");
        for (const std::string& key : receptions) config.set(key, Json::object({{"Good", 1}}));
        for (const std::string& key : blocks) config.set(key, Json::object({{"BLK_No", 1}}));
        const bool reception = row.action == PlayerSkillAction::RSV;
        config.set(row.table, reception ? Json::object({{"RSV_NoResive", 1}}) : Json::object({{"BLK_Center", 1}}));
        configure(config);
        SkillHndlr& engine = *match().skillHndlr;
        for (const PlayerSkillType attack :
             row.plain ? std::vector{none, SimpleSrv, SimpleSpick} : std::vector{SRV_Fire, SPK_Storm}) {
            const CompareResult result =
                engine.CompareParametrs({none, defender.at(row.step), {}}, {attack, 100, {}}, row.action);
            EXPECT_EQ(result, reception ? RSV_NoResive : BLK_Center)
                << nameOf(row.action) << " " << nameOf(row.step) << " " << nameOf(attack) << " " << row.table;
            EXPECT_EQ(engine.allDecision.back().CompareParametrReslut, row.step) << nameOf(row.step);
        }
    }
    SkillHndlr& engine = *match().skillHndlr;
    EXPECT_EQ(engine.CompareParametrs({none, 100, {}}, {none, 100, {}}, PlayerSkillAction::SPK), None);
    EXPECT_EQ(engine.CompareParametrs({none, 100, {}}, {none, 100, {}}, PlayerSkillAction::PAS), None);
}

// A receiver of power 80 against serves and spikes, with steps of 30, 50, 80 and 120 %.
TEST_F(ContestFigures, DifficultyRunsOfServesAndEasyBallsReshapeThePowersBeforeTheyMeet) {
    using enum PlayerSkillType;
    using enum PlayerSkillAction;
    using enum CompareParamaerRes;
    start();
    configure(Json::parse(R"({"Bace_Power": 80, "Bace_levelUpPer": 0, "GamePlay_CompareStep1": 30,
                              "GamePlay_CompareStep2": 50, "GamePlay_CompareStep3": 80, "GamePlay_CompareStep4": 120})"));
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
    matchScreen().TestMode();
    const Label& events = *matchScreen().node().findNearest("Logtxt")->get<Label>();
    for (const Row& row : rows) {
        launcher().DicPercent = row.dic;
        match().HomeTeam->TrueSRV = row.homeRun;
        match().AwayTeam->TrueSRV = row.awayRun;
        match().CHECK_Skill_Battle(defender, row.attack, row.defence, row.kind, row.receivers, row.easy);
        EXPECT_EQ(match().skillHndlr->allDecision.back().CompareParametrReslut, row.step) << row.what;
        EXPECT_TRUE(events.text().ends_with("=>  " + row.line + "\n")) << row.what << ": " << events.text();
    }
    UlmoraBackEnd::Ins->TestMode = false;
    matchScreen().TestMode();
    match().HomeTeam->TrueSRV = match().AwayTeam->TrueSRV = 0;
}

TEST_F(ContestFigures, InTheLessonsOfAFriendlyEveryReceptionIsGoodAndOnlyTheUsersBlocksHold) {
    using enum PlayerSkillAction;
    start({.wins = 2});
    const player a, b;
    const std::vector<std::tuple<PlayerSkillAction, PlayerSkillAction, TeamName, CompareResult>> rows{
        {RSV, SRV, HomeTeam, CompareResult::RSV_Good}, {RSV, SRV, AwayTeam, CompareResult::RSV_Good},
        {RSV, SPK, HomeTeam, CompareResult::RSV_Good}, {BLK, SPK, HomeTeam, CompareResult::BLK_Front_Inside},
        {BLK, SPK, AwayTeam, CompareResult::BLK_No},
    };
    for (const auto& [defence, attack, side, result] : rows)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(match().CHECK_Skill_Battle(a, b, defence, attack, side, false), result)
                << nameOf(defence) << nameOf(side);
}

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
        match().SyncActionButton(server, row.action);
        EXPECT_FLOAT_EQ(match().LastBarAcceleration, row.speed) << row.wins << " " << row.run << nameOf(row.action);
    }
    match().PlayerTeam->TrueSRV = 0;
    setWins(8);
}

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
        gauge.reset();
        for (const int x : adds) gauge.Add(x);
        EXPECT_EQ(gauge.Amount, amount) << testing::PrintToString(adds);
    }
    gauge.reset();
    gauge.Add(49);
    gauge.click();
    EXPECT_FALSE(gauge.inAction);
    gauge.Add(1);
    gauge.click();
    EXPECT_TRUE(gauge.inAction);
    gauge.Add(10);
    EXPECT_EQ(gauge.Amount, 100);
    gauge.click();
    EXPECT_TRUE(gauge.inAction);
    gauge.Colid();
    EXPECT_FALSE(gauge.inAction);
    EXPECT_EQ(gauge.Amount, 0);

    for (const auto& [wins, on] : std::vector<std::pair<int, bool>>{{6, false}, {7, true}, {3, false}, {12, true}}) {
        setWins(wins);
        gauge.inti();
        EXPECT_EQ(gauge.active, on) << wins;
        gauge.Add(5);
        EXPECT_EQ(gauge.Amount, on ? 10 : 0) << wins;
    }
    setWins(8);
}

}  // namespace
}  // namespace pertasa
