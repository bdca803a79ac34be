// The clock, the online score race with its stand-in opponent, and the stamina cycle.

#include "engine/ui/input.h"
#include "game/frame/connector.h"
#include "game/match/ball.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/rally_log.h"
#include "game/match/score_board.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_summary.h"
#include "game/menu/main_menu.h"
#include "game/rally/team_handler.h"
#include "game/records/draws.h"
#include "game/records/server_data.h"
#include "game/server/realtime_client.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

namespace {

constexpr int kDuelSeconds = 90;
/// By the user's wins; the last holds from there on.
constexpr std::array kMatchSeconds{45, 45, 55, 70, 85, 100};
constexpr float kStaminaInterval = 3;

/// What a rally is worth in the race: won by the user's own shot, given away by the computer, or lost.
constexpr int kWon = 3, kGiven = 2, kLost = -1;

/// The robot scores faster at the higher stages of an online match or a classic tournament.
float robotInterval(int requestType) {
    int stage = requestType;
    if (requestType > 2)
        stage = Connector::ins->mainMenu->root_Tour->classicStep(requestType == request_type::kSecondClassic) / 3;
    return stage <= 0 ? 20.0f : stage == 1 ? 15.0f : 10.0f;
}

std::string drawRobotAction(bool strong) {
    std::vector<std::string> actions{"O-SRV", "O-SPK", "O-RSV", "O-BLK", "O-PASS"};
    actions.insert(actions.end(), strong ? 5 : 3, "M-SRV");
    actions.insert(actions.end(), strong ? 15 : 8, "M-SPK");
    actions.insert(actions.end(), strong ? 8 : 4, "M-BLK");
    return drawOne(actions);
}

}  // namespace

void GamePlayCtrl::update() {
    if (_MatchWinStatus == MatchWinStatus::Time && TimerStart && launcher().RobotGame && elapsedSeconds() >= Macthtime)
        EndGameRobotGame();
    if (ActionJoystickisDown) chargePowerBar();
    if (FullLoad && UlmoraBackEnd::Ins->TestMode && input().wasReleased(Key::Enter))
        matchBall().MyRig->kinematic = !matchBall().MyRig->kinematic;
}

int GamePlayCtrl::robotMatchLength() const {
    if (isServeDuel()) return kDuelSeconds;
    if (MatchType == MatchType::story) return launcher().CurrentStoryLevelData.time;
    return kMatchSeconds.at(std::clamp(userWins(), 0, static_cast<int>(kMatchSeconds.size()) - 1));
}

int GamePlayCtrl::elapsedSeconds() const {
    return TotalTime + (TimerStart ? serverNow() - StarUnix : 0);
}

void GamePlayCtrl::Timer_Start() {
    if (CompleteGamePlayOnboarding_Step != GamePlayOnboarding_Step::None) return;
    // An online clock already runs at the first serve, and starts again from there.
    TimerStart = _MatchWinStatus == MatchWinStatus::Time;
    StarUnix = serverNow();
}

void GamePlayCtrl::Timer_Stop() {
    TotalTime = elapsedSeconds();
    TimerStart = false;
}

/// The away score is the other user's, so a rally that the user loses costs him a point instead.
void GamePlayCtrl::scoreInRace(std::string_view action, TeamName ScoredTeam) {
    MatchCounters& counters = summary();
    int& score = currentSet().homeScore;
    int points = kWon;
    if (ScoredTeam == TeamName::AwayTeam) {
        counters.Team1DicPint += score > 0;
        points = kLost;
    } else if (action == "M-SRV") {
        ++counters.Team1SRV;
    } else if (action == "M-SPK" || action == "M-RSV" || action == "M-PASS") {
        ++counters.Team1SPK;
    } else if (action == "M-BLK") {
        ++counters.Team1BLK;
    } else {
        ++counters.Team1NoDirect;
        points = kGiven;
    }
    score = std::max(score + points, 0);
    matchScreen().PointAnim->Show(points);
    launcher().SendEvent("setscore",
                         Json::object({{"myscore", score}, {"matchSTRING", MatchSTRING}, {"point", points}}));
}

void GamePlayCtrl::UpdateOnlineAwayScore(int x, std::string_view matchSTRING, int point) {
    MatchCounters& counters = summary();
    if (contains(matchSTRING, "|")) {
        // The log is written from the other user's side.
        const std::string action = lastActionOf(matchSTRING);
        if (point == kGiven) {
            ++counters.Team2NoDirect;
        } else if (point == kLost) {
            counters.Team2DicPint += currentSet().awayScore > 0;
        } else {
            ++(action == "M-BLK" ? counters.Team2BLK : action == "M-SRV" ? counters.Team2SRV : counters.Team2SPK);
        }
    }
    currentSet().awayScore = std::max(x, 0);
    scoreBoard().SetPoint();
}

void GamePlayCtrl::runrobotpointX() {
    const float delay = robotInterval(UlmoraRealTimeClient::ins->lasttype) + rng().range(-2.0f, 4.0f);
    callAfter("RobotPoint", delay, [this] { RobotPoint(); });
}

void GamePlayCtrl::RobotPoint() {
    const std::string action = drawRobotAction(UlmoraRealTimeClient::ins->lasttype > 0);
    const bool scores = rng().range(0, 2) == 1;
    const int points = !scores ? kLost : action.starts_with("M-") ? kWon : kGiven;
    UpdateOnlineAwayScore(currentSet().awayScore + points, scores ? action + "|M-SCORE" : "O-SRV|O-SCORE", points);
    runrobotpointX();
}

void GamePlayCtrl::startStaminaCycle() {
    stopStaminaCycle();
    if (MatchType != MatchType::story) startRoutine("StaminaCycle", StaminaCycle());
}

void GamePlayCtrl::stopStaminaCycle() {
    stopRoutines("StaminaCycle");
}

Routine GamePlayCtrl::StaminaCycle() {
    for (;;) {
        co_await seconds(kStaminaInterval);
        if (!GamePlayBalanceCtrl.StaminaActivation) continue;
        HomeTeam->StaminaCycle();
        AwayTeam->StaminaCycle();
    }
}

}  // namespace pertasa
