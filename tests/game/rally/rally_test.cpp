/*
 * Plays staged volleyball matches and checks touches, scores, stamina, techniques, aiming, blocks
 * and rotations. A test opens a Session, configures server values if it needs them, and calls
 * stageMatch() before it uses user() or computer(), which reach through the running match. Then it
 * either gives the controls to a Pilot, whose callback is asked during play and ends it by
 * returning true, or writes the rally's fields and calls one step of it directly. Much is read
 * from MatchSTRING, the rally log, whose entries join a side's letter and a touch and are closed
 * by a bar.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/pilot.h"
#include "apps/harness/staged_match.h"
#include "backend/server.h"
#include "engine/animation/animator.h"
#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/input.h"
#include "engine/ui/joystick.h"
#include "game/match/rally_log.h"
#include "game/matchsetup/launcher.h"
#include "game/rally/rally_context.h"
#include "game/records/server_data.h"

namespace pertasa {
namespace {

using harness::Pilot;
using harness::Session;
using harness::stageMatch;
using testing::HasSubstr;
using testing::Not;

Team_handler& user() {
    return *match().PlayerTeam;
}

// Reached through the user's side rather than as home or away, so it holds on either half. In a
// match staged with computerOnly the computer plays both sides, and the two names only tell them
// apart.
Team_handler& computer() {
    return *user().OppTeam;
}

// Only the current set is counted, so the number starts over when a new set begins.
int pointsPlayed() {
    return match().currentSet().homeScore + match().currentSet().awayScore;
}

// An athlete who has not made the touch may have no entry for it, and at() throws on a missing
// key, so contains() is asked first.
int countOf(const Team_handler& side, PlayerStaticsActions touch) {
    int count = 0;
    for (const PlayerStatics& athlete : side.PlayerStaticHandler.playerStaticsCollection) {
        if (athlete.Statics.contains(touch)) count += athlete.Statics.at(touch);
    }
    return count;
}

bool isServing(const Team_handler& side) {
    return side.MyTeam.State == TeamState::Service && side.MyTeam.ActionState == TeamState_Action::P_Servicing;
}

bool userIs(TeamState_Action action) {
    return match().LastBallSate == BallState::InGame && user().MyTeam.ActionState == action;
}

/// The server stands behind his end line, all seven cards are there once, and no libero is at the net.
void expectLegalLineUp(const Team_handler& side) {
    // The net is at x = 0 and the end lines lie 9 away from it. Multiplying by forwardSign() turns
    // both halves the same way: a server at x = 9.5 on the far half gives -9.5, just as one at
    // -9.5 on the near half does.
    EXPECT_LT(side.server().position().x * side.forwardSign(), -9) << "in rotation " << side.WheelCount;
    const auto ids = side.GetPlayed_Player();
    // A card that was there twice would collapse in the set and leave fewer than seven.
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 7u);
    for (const int place : {1, 2, 3}) EXPECT_NE(side.MyTeam.TeamPlayer.at(place)->card().post, PlayerPost::L);
}

// Replaces all techniques by a single one, on the athletes on the court, in the team's card list
// and on the one who is out. All three are written because a use is counted on the team's card as
// well as on the court's, and because the one who is out may come in.
void giveEveryone(Team_handler& side, PlayerSkillType technique, int uses) {
    for (const auto& athlete : side.MyTeam.TeamPlayer) athlete->card().MySkill = {{technique, uses}};
    for (const PlayerPtr& card : side.TeamData.players) card->MySkill = {{technique, uses}};
    side.MyTeam.OutPlayer->MySkill = {{technique, uses}};
}

TEST(Rally, TwoComputersPlayEveryTouchOnBothHalvesAndInEveryRotation) {
    Session session;
    stageMatch(session, {.points = 40, .computerOnly = true});
    std::set<int> rotations;
    // The callback returns HasFailure(), so the first broken line-up ends the match instead of
    // being reported again in every later frame.
    Pilot(session, 0).playUntil([&] {
        for (const Team_handler* side : {&user(), &computer()}) {
            // Positions are judged only while a side is about to serve and the ball is out of
            // play; during a rally the athletes may stand anywhere.
            if (!isServing(*side) || match().LastBallSate != BallState::OutGame) continue;
            expectLegalLineUp(*side);
            rotations.insert(side->WheelCount);
        }
        return HasFailure();
    });

    // Both sides add to one set, and together they must have served in all six rotations.
    EXPECT_EQ(rotations.size(), 6u);
    using enum PlayerStaticsActions;
    for (const Team_handler* side : {&user(), &computer()}) {
        // The last dig told its clips how hard the ball came.
        EXPECT_GT(side->ResivePlayer->Anim->anim->getFloat("RSVPOWER"), 5);
        EXPECT_GT(countOf(*side, BlockActions), 0);
        // Nearly every set must be met: a missed one means that the rig and the timing disagree.
        EXPECT_GT(countOf(*side, PassActions), countOf(*side, RecieveActions) * 6 / 10);
        // These are whole numbers, so the multiplication comes before the division: 40 sets ask
        // for more than 40 * 9 / 10 = 36 spikes, and above, 50 receptions ask for more than 30
        // sets.
        EXPECT_GT(countOf(*side, SpikeActions), countOf(*side, PassActions) * 9 / 10);
        EXPECT_GT(countOf(*side, SpikeActions), 20);
    }
}

TEST(Rally, EachLessonCanBeFinishedWithTheJoysticks) {
    // Four lessons at two skills make eight sessions. Each is new, so no progress from one lesson
    // helps in the next, and half skill must be enough to reach the end with three points.
    for (const int wins : {0, 1, 2, 3}) {
        for (const float skill : {1.0f, 0.5f}) {
            SCOPED_TRACE(fmt::format("{} wins, skill {}", wins, skill));
            Session session;
            stageMatch(session, {.wins = wins, .difficulty = MatchcDifficultyMode::Noob});
            Pilot(session, skill).playToSummary();
            EXPECT_EQ(lesson(), Lesson::End);
            EXPECT_EQ(match().MyScore, 3);
        }
    }
}

TEST(Rally, TheUserScoresWithEveryKindOfAttackOnEitherHalf) {
    for (const bool atHome : {true, false}) {
        Session session;
        stageMatch(session, {.points = 25, .userAtHome = atHome});
        // Counted from the rally log, whose closing letter names the half and whose other letters the player, because
        // the statistics read the letters as halves.
        const std::string won = atHome ? "M-SCORE" : "O-SCORE";
        int spikePoints = 0;
        std::string seen;
        Pilot(session, 1).playUntil([&] {
            // exchange() stores the new log and hands back the old one, so equal texts mean that
            // nothing was added since the last call. Without this a point would be counted in
            // every frame in which its log stands.
            if (std::exchange(seen, match().MatchSTRING) == match().MatchSTRING) return false;
            // The spike, or the spike and then the other side's touch that did not save it.
            const bool spiked = lastActionOf(seen) == "M-SPK" || lastActionOf(seen, 1) == "M-SPK";
            spikePoints += seen.ends_with(won) && spiked;
            // The callback has no other result than false, so the match is played to its end.
            return false;
        });
        EXPECT_GT(spikePoints, 3) << atHome;
        EXPECT_GT(countOf(user(), PlayerStaticsActions::BlockActions), 0) << atHome;
    }
}

TEST(Rally, AMatchAndItsLessonsCanBePlayedUnderEachControlSwitch) {
    // Three switches by three win counts make nine sessions. With 0 and 1 wins the match is a
    // lesson, with 10 an ordinary one.
    for (const auto& [key, value] : {std::pair{"AutoRSV", 0}, {"AutoPass", 1}, {"FreeSrvDir", 1}}) {
        for (const int wins : {0, 1, 10}) {
            SCOPED_TRACE(fmt::format("{} {}, {} wins", key, value, wins));
            Session session;
            // Configured before staging, so that the match starts under this setting.
            session.server().configure(key, value);
            stageMatch(session, {.wins = wins, .difficulty = MatchcDifficultyMode::Noob});
            Pilot(session, 1).playToSummary();
            EXPECT_GT(match().MyScore, 2);
        }
    }
}

TEST(Rally, ASetOrSpikeWithoutAPressFallsAndEndsThePoint) {
    for (const auto touch : {TeamState_Action::Passing, TeamState_Action::Spaking}) {
        Session session;
        stageMatch(session);
        // The pilot brings the ball to the touch and then lets go. RemainingDast below kTouches
        // means that the side has already touched the ball, so it is the set or spike itself that
        // nobody presses for.
        ASSERT_TRUE(Pilot(session, 1).playUntil([&] { return userIs(touch) && user().RemainingDast < kTouches; }));
        const int lost = match().currentSet().awayScore;
        const int spikes = countOf(user(), PlayerStaticsActions::SpikeActions);
        // No pilot plays here: the session runs by itself until the ball is dead, for at most 6
        // seconds. The user is at home, so the lost point appears in awayScore.
        ASSERT_TRUE(session.runUntil([] { return match().LastBallSate != BallState::InGame; }, 6));
        EXPECT_EQ(match().currentSet().awayScore, lost + 1);
        EXPECT_EQ(countOf(user(), PlayerStaticsActions::SpikeActions), spikes);
    }
}

TEST(Rally, AReceiverWhoLostTheContestLetsTheBallThrough) {
    Session session;
    stageMatch(session);
    Player_Handler& athlete = user().server();
    const Collider& hand = *athlete.Play_data.Physics_ctrl.HandCollidArea;
    // The outcome that leaves the hand on comes first, so the second one really has to switch it
    // off.
    for (const auto outcome : {CompareResult::RSV_Bad_NoPass, CompareResult::RSV_NoResive}) {
        user().LastResive_ResOfCompare = outcome;
        athlete.Hand_Collide_State(1);
        EXPECT_EQ(hand.isEnabled(), outcome != CompareResult::RSV_NoResive);
    }
}

TEST(Rally, EveryServeOfTheComputersWeakestGoodPowerClearsTheNetAndLandsIn) {
    using enum PlayerSkillType;
    Session session;
    // A limit of 99 points keeps the nine serves from ending the match.
    stageMatch(session, {.points = 99});
    store().setInt("_TrainMsg_GamePlay", 1);
    user().ServPower = 65;
    for (const auto technique : {SimpleSrv, SRV_Electrec, SRV_Fire, SRV_Rotate, SRV_Hammer, SRV_Storm, SRV_Accuracy1,
                                 SRV_Accuracy2, SRV_CurveBack3}) {
        SCOPED_TRACE(nameOf(technique));
        giveEveryone(user(), technique, 1);
        // The side that scored last serves next, so this is written before GoForNewPoint() to give
        // the user each of the serves.
        match().LastScoredTeam = TeamName::HomeTeam;
        match().GoForNewPoint();
        // The second argument picks the technique by its place in the card's list: 0 is the single
        // one given above, and -1 asks for a simple serve.
        user().Action_Service(65, technique == SimpleSrv ? -1 : 0);
        ASSERT_TRUE(session.runUntil([] { return matchBall().inair; }, 2));
        EXPECT_EQ(user().LastsrvSkillType, technique);
        EXPECT_EQ(Ball::landingAt(landingMarker()), BallState::PithB);
        // The two aim points, between which the power placed the ball.
        const Vec3 farthest{balance().SRV_MaxBoard * user().forwardSign(), 0, user().SRV_Z_POS};
        EXPECT_EQ(world().find("BAC2")->position(), farthest);
        EXPECT_EQ(world().find("BAC1")->position(), user().SendSrvBacePosition);
        // The user serves from negative x, so a ball beyond 0.5 has crossed the net, and no
        // contact with it may have been counted by then.
        ASSERT_TRUE(session.runUntil([] { return matchBall().node().position().x > 0.5f; }, 3));
        EXPECT_EQ(matchBall().ColidToNet, 0);
    }
}

TEST(Rally, AFreezeAndALockEndEvenIfTheAthleteIsChosenToReceiveAgain) {
    Session session;
    stageMatch(session, {.wins = 5});
    Player_Handler& athlete = *user().MyTeam.Libro;
    athlete.ChangeActivation(false, false, 3);
    athlete.LockSkill(60);
    // The athlete is chosen to receive while both timers run; the choice must neither cancel nor
    // restart them.
    user().ResivePlayer = athlete;
    user().SelectResivePayer();

    // 2.8 seconds lie inside the freeze of 3, the next 0.4 lead to 3.2, just past it, and the last
    // 57 to 60.2, just past the lock of 60.
    session.wait(2.8f);
    EXPECT_FALSE(athlete.ActivePlayer);
    session.wait(0.4f);
    EXPECT_TRUE(athlete.ActivePlayer);
    EXPECT_FALSE(athlete.FixObj->isActive());
    EXPECT_FALSE(athlete.CanUseSkill);
    session.wait(57);
    EXPECT_TRUE(athlete.CanUseSkill);
}

TEST(Rally, EveryMoveCostsTheLiberoThreeAndAMoveOfAFrozenAthleteDoesNothingElse) {
    Session session;
    stageMatch(session, {.wins = 5});
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        Player_Handler& libero = *user().MyTeam.Libro;
        Player_Handler& setter = *user().MyTeam.Setter;
        for (Player_Handler* athlete : {&libero, &setter}) {
            athlete->updateDirectStamina(50);
            athlete->ActivePlayer = active;
        }
        const Vec3 liberoAt = libero.position(), setterAt = setter.position();
        // Five moves at 3 each take the libero from 50 to 35 whether he is frozen or not, while
        // the setter pays nothing. The distance of 2 gives an athlete in play enough way to have
        // left his old position half a second later.
        for (int move = 0; move < 5; ++move) {
            libero.moveCtrl->MoveTo(liberoAt + Vec3(0, 0, 2));
            setter.moveCtrl->MoveTo(setterAt + Vec3(0, 0, 2));
        }
        EXPECT_EQ(libero.stamina(), 35);
        EXPECT_EQ(setter.stamina(), 50);
        session.wait(0.5f);
        EXPECT_EQ(libero.position() != liberoAt, active);
        EXPECT_EQ(setter.position() != setterAt, active);
        for (Player_Handler* athlete : {&libero, &setter}) athlete->ActivePlayer = true;
    }
}

TEST(Rally, AHandOverMakesTheOtherSideAttackOnlyWithItsThreeTouches) {
    Session session;
    stageMatch(session, {.wins = 5});
    for (const int touches : {3, 2}) {
        SCOPED_TRACE(touches);
        // The rally's state is written by hand instead of played, so that the hand-over can be
        // called with exactly the number of touches wanted.
        match().LastBallSate = BallState::InGame;
        user().RemainingDast = touches;
        computer().ChengPlayFolowToMyDefender(0.5f);
        EXPECT_EQ(computer().MyTeam.State, TeamState::Defencing);
        EXPECT_EQ(computer().MyTeam.ActionState, TeamState_Action::Bloking);
        EXPECT_EQ(user().MyTeam.State == TeamState::Attaking, touches == 3);
        EXPECT_EQ(user().MyTeam.ActionState == TeamState_Action::Resiveing, touches == 3);
        // Puts both sides back to serve and reception. Otherwise the user would enter the second
        // round still attacking from the first, and the check for two touches would fail.
        user().Start_ServiceAction(false, false);
        computer().Start_Resive_SRV_Action();
    }
}

TEST(Rally, ACurvedServeForcesOneReturnAndNoMore) {
    Session session;
    stageMatch(session, {.points = 12, .computerOnly = true});
    for (Team_handler* side : {&user(), &computer()}) {
        giveEveryone(*side, PlayerSkillType::SRV_CurveBack3, 99);
        side->SRV_UsePercent = 1;
    }
    int forced = 0, setAfterwards = 0;
    std::string seen;
    Pilot(session, 0).playUntil([&] {
        if (std::exchange(seen, match().MatchSTRING) == match().MatchSTRING) return false;
        // In this match both sides are logged as O. A set straight after the first reception would
        // mean that the serve had not forced the return.
        EXPECT_NE(seen, "O-SRV|O-RSV|O-PASS|");
        // Two receptions in a row are the forced return: the receiver sends the ball straight back
        // and the server's side takes it. From there a normal set must be possible again, which
        // setAfterwards counts once more than six points are played.
        forced += seen == "O-SRV|O-RSV|O-RSV|";
        setAfterwards += seen == "O-SRV|O-RSV|O-RSV|O-PASS|" && pointsPlayed() > 6;
        return false;
    });
    EXPECT_GT(forced, 3);
    EXPECT_GT(setAfterwards, 0);
}

TEST(Rally, ASpikeSpendsAUseOnTheTeamsCardUnlessTheTechniqueIsFree) {
    for (const bool free : {false, true}) {
        Session session;
        stageMatch(session);
        giveEveryone(user(), PlayerSkillType::SPK_Fire, 2);
        // freeTec.spk is an end time on the server's clock: 9999 seconds ahead the technique is
        // still free, while 0 lies long in the past.
        for (const auto& athlete : user().MyTeam.TeamPlayer)
            athlete->card().freeTec.spk = free ? serverNow() + 9999 : 0;
        // Stops at the user's first spike, so at most one use is spent: 2 - 1 = 1, or still 2 when
        // the technique is free.
        ASSERT_TRUE(Pilot(session, 1).playUntil([] { return match().MatchSTRING.ends_with("M-SPK|"); }));

        const player& hitter = user().TargetHiter->card();
        EXPECT_EQ(user().LastSPKSkillType, PlayerSkillType::SPK_Fire);
        EXPECT_EQ(hitter.SkillCount(), free ? 2 : 1);
        // The card on the court and the one in the team's list are both checked, because the two
        // counts must not drift apart.
        EXPECT_EQ(user().TeamData.findPlayer(hitter.id)->SkillCount(), free ? 2 : 1);
    }
}

TEST(Rally, OnlyTheFirstTechniqueThatTheUserEverTriesIsLetThrough) {
    Session session;
    stageMatch(session, {.wins = 4, .points = 25, .difficulty = MatchcDifficultyMode::VeryHard});
    // With 99 uses on each card the technique does not run out between the first serve and the
    // later ones.
    giveEveryone(user(), PlayerSkillType::SRV_Accuracy1, 99);
    match().GoForNewPoint();
    ASSERT_TRUE(Pilot(session, 1).playUntil([] { return pointsPlayed() == 1; }));
    EXPECT_EQ(match().currentSet().homeScore, 1);
    // The point was won without a reception, so the serve was let through. Afterwards the computer
    // has to receive a serve at least once.
    EXPECT_EQ(countOf(computer(), PlayerStaticsActions::RecieveActions), 0);
    EXPECT_TRUE(Pilot(session, 1).playUntil([] { return match().MatchSTRING == "M-SRV|O-RSV|"; }));
}

TEST(Rally, AFriendlyMatchTakesOverTheLastOnesRotationOnce) {
    Session session;
    stageMatch(session);
    // Each rotation from 2 to 6 is left behind by one match and must be met again at the first
    // point of the friendly, which wins = -1 stages, with a legal line-up to go with it.
    for (int rotation = 2; rotation <= 6; ++rotation) {
        user().WheelCount = rotation;
        stageMatch(session, {.wins = -1});
        match().GoForNewPoint();
        EXPECT_EQ(user().WheelCount, rotation);
        expectLegalLineUp(user());
    }
}

// Only the user's side takes over a rotation; a computer side at home starts in line-up order.
TEST(Rally, AComputerSideAtHomeInAFriendlyKeepsItsLineUpOrder) {
    Session session;
    stageMatch(session, {.userAtHome = false});
    computer().WheelCount = 4;
    stageMatch(session, {.wins = -1, .userAtHome = false});
    // The last scorer serves, which makes the computer's server the one to look at.
    match().LastScoredTeam = computer().MyTeam.MyTeamName;
    match().GoForNewPoint();
    ASSERT_TRUE(isServing(computer()));
    // The count still says 4 here, so it does not tell the order. The server does: he is the first
    // card of the line-up.
    EXPECT_EQ(computer().WheelCount, 4);
    EXPECT_EQ(computer().server().card().id, computer().TeamData.players.at(0)->id);
}

TEST(Rally, TheFreeAimSwitchDecidesWhenTheServeCanBeAimedAndWhetherTheLessonTeachesIt) {
    const std::string teaching = "\"حالا بااین دکمه جهت سرویس و تغییر بده و سیبل و بزن\"";
    const struct {
        // The switch's value, whether the joystick moves the aim before the serve is pressed, and
        // whether the lesson shows its text about aiming. Only 0 teaches it and only 1 aims early;
        // 2 does neither.
        int freeAim;
        bool aimsBeforeThePress, lessonTeaches;
    } rows[] = {{0, false, true}, {1, true, false}, {2, false, false}};
    for (const auto& [freeAim, aimsBeforeThePress, lessonTeaches] : rows) {
        SCOPED_TRACE(freeAim);
        Session session;
        session.server().configure("FreeSrvDir", freeAim);
        stageMatch(session);
        const Rect pad = matchScreen().MovementJoystick->node().get<Box>()->canvasRect();
        input().pointerDown(7, pad.centre());
        // The drag goes from the centre by half the pad's height, to its rim, and is held for half
        // a second before the release.
        input().pointerMove(7, pad.centre() + Vec2(0, pad.size().y / 2));
        session.wait(0.5f);
        input().pointerUp(7);
        // An aim that nobody has moved is at z = 0, so another value means that the drag has
        // reached it.
        EXPECT_EQ(user().SRV_Z_POS != 0, aimsBeforeThePress);

        // The same session is staged again with no wins, which leads into the serve lesson, where
        // the text may appear.
        stageMatch(session, {.wins = 0});
        ASSERT_EQ(lesson(), Lesson::SRV);
        match().TrueActionCount = 1;
        match().LastScoredTeam = TeamName::HomeTeam;
        user().Action_Service(50, -1);
        session.wait(0.5f);
        EXPECT_EQ(session.find(teaching).has_value(), lessonTeaches);
    }
}

// They go to the match screen's developer log, which only shows with the developer tools.
TEST(Rally, TheComputersLessonSpikeWritesNoLineToTheGamesLog) {
    Session session;
    stageMatch(session, {.wins = 3, .difficulty = MatchcDifficultyMode::Noob});
    // Declared before the sink that writes into it: locals are destroyed in reverse order, so the
    // list outlives the sink.
    std::vector<std::string> lines;
    const LogSink capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(Pilot(session, 1).playUntil([] { return match().MatchSTRING.find("O-SPK") != std::string::npos; }));
    // The run above ended at an "O-SPK" in the rally log, so the computer did spike and the line
    // had its chance to be written.
    EXPECT_EQ(std::ranges::count(lines, "OnboardSpk"), 0);
}

TEST(Rally, TheServeClockTakesThePointFromTheNinthWinOn) {
    for (const int wins : {8, 9}) {
        Session session;
        stageMatch(session, {.wins = wins});
        // Nobody serves, so only the clock can give a point. After 7.5 seconds none has been
        // given; after 8.5 the user with nine wins has lost one, while the user with eight still
        // waits.
        session.wait(7.5f);
        EXPECT_EQ(pointsPlayed(), 0);
        session.wait(1);
        EXPECT_EQ(match().currentSet().awayScore, wins == 9 ? 1 : 0);
    }
}

TEST(Rally, AnExhaustedComputerTakesItsOneTimeOutAndThenServes) {
    Session session;
    stageMatch(session, {.userAtHome = false});
    // Takes 70 from each athlete on the court and then starts a point, since a time-out is taken
    // between points.
    const auto exhaust = [] {
        for (const auto& athlete : computer().MyTeam.TeamPlayer) athlete->updateStamina(-70);
        match().GoForNewPoint();
    };
    exhaust();
    // By now the time-out has brought the server back to 100, and the serve has not been made yet.
    session.wait(2.7f);
    EXPECT_EQ(computer().UsedTimeOut, 1);
    EXPECT_EQ(computer().server().stamina(), 100);
    EXPECT_THAT(match().MatchSTRING, Not(HasSubstr("SRV")));

    exhaust();
    // The one time-out is used up, so the serve comes sooner: it is in the log after 2.2 seconds,
    // where the first round had none after 2.7.
    session.wait(2.2f);
    EXPECT_EQ(computer().UsedTimeOut, 1);
    EXPECT_THAT(match().MatchSTRING, HasSubstr("O-SRV"));
}

TEST(Rally, SpeedFollowsTheStaminaBandAndTheLiberoIsFaster) {
    Session session;
    // The list is given here so that the expected speeds do not hang on the default settings.
    session.server().configure("Speed", Json::array({4, 3.75, 3.5, 3, 2.5}));
    stageMatch(session);
    Player_Handler& setter = *user().MyTeam.Setter;
    // The lower edge belongs to its band: 80 still gets the first entry and 79.9 the second. 19.9
    // gets the last.
    for (const auto& [stamina, speed] : {std::pair{80.0f, 4.0f}, {79.9f, 3.75f}, {40, 3.5f}, {19.9f, 2.5f}}) {
        setter.updateDirectStamina(stamina);
        // The new stamina is turned into a speed by refreshSpeed(), so it is called before the
        // speed is read.
        setter.refreshSpeed();
        EXPECT_EQ(setter.moveCtrl->Speed, speed) << stamina;
    }
    // This is 1.5 above the first entry of the list, the fastest that the setter reaches.
    EXPECT_EQ(user().MyTeam.Libro->moveCtrl->Speed, 5.5f);
}

// What a touch costs and what rest gives back, as a player sees it on the bench: this is what leaves the starters
// nearly spent late in a long set unless the user rests them.
TEST(Rally, EachServeJumpAndRestChangesStaminaByItsAmountWithinNoughtToAHundred) {
    using Change = std::function<void(Player_Handler&)>;
    // Builds a change for the table. The technique is captured by value, as the parameter is gone
    // by the time the row runs. The athlete passed in is not needed, because Action_Service()
    // works on the side and its server is the athlete watched.
    const auto serve = [](PlayerSkillType technique) {
        return [technique](Player_Handler&) {
            giveEveryone(user(), technique, 1);
            user().Action_Service(60, technique == PlayerSkillType::SimpleSrv ? -1 : 0);
        };
    };
    // A simple serve costs 27, one with a technique 37, a block jump 15, and one cycle of rest
    // gives 1. From 20 a technique serve would end at -17 and is held at 0; a gain of 30 on 90 is
    // held at 100.
    const struct {
        const char* what;
        float before;
        Change change;
        float after;
    } rows[] = {
        {"a simple serve", 100, serve(PlayerSkillType::SimpleSrv), 73},
        {"a technique serve", 100, serve(PlayerSkillType::SRV_Fire), 63},
        {"a serve when spent", 20, serve(PlayerSkillType::SRV_Fire), 0},
        {"a block jump", 50, [](Player_Handler& athlete) { athlete.JumpBlock(); }, 35},
        {"three seconds", 50, [](Player_Handler&) { user().StaminaCycle(); }, 51},
        {"three seconds when fresh", 100, [](Player_Handler&) { user().StaminaCycle(); }, 100},
        {"a time-out", 10, [](Player_Handler&) { user().TimeOutAction(0.1f, true); }, 100},
        {"a gain past the top", 90, [](Player_Handler& athlete) { athlete.updateStamina(30); }, 100},
        // A value written whole is taken as it is, also outside the range.
        {"written above the top", 50, [](Player_Handler& athlete) { athlete.updateDirectStamina(140); }, 140},
        {"written below nought", 50, [](Player_Handler& athlete) { athlete.updateDirectStamina(-10); }, -10},
    };
    for (const auto& [what, before, change, after] : rows) {
        SCOPED_TRACE(what);
        Session session;
        stageMatch(session);
        // The match's own cycle of rest could add stamina during the wait below, so it is stopped,
        // and the rows that need a cycle call StaminaCycle() themselves.
        match().stopStaminaCycle();
        // The server stands at the net in no rotation, so a blocker is asked for by his place.
        Player_Handler& athlete = std::string_view(what) == "a block jump" ? *user().MyTeam.CHiter : user().server();
        athlete.updateDirectStamina(before);
        change(athlete);
        session.wait(3);
        EXPECT_EQ(athlete.stamina(), after);
        // The card in the team's data must show the same value as the athlete on the court, for
        // limited and for directly written values alike.
        EXPECT_EQ(user().TeamData.findPlayer(athlete.card().id)->stamina.curStamina, after);
    }
}

TEST(Rally, OnlyABlockerAtTheNetJumpsAndTires) {
    Session session;
    stageMatch(session);
    // In this line-up CHiter stands at the net and pays 15 for his jump. OHiter does not, so the
    // same call must leave him idle and at 100.
    for (const auto& [athlete, jumps] : {std::pair{user().MyTeam.CHiter, true}, {user().MyTeam.OHiter, false}}) {
        athlete->JumpBlock();
        EXPECT_EQ(athlete->isActing(), jumps);
        EXPECT_EQ(athlete->stamina(), jumps ? 85 : 100);
    }
}

TEST(Rally, AStoryCountsTheServesAndSpikesThatAreBoundForItsZone) {
    using enum StepChallangeNam;
    for (const StepChallangeNam challenge : {Srv_DynamicArea, Spk_DynamicArea}) {
        SCOPED_TRACE(nameOf(challenge));
        const bool serves = challenge == Srv_DynamicArea;
        Session session;
        harness::given(session, Json::object({{"wins", 10}}));
        // A target of 99 is out of reach in twelve shots, so the story cannot end early by being
        // fulfilled.
        const StoryStep story{.type = "challenge", .time = 600, .challange = {{challenge, 99}}};
        stageMatch(session, {.wins = -1, .type = MatchType::story, .story = story});

        const PlayerStaticsActions shot =
            serves ? PlayerStaticsActions::ServeActions : PlayerStaticsActions::SpikeActions;
        int shots = 0, inZone = 0;
        Pilot(session, 1).playUntil([&] {
            // Asked during play: only when the user's statistics differ from the test's own count
            // is there a new shot to judge. Its landing point is then read from the marker at
            // once, before a later touch can move it.
            if (countOf(user(), shot) == shots) return false;
            EXPECT_TRUE(match().cubeArea->node().isActive());
            inZone += match().cubeArea->Check(landingMarker());
            // Raises the test's count by one and ends the run at the twelfth shot.
            return ++shots == 12;
        });
        // At least one shot has to be bound for the zone, or the next line would only compare two
        // zeros.
        EXPECT_GT(inZone, 0);
        EXPECT_EQ(serves ? summary().Team1SRV_NoArea : summary().Team1SPK_NotArea, inZone);
    }
}

// In a match of sets the sides change halves, and the zone goes with the user's aim.
TEST(Rally, AStoryZoneStaysOnTheOpponentsHalfWhenTheCourtsSwap) {
    Session session;
    harness::given(session, Json::object({{"wins", 10}}));
    const StoryStep story{.type = "set", .time = 600, .challange = {{StepChallangeNam::Srv_StaticArea, 99}}};
    stageMatch(session, {.wins = -1, .type = MatchType::story, .story = story});
    CubeArea& zone = *match().cubeArea;
    // Asks the away side's own court, so the answer follows a change of halves. That the zone's
    // centre passes its own Check() shows that the limits have moved along with the node.
    const auto facesTheUser = [&] {
        return zone.node().isActive() && match().AwayTeam->ArangeCtrl->InMyCourt(zone.node().position()) &&
               zone.Check(zone.node().position());
    };
    ASSERT_TRUE(facesTheUser());
    match().GoForNewSet();
    ASSERT_EQ(match().HomeTeam->MyTeam.MyCourt, PlayCourt::CourtB);
    EXPECT_TRUE(facesTheUser());
    // The second change brings the sides back to their first halves, and the zone has to follow
    // once more.
    match().GoForNewSet();
    EXPECT_TRUE(facesTheUser());
}

TEST(Rally, TheDigsClipsHearOfAHardBallAndOfATurn) {
    // Only 16 itself is lifted, to 16.1; the values just below and above it pass unchanged.
    for (const auto& [speed, told] : {std::pair{0.0f, 0.0f}, {15.9f, 15.9f}, {16, 16.1f}, {16.2f, 16.2f}})
        EXPECT_EQ(receptionPower(speed), told) << speed;
    const Quat ahead = fromEuler({0, 90, 0});
    // The limit lies between 1.9 and 2.1 degrees, and the direction of the turn does not matter:
    // -30 counts as 180 does.
    for (const auto& [turn, visible] : {std::pair{0.0f, false}, {1.9f, false}, {2.1f, true}, {-30, true}, {180, true}})
        EXPECT_EQ(isVisibleTurn(ahead, fromEuler({0, 90 + turn, 0})), visible) << turn;
}

TEST(Rally, TheFirstMatchNeverAimsAtTheDeepZone) {
    for (const int wins : {0, 5}) {
        Session session;
        stageMatch(session, {.wins = wins});
        std::set<float> centres;
        // The places are drawn at random. Sixty draws make it very unlikely that a depth which can
        // come up stays unseen.
        for (int i = 0; i < 60; ++i) {
            match().cubeArea->NewRandmoePos();
            centres.insert(match().cubeArea->node().position().x);
        }
        EXPECT_EQ(centres.contains(6.7f), wins > 0) << wins;
        EXPECT_TRUE(centres.contains(4.5f)) << wins;
    }
}

// The bar's own measure is 14 units over its track, from -7 empty to +7 full.
TEST(Rally, ThePowerBarMarksItsGoodPartAndShowsTheRunOfServesFromTheFifthWin) {
    // per is where the middle of the marked part lies and perSize its length, both as shares of
    // the track: 0.6 gives (0.6 - 0.5) * 14 = 1.4, and 0.2 gives 0.2 * 14 = 2.8. A run of 7 shows
    // badge 4. With four wins the holder is hidden, so its badge of -1 is not looked at.
    const struct {
        int wins, run;
        bool holderShown;
        int badge;
        float per, perSize;
        float middle, height;
    } rows[] = {
        {4, 1, false, -1, 0.5f, 0.2f, 0, 2.8f},
        {5, 0, true, 0, 0.6f, 0.2f, 1.4f, 2.8f},
        {5, 2, true, 2, 0.1f, 0.1f, -5.6f, 1.4f},
        {9, 7, true, 4, 1, 0.3f, 7, 4.2f},
    };
    for (const auto& [wins, run, holderShown, badge, per, perSize, middle, height] : rows) {
        SCOPED_TRACE(fmt::format("{} wins, run {}", wins, run));
        Session session;
        stageMatch(session, {.wins = wins});
        PowerBall& bar = *match().powerBall;
        bar.SetExtra(run);
        EXPECT_EQ(bar.ExtraBace->isActive(), holderShown);
        for (int i = 0; holderShown && i < std::ssize(bar.Extra); ++i)
            EXPECT_EQ(bar.Extra.at(i)->isActive(), i == badge) << i;

        bar.SetTargetArea(0, per, perSize);
        const Box& marked = *bar.area.at(0);
        // Pixels per unit, taken from the track's actual height, so that the expected values do
        // not depend on the screen's size.
        const float unit = marked.node().parent()->get<Box>()->height.pixels / 14;
        EXPECT_TRUE(marked.node().isActive());
        EXPECT_NEAR(marked.node().localPosition.y / unit, middle, 1e-4);
        EXPECT_NEAR(marked.height.pixels / unit, height, 1e-4);
        EXPECT_NEAR(marked.width.pixels / unit, 4, 1e-4);
    }
}

TEST(Rally, TheComputerReceivesTowardTheNetByItsLaneAndDepthMirroredOnTheFarHalf) {
    using enum JoyStickDirection;
    // depth is the distance from the net. The outer lanes begin at 2 to either side: z = 2 is
    // Down, 1.9 is not. Within an outer lane the answer goes from Left over the plain direction to
    // Right as the receiver stands deeper. On the far half Left and Right change places, while Up
    // and Down stay.
    const struct {
        float depth, z;
        JoyStickDirection onNearHalf, onFarHalf;
    } rows[] = {
        {3, 2, DownLeft, DownRight},
        {4.5f, 3, DownLeft, DownRight},
        {5, 2, Down, Down},
        {7, 4, Down, Down},
        {8, 2.5f, DownRight, DownLeft},
        {3, -2, UpLeft, UpRight},
        {6, -3, Up, Up},
        {7.5f, -2, UpRight, UpLeft},
        {2, 0, Left, Right},
        {5, 1.9f, Right, Left},
        {8, -1.9f, Right, Left},
    };
    Session session;
    stageMatch(session, {.computerOnly = true});
    for (const auto& [depth, z, onNearHalf, onFarHalf] : rows) {
        for (Team_handler* side : {match().HomeTeam.get(), match().AwayTeam.get()}) {
            const bool near = side->MyTeam.MyCourt == PlayCourt::CourtA;
            side->ResivePlayer = side->MyTeam.TeamPlayer.at(4);
            // A depth of 3 becomes x = -3 on the near half and x = 3 on the far one, so one row
            // serves both sides.
            side->ResivePlayer->node().setPosition({-depth * side->forwardSign(), 0, z});
            EXPECT_EQ(side->AutoControllerStikDir(TeamState_Action::Resiveing), near ? onNearHalf : onFarHalf)
                << depth << " " << z << " " << near;
        }
    }
}

TEST(Rally, AnAstrayReceptionFallsOneAndAHalfToFourTowardTheNet) {
    Session session;
    stageMatch(session);
    for (const Vec3& from : {Vec3(-6, 0, 1), Vec3(6, 0, -1)}) {
        for (int i = 0; i < 200; ++i) {
            const Vec3 astray = Team_handler::PosForNoPass(from);
            // Measured so that toward the net is positive on both halves: from x = -6 the ball may
            // fall between -4.5 and -2, from x = 6 between 4.5 and 2.
            const float towardNet = from.x < 0 ? astray.x - from.x : from.x - astray.x;
            EXPECT_GE(towardNet, 1.5f);
            EXPECT_LE(towardNet, 4);
            EXPECT_LE(std::abs(astray.z - from.z), 3);
            EXPECT_EQ(astray.y, from.y);
        }
    }
}

TEST(Rally, AUsersBlockAboveTheGoodAreaHoldsByTheCentreBlockersCardAndAlwaysInTheLessons) {
    // share is the part of the blocks that hold. A charge of 50 is not yet above the threshold of
    // 0.5, so none holds. At 51 the centre blocker's card decides, with 0.8, 0.7 or 0.6, unless
    // the user is still in the lessons, as with three wins: then each one holds.
    const struct {
        int wins;
        CardType centre;
        float charge, share;
    } rows[] = {
        {10, CardType::SuperStar, 50, 0},  {10, CardType::SuperStar, 51, 0.8f}, {10, CardType::Professional, 90, 0.7f},
        {10, CardType::Regular, 90, 0.6f}, {3, CardType::Regular, 51, 1},       {3, CardType::Regular, 50, 0},
    };
    for (const auto& [wins, centre, charge, share] : rows) {
        SCOPED_TRACE(fmt::format("{} wins, {}, charge {}", wins, nameOf(centre), charge));
        Session session;
        stageMatch(session, {.wins = wins});
        // Assigns the blockers; only then is there a CBloker whose card can be changed.
        user().Start_DefenceAction(false);
        user().CBloker->card().Type = centre;
        user().BlokerTh0 = 0.5f;
        // With 600 tries the standard deviation of the measured share is at most sqrt(0.6 * 0.4 /
        // 600) = 0.02, so the tolerance of 0.06 leaves room for three of them.
        constexpr int kTries = 600;
        int held = 0;
        for (int i = 0; i < kTries; ++i) {
            // Written again in every round, so that no try depends on what the one before has
            // left.
            match().ActionJoystickDownAmount = charge;
            user().CheckBlockState();
            held += user().LastBLK_ResOfCompare == CompareResult::BLK_Center;
        }
        EXPECT_NEAR(static_cast<float>(held) / kTries, share, 0.06f);
    }
}

TEST(Rally, TheBlockersStandInsideTheSidelineAgainstAWideSet) {
    Session session;
    stageMatch(session, {.computerOnly = true});
    Node& marker = user().ArangeCtrl->MyZone->My_Blk_Place_Ctrl->node();
    // At 2.5 the marker still follows the set's z; at 3 and 4 it stands 1 nearer to the middle, on
    // both sides alike. Its height must be 0 although the set is passed in at a height of 2.
    for (const auto& [z, placed] : {std::pair{3.0f, 2.0f}, {2.5f, 2.5f}, {-3, -2}, {-2.5f, -2.5f}, {0, 0}, {4, 3}}) {
        user().SyncBloackWithPass({1, 2, z});
        EXPECT_EQ(marker.position().z, placed) << z;
        EXPECT_EQ(marker.position().y, 0) << z;
    }
}

TEST(Rally, EachDrawnPoseComesFromItsWholeFamily) {
    Session session;
    stageMatch(session);
    Player_Anim_ctrl& clips = *user().MyTeam.OHiter->Anim;
    // Both ends are included: "SRV_IDL" with 1 and 6 gives SRV_IDL1 to SRV_IDL6.
    const auto family = [](std::string_view name, int first, int last) {
        std::set<std::string> names;
        for (int n = first; n <= last; ++n) names.insert(fmt::format("{}{}", name, n));
        return names;
    };
    const struct {
        const char* what;
        std::function<void()> play;
        std::set<std::string> poses;
    } rows[] = {
        {"a won point", [&] { clips.Happy(); }, family("FUNY", 1, 8)},
        {"a lost point", [&] { clips.Anrgy(); }, family("ANGRY", 1, 3)},
        {"the serve", [&] { clips.Psrv(false); }, family("SRV_IDL", 1, 6)},
        {"the front row at the serve", [&] { clips.IDL_SEND_SRV(true); }, family("IDL_SEND_SRV", 2, 4)},
        {"the back row at the serve", [&] { clips.IDL_SEND_SRV(false); }, family("IDL_SEND_SRV", 1, 1)},
        {"waiting for a serve", [&] { clips.IDL_RSV_SRV(); }, family("RSV_SRV", 4, 7)},
    };
    for (const auto& [what, play, poses] : rows) {
        std::set<std::string> seen;
        // If eight poses are drawn evenly, a given one stays unseen in 200 draws with a chance of
        // (7/8)^200, about 3 in 10^12. The sets can therefore be compared as equal, which finds a
        // missing pose as well as a foreign one.
        for (int i = 0; i < 200; ++i) {
            play();
            seen.emplace(clips.anim->state());
        }
        EXPECT_EQ(seen, poses) << what;
        for (const std::string& pose : poses) EXPECT_TRUE(clips.anim->hasState(pose)) << pose;
    }
}

// A frozen athlete is out of play: what is asked of his watcher waits until he plays again.
TEST(Rally, OnlyAnAthleteInPlayHasTheWatcherOfHisSideStepStartedOrStopped) {
    for (const bool inPlay : {true, false}) {
        SCOPED_TRACE(inPlay);
        Session session;
        stageMatch(session);
        Player_Handler& athlete = *user().MyTeam.CHiter;
        // The order matters: the watcher is started while the athlete is in play, and only the
        // request to stop it may meet him frozen.
        athlete.Start_CheckEndBlokerMove();
        if (!inPlay) athlete.ChangeActivation(false, false, 3);
        athlete.STOP_CheckEndBlokerMove();
        athlete.moveCtrl->IsBlokerPosCheng = true;
        session.step();
        // A running watcher clears the flag in its next frame. In play the stop has worked, so the
        // flag written above stays true; frozen, the stop is held back and the watcher still
        // clears it.
        EXPECT_EQ(athlete.moveCtrl->IsBlokerPosCheng, inPlay);
    }
}

// The block place's z names the case on the court: right, left, or the centre with two blockers.
TEST(Rally, TwoBlockersGoToTheirPlacesAndTheThirdStaysOut) {
    enum Case { right, left, centre };
    // The same z means opposite sides on the two halves, because the teams face each other across
    // the net: 2.5 is left on the near half and right on the far one. 2 on the near half and -1 on
    // the far one still count as the centre.
    const struct {
        bool onNearHalf;
        float z;
        Case expected;
    } rows[] = {
        {true, 1, centre},    {false, 1, centre},   {true, -1.5f, right}, {true, 2.5f, left},
        {false, 2.5f, right}, {false, -1.5f, left}, {true, 2, centre},    {false, -1, centre},
    };
    for (const auto& [onNearHalf, z, expected] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", onNearHalf, z));
        Session session;
        stageMatch(session, {.userAtHome = onNearHalf, .computerOnly = true});
        Team_handler& side = *match().HomeTeam;
        ASSERT_EQ(side.MyTeam.MyCourt == PlayCourt::CourtA, true);
        // The home side starts on the near half, so for the far half its opponent is the one to
        // block.
        Team_handler& blocking = onNearHalf ? side : *side.OppTeam;
        blocking.Start_DefenceAction(false);
        session.wait(2);
        // Kept before the arranging, because BloackArange() empties the slot of the blocker who
        // stays out, and the checks need the athletes as they were assigned.
        const auto right = blocking.RBloker, centreBlocker = blocking.CBloker, leftBlocker = blocking.LBloker;
        BlackPlace& marker = *blocking.ArangeCtrl->MyZone->My_Blk_Place_Ctrl;
        marker.node().setPosition({marker.node().position().x, 0, z});
        blocking.ArangeCtrl->BloackArange();
        session.step();
        const auto sentTo = [](const Ref<Player_Handler>& athlete, const Ref<Node>& place) {
            // Compares where the athlete is sent, not where he stands, so nobody has to arrive
            // first.
            return glm::distance(athlete->moveCtrl->Target, place->position()) < 0.01f;
        };
        EXPECT_TRUE(sentTo(centreBlocker, marker.CenterPlce));
        EXPECT_EQ(blocking.CBloker, centreBlocker);
        if (expected == left) {
            EXPECT_TRUE(sentTo(leftBlocker, marker.LeftPlce));
            EXPECT_FALSE(blocking.RBloker);
        } else {
            // The right and the centre case end alike: the right blocker joins the one in the
            // centre, and the left slot is empty.
            EXPECT_TRUE(sentTo(right, marker.RightPlce));
            EXPECT_FALSE(blocking.LBloker);
        }
    }
}

// The pause between the receiver's start and his run grows as he tires, in the bands of the serve's reaction list;
// the fifth entry is never read.
TEST(Rally, ATiredReceiverReactsLaterToAServe) {
    // entry is the place in balance().Delay. 80 still reads the first and 79 the second; 30 reads
    // the third, and 10 the fourth, which also serves 0.
    const struct {
        float stamina;
        std::size_t entry;
    } rows[] = {{100, 0}, {80, 0}, {79, 1}, {50, 2}, {30, 2}, {10, 3}, {0, 3}};
    for (const auto& [stamina, entry] : rows) {
        SCOPED_TRACE(stamina);
        Session session;
        stageMatch(session);
        // Each athlete on the court gets the value, since it is not known yet who will receive.
        for (const auto& athlete : user().MyTeam.TeamPlayer) athlete->updateDirectStamina(stamina);
        // The away side scored last and therefore serves, which makes the user's side receive.
        match().LastScoredTeam = TeamName::AwayTeam;
        match().GoForNewPoint();
        Ref<Player_Handler> receiver;
        double pausedAt = 0, ranAt = 0;
        ASSERT_TRUE(session.runUntil(
            [&] {
                for (const auto& athlete : user().MyTeam.TeamPlayer) {
                    // The first athlete seen in the "delay" state is the receiver. Asking for no
                    // receiver yet keeps his start time from being overwritten in the frames that
                    // follow.
                    if (!receiver && athlete->Anim->anim->state() == "delay") {
                        receiver = athlete;
                        pausedAt = world().time();
                    }
                }
                if (receiver && receiver->moveCtrl->InMove) ranAt = world().time();
                return ranAt > 0;
            },
            6));
        // A wait ends in the first frame after it has run out.
        const double pause = balance().Delay.at(entry);
        EXPECT_GE(ranAt - pausedAt, pause - 1e-4);
        // The run may be noticed one frame late, which is 1/30 of a second here; the 1e-4 takes up
        // rounding.
        EXPECT_LT(ranAt - pausedAt, pause + 1.0 / 30 + 1e-4);
    }
}

// The computer's power is the share of the way from its server to the far aim point at which its serve lands.
TEST(Rally, TheComputersServePowerComesFromItsBand) {
    // With simpleOut at 0 the serves land at 65 to 79 hundredths of the way, with 100 at 90 to 99.
    // Four wins instead of ten leave the lower band as it is.
    const struct {
        int wins, simpleOut;
        int least, most;
    } rows[] = {{10, 0, 65, 79}, {10, 100, 90, 99}, {4, 0, 65, 79}};
    for (const auto& [wins, simpleOut, least, most] : rows) {
        SCOPED_TRACE(fmt::format("{} wins, {} % out", wins, simpleOut));
        Session session;
        stageMatch(session, {.wins = wins, .points = 40});
        launcher().CurrentMatch_Difficulty.SRV_Sim_Out = simpleOut;
        computer().SRV_UsePercent = 0;
        std::set<int> powers;
        int serves = 0;
        std::string seen;
        // A pilot who only serves loses most points, so the computer serves often.
        Pilot(session, 0).playUntil([&] {
            // When the second condition is evaluated, exchange() has already put the new log into
            // seen. Only a log that consists of the computer's serve alone passes, so each serve
            // is measured once, before another touch changes the ball's way.
            if (std::exchange(seen, match().MatchSTRING) == match().MatchSTRING || seen != "O-SRV|") return false;
            const float from = computer().SendSrvBacePosition.x;
            const float farthest = balance().SRV_MaxBoard * computer().forwardSign();
            // Works back from the landing point to the power. With the server at 10, the far aim
            // point at -10 and a fall at -4, this gives 14 / 20 = 0.7, which is noted as 70.
            const float share = (matchBall().LastBallWay.fallpos.x - from) / (farthest - from);
            powers.insert(static_cast<int>(std::lround(100 * share)));
            return ++serves == 30;
        });
        // Ends the test if the match was over too early. The lines below dereference the first and
        // last element of the set, which needs at least one entry.
        ASSERT_EQ(serves, 30);
        EXPECT_GE(*powers.begin(), least);
        EXPECT_LE(*powers.rbegin(), most);
        // More than five different values show that the power is drawn from the band and not
        // fixed.
        EXPECT_GT(powers.size(), 5u);
    }
}

TEST(Rally, TheTargetZoneCountsItsEdge) {
    Session session;
    stageMatch(session);
    CubeArea& zone = *match().cubeArea;
    zone.NewRandmoePos();
    // The point is a corner, so it lies on two limits at once and still counts; 0.01 further out
    // it does not.
    EXPECT_TRUE(zone.Check({zone.XMax, 0, zone.ZMin}));
    EXPECT_FALSE(zone.Check({zone.XMax + 0.01f, 0, zone.ZMin}));
    zone.NewRandmoePosCircle();
    EXPECT_TRUE(zone.CheckCircle(zone.node().position() + Vec3(2.49f, 0, 0)));
    // This point is about 2.83 from the centre. Each of its parts alone is below 2.49, so a square
    // of that size would let it in, but the circle does not.
    EXPECT_FALSE(zone.CheckCircle(zone.node().position() + Vec3(2, 0, 2)));
}

// A block that is decided against lets the spike through: its blockers' hands no longer touch the ball.
TEST(Rally, ABlockDecidedAgainstSwitchesTheBlockersHandsOff) {
    using enum CompareResult;
    // drawn is written in as the outcome so far, and decided is what CheckBlockState() leaves of
    // it. A technique spike turns the computer's hold into a miss.
    const struct {
        const char* what;
        bool computerBlocks;
        PlayerSkillType spike;
        CompareResult drawn;
        CompareResult decided;
    } rows[] = {
        {"the computer's block against a simple spike", true, PlayerSkillType::SimpleSpick, BLK_Center, BLK_Center},
        {"the computer's draw against it", true, PlayerSkillType::SimpleSpick, BLK_No, BLK_No},
        {"the computer against a technique spike", true, PlayerSkillType::SPK_Fire, BLK_Center, BLK_No},
        {"the user's release below the good area", false, PlayerSkillType::SimpleSpick, BLK_Center, BLK_No},
    };
    for (const auto& [what, computerBlocks, spike, drawn, decided] : rows) {
        SCOPED_TRACE(what);
        Session session;
        stageMatch(session);
        Team_handler& blocking = computerBlocks ? computer() : user();
        // Places 1 to 3 of the line-up are the front row. They are made blockers by hand, since no
        // rally is played here.
        const auto& front = blocking.MyTeam.TeamPlayer;
        std::tie(blocking.RBloker, blocking.CBloker, blocking.LBloker) =
            std::tie(front.at(1), front.at(2), front.at(3));
        blocking.OppTeam->LastSPKSkillType = spike;
        blocking.LastBLK_ResOfCompare = drawn;
        // A charge of 10 is below the threshold of 0.5, which stands for 50. It undoes only the
        // user's block: the computer's first row has the same charge and keeps its hold.
        blocking.BlokerTh0 = 0.5f;
        match().ActionJoystickDownAmount = 10;
        const std::vector<Ref<Player_Handler>> blockers{blocking.RBloker, blocking.CBloker, blocking.LBloker};
        for (const auto& blocker : blockers) {
            ASSERT_TRUE(blocker);
            // The hands are all switched on first, so that finding them off afterwards can only be
            // the work of CheckBlockState().
            blocker->Play_data.Physics_ctrl.ActiveBlack();
        }
        blocking.CheckBlockState();
        EXPECT_EQ(blocking.LastBLK_ResOfCompare, decided);
        for (const auto& blocker : blockers) {
            EXPECT_EQ(blocker->Play_data.Physics_ctrl.BlackCollidArea->isRunning(), decided != BLK_No)
                << blocker->card().id;
        }
    }
}

// A snapshot of roles that holds fewer than six athletes sets only the slots that it holds.
TEST(Rally, AShortSnapshotOfRolesLeavesTheLaterSlotsAsTheyWere) {
    Session session;
    stageMatch(session);
    GamePlay_Team& team = user().MyTeam;
    const GamePlay_Team::Roles before = team.roles();
    // An empty snapshot holds no slot, so the reset must change nothing.
    user().BasicPost = {};
    user().Reset_Post();
    EXPECT_EQ(team.roles(), before);

    // Three athletes from the last slots go into the first three. The fourth to sixth slots keep
    // what they had, so the same three appear twice.
    user().BasicPost = {before[3], before[4], before[5]};
    user().Reset_Post();
    EXPECT_EQ(team.roles(), (GamePlay_Team::Roles{before[3], before[4], before[5], before[3], before[4], before[5]}));
}

}  // namespace
}  // namespace pertasa
