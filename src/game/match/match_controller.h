#pragma once

// A match: SetupGame loads and prepares it, WaitToOppConnect asks for the opponent, and OppReady starts the first
// rally. The two sides play the rally; the ball ends it with ScoreState; TakePoint books it; and two seconds later
// GoForNewPoint applies the win rule or starts the next one. EndGame opens the summary, whose closing calls BackToMenu,
// which hands the result to the mode that asked for the match. The controller and all it loads stay for the next one.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/match/balance.h"
#include "game/match/duel_rules.h"
#include "game/match/lesson_step.h"
#include "game/match/match_types.h"
#include "game/records/match_record.h"
#include "game/records/player.h"

namespace pertasa {

class Arrow;
class AudioSource;
class Ball;
class CubeArea;
class ExtrnalBall;
class Player_Handler;
class PowerBall;
class SkillHndlr;
class SrvMachPoint;
class Team_handler;
class UiFlowObject;
class teamdata;

/// Runs one match at a time between two sides.
class GamePlayCtrl : public Component, public MsgReceiver {
public:
    /// The home side starts on court A. `PlayerTeam` is the one that the user plays.
    Ref<Team_handler> HomeTeam, AwayTeam, PlayerTeam;
    pertasa::MatchType MatchType = MatchType::Friendly;
    MatchWinStatus _MatchWinStatus = MatchWinStatus::Time;
    /// Only for an online match.
    OnlineType onlineType = OnlineType::FullMtach;
    /// The points that win a set, or the match.
    int MaxPoint = 0;
    Match PlayedMatch;
    int CurSetsOfMatch = 0;
    /// The final scores of a match by time or points.
    int MyScore = 0, AwayScore = 0;
    /// The online opponent gave up.
    bool LeveGame = false;

    /// It serves next.
    TeamName LastScoredTeam = TeamName::HomeTeam;
    TeamName LastTouthBallTeam = TeamName::HomeTeam;
    BallState LastBallSate = BallState::Psrv;
    /// The log of this rally; see rally_log.h.
    std::string MatchSTRING;
    TeamState_Action lastacton = TeamState_Action::SimpleSrv;

    /// The clock runs.
    bool TimerStart = false;
    /// The server time at its last start, the seconds counted before that, and the length of the match.
    int StarUnix = 0, TotalTime = 0, Macthtime = 0;

    bool ActionJoystickisDown = false;
    /// The charge of the power bar. It stops at 100, or one frame's worth above.
    float ActionJoystickDownAmount = 0;
    /// Charge a second for the coming action.
    float LastBarAcceleration = 5;
    /// Multiplies the charging speed; every press sets it back to 1.
    int Zarib = 1;
    /// Shapes the charging speed over the bar: factors at evenly spaced charges from empty to full.
    std::vector<float> BarAccelerationCarve;
    /// While set, a press does not start charging.
    bool LockPgBar = false;

    GamePlayOnboarding_Step CompleteGamePlayOnboarding_Step = GamePlayOnboarding_Step::None;
    /// The good actions of the running lesson.
    int TrueActionCount = 0;

    GamePlayBalance GamePlayBalanceCtrl;
    Ref<SkillHndlr> skillHndlr;
    Ref<Node> GamePlayRoot;
    Ref<CubeArea> cubeArea;
    Ref<PowerBall> powerBall;
    Ref<Arrow> arrow;

    /// The two servers of the serve duel, and the opponent's ball with what carries it before his serve.
    Ref<Player_Handler> MySrvPlayer, OppSrvPlayer;
    Ref<Ball> OppBall;
    Ref<ExtrnalBall> OppExtraBall;
    /// The targets on the field, of the duel or of a story challenge.
    std::vector<Ref<SrvMachPoint>> ALLSrvMachPoint;
    std::string LastSelectForSrvMatch;

    void bind(Binder& b) override;
    bool isServeDuel() const { return MatchType == MatchType::Online && onlineType == OnlineType::SrvMatch; }
    Set& currentSet() { return PlayedMatch.sets.at(CurSetsOfMatch); }
    Team_handler& side(TeamName name) const;
    Team_handler& sideOn(PlayCourt court) const;

    // Set-up and start: match_setup.cpp

