// A running match: points, win rules, the clock, the ball's contacts and the hand-back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/staged_match.h"
#include "game/frame/connector.h"
#include "game/match/ball.h"
#include "game/match/decisions.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_summary.h"
#include "game/rally/team_handler.h"
#include "game/records/remote_config.h"

namespace pertasa {
namespace {

using enum TeamName;
using testing::ElementsAre;

class RunningMatch : public testing::Test {
protected:
    /// Eight wins: past every lesson and tip, and before the serve clock.
    void start(harness::StagedMatch staged = {}) {
        if (staged.wins >= 0) staged.wins = 8;
        harness::stageMatch(session, staged);
    }

    /// Books a point that ended a rally with this log, and waits for what follows it.
    void point(TeamName scorer, std::string log = {}) {
        match().MatchSTRING = std::move(log);
        match().TakePoint(scorer);
        session.wait(2.1f);
    }
    void winSet(TeamName winner) {
        for (int i = 0; i < match().MaxPoint; ++i) point(winner);
    }

    /// Sends the ball as if the home side had just played it.
    void shoot(Vec3 from, Vec3 target, float elevation, std::string log = "M-SRV|") {
        match().MatchSTRING = std::move(log);
        match().LastBallSate = BallState::InGame;
        match().LastTouthBallTeam = HomeTeam;
        matchBall().OffFlow();
        matchBall().node().setPosition(from);
        matchBall().SendToPos(target, elevation, -15);
    }
    void waitForLanding() {
        ASSERT_TRUE(session.runUntil([] { return match().LastBallSate != BallState::InGame; }, 10));
    }

    static std::pair<int, int> score() { return {match().currentSet().homeScore, match().currentSet().awayScore}; }
    static bool summaryShows() { return summary().node().isActiveInTree(); }

    harness::Session session;
};

TEST_F(RunningMatch, WhereTheBallComesDownDecidesThePoint) {
    struct Shot {
        const char* what;
        Vec3 from, target;
        float elevation;
        BallState state;
        TeamName scorer;
    };
    const std::vector<Shot> shots{
        {"in", {-9, 2.6f, 0}, {8.9f, 0.1f, 4.3f}, 50, BallState::PithB, HomeTeam},
        {"long", {-9, 2.6f, 0}, {9.2f, 0.1f, 0}, 50, BallState::Out, AwayTeam},
        {"on its own half", {-9, 2.6f, 0}, {-2, 0.1f, 0}, 50, BallState::PithA, AwayTeam},
        {"under the net", {-3, 0.6f, 0}, {4, 0.1f, 0}, 0, BallState::Out, AwayTeam},
        {"into the stands", {-9, 2.6f, 0}, {5, 0.1f, 40}, 30, BallState::Out, AwayTeam},
        {"at the top speed", {-1, 3.5f, 0}, {8, 0.1f, 0}, -20.5f, BallState::PithB, HomeTeam}};
    start();
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.what);
        match().LastScoredTeam = HomeTeam;
        match().GoForNewPoint();
        shoot(shot.from, shot.target, shot.elevation);
        waitForLanding();
        EXPECT_EQ(match().LastBallSate, shot.state);
        EXPECT_EQ(match().LastScoredTeam, shot.scorer);
        match().cancelCalls("GoForNewPoint");
    }
    EXPECT_EQ(score(), std::pair(2, 4));
    EXPECT_EQ(summary().Team1SRV, 2);
    EXPECT_EQ(summary().Team1SRV_Out, 3);
}

TEST_F(RunningMatch, TheNetThrowsAFastServeBackAndTheRallyStillEnds) {
    start();
    match().lastacton = TeamState_Action::JumpServicing;
    shoot({-9, 1.9f, 0}, {14, 0.1f, 0}, 0);
    ASSERT_TRUE(session.runUntil([] { return matchBall().toNet; }, 2));
    EXPECT_LT(matchBall().LastBallWay.fallpos.x, 0);
    EXPECT_EQ(matchBall().LastBallWay.v0, 5);
    EXPECT_EQ(summary().netCollid, 1);
    waitForLanding();
    EXPECT_EQ(score(), std::pair(0, 1));
}

TEST_F(RunningMatch, ThePointRuleNeedsALeadOfTwoAndALossByTwoCanBeTakenBack) {
    start({.points = 2});
    for (TeamName scorer : {HomeTeam, AwayTeam, AwayTeam}) point(scorer);
    EXPECT_FALSE(summaryShows());
    point(AwayTeam);
    ASSERT_TRUE(summaryShows());
    EXPECT_EQ(std::pair(match().MyScore, match().AwayScore), std::pair(1, 3));

    match().RePoint();
    EXPECT_FALSE(summaryShows());
    EXPECT_EQ(score(), std::pair(1, 2));
    EXPECT_TRUE(session.runUntil([] { return match().LastBallSate == BallState::InGame; }, 5));
}

TEST_F(RunningMatch, AnEarlyBlockPointIsBookedAndStatisticsGoToTheScorer) {
    start();
    point(HomeTeam, "M-SRV|O-RSV|O-PASS|O-SPK|M-BLK|");
    EXPECT_EQ(score(), std::pair(1, 0));
    point(AwayTeam, "O-SRV|M-RSV|");
    EXPECT_EQ(match().AwayTeam->PlayerStaticHandler.GetSrvPoint(), 1);
    point(AwayTeam, "M-SRV|O-RSV|");
    EXPECT_EQ(match().AwayTeam->PlayerStaticHandler.GetSrvPoint(), 1);
    EXPECT_EQ(match().HomeTeam->PlayerStaticHandler.GetErr(), 1);
}

