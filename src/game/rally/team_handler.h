#pragma once

// The rally: two sides of six athletes who serve, receive, set, spike and block.
//
// Lengths are metres. The net stands at x = 0, the end lines at x = ±9 and the side lines at z = ±4.5. Every shot is
// a parabola that is known at its launch, so an athlete works out where and when it comes down through the contact
// height of his technique, runs there and starts the clip just in time. The clip opens his hand or block area, and
// only a real touch of the ball leads to the next shot: nobody moves the ball to him.
//
// A point runs: Start_ServiceAction and Start_Resive_SRV_Action; the serve clip calls SendServTime; the other side
// starts its attack and draws the outcome of its reception; each touch reaches BallCollidPlayHand, which plays the
// reception, the set or the spike; the spike hands the play over with ChengPlayFolowToMyDefender. The ball decides
// the point when it lands. A side stops its routines whenever its phase changes, and nothing else cancels them.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/match/match_types.h"
#include "game/match/player_statistics.h"
#include "game/rally/formation.h"
#include "game/rally/player_handler.h"
#include "game/records/teamdata.h"

namespace pertasa {

struct Picture;

/// The athletes, roles and phase of one side.
struct GamePlay_Team {
    using Roles = std::array<Ref<Player_Handler>, 6>;

    /// In the order of rotation: 0 serves, 1 to 3 are the front row.
    std::vector<Ref<Player_Handler>> TeamPlayer;
    /// The roles. They change hands during a rally and are restored after it.
    Ref<Player_Handler> Setter, Lhiter, CHiter, RHiter, OHiter, Libro;
    /// The seventh card, which changes places with the libero.
    PlayerPtr OutPlayer;
    TeamName MyTeamName = TeamName::HomeTeam;
    TeamState State = TeamState::Attaking;
    TeamState_Action ActionState = TeamState_Action::SimpleSrv;
    PlayCourt MyCourt = PlayCourt::CourtA;
    /// The side rotates before its next serve.
    bool WhileInTurn = false;

    /// In the order of a line-up.
    Roles roles() const { return {Setter, RHiter, CHiter, Lhiter, OHiter, Libro}; }
    void setRoles(const Roles& roles);
};

/// One side of a match, played by the user or the computer. Its six athletes are its children.
class Team_handler : public Component {
public:
    GamePlay_Team MyTeam;
    /// The side's own copy of its team, in line-up order.
    teamdata TeamData;
    Ref<Team_Game_Arange> ArangeCtrl;
    Ref<Team_handler> OppTeam;
    Ref<TechniqueController> Tctrl;
    pertasa::PlayerStaticHandler PlayerStaticHandler;
    /// The computer plays this side.
    bool AutoController = false;
    /// The kits of the team and of its libero.
    const Picture *MyHKit = nullptr, *MyAKit = nullptr;
    /// Both kits have arrived. One that is missing counts, and is worn as a plain one.
    bool loadKit = false;
    /// The roles of the line-up, and those with which this point began.
    GamePlay_Team::Roles BasicPost, Strt_Point_Post;
    /// The rotation, 1 to 6.
    int WheelCount = 1;
    /// The wing hitters have changed sides for this serving turn.
    bool reversHitter = false;
    /// The chance, 0 to 1, that the computer uses a technique.
    float SRV_UsePercent = 0, Spk_UsePercent = 0;
    int UsedTimeOut = 0;

    bool IsFirst_Service_Line = true;
    std::string LastSRVType;
    PlayerSkillType LastsrvSkillType = PlayerSkillType::none;
    int JoystickCrlPower = 0;
    /// The sideways aim of the serve, the spike and the block.
    float SRV_Z_POS = 0;
    float MaxSrvBoard = 23;
    /// Serves in a row beyond the first, and all serves of this turn.
    int TrueSRV = 0, ContunioSrvTotal = 0;
    /// A layout may fix the serve's power or aim, or allow only simple serves.
    int ServPower = 0;
    float ServDir = 0;
    bool CancelJumpSrv = false;
    Vec3 SendSrvBacePosition{0};
    Ref<Node> Show_Srv_Fall_Pos;
    bool ShowHandTrainBtn = false;

