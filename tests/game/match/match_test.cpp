// A running match: points, win rules, the clock, the ball's contacts and the hand-back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/pilot.h"
#include "apps/harness/staged_match.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/screen.h"
#include "game/frame/connector.h"
#include "game/match/ball.h"
#include "game/match/decisions.h"
#include "game/match/duel_targets.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/match/story_target.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_summary.h"
#include "game/menu/coach_box.h"
#include "game/rally/target_zone.h"
#include "game/rally/team_handler.h"
#include "game/records/remote_config.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

using enum TeamName;
using testing::ElementsAre;

// Drives a staged match through a harness session and checks the outcome through the match, ball,
// summary and screen objects, which are reached by global accessors and not held by the fixture. A
// test stages a match with start, then either books points directly or launches the ball and lets
// simulated time run until it lands. The rally log in MatchSTRING is the input that decides how a
// point is credited, so the helpers write it before the point or the shot. Time passes only
// through the session's steps and waits, and calls the match has scheduled run during them.
// Staging again inside one test reuses the same session, so settings and recorded events carry
// over.
class RunningMatch : public testing::Test {
protected:
    /// Eight wins: past every lesson and tip, and before the serve clock.
    void start(harness::StagedMatch staged = {}) {
        // Any count of zero or more becomes 8, so a test about the first matches has to call
        // stageMatch itself. A negative count passes through unchanged, which is what {.wins = -1}
        // relies on.
        if (staged.wins >= 0) staged.wins = 8;
        harness::stageMatch(session, staged);
    }

    /// Books a point that ended a rally with this log, and waits for what follows it.
    void point(TeamName scorer, std::string log = {}) {
        // The log has to be in place before TakePoint, which credits the point from it. The
        // default empty log also wipes what the previous rally left.
        match().MatchSTRING = std::move(log);
        match().TakePoint(scorer);
        session.wait(2.1f);
    }
    void winSet(TeamName winner) {
        // Enough from 0:0 only: with .points = 2, two straight points give 2:0, which meets both
        // the limit and the lead of two.
        for (int i = 0; i < match().MaxPoint; ++i) point(winner);
    }

    /// Sends the ball as if the home side had just played it.
    void shoot(Vec3 from, Vec3 target, float elevation, std::string log = "M-SRV|") {
        match().MatchSTRING = std::move(log);
        // waitForLanding watches for this state to change, so without setting it here the wait
        // could end at once on the result of an earlier shot.
        match().LastBallSate = BallState::InGame;
        match().LastTouthBallTeam = HomeTeam;
        matchBall().OffFlow();
        // SendToPos is given a target but no starting point, so the ball must be placed before it
        // is sent.
        matchBall().node().setPosition(from);
        matchBall().SendToPos(target, elevation, -15);
    }
    void waitForLanding() {
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, and its
        // own expectations then run on a ball still in the air.
        ASSERT_TRUE(session.runUntil([] { return match().LastBallSate != BallState::InGame; }, 10));
    }

    // Home first, and for the current set only; points of earlier sets are not included.
    static std::pair<int, int> score() { return {match().currentSet().homeScore, match().currentSet().awayScore}; }
    static bool summaryShows() { return summary().node().isActiveInTree(); }

    harness::Session session;
};

// Each shot is a home serve, so the state in which the ball ends also names the scorer: PithB
// gives the point to home, while PithA and Out give it to away.
TEST_F(RunningMatch, WhereTheBallComesDownDecidesThePoint) {
    struct Shot {
        const char* what;
        Vec3 from, target;
        float elevation;
        BallState state;
        TeamName scorer;
    };
    // The home side plays from negative x. The far line lies between 8.9, which is in, and 9.2,
    // which is out. The flat shot from 0.6 high is aimed inside the far half at x = 4 and is still
    // Out, because it passes under the net.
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
        // Puts each shot in the same starting state, whoever won the one before.
        match().LastScoredTeam = HomeTeam;
        match().GoForNewPoint();
        shoot(shot.from, shot.target, shot.elevation);
        waitForLanding();
        EXPECT_EQ(match().LastBallSate, shot.state);
        EXPECT_EQ(match().LastScoredTeam, shot.scorer);
        // Landing leads to a new point later on. The next pass starts its point itself, so a
        // leftover call would break into that shot's flight.
        match().cancelCalls("GoForNewPoint");
    }
    // Six shots: "in" and "at the top speed" go to home, the other four to away. Three of those
    // four are Out and count as serve errors; the one that fell on its own half ends as PithA and
    // is not in that counter.
    EXPECT_EQ(score(), std::pair(2, 4));
    EXPECT_EQ(summary().Team1SRV, 2);
    EXPECT_EQ(summary().Team1SRV_Out, 3);
}

