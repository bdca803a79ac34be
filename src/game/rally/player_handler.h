#pragma once

#include <optional>
#include <string>

#include "game/rally/player_animation.h"
#include "game/rally/player_move.h"
#include "game/rally/player_parts.h"

namespace pertasa {

class Team_handler;
class UiFlowObject;

/// One athlete on court. The layout "Player" makes one.
///
/// He is idle, or waits with a next technique for the delayed call "RunAction", or is acting until his clip calls
/// Endtechnique. He touches the ball only while that clip holds his hand or block area open.
class Player_Handler : public Component {
public:
    PERTASA_NESTED_ENUM(GetPos, Front, Righ, Left, Back);

    /// The marks of being frozen, of being slowed and of holding a spike technique.
    Ref<Node> FixObj, SlowObj, Effect;
    /// While false he neither moves nor turns, and is not chosen to play the ball.
    bool ActivePlayer = false;
    bool CanUseSkill = true;
    /// His cell of the serve duel's grid.
    Vec2 CurrentSRVPoint{0};
    GamePlay_Player Play_data;
    Ref<Player_Anim_ctrl> Anim;
    Ref<Player_Move> moveCtrl;
    Ref<Team_handler> team_handler;
    bool IsBloker = false;
    Ref<UiFlowObject> FlowUI;
    bool IsFreeStamina = false;
    Vec3 PassStartPos{0};

    void bind(Binder& b) override;
    Vec3 position() const { return node().position(); }
    player& card() { return Play_data.data; }
    const player& card() const { return Play_data.data; }
    float stamina() const { return Play_data.data.stamina.curStamina; }
    bool isActing() const { return Play_data.doing_IsAction(); }
    bool isBlocking() const;
    /// Near enough to block.
    bool isAtNet() const;

    // Set-up, stamina and the side effects of techniques: player_handler.cpp

    /// Takes a copy of the card, and its look. Set `team_handler` first.
    void Initilize(const player& P);
    void StartGame();
    void ChangeActivation(bool act);
    /// Freezes him for `time` seconds.
    void ChangeActivation(bool act, bool hide, float time);
    void LockSkill(float time);
    void CheckEffect();
    void ChangeEffect(bool act);
    void DisbleEffect() { ChangeEffect(false); }
    void refreshSpeed();
    void updateStamina(float x);
    void updateDirectStamina(float x);
    /// Shows the stamina on his label.
    void SetStamina();
    void DicAbit(int C);
    bool ThisPlayerSkillIsfree(PlayerSkillType t) const;
    /// Changes the uses left here and in the side's team, unless the technique is free.
    void ChanegSkilCount(PlayerSkillType t, int num);

    // States: player_states.cpp

    void GoState_PSRV(bool send);
    void GoState_IDL_SEND_SRV(bool Front);
    void GoState_IDL_RSV_SRV();
    void GoState_JumpSRV();
    void GoState_WaveSrv();
    void GoState_SimpleSrv();
    void GoState_Happy();
    void GoState_Anrgy();
    void ActiveSpaker();
    void IDL();
    /// Drops whatever he is doing or about to do, and goes idle. A freeze or a lock runs on.
    void abandonPlay();
    /// Stops turning, as he does once he has touched the ball.
    void holdFacing() { setFacing(Player_Rotition_mode::none); }
    void MoveEndedListener();
    /// Starts the technique that waits.
    void RunAction();
    /// A moment of slow motion shortly before `T` seconds have passed.
    Routine TimeDelay(float T);

    // Called by the clips

    void SendServTime();
    void Hand_Collide_State(int State);
    void Block_Collide_State(int State);
    void LookBall();
    void Endtechnique();

    // Meeting the ball in flight: player_timing.cpp

    Routine GoSatate_ResiveBall_WithTechnique(std::string tec, bool fromsrv, float FirstDelay);
    void GoSatate_PassBall(bool IsUP);
    /// False when the set cannot be reached in time.
    bool GoSatate_SpackBall();
    Vec3 GetTargetPos(Vec3 Src, Vec3 ActionPoint, GetPos P) const;

    // Blocking: player_block.cpp

    void JumpBlock();
    void JumpAfterTime(float time);
    void BlokerMoveState(Vec3 Tar, bool Isleft);
    void Start_CheckEndBlokerMove();
    void STOP_CheckEndBlokerMove();

private:
    /// Where and how long after its launch the last shot comes down through a technique's contact height.
    struct Crossing {
        Vec3 point;
        float time;
    };

    void lateUpdate() override;

    void dress();
    void fadeLabel();
    void leanIntoBlock();
    void setFacing(Player_Rotition_mode mode) { Play_data.Current_Rotation_Mode = mode; }
    void closeContactAreas();
    Ref<Technique> technique(std::string_view name) const;
    void startTechniqueAfter(float delay);
    /// Makes it the current technique, with the hand area on its contact point.
    void beginTechnique(const Ref<Technique>& begun);
    void takeWaitingPose(Player_Rotition_mode facing);
    void turnToTeam();

    void returnToPost(float staminaCost);
    void GoState_Rsv_Middle();
    void GoState_RSV_Down();
    void RSV_Middle_FW();
    void GoState_RSV_Up();
    void GoState_RSV_Dive();
    void GoState_Pass_Down();
    void GoState_Pass_Up();
    void GoState_Spack_Up(bool fake);
    void GoState_SPK_Rad();
    void GoState_Spack_Jump(int h);
    /// Drops the technique instead when he stands too far from the net.
    void GoState_Block_Jump();
    void stopFacingNet();
    Routine finishTechnique();

    std::optional<Crossing> crossingOf(const Technique& technique) const;
    /// Sets the speed of the technique's clip, and gives the time from the shot's launch to its start.
    float leadInto(const Technique& technique, const Crossing& crossing, float agility);
    float reactionPause(bool fromServe) const;
    std::string_view chooseSpike() const;
    bool runToSpike();
    void showPowerBar();
    void offerPass();
    Routine CheckTrain(int AutoRSV);
    Routine SPKTraine();
    Routine CheckEndBlokerMove();
};

}  // namespace pertasa