    /// The touches that the side has left.
    int RemainingDast = 0;
    Ref<Player_Handler> ResivePlayer, SetterPlayer, TargetHiter;
    std::string RSVTechnique;
    JoyStickDirection Lastdir = JoyStickDirection::None;
    /// The side's last shot is easy for the other side.
    bool EasyBallForResive = false;
    /// Receptions in this rally; each after the first makes the spike stronger.
    int TrueResive = 0;
    float SpackPowerFull = 0;
    SkillParametr LastSpackParametr;
    /// The techniques of the last spike, the last serve or spike, and the last reception.
    PlayerSkillType LastSPKSkillType = PlayerSkillType::SimpleSpick, LastSkillType = PlayerSkillType::SimpleSpick,
                    LastRSVSkillType = PlayerSkillType::SimpleSpick;
    CompareResult LastResive_ResOfCompare = CompareResult::None;

    Ref<Player_Handler> RBloker, CBloker, LBloker, PowerFullBloker;
    bool JumpingBlokers = false;
    /// The lower edge of the good area on the block bar, 0 to 1.
    float BlokerTh0 = 0;
    BlockDecision Last_GetBlockDecision = BlockDecision::BadTiming;
    CompareResult LastBLK_ResOfCompare = CompareResult::None;

    void bind(Binder& b) override;
    Player_Handler& server() const { return *MyTeam.TeamPlayer.at(0); }
    /// Whether this is the match's PlayerTeam.
    bool isUsersSide() const;
    /// 1 for a side that plays toward positive x, else -1.
    float forwardSign() const { return attackSign(MyTeam.MyCourt); }

    // Set-up and bookkeeping: team_handler.cpp

    /// With a `kitNumber` other than 0 the side wears its away kit.
    void Initilize_Team(TeamName MyName, int kitNumber);
    void InitPlayer();
    void SetCourt(PlayCourt P);
    void StartGame();
    void StaminaCycle();
    void Reset_Post() { MyTeam.setRoles(BasicPost); }
    void Set_basic_Post() { BasicPost = MyTeam.roles(); }
    void Set_Point_Post() { Strt_Point_Post = MyTeam.roles(); }
    void Rest_Point_Post() { MyTeam.setRoles(Strt_Point_Post); }
    /// The ids of the six cards on court and of the seventh.
    std::vector<std::string> GetPlayed_Player() const;
    /// Copies the card's uses left into TeamData.
    void ChanegSkilCount(const player& p);
    /// Highlights this athlete's label and no other.
    void ShowOnePlayerLevel(const Ref<Player_Handler>& P, TeamName temname);
    void GoHappy();
    void GoAngry();
    /// The computer's substitution.
    void subing();
    /// This side defends, and the other one takes the ball if it has all its touches.
    void ChengPlayFolowToMyDefender(float RsvPlayerDelay = 0);

    // Before the serve: serve_setup.cpp

    void Start_ServiceAction(bool srvmatch, bool moveplayer);
    void Wheel();
    /// Takes this side's libero out of the front row and brings the other side's back in.
    bool CheckLibroOut();
    void StartSRVTimer();
    /// The serve clock has run out.
    void NotSrvAction();
    bool checkRobotTimeout();
    void TimeOutAction(float delay, bool isMy);

    // The serve: serve.cpp

    /// The user's press; `Actionbtn` is the technique button, or -1.
    void Action_Service(int power, int Actionbtn);
    void SendServTime();
    /// Draws whether the computer uses a technique.
    bool UseSkill(bool forSrv) const;

    // The reception, and every touch: reception.cpp, reception_shot.cpp

    void Start_Resive_SRV_Action();
    void Start_AtackAction(bool Fsrv, float RsvPlayerDelay);
    void SelectResivePayer();
    /// An index of TeamPlayer, or -1.
    int FindNearPlayer(Vec3 FallPos) const;
    /// Whether a story's target stands there, so that the ball must be let through.
    bool ReleseBall_ForTarget(Vec3 Tpos) const;
    void BallCollidPlayHand();
    /// True when the ball stays on this side.
    bool SendBall_Resive();
    static Vec3 PosForNoPass(Vec3 mainPos);