TEST_F(RunningMatch, TheNetThrowsAFastServeBackAndTheRallyStillEnds) {
    start();
    match().lastacton = TeamState_Action::JumpServicing;
    shoot({-9, 1.9f, 0}, {14, 0.1f, 0}, 0);
    // Once the flag is set, LastBallWay describes the rebound instead of the serve: the ball was
    // aimed at x = 14 but now falls at a negative x, on the server's own half, so away gets the
    // point below.
    ASSERT_TRUE(session.runUntil([] { return matchBall().toNet; }, 2));
    EXPECT_LT(matchBall().LastBallWay.fallpos.x, 0);
    EXPECT_EQ(matchBall().LastBallWay.v0, 5);
    EXPECT_EQ(summary().netCollid, 1);
    waitForLanding();
    EXPECT_EQ(score(), std::pair(0, 1));
}

// The score runs 1:0, 1:1, 1:2. Two points are reached there, but the lead is one, so play goes on
// until 1:3. Taking the point back has to close the summary, restore 1:2 and bring the ball into
// play again.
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

TEST_F(RunningMatch, AnEarlyBlockPointIsBookedAndStatisticsFollowTheLogsHomeAndAwayLetters) {
    start();
    point(HomeTeam, "M-SRV|O-RSV|O-PASS|O-SPK|M-BLK|");
    EXPECT_EQ(score(), std::pair(1, 0));

    // The serve points and errors of home and away after each point.
    using Tally = std::array<int, 4>;
    // Reads the figures afresh at each call and returns them by value, so a tally taken before a
    // point is not changed by it.
    const auto tally = [] {
        const PlayerStaticHandler &home = match().HomeTeam->PlayerStaticHandler,
                                  &away = match().AwayTeam->PlayerStaticHandler;
        return Tally{home.GetSrvPoint(), home.GetErr(), away.GetSrvPoint(), away.GetErr()};
    };
    // M marks the home side's actions and O the away side's. In the first row away served and
    // home's reception came last, so away's point is booked as a home error, {0, 1, 0, 0}. With
    // the same two actions in the other order it becomes an away serve point, {0, 0, 1, 0}.
    const struct {
        TeamName scorer;
        std::string log;
        Tally added;
    } kPoints[] = {
        {AwayTeam, "O-SRV|M-RSV|", {0, 1, 0, 0}},
        {AwayTeam, "M-RSV|O-SRV|", {0, 0, 1, 0}},
        // The away side is credited with the home side's serve before its last action.
        {AwayTeam, "M-SRV|O-RSV|", {0, 0, 1, 0}},
        // Nothing of the away side's: an error of the home side's server.
        {AwayTeam, "O-RSV|M-SPK|", {0, 1, 0, 0}},
        {HomeTeam, "M-SRV|", {1, 0, 0, 0}},
        {HomeTeam, "M-SRV|O-RSV|", {1, 0, 0, 0}},
        {HomeTeam, "O-SRV|", {0, 0, 0, 1}},
        {HomeTeam, "", {0, 0, 0, 1}},
    };
    for (const auto& [scorer, log, added] : kPoints) {
        // The figures add up over the whole match, so each row is judged by the difference its own
        // point makes.
        const Tally before = tally();
        point(scorer, log);
        Tally now = tally();
        for (std::size_t i = 0; i < now.size(); ++i) now.at(i) -= before.at(i);
        EXPECT_EQ(now, added) << nameOf(scorer) << " after \"" << log << '"';
    }
}

TEST_F(RunningMatch, RefreshedLabelsShowEachAthletesPlaceAndFirstRole) {
    start();
    match().RefreshfName();
    for (const auto& [team, prefix] : {std::pair(match().HomeTeam, "Home"), std::pair(match().AwayTeam, "Away")}) {
        const GamePlay_Team& side = team->MyTeam;
        for (const auto& [holder, mark] : {std::pair(side.Setter, "/S"), std::pair(side.Libro, "/L")}) {
            // The place is the index in TeamPlayer, counted from 0: a setter third in the list
            // must be labelled "2/S". A holder not in the list would yield the list's size.
            const auto place = std::ranges::find(side.TeamPlayer, holder) - side.TeamPlayer.begin();
            // The prefix is a plain character pointer; going through string_view compares the
            // letters and not the addresses.
            const auto& labels =
                prefix == std::string_view("Home") ? matchScreen().HomeAllFlowUI : matchScreen().AwayAllFlowUI;
            EXPECT_EQ(labels.at(place)->text(), fmt::format("{}{}", place, mark)) << prefix;
        }
    }
}

