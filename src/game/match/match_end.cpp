// The end of a match, and its result's way back to the mode that asked for it.

#include "game/frame/connector.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/rate_us.h"
#include "game/frame/sounds.h"
#include "game/match/ball.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/matchsetup/commentary.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_summary.h"
#include "game/menu/main_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/modes/h2h.h"
#include "game/modes/story.h"
#include "game/rally/team_handler.h"
#include "game/records/ab_tests.h"
#include "game/server/authorization.h"
#include "game/server/realtime_client.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

namespace {

constexpr int kExtraSeconds = 30;
/// What the other side is given when the user gives up: in each set of a national match, and in any other.
constexpr int kForfeitSet = 15, kForfeitScore = 25;
/// By the user's wins.
constexpr std::array kCloseEvents{"Match1Result_Close", "10-Match1Result_Close", "20-Match2Result_Close",
                                  "30-Match3Result_Close", "38-Match4Result_Close"};

MainMenu& menu() {
    return *Connector::ins->mainMenu;
}

// Valid only while a national tournament is running; both callers test for MatchType::National
// first.
NationalTorCtrl& nationalTournament() {
    return *menu().root_Tour->runningNational();
}

}  // namespace

// Stops the talk and the next rally, keeps the score for result() and opens the summary. Apart
// from an online match, nothing is shut down here: BackToMenu does that, so RePoint can still
// carry on.
void GamePlayCtrl::EndGame(int myScore, int awayScore, bool leveGame) {
    // TakePoint may have queued the next rally; left in place, it would start behind the summary.
    cancelCalls("GoForNewPoint");
    scoreBoard().setActive(false);
    commentator().StopTalking();
    commentator().Add_To_Temp("END");
    commentator().Talk(50);
    Connector::ins->InMatch = false;
    removeTargets();
    MyScore = myScore;
    AwayScore = awayScore;
    LeveGame = leveGame;

    if (MatchType == MatchType::Online) {
        DeactiveMatch();
        launcher().closeDuel();
    }
    // Taking a point back needs a match that can still be played, and only the Point rule leaves one.
    const bool mayGoOn = _MatchWinStatus == MatchWinStatus::Point && MatchType != MatchType::story &&
                         MatchType != MatchType::National && MatchType != MatchType::Online;
    // With a gap of exactly two, one point back leaves a lead of one: 26:28 becomes 26:27, which
    // isSetWon no longer takes for a win.
    summary().Init2(false, mayGoOn && awayScore == myScore + 2);
}

// A level friendly or classic match is not ended: 12:12 adds thirty seconds and returns before
// anything is stopped. Other kinds may end level.
void GamePlayCtrl::EndGameRobotGame() {
    const Set set = currentSet();
    const bool needsWinner = MatchType == MatchType::Friendly || MatchType == MatchType::Classic;
    if (needsWinner && set.homeScore == set.awayScore) return extratime(kExtraSeconds);
    DeactiveMatch();
    EndGame(set.homeScore, set.awayScore, false);
}

void GamePlayCtrl::extratime(int x) {
    Macthtime += x;
    matchCamera().ActiveExtraTime();
}

// Can run twice for one match, as EndGame or a forfeit may call it and BackToMenu calls it again,
// so each step here must bear repeating.
void GamePlayCtrl::DeactiveMatch() {
    stopSides();
    cancelCalls();
    stopRoutines();
    TimerStart = ActionJoystickisDown = false;
    HomeTeam->setActive(false);
    AwayTeam->setActive(false);
    matchBall().setActive(false);
    hide(matchScreen().sRVCounter);
    hide(matchScreen().DeadTime);
    hideLabels();
}

// Gives the match up in one of three ways: a national match is filled with three lost sets, a
// connected match that is not a RobotGame is left to the server, and the rest lose the current set
// 0:25 and take the usual end.
void GamePlayCtrl::LosseReauest() {
    const auto lostSet = [this](int number, int points) {
        return PlayerTeam == HomeTeam ? Set{number, 0, points} : Set{number, points, 0};
    };
    if (MatchType == MatchType::National) {
        PlayedMatch.sets = {lostSet(0, kForfeitSet), lostSet(1, kForfeitSet), lostSet(2, kForfeitSet)};
        CurSetsOfMatch = 2;
        DeactiveMatch();
        // The tournament is handed PlayedMatch, so it is the sets that count there; 0 and 10 only
        // fill the stored score.
        EndGame(0, 10, false);
    } else if (!launcher().RobotGame && UlmoraRealTimeClient::ins->IsConnect) {
        UlmoraRealTimeClient::ins->LossRequest();
    } else {
        // The forfeit score is never level, so the call below cannot lead to extra time.
        currentSet() = lostSet(currentSet().setNUM, kForfeitScore);
        EndGameRobotGame();
    }
}