    /// Plays with copies of the two teams. The home side serves first, whatever `lastScoredteam` says.
    void SetupGame(const teamdata& HTData, const teamdata& ATData, pertasa::MatchType Type, int maxnumber,
                   TeamName lastScoredteam, bool IsHomeIsMy);
    /// Both sides are ready.
    void OppReady();
    void StartTimer();
    /// Turns the pages of the rules.
    void HandleStartTr();
    /// Binds the floating labels to the athletes, and rewrites them.
    void UpdateName();
    void RefreshfName();
    void awayTeamSubing();

    // Points and sets: match_points.cpp

    /// Ends the set or the match if it is won, and otherwise starts the next rally.
    void GoForNewPoint();
    /// The ball has come down: decides who scores.
    void ScoreState();
    void TakePoint(TeamName ScoredTeam);
    void GoForNewSet();
    /// Goes on after the summary of a set.
    void GoForShowEndDraw();
    bool IsEndSetMatch() const;
    /// The second chances: replay the lost set, or take back the opponent's last point.
    void ReSet();
    void RePoint();

    // The end: match_end.cpp

    void EndGame(int myScore, int awayScore, bool leveGame);
    /// The clock has run out, or the user has given up, against the computer.
    void EndGameRobotGame();
    void extratime(int x);
    void DeactiveMatch();
    void BackToMenu();
    /// The user gives up.
    void LosseReauest();
    /// Reports the result of a friendly match.
    void EndFriendly();
    void MsgCallback(const MsgResult& RES) override;

    // The clock and the online score race: match_clock.cpp

    void Timer_Start();
    void Timer_Stop();
    int elapsedSeconds() const;
    /// The other user's score is now `x`, after a rally with this log that changed it by `point`.
    void UpdateOnlineAwayScore(int x, std::string_view matchSTRING, int point);
    /// The athletes slowly regain stamina, except while the user makes a substitution.
    void startStaminaCycle();
    void stopStaminaCycle();

    // The joysticks: match_controls.cpp

    void ActionJoystickDown();
    /// Charge a second at the bar's present charge.
    float chargeRate() const;
    /// Both give the technique button under the handle, or -1, and send the serve if one is charged.
    int ActionJoystickUp();
    int GetActionJoystick();
    JoyStickDirection GetJoyStickDir() const;
    /// Sets the bar's speed and the technique buttons for the athlete's coming action.
    void SyncActionButton(const Player_Handler& P, PlayerSkillAction st);
    static PlayerSkillAction GetSkillButtonState(PlayerSkillType t);
    /// Ignores touches for `z` real seconds.
    void DelayTouch(float z);
    void ShowSrvTrain();

    // Contested receptions and blocks: contest.cpp

    /// `p1`, of `ActionTeam`, meets the serve or spike of `p2`, or one of the power `X2`. Stamina plays no part.
    CompareResult CHECK_Skill_Battle(const player& p1, const player& p2, PlayerSkillAction typ1,
                                     PlayerSkillAction type2, TeamName ActionTeam, bool EasyState);
    CompareResult CHECK_Skill_Battle(const player& p1, const SkillParametr& X2, PlayerSkillAction typ1,
                                     PlayerSkillAction type2, TeamName ActionTeam, bool EasyState);

    // The lessons: lessons.cpp

    void StepOnBoaring(GamePlayOnboarding_Step step);
    /// The coach speaks the recorded line that goes with his message, over any line that he was still saying.
    void playCoachLine(std::string_view sound);
    void CheckCompleteGamePlayOnboarding_Step();
    /// Skips to the end of the lesson.
    void NextStepOnBoaring();

    // Targets and the serve duel: duel_*.cpp

    /// Whether the user's server takes a new spot for his next serve.
    bool ChangeServPlayerPos = true;

    /// Lays a target on a free cell and tells the other user, whose device lays it with the second.
    void NewSrvMatchPoint();
    void Opp_NewSrvMatchPoint(Vec3 pos, int t, int last);
    /// Lights a corner target.
    void activekonji(bool send, int type);
    /// A hit in a story challenge.
    void CollidToTargetPoint(int X, int type, bool send);
    /// A hit on the coach's target or in the duel: with `send` by the user's ball, otherwise by the other user's.
    void CollidToSrvMachPoint(int X, int type, bool send);