    // The set and the spike: set.cpp, spike.cpp

    JoyStickDirection AutoControllerStikDir(TeamState_Action T) const;
    Ref<Player_Handler> SelectBest_Setter(Vec3 POS) const;
    /// True when a set was played.
    bool SendBall_Pass();
    Ref<Player_Handler> GetPassTargetWithAxis(JoyStickDirection MyDir) const;
    /// The z at which the hitter's spike is aimed before the joystick moves it.
    float GetTargetHitterBaceZ(bool byComputer) const;
    void SendBall_Spack();
    void BackWardSpaker();

    // The block: block.cpp

    void Start_DefenceAction(bool FromSrv);
    void BlokerCheckMoveIDL();
    /// The blockers jump, or have landed.
    void ChengeBlokerStatue(bool ForStart);
    void ActionJoystickUp();
    /// Places and times the block against a spike from `pos`.
    void SyncBloackWithPass(Vec3 pos);
    /// Decides whether the spike can be touched at all.
    void CheckBlockState();
    void Calc_BestBlk();
    /// Decides what the touch does.
    void CalcLastBlk();
    void BlokerDisbleCollid();

private:
    void handOver();
    void logTouch(std::string_view touch) const;
    /// These two do nothing for the computer.
    void fillCoachGauge(int amount) const;
    void rewardTechnique(PlayerSkillType technique) const;

    void restoreWingHitters();
    void clearLastRally();
    void carryOverRotation();
    void rotateForServe();
    void placeDuelServer(bool moveplayer);
    void takeServePositions(bool duel);
    void showServeControls(bool duel);
    void showServeAim(bool duel);
    void offerBenchButtons() const;
    void stopServeClock();
    Routine GoTimeOut(float delay, bool isMy);

    Routine AutoPlay_Service();
    Routine StateController_Service();
    /// Moves the aim with the movement joystick; false while that is level.
    bool steerAim(float upwardSpeed);
    void aimArrowAlongCourt(float reach) const;
    void swingServe(const PlayerSkill& technique);
    void recordServe(TeamState_Action style);
    int servePower();
    void launchServe(int power);
    void followServe();
    void announceServe(TeamState_Action style) const;

    Routine StateController_Atack(bool Fsrv, float RsvPlayerDelay);
    bool letsBallDrop(bool fromServe) const;
    Routine decideReception(bool fromServe, float delay);
    CompareResult contestReception(bool fromServe) const;
    /// The setter, or the libero when the setter receives.
    Ref<Player_Handler> naturalSetter() const;
    void formBehindReceiver(bool fromServe);
    void readAttackControls();

    void touchReception();
    void sufferTechnique();
    /// False for an outcome that plays no shot.
    bool launchReception(JoyStickDirection direction, float power);
    Vec3 setPoint() const;
    JoyStickDirection receptionDirection() const;
    void showReception();

    void chooseSetter();
    void touchSet();
    void launchSet();
    Ref<Player_Handler> hitterToward(JoyStickDirection direction) const;
    static void showSpikeTarget();
    void judgeLessonSet(bool played);
    static Routine TrainOk();
    static Routine TrainTryMore();

    void touchSpike();
    void chooseSpikeTechnique();
    static float pressedSpikePower();
    float drawSpikePowerAndAim();
    Vec3 spikeTarget(float power) const;
    void launchSpike(float power, bool backRow);
    void aimArrowAtSpike() const;

    /// Those who are present, the centre one first.
    std::vector<Ref<Player_Handler>> blockers() const;
    void timeBlockJump();
    CompareResult judgeUsersBlock() const;
    Routine BlokerController();
    /// The lesson's prompt to jump, after `X` seconds.
    static Routine BLKTR(float X);

    bool rotationCarriedOver_ = false;
    /// The ball that this side last sent over the net came straight off its reception.
    bool returnedReception_ = false;
};

}  // namespace pertasa