// Under the Set rule this is the sets won, such as 3:1 after four sets. Under any other rule it is
// the score that EndGame stored, so EndGame must have run.
std::pair<int, int> GamePlayCtrl::result() const {
    if (_MatchWinStatus != MatchWinStatus::Set) return {MyScore, AwayScore};
    const MatchResult sets = PlayedMatch.MatchResultState();
    return {sets.HomeSetWins, sets.AwaySetWins};
}

/// The user's cards that spent uses of their techniques.
PlayerList GamePlayCtrl::changedCards() const {
    if (MatchType == MatchType::DayMatch) return {};
    // A national match compares the tournament's squad with the user's side; the kinds below
    // compare the account's team with the home side.
    if (MatchType == MatchType::National)
        return nationalTournament().MyTeamData.ListOfChangedSkillCount(PlayerTeam->TeamData);
    return Authorization::INS->user.MyTeam.ListOfChangedSkillCount(HomeTeam->TeamData);
}

void GamePlayCtrl::BackToMenu() {
    matchScreen().ResetFade();
    // Five events cover 0 to 4 wins; from the fifth win on nothing is sent, so at() stays in
    // range.
    if (userWins() < std::ssize(kCloseEvents))
        ABTestHndlr::ins->SendAllTest_OnboardingEvent(kCloseEvents.at(userWins()));
    // Gathered while the teams are still in play, before DeactiveMatch and the change of scene.
    const PlayerList changed = changedCards();
    RateUs::Ins->CheckForLine();
    Connector::ins->InMatch = false;
    DeactiveMatch();

    if (MatchType == MatchType::Online) return Connector::ins->GoMenu();
    Connector::ins->BackToMain();
    handBack(changed);
}

void GamePlayCtrl::handBack(const PlayerList& changed) {
    const RealtimeGameCtrl& start = launcher();
    const auto [home, away] = result();
    switch (MatchType) {
        case MatchType::National: nationalTournament().EndMatch(changed, &PlayedMatch); break;
        case MatchType::story:
            menu().storymode->EndMatch(start.LastStoryMStep, home > away, summary().StoryStars, false, changed);
            break;
        case MatchType::H2H:
            RateUs::Ins->likeSystem.AddLevel(1);
            destroy(ObjectPooling::ins->lastOpened("onlineSeacrh"));
            if (const H2HClass& revenge = start.Current_H2H_revenge; start.h2hIsRevenge) {
                // In a revenge the two scores trade places: a home win of 3:1 is passed on as 1
                // and 3.
                Authorization::INS->h2hobj->EndMatch_Revenge(revenge.StarterUserID, away, home, revenge.Key);
            } else {
                Authorization::INS->h2hobj->EndMatch(start.Current_H2H.userid, home, away, start.Current_H2H.Key);
            }
            break;
        case MatchType::Friendly: menu().friendlyMode->EndMatch(); break;
        case MatchType::Classic:
            Authorization::INS->endClassicTrnment(menu().root_Tour->runningClassicType(), home > away ? 1 : 0, changed);
            break;
        case MatchType::DayMatch:
            menu().root_Tour->nationalLegue_Day->SetResult(start.LastDayMatchId, PlayedMatch);
            destroy(ObjectPooling::ins->lastOpened("onlineSeacrh"));
            break;
        case MatchType::Online: break;
    }
}

// MsgCallback does not look at the kind of match, hence the test. The result and the cards are
// worked out afresh on each call, so a repeat needs nothing kept from the first try.
void GamePlayCtrl::EndFriendly() {
    if (MatchType != MatchType::Friendly) return;
    const auto [home, away] = result();
    menu().friendlyMode->EndMatchAction(home, away, changedCards());
}

/// A friendly result that the server did not store is sent again, whatever the answer.
void GamePlayCtrl::MsgCallback(const MsgResult& RES) {
    if (RES.Key == "AddPoint") EndFriendly();
}

}  // namespace pertasa