TEST_F(RunningMatch, TheBarRushesThroughItsWeakEndAndSlowsTowardFull) {
    start();
    // A leftover value, to show that pressing the button sets the factor back to 1.
    match().Zarib = 3;
    match().ActionJoystickDown();
    EXPECT_EQ(match().Zarib, 1);
    const float rate = match().LastBarAcceleration;
    int toHalf = 0, toFull = 0;
    // The step limit ends the loop even if the bar never fills; the expectations below then fail
    // instead of the test hanging.
    while (match().ActionJoystickDownAmount < 100 && toFull < 1000) {
        session.step();
        ++toFull;
        if (match().ActionJoystickDownAmount < 50) ++toHalf;
    }
    // A bar of even speed would spend half its frames below 50. Less than 45 % shows that the
    // lower half goes by faster.
    EXPECT_LT(toHalf, toFull * 0.45);
    // About as long to full as a bar of even speed.
    EXPECT_NEAR(toFull * kFrameSeconds, 100 / rate, 0.05 * 100 / rate);
}

TEST_F(RunningMatch, TheCoachSpeaksTheLinesOfTheServeLesson) {
    // Staged directly, because start would turn the zero wins into eight and skip the lesson.
    harness::stageMatch(session, {.wins = 0});
    const Ref<AudioSource> voice = match().node().parent()->find("CoachVoice")->getInTree<AudioSource>();
    ASSERT_TRUE(session.runUntil([&] { return voice->isPlaying(); }, 3));
    EXPECT_EQ(voice->clip->name, "SRV_01");
    // Dismissing the message must move on to the second line within half a second, without waiting
    // for the first clip to play out.
    coach().ClickMsg();
    session.wait(0.5f);
    ASSERT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip->name, "SRV_02");
}

TEST_F(RunningMatch, TheServeDuelOffersNoSubstitutionOrTimeOut) {
    start({.type = MatchType::Online, .request = request_type::kServeDuel});
    // Waits for the home side's own serve with the clock running, so that the buttons are checked
    // in live play and not merely before the duel has begun.
    ASSERT_TRUE(session.runUntil(
        [] { return match().TimerStart && match().HomeTeam->MyTeam.ActionState == TeamState_Action::P_Servicing; },
        15));
    session.wait(0.5f);
    EXPECT_FALSE(matchScreen().subBtn->isActive());
    EXPECT_FALSE(matchScreen().TimeOutBtn->isActive());
}

TEST_F(RunningMatch, SetsSwapCourtsAndALostSetIsReplayedFromTheSameHalves) {
    start({.type = MatchType::National, .points = 2, .userAtHome = false});
    // The user plays away, so the sets won by HomeTeam below are sets the user loses.
    ASSERT_EQ(match().PlayerTeam, match().AwayTeam);
    for (PlayCourt court : {PlayCourt::CourtB, PlayCourt::CourtA}) {
        winSet(HomeTeam);
        ASSERT_TRUE(summaryShows());
        summary().Back();
        EXPECT_EQ(match().HomeTeam->MyTeam.MyCourt, court);
        // Whoever stands on court A serves first. After the first set home moves to B, so away
        // serves the second; after the second set home is back on A and serves the third.
        EXPECT_EQ(match().sideOn(PlayCourt::CourtA).MyTeam.State, TeamState::Service);
    }
    winSet(HomeTeam);
    EXPECT_TRUE(match().IsEndSetMatch());

    // Only the lost third set is cleared, to 0:0, while the first two keep their 2:0. Home must
    // still be on court A, where it began that set, so the replay makes no extra swap.
    match().ReSet();
    EXPECT_THAT(match().PlayedMatch.sets, ElementsAre(Set{0, 2, 0}, Set{1, 2, 0}, Set{2, 0, 0}));
    EXPECT_EQ(match().HomeTeam->MyTeam.MyCourt, PlayCourt::CourtA);
}

TEST_F(RunningMatch, GivingUpInTheFourthSetBetweenPointsEndsTheMatchForGood) {
    start({.type = MatchType::National, .points = 2, .userAtHome = false});
    // Leaves the match at one set to two, so a fourth set is under way.
    for (TeamName winner : {HomeTeam, AwayTeam, AwayTeam}) {
        winSet(winner);
        summary().Back();
    }
    // Called directly and not through point, which would wait 2.1 seconds: the user has to give up
    // while the step to the next point is still pending.
    match().TakePoint(AwayTeam);
    match().LosseReauest();
    // Long enough for calls left over from the point to run; they must not revive the match.
    session.wait(5);
    // Giving up rewrites the whole record as three sets of 15:0 for the opponent. The set the
    // user's side had leading and the started fourth set are both gone, so the current index falls
    // back to 2.
    EXPECT_THAT(match().PlayedMatch.sets, ElementsAre(Set{0, 15, 0}, Set{1, 15, 0}, Set{2, 15, 0}));
    EXPECT_EQ(match().CurSetsOfMatch, 2);
    EXPECT_TRUE(summaryShows());
    EXPECT_FALSE(Connector::ins->InMatch);
}

