#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"

namespace pertasa {

class Player_Handler;

/// Moves and turns one athlete. Nothing else changes his place.
class Player_Move : public Component {
public:
    PERTASA_NESTED_ENUM(MoveType, Run_Front, Run_Side, Walk);

    /// Metres a second.
    float Speed = 10;
    Vec3 Target{0};
    /// A blocker's side-step is under way.
    bool IsBlokerPosCheng = false;
    bool InMove = false;
    /// A queued move waits for the technique to end.
    bool inWait = false;
    bool DebugMode = false;
    /// The yaws of the modes `lookForward` and `Side`.
    int ForwardAngle = 0, SideAngle = 0;

    /// Also takes the anchor's rotation.
    void JumpToPos(const Node& tar);
    void JumpToPos(Vec3 tar);
    /// Starts a move, or gives a running one a new target. `WithAnimControll` also plays the run and the stop.
    void MoveTo(Vec3 Pos, MoveType mov = MoveType::Run_Front, bool WithAnimControll = true);
    void MoveTo(Vec3 Pos, MoveType mov, bool WithAnimControll, float speed);
    /// Moves once the athlete's technique has ended.
    void MoveIfNotAction(bool rndDelay, Vec3 Pos, MoveType mov = MoveType::Run_Front, bool WithAnimControll = true);
    /// Finishes the move at its target.
    void EndMove();
    /// Stops where he stands, and drops queued moves.
    void BreakMove();

    void StartRotationSync();
    /// Turns once, by the athlete's rotation mode.
    void RotationSyncAttime();
    static bool InValidZone(Vec3 POS);

private:
    Routine MoveCoro(MoveType mov, bool WithAnimControl, float speed);
    Routine WaitNoDoiningMove(bool rndDelay, Vec3 Pos, MoveType mov, bool WithAnimControll);
    Routine RotationSync();
    void playMoveClip(MoveType mov);
    void stopAndKeepTurning();
    void face(Vec3 point);
    void trace(std::string_view what) const;
    Player_Handler& athlete();

    Ref<Player_Handler> P_Handler;
};

}  // namespace pertasa