    /// The user has tapped a card in the server picker.
    void SelectForSrvMatch(const std::string& ID);
    /// Puts a card on the serve: with `send` the user's, otherwise the opponent's.
    void SelectAndSendMylayer(bool send, const std::string& ID);
    void MoveServerPlayer();
    /// These tell the other user what the user's server does.
    void SendMySrvPos() const;
    void sendPsrv(std::string_view Type) const;
    void SendSrvAction(std::string_view Type, int x) const;
    void SendBallWay(const Ball& ball) const;
    /// These replay what the opponent's server does.
    void Opp_SetPlayerPos(Vec3 pos, Vec2 positionRnd);
    void SynPsrv(const std::string& W);
    void OppSrvAction(std::string_view Type, int x);
    void OppballWay(Vec3 tar, float alpha, float Gravity, Vec3 StartPos);

    /// The computer's serve leaves his hand, passes a target, and lands.
    void RobotSrv_SendBall();
    void RobotSRV_OppColid(int id);
    void RobotSrv_ColidBall();

private:
    void onCreate() override;
    void update() override;

    Routine LoadLevelWithProgress(std::shared_ptr<teamdata> home, std::shared_ptr<teamdata> away, bool IsHomeIsMy);
    Routine loadMatchObjects();
    void loadSide(Ref<Team_handler>& side, const std::string& name, Vec3 position);
    void clearScreen();
    void prepareArena();
    void prepareSides(teamdata home, teamdata away);
    void takeCourts(bool userAtHome);
    void markMatchStarted() const;
    void announceMatch();
    Routine WaitToOppConnect();
    void startLesson();
    void showStoryTargets();
    void Ti();
    void removeTargets();
    void forEachLabel(const std::function<void(UiFlowObject&, Player_Handler&, PlayCourt)>& visit) const;
    static void hideLabels();

    bool isSetWon();
    bool offersSetReplay();
    void praiseLesson();
    void commentOnLanding(TeamName scorer);
    void bookPoint(TeamName ScoredTeam);
    void CheckOneTeamNeedWhile(TeamName ScoredTeam);
    void HandlePlayerStatic(std::string_view LastAction, std::string_view LastAction2, TeamName ScoredTeam);
    void stopSides();
    bool CheckIsMyBlk() const;
    Routine GoodActionCheck(TeamName ScoredTeam, float wait);

    /// The set wins under the Set rule, and otherwise the final scores; the home side's first.
    std::pair<int, int> result() const;
    PlayerList changedCards() const;
    void handBack(const PlayerList& changed);

    int robotMatchLength() const;
    void scoreInRace(std::string_view action, TeamName ScoredTeam);
    void runrobotpointX();
    void RobotPoint();
    Routine StaminaCycle();
    void chargePowerBar();

    CompareResult CHECK_Skill_Battle_WithParametr(SkillParametr X1, SkillParametr X2, PlayerSkillAction typ1,
                                                  PlayerSkillAction type2, TeamName ActionTeam, bool EasyState);

    /// The duel's share of the match's life: the counters at every set-up; its state once the sides are loaded; its
    /// servers and first targets when both are ready; corners and the computer's serves as the clock starts; and the
    /// user's next serve.
    void resetDuelCounters();
    void prepareDuel();
    void openDuel();
    void startDuelClock();
    void serveInDuel();

    void checkServeLesson();
    void checkSpikeLesson();
    void letOpponentServeToUser();

    /// Clears a corner or a target from the field with a burst, and gives its type and place.
    std::optional<std::pair<int, Vec3>> knockOut(int id, int type, bool withSound);
    void scoreOwnHit(int points, Vec3 place);
    void creditServer(bool own);
    void fillGoldMeter(int type);
    void AddCurrecctGoldShot(int x);
    void OffGoldShoot();
    void refillFieldAfter(float delay);
    void countDestroyedTarget();
    void Achtive_Konj();
    Routine SrvMatchRobot(float sdealy);

    DuelState duel_;
    Ref<AudioSource> coachVoice_;

    /// The match objects exist.
    bool FullLoad = false;
    int HandleStartTrCount = 0;
};

}  // namespace pertasa