TEST_F(RunningMatch, TheClockCountsOnlyWhileItRunsAndADrawnFriendlyGetsMoreTime) {
    start();
    // Set between two starts, so that the second match is staged under the time rule.
    config().Configs.set("MatchWinStatus", "Time");
    start({.wins = -1});
    ASSERT_EQ(match().Macthtime, 100);
    session.wait(3);
    EXPECT_EQ(match().elapsedSeconds(), 0);

    match().Timer_Start();
    session.wait(4);
    match().Timer_Stop();
    session.wait(3);
    // Stopping a stopped clock must change nothing: the three idle seconds are not added and the
    // count stays at 4.
    match().Timer_Stop();
    EXPECT_EQ(match().elapsedSeconds(), 4);

    match().Timer_Start();
    // 4 + 97 makes 101 seconds, past the limit of 100 at 0:0. The draw does not end the match but
    // moves the limit to 130.
    session.wait(97);
    EXPECT_EQ(match().Macthtime, 130);
    point(HomeTeam);
    // Together with the 2.1 seconds inside point this is 32.1 seconds, more than the 29 left of
    // the new limit. The score is no longer level, so this time the match ends.
    session.wait(30);
    ASSERT_TRUE(summaryShows());
    EXPECT_EQ(std::pair(match().MyScore, match().AwayScore), std::pair(1, 0));
}

TEST_F(RunningMatch, APointWithoutAnActionIsBookedAsTheOtherSidesErrorAndCountsNothingElse) {
    // Adds up the errors over the side's athletes. An athlete may have no error entry at all, so
    // its presence is checked before it is read.
    const auto errorsOf = [](const Team_handler& side) {
        int errors = 0;
        for (const PlayerStatics& athlete : side.PlayerStaticHandler.playerStaticsCollection) {
            if (athlete.Statics.contains(PlayerStaticsActions::Errors))
                errors += athlete.Statics.at(PlayerStaticsActions::Errors);
        }
        return errors;
    };
    // A snapshot by value of the serve, spike, block and similar counters of both sides, so that
    // one comparison shows whether any of them moved.
    const auto counters = [] {
        const MatchCounters& c = summary();
        return std::array{c.Team1SRV, c.Team1SPK,      c.Team1BLK,     c.Team1NoDirect, c.Team2SRV,     c.Team2SPK,
                          c.Team2BLK, c.Team2NoDirect, c.Team1SRV_Out, c.Team1SPK_Out,  c.Team2SRV_Out, c.Team2SPK_Out};
    };
    // The errors are compared with exactly 1 for both types, which also requires the second start
    // to begin with cleared statistics.
    for (const MatchType type : {MatchType::Friendly, MatchType::National}) {
        SCOPED_TRACE(nameOf(type));
        start({.type = type});
        const auto before = counters();
        point(HomeTeam, "");
        EXPECT_EQ(score(), std::pair(1, 0));
        EXPECT_EQ(match().LastScoredTeam, HomeTeam);
        EXPECT_EQ(errorsOf(*match().AwayTeam), 1);
        point(AwayTeam, "");
        EXPECT_EQ(score(), std::pair(1, 1));
        EXPECT_EQ(match().LastScoredTeam, AwayTeam);
        EXPECT_EQ(errorsOf(*match().HomeTeam), 1);
        EXPECT_EQ(counters(), before);
    }
}

TEST_F(RunningMatch, TheScoreRacesClockRunsAtOnceAndTheFirstServeStartsItAgain) {
    start({.type = MatchType::Online});
    // Read and not assumed to be zero, since this clock already runs while the match is being
    // staged.
    const int before = match().elapsedSeconds();
    session.wait(3);
    EXPECT_EQ(match().elapsedSeconds(), before + 3);
    // Starting a clock that is already running sets it back to zero, so the seconds before the
    // first serve do not count.
    match().Timer_Start();
    EXPECT_EQ(match().TotalTime, 0);
    EXPECT_EQ(match().elapsedSeconds(), 0);
}