TEST_F(RunningMatch, SetsSwapCourtsAndALostSetIsReplayedFromTheSameHalves) {
    start({.type = MatchType::National, .points = 2, .userAtHome = false});
    ASSERT_EQ(match().PlayerTeam, match().AwayTeam);
    for (PlayCourt court : {PlayCourt::CourtB, PlayCourt::CourtA}) {
        winSet(HomeTeam);
        ASSERT_TRUE(summaryShows());
        summary().Back();
        EXPECT_EQ(match().HomeTeam->MyTeam.MyCourt, court);
        EXPECT_EQ(match().sideOn(PlayCourt::CourtA).MyTeam.State, TeamState::Service);
    }
    winSet(HomeTeam);
    EXPECT_TRUE(match().IsEndSetMatch());

    match().ReSet();
    EXPECT_THAT(match().PlayedMatch.sets, ElementsAre(Set{0, 2, 0}, Set{1, 2, 0}, Set{2, 0, 0}));
    EXPECT_EQ(match().HomeTeam->MyTeam.MyCourt, PlayCourt::CourtA);
}

TEST_F(RunningMatch, GivingUpInTheFourthSetBetweenPointsEndsTheMatchForGood) {
    start({.type = MatchType::National, .points = 2, .userAtHome = false});
    for (TeamName winner : {HomeTeam, AwayTeam, AwayTeam}) {
        winSet(winner);
        summary().Back();
    }
    match().TakePoint(AwayTeam);
    match().LosseReauest();
    session.wait(5);
    EXPECT_THAT(match().PlayedMatch.sets, ElementsAre(Set{0, 15, 0}, Set{1, 15, 0}, Set{2, 15, 0}));
    EXPECT_EQ(match().CurSetsOfMatch, 2);
    EXPECT_TRUE(summaryShows());
    EXPECT_FALSE(Connector::ins->InMatch);
}

TEST_F(RunningMatch, TheClockCountsOnlyWhileItRunsAndADrawnFriendlyGetsMoreTime) {
    start();
    config().Configs.set("MatchWinStatus", "Time");
    start({.wins = -1});
    ASSERT_EQ(match().Macthtime, 100);
    session.wait(3);
    EXPECT_EQ(match().elapsedSeconds(), 0);

    match().Timer_Start();
    session.wait(4);
    match().Timer_Stop();
    session.wait(3);
    match().Timer_Stop();
    EXPECT_EQ(match().elapsedSeconds(), 4);

    match().Timer_Start();
    session.wait(97);
    EXPECT_EQ(match().Macthtime, 130);
    point(HomeTeam);
    session.wait(30);
    ASSERT_TRUE(summaryShows());
    EXPECT_EQ(std::pair(match().MyScore, match().AwayScore), std::pair(1, 0));
}

TEST_F(RunningMatch, InTheScoreRaceALostRallyCostsAPointAndTheRobotScoresByItself) {
    start({.type = MatchType::Online});
    point(AwayTeam, "M-SRV|");
    EXPECT_EQ(summary().Team1DicPint, 0);
    point(HomeTeam, "O-SRV|");
    point(HomeTeam, "M-SRV|");
    point(AwayTeam, "M-SRV|");
    EXPECT_EQ(score(), std::pair(2 + 3 - 1, 0));

    match().UpdateOnlineAwayScore(3, "M-BLK|M-SCORE", 3);
    EXPECT_EQ(summary().Team2BLK, 1);
    match().UpdateOnlineAwayScore(-4, "", -1);
    EXPECT_EQ(score().second, 0);

    match().UpdateOnlineAwayScore(50, "", 0);
    EXPECT_TRUE(session.runUntil([] { return score().second != 50; }, 25));
    match().LosseReauest();
    session.wait(30);
    EXPECT_EQ(score(), std::pair(0, 25));
}

TEST_F(RunningMatch, DifficultyAndRunsOfServesWeighAContest) {
    using enum CompareParamaerRes;
    start();
    config().Configs.set("Bace_Power", 100);
    config().Configs.set("Bace_levelUpPer", 0);
    const player receiver;
    const auto stepAgainst = [&](const SkillParametr& serve, TeamName receivers) {
        match().CHECK_Skill_Battle(receiver, serve, PlayerSkillAction::RSV, PlayerSkillAction::SRV, receivers, false);
        return match().skillHndlr->allDecision.back().CompareParametrReslut;
    };
    launcher().DicPercent = 0.5f;
    EXPECT_EQ(stepAgainst({PlayerSkillType::SRV_Fire, 50, {}}, AwayTeam), Equal);
    EXPECT_EQ(stepAgainst({PlayerSkillType::SRV_Fire, 200, {}}, HomeTeam), Equal);
    match().HomeTeam->TrueSRV = 2;
    EXPECT_EQ(stepAgainst({PlayerSkillType::SimpleSrv, 250, {}}, AwayTeam), Equal);
    match().HomeTeam->TrueSRV = 4;
    EXPECT_EQ(stepAgainst({PlayerSkillType::SRV_Fire, 900, {}}, AwayTeam), Very_Great);
}

TEST_F(RunningMatch, ASecondMatchReusesTheLoadedObjectsAndStartsClean) {
    start();
    const Ref<Team_handler> home = match().HomeTeam;
    point(HomeTeam, "M-SRV|");
    match().LosseReauest();
    match().BackToMenu();
    EXPECT_FALSE(match().node().isActiveInTree());

    start({.wins = -1, .userAtHome = false});
    EXPECT_EQ(match().HomeTeam, home);
    EXPECT_EQ(world().root().getAllInTree<Team_handler>(Search::All).size(), 2);
    EXPECT_EQ(score(), std::pair(0, 0));
    EXPECT_EQ(summary().Team1SRV, 0);
    EXPECT_TRUE(session.runUntil([] { return match().MatchSTRING == "O-SRV|"; }, 5));
}

}  // namespace
}  // namespace pertasa
