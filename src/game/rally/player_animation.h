#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace pertasa {

class Animator;

/// Plays an athlete's clips. With `fake`, a serve moves the hand-held ball of the duel's opponent.
class Player_Anim_ctrl : public Component {
public:
    Ref<Animator> anim;
    /// The speed of techniques and runs.
    float aggility = 1;

    void bind(Binder& b) override;
    /// 0 counts as 1.
    void SetSpeed(float z);
    /// Plays a state at the present speed.
    void play(std::string_view state);

    void Idle() { playAt("IDL0", 1); }
    /// The moment of reaction before a run.
    void delay() { play("delay"); }
    void Psrv(bool send);
    void SyncPsrv(const std::string& AnimName);
    void IDL_SEND_SRV(bool Front);
    void IDL_RSV_SRV();
    void JumpSrv(int H, bool fake);
    void WaveSrv(bool fake) { swing("WaveSrv3", fake); }
    void SimpleSrv(bool fake) { swing("WaveSrv2", fake); }

    void RSV_Middle() { playAt("RSV_Middle", aggility); }
    void RSV_Middle_FW() { playAt("RSV_Middle_FW", aggility); }
    void RSV_Down() { playAt("RSV_Down", aggility); }
    void RSV_Up() { playAt("RSV_Up", aggility); }
    void RSV_Dive() { playAt("RSV_Dive", aggility); }
    void Pass_Down() { playAt("Pass_Down", aggility); }
    void Pass_Up() { playAt("Pass_Up", aggility); }
    void SpackUp() { playAt("SPK_UP", aggility); }
    void SPK_Rad() { playAt("SPK_Rad2", aggility); }
    void SpackJump(int H);
    void ActiveSpaker() { play("ActiveSpaker0"); }
    void NotSpack() { play("NotSpack"); }
    void Bloack(int id, int H);
    void Happy();
    void Anrgy();

    void Walk() { playAt("Walk", aggility); }
    void Run_Left() { playAt("RUN_Left", aggility); }
    void Run_Right() { playAt("RUN_Right", aggility); }

private:
    /// States that share a name and differ in a number from `first` to `last`.
    struct Family {
        std::string_view name;
        int first, last;

        std::string draw() const;
    };

    void playAt(std::string_view state, float speed);
    void swing(const std::string& state, bool fake);
    void waitIn(Family family);
    Routine fidget(Family family);
};

}  // namespace pertasa