TEST_F(RunningMatch, InTheScoreRaceALostRallyCostsAPointAndTheRobotScoresByItself) {
    start({.type = MatchType::Online});
    // A rally lost at zero takes nothing away. Were it to go down to -1, the sum further below
    // would come to 3 and not 4.
    point(AwayTeam, "M-SRV|");
    EXPECT_EQ(summary().Team1DicPint, 0);
    point(HomeTeam, "O-SRV|");
    point(HomeTeam, "M-SRV|");
    point(AwayTeam, "M-SRV|");
    // The two home points bring 2 and 3, the lost rally costs 1, which makes 4. The user's lost
    // rallies give the away side nothing.
    EXPECT_EQ(score(), std::pair(2 + 3 - 1, 0));

    match().UpdateOnlineAwayScore(3, "M-BLK|M-SCORE", 3);
    EXPECT_EQ(summary().Team2BLK, 1);
    // A negative update stops at 0 and does not leave the robot with a score below it.
    match().UpdateOnlineAwayScore(-4, "", -1);
    EXPECT_EQ(score().second, 0);

    match().UpdateOnlineAwayScore(50, "", 0);
    // Nothing is reported to the match here; the score must leave 50 because the robot scores as
    // time passes.
    EXPECT_TRUE(session.runUntil([] { return score().second != 50; }, 25));
    match().LosseReauest();
    // Longer than the 25 seconds in which the robot was sure to score above, so a robot still at
    // work after the match was given up would spoil the 0:25.
    session.wait(30);
    EXPECT_EQ(score(), std::pair(0, 25));
}

TEST_F(RunningMatch, DifficultyAndRunsOfServesWeighAContest) {
    using enum CompareParamaerRes;
    start();
    // A fixed base with no growth per level gives round figures that do not depend on the
    // receiver's level.
    config().Configs.set("Bace_Power", 100);
    config().Configs.set("Bace_levelUpPer", 0);
    const player receiver;
    // The contest records its decision at the end of allDecision, so the result is read from the
    // last entry right after the call.
    const auto stepAgainst = [&](const SkillParametr& serve, TeamName receivers) {
        match().CHECK_Skill_Battle(receiver, serve, PlayerSkillAction::RSV, PlayerSkillAction::SRV, receivers, false);
        return match().skillHndlr->allDecision.back().CompareParametrReslut;
    };
    // Both Equal results fit an away side weighed at half: as receiver its 100 counts as 50 and
    // meets a serve of 50; as server its 200 counts as 100 and meets the home receiver's 100.
    launcher().DicPercent = 0.5f;
    EXPECT_EQ(stepAgainst({PlayerSkillType::SRV_Fire, 50, {}}, AwayTeam), Equal);
    EXPECT_EQ(stepAgainst({PlayerSkillType::SRV_Fire, 200, {}}, HomeTeam), Equal);
    // A run of successful serves weighs against the server: 250 now gets no further than Equal. It
    // is a handicap and not a wall, as 900 still wins clearly after four.
    match().HomeTeam->TrueSRV = 2;
    EXPECT_EQ(stepAgainst({PlayerSkillType::SimpleSrv, 250, {}}, AwayTeam), Equal);
    match().HomeTeam->TrueSRV = 4;
    EXPECT_EQ(stepAgainst({PlayerSkillType::SRV_Fire, 900, {}}, AwayTeam), Very_Great);
}

// The computer's strongest technique is the one whose bonus, as last worked out in a contest, is the highest.
TEST_F(RunningMatch, TechniquesRankByTheBonusLastWorkedOutForThem) {
    using enum PlayerSkillType;
    start();
    // A reference to the athlete in the match, so the level and techniques set here are the ones
    // the ranking reads.
    GamePlay_Player& server = match().AwayTeam->MyTeam.TeamPlayer.at(0)->Play_data;
    server.data.level = 1;
    server.data.MySkill = {{SRV_Rotate, 3, 1}, {SRV_Fire, 3, 1}};
    const auto ranking = [&] {
        std::vector<PlayerSkillType> types;
        for (const PlayerSkill& skill : server.GetPlayerSkill(PlayerSkillAction::SRV)) types.push_back(skill.Type);
        return types;
    };
    // Called for its side effect: working out a card leaves the bonus of each of its techniques
    // behind for the ranking.
    const auto contest = [](const player& card) {
        match().skillHndlr->CalcPlayerParametr(card, PlayerSkillAction::SRV, 1, -1);
    };
    // At level 1 the spin serve adds 35 % and the fire serve 60 %.
    contest(server.data);
    EXPECT_THAT(ranking(), ElementsAre(SRV_Fire, SRV_Rotate));
    // A card of level 12 worked out the spin serve's 70 % since.
    player veteran;
    veteran.level = 12;
    veteran.MySkill = {{SRV_Rotate, 3, 1}};
    contest(veteran);
    // The server's own card has not changed, yet the order flips: the bonus is remembered per
    // technique and not per athlete, so the veteran's 70 % for the spin serve now beats the 60 %
    // of the fire serve.
    EXPECT_THAT(ranking(), ElementsAre(SRV_Rotate, SRV_Fire));
}

TEST_F(RunningMatch, StoryTargetRowsCountAFieldHitAtThePointAndACornerHitAtOnce) {
    using enum StepChallangeNam;
    start({.type = MatchType::story, .story = {1, "", "challenge", 60, {{DestroyTarget, 2}, {TargetCorner, 1}}}});
    match().Timer_Start();
    const auto rows = [] {
        // The label reads hits/needed, for example "1/2".
        const auto counted = [](int row) {
            return scoreBoard().AllTargetNode.at(row)->node().find("count")->get<Label>()->text();
        };
        return std::pair(counted(0), counted(1));
    };
    ASSERT_FALSE(match().ALLSrvMachPoint.empty());
    const Ref<SrvMachPoint> target = match().ALLSrvMachPoint.front();
    match().CollidToTargetPoint(target->Id, target->Type, true);
    // The summary counts the field hit at once, while its row still shows 0/2 until the point is
    // settled.
    EXPECT_EQ(summary().Team1TargetDestory, 1);
    EXPECT_EQ(rows(), std::pair(std::string("0/2"), std::string("0/1")));

    match().CollidToTargetPoint(SrvMachPoint::kCorner1Id, SrvMachPoint::kCorner1, true);
    // The corner hit fills its own row immediately, and by then the earlier field hit has reached
    // its row too.
    EXPECT_EQ(rows(), std::pair(std::string("1/2"), std::string("1/1")));
}

TEST_F(RunningMatch, BetweenPointsTheWholeInterfaceFadesToBlackUnderTheWindows) {
    start();
    Canvas_GamePlay& screen = matchScreen();
    Image& overlay = *screen.node().find("FadeObject")->get<Image>();
    match().MatchSTRING = "M-SRV|";
    // Called directly, since the 2.1 seconds of point could run past the moment when the screen is
    // fully black.
    match().TakePoint(HomeTeam);
    ASSERT_TRUE(session.runUntil([&] { return overlay.color.a == 1; }, 2));
    EXPECT_EQ(overlay.color.r + overlay.color.g + overlay.color.b, 0);

    // Depth is judged by the order among siblings: a lower index lies under the fade and is
    // darkened, a higher one stays visible over it.
    const int fade = overlay.node().siblingIndex();
    for (const char* part : {"boardPlace", "movementArea", "actionArea", "TopLeft", "Bench", "Coach", "GoldBall",
                             "Lessons", "GoodPoint", "TryMore", "Home1", "Away6"}) {
        const Ref<Node> node = screen.node().find(part);
        ASSERT_TRUE(node) << part;
        EXPECT_LT(node->siblingIndex(), fade) << part;
    }
    EXPECT_GT(screen.matchSummary->node().siblingIndex(), fade);
    EXPECT_GT(screen.TrainMsg_GamePlay_->node().siblingIndex(), fade);
    EXPECT_GT(screen.node().find("pauseSign")->siblingIndex(), fade);
    EXPECT_TRUE(session.runUntil([&] { return overlay.color.a == 0; }, 1));
}

TEST_F(RunningMatch, DebugLinesAreWrittenOnlyInDebugMode) {
    start();
    struct Row {
        std::function<void()> act;
        std::string line;
    };
    // The first three rows take different ways through the difficulty table: a team it does not
    // hold, a team with an unknown mode, and a table with nothing in it.
    const std::vector<Row> rows{
        {[] { config().RemoteAIHardnes.Getteam("Atlantis"); }, "LeadProblem Teams"},
        {[] { AIHardnes{Json::parse(R"({"BRA": "Brutal"})")}.Getteam("BRA"); }, "LeadProblem"},
        {[] { AIHardnes{}.Getteam("BRA"); }, "LeadProblem All"},
        {[] { match().activekonji(false, 7); }, "activekonji:7"},
        {[] {
             matchScreen().HomeAllFlowUI.at(0)->SetColor(Color{1, 0, 0});
         },
         "RGBA(1.000, 0.000, 0.000, 1.000)"},
    };
    for (const bool debug : {false, true}) {
        UlmoraBackEnd::Ins->DebugMode = debug;
        for (const Row& row : rows) {
            std::vector<std::string> lines;
            {
                // The sink lives only in this block, so capturing has stopped before the lines are
                // counted. The text is copied, as a string_view need not outlast the call.
                const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
                row.act();
            }
            EXPECT_EQ(std::ranges::count(lines, row.line), debug ? 1 : 0) << row.line;
        }
    }
    // The flag belongs to a shared object and would otherwise stay on for the tests that follow.
    UlmoraBackEnd::Ins->DebugMode = false;
    // No table, an unknown mode and a table without the team must all fall back to Normal.
    for (const Json& teams : {Json(), Json::parse(R"({"BRA": "Brutal"})"), Json::parse(R"({"IRI": "Hard"})")})
        EXPECT_EQ(AIHardnes{teams}.Getteam("BRA").Mode, MatchcDifficultyMode::Normal) << teams.dump();
}

TEST_F(RunningMatch, AMarksWordLiesWhollyOnItsBadge) {
    start();
    for (const char* mark : {"GoodPoint", "TryMore", "Acetxt"}) {
        Node& node = *matchScreen().node().find(mark);
        node.setActive(true);
        session.wait(0.6f);
        const Node& word = node.getInTree<Label>()->node();
        const Rect text = word.get<Box>()->canvasRect();
        // On the burst, or on a band drawn behind the word.
        const auto holds = [&](const Node& badge) {
            return badge.get<Image>() && text.intersection(badge.get<Box>()->canvasRect()) == text;
        };
        EXPECT_TRUE(holds(node.getInTree<Image>()->node()) || holds(*word.parent())) << mark;
        node.setActive(false);
    }
}

TEST_F(RunningMatch, TheLessonsSkipEndsTheLessonAtTheNextPointStart) {
    for (const int wins : {0, 1}) {
        harness::stageMatch(session, {.wins = wins});
        harness::Pilot pilot(session, 1);
        // The second lesson is skipped in mid-rally, once a reception is in the log; the first is
        // skipped right after staging.
        if (wins == 1) pilot.playUntil([] { return match().MatchSTRING.find("RSV") != std::string::npos; });
        const std::string log = match().MatchSTRING;
        match().NextStepOnBoaring();
        session.wait(0.5f);
        EXPECT_EQ(match().CompleteGamePlayOnboarding_Step, GamePlayOnboarding_Step::End);
        EXPECT_FALSE(matchScreen().TrainMsg_GamePlay_->node().isActiveInTree()) << wins;
        // Skipping awards no point; the match then has to be played out normally to 3:0.
        EXPECT_EQ(score(), std::pair(0, 0));

        pilot.playToSummary();
        EXPECT_FALSE(Connector::ins->InMatch);
        EXPECT_EQ(std::pair(match().MyScore, match().AwayScore), std::pair(3, 0));
    }
}

TEST_F(RunningMatch, EachMatchOfANewAccountReportsItsStartAndHandBackAndLastsByItsWins) {
    struct Row {
        int wins;
        std::string start, close;
        int seconds;
    };
    // An empty name stands for no onboarding step at that moment, and the test then expects an
    // empty list. The length grows from 45 seconds to 100 at five wins and stays there.
    const std::vector<Row> rows{
        {0, "5-Match1_Start", "Match1Result_Close", 45},
        {1, "14-Match2_Start", "10-Match1Result_Close", 45},
        {2, "24-Match3_Start", "20-Match2Result_Close", 55},
        {3, "34-Match4_Start", "30-Match3Result_Close", 70},
        {4, "44-Match5_Start", "38-Match4Result_Close", 85},
        {5, "63-Match6_Start", "", 100},
        {6, "66-Match7_Start", "", 100},
        {7, "69-Match8_Start", "", 100},
        {8, "72-Match9_Start", "", 100},
        {9, "76-Match10_Start", "", 100},
        {10, "", "", 100},
    };
    // Returns the onboarding steps recorded from the given index on. The 10 characters cut off are
    // the length of "OnboardV3:".
    const auto onboarding = [](std::size_t from) {
        std::vector<std::string> steps;
        const std::vector<Json> events = phone().recorded("design");
        for (std::size_t i = from; i < events.size(); ++i) {
            const std::string name = events.at(i)["name"].asString();
            if (name.starts_with("OnboardV3:")) steps.push_back(name.substr(10));
        }
        return steps;
    };
    for (const Row& row : rows) {
        harness::stageMatch(session, {.wins = row.wins});
        EXPECT_EQ(match().Macthtime, row.seconds) << row.wins;
        // Its onboarding step follows the start of the match.
        const std::vector<Json> events = phone().recorded("design");
        // Events pile up over all rows, so the search runs from the back to find the start of the
        // match just staged.
        const auto start = std::ranges::find_if(events.rbegin(), events.rend(), [](const Json& event) {
            return event["name"].asString() == "Match:Start:Friendly";
        });
        // If nothing were found, the distance used below would be 0 and the whole history would be
        // compared.
        ASSERT_NE(start, events.rend()) << row.wins;
        // The distance from a reverse iterator to rend is the index just after its element: with
        // the start at index 3 it gives 4, the first event that follows.
        EXPECT_EQ(onboarding(static_cast<std::size_t>(events.rend() - start)),
                  row.start.empty() ? std::vector<std::string>{} : std::vector{row.start})
            << row.wins;

        // Taken before the hand-back, so that only the steps it reports are compared.
        const std::size_t atEnd = phone().recorded("design").size();
        match().BackToMenu();
        EXPECT_EQ(onboarding(atEnd), row.close.empty() ? std::vector<std::string>{} : std::vector{row.close})
            << row.wins;
    }
}

TEST_F(RunningMatch, EachServerOfTheDuelIsCreditedWithTheTargetsHeHits) {
    start({.type = MatchType::Online, .request = request_type::kServeDuel});
    ASSERT_TRUE(session.runUntil([] { return match().TimerStart; }, 15));
    Team_handler &home = *match().HomeTeam, &away = *match().AwayTeam;
    const int before = home.PlayerStaticHandler.GetSrvPoint();
    // Both indices read on the next line need a target; at(1) would throw on a shorter list.
    ASSERT_GE(match().ALLSrvMachPoint.size(), 2);
    const Ref<SrvMachPoint> mine = match().ALLSrvMachPoint.at(0), theirs = match().ALLSrvMachPoint.at(1);
    match().CollidToSrvMachPoint(mine->Id, mine->Type, true);
    // A repeated hit on the same target must not count again, hence the expected gain of only 1.
    match().CollidToSrvMachPoint(mine->Id, mine->Type, true);
    EXPECT_EQ(home.PlayerStaticHandler.GetSrvPoint(), before + 1);
    EXPECT_EQ(home.PlayerStaticHandler.GetBest(), match().MySrvPlayer->card().id);

    const int theirsBefore = away.PlayerStaticHandler.GetSrvPoint();
    match().RobotSRV_OppColid(theirs->Id);
    EXPECT_EQ(away.PlayerStaticHandler.GetSrvPoint(), theirsBefore + 1);
    EXPECT_EQ(away.PlayerStaticHandler.GetBest(), match().OppSrvPlayer->card().id);
}

// Does not use the fixture, because each screen shape needs a session created at that size.
TEST(SpikeLesson, ItsTargetShowsBesideTheSpikeButtonAtEachShape) {
    for (const glm::ivec2& shape : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(1680, 720)}) {
        harness::Session shaped({.size = shape});
        harness::stageMatch(shaped, {.wins = 2});
        harness::Pilot pilot(shaped, 1);
        // True once the home side's pass is the last action and the target is showing, which is
        // when the spike comes next.
        const auto spikeComes = [] {
            return match().TrueActionCount > 0 && match().cubeArea->node().isActiveInTree() &&
                   match().MatchSTRING.ends_with("M-PASS|");
        };
        ASSERT_TRUE(pilot.playUntil(spikeComes)) << shape.x;
        shaped.wait(0.3f);

        const Node& disc = match().cubeArea->node();
        // The spike button is round.
        const Rect button = matchScreen().node().find("actionArea")->get<Box>()->canvasRect();
        const Rect screenRect = screen().canvasRect();
        const CanvasProjection view = matchCamera().view();
        int covered = 0, shown = 0;
        constexpr int kRim = 24;
        // Runs one past the rim: indices 0 to 23 go round the circle, and 24 takes radius 0, the
        // centre. That makes 25 samples.
        for (int i = 0; i <= kRim; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / kRim;
            const float radius = i == kRim ? 0 : disc.localScale.x / 2;
            // The disc lies flat in the world, so its points are projected onto the canvas, where
            // the button's rectangle is measured too.
            const Vec2 at = view(disc.position() + Vec3(std::cos(angle) * radius, 0, std::sin(angle) * radius));
            covered += glm::distance(at, button.centre()) < button.size().x / 2;
            shown += screenRect.contains(at);
        }
        EXPECT_EQ(covered, 0) << shape.x;
        // At least 13 of the 25 samples must be on the screen, since a target pushed out of view
        // would also leave the button uncovered.
        EXPECT_GT(shown, kRim / 2) << shape.x;
    }
}

TEST_F(RunningMatch, ASecondMatchReusesTheLoadedObjectsAndStartsClean) {
    start();
    // Kept to compare identity later: the second match must use this very object, not an equal
    // one.
    const Ref<Team_handler> home = match().HomeTeam;
    point(HomeTeam, "M-SRV|");
    match().LosseReauest();
    match().BackToMenu();
    EXPECT_FALSE(match().node().isActiveInTree());

    start({.wins = -1, .userAtHome = false});
    EXPECT_EQ(match().HomeTeam, home);
    // Counts the teams in the whole world, so a second pair loaded beside the first would show up
    // as four.
    EXPECT_EQ(world().root().getAllInTree<Team_handler>(Search::All).size(), 2);
    EXPECT_EQ(score(), std::pair(0, 0));
    // The first match booked a home serve point, so a zero here shows that the counters were
    // cleared.
    EXPECT_EQ(summary().Team1SRV, 0);
    EXPECT_TRUE(session.runUntil([] { return match().MatchSTRING == "O-SRV|"; }, 5));
}

}  // namespace
}  // namespace pertasa
