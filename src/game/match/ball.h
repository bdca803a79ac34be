#pragma once

// Every shot is a parabola, solved in closed form for a target, an elevation and a gravity of its own. Elevations are
// degrees above the horizontal, and gravities are negative. The ball's heading is its node's yaw.

#include <functional>
#include <string_view>

#include "engine/physics/physics.h"
#include "game/match/match_types.h"

namespace pertasa {

class Player_Handler;

/// The match ball, or the one that replays the opponent's serves in a duel.
class Ball : public Component, public ContactHandler {
public:
    /// One shot.
    struct BallWay {
        float v0 = 0, alpha = 0;
        Vec3 StartPos{0};
        Quat StartRot{1, 0, 0, 0};
        Vec3 fallpos{0};
        /// Until it comes down to the target's height.
        float time = 0;
        /// The top of the flight above its start, and the time to it.
        float hight = 0, hightTime = 0;
        Vec3 tar{0};
        float gravity = 0;
    };

    /// What FindFallPos gives for a shot that never comes down through the height.
    static inline const Vec3 kNoLanding{-1000, 1000, 1000};
    static constexpr float kTopSpeed = 60;

    /// The match ball, the only one that applies the rules.
    bool OrginalBll = true;
    float NowGravity = 0;
    /// The landing marker.
    Ref<Node> Ball_Fall_Pos;
    /// The height of the ball's centre when it lands.
    float FloorY = 0.1f;
    BallWay LastBallWay;
    float LastVelocityTime = 0;
    Ref<Body> MyRig;
    /// Where it last touched the court.
    Vec3 LastBallFallPos{0};
    /// In this rally it has passed under the net; it has touched the net or a hand.
    bool UnderToor = false, toNet = false;
    int ColidToNet = 0;
    /// It has touched nothing since its launch.
    bool inair = false;

    void bind(Binder& b) override;

    // Flight: ball.cpp

    /// Launches the ball so that it passes through `RRR`.
    BallWay SendToPos(Vec3 RRR, float alpha, float gravity);
    /// Turns the ball and works out the shot, but launches nothing; `fallpos` is at the target's height.
    BallWay SendToPosNoVellocirt(Vec3 tar, float alpha, float gravity);
    /// The flattest shot that reaches the target in more than `minTime`, or else the steepest one tried. `tried`, when
    /// given, sees each shot that the search works out.
    BallWay FindBestBallWay(float minTime, float FakeGravity, Vec3 target,
                            const std::function<void(const BallWay&)>& tried = {});
    /// Whether the shot comes down near enough to `target`, after more than `minTime`.
    static bool reaches(const BallWay& way, Vec3 target, float minTime);
    /// Launches it the way it faces.
    void AddVelocity(float Pow, float gravity);
    /// The speed that takes a shot from height `y0` to height `y`, `x` away; at most kTopSpeed.
    static float CalV0(float Alpha, float x, float y, float y0, float gravity);
    /// Where and when a shot comes down through height `y`. If it never does, the time is not a number.
    static Vec3 FindFallPos(float v0, float y, float Alpha, Vec3 Startpos, Quat startRot, float gravity);
    static float ReturnTime(float alpha, float v0, float y0, float y, float gravity);
    static float FindHight(float Alpha, float v0, float g);
    static float FindHightTime(float Alpha, float v0, float g);

    /// Is carried by `p` until OffFlow.
    void OnFlow(Node& p);
    void OffFlow();

    /// Takes the duel's marker, or the ordinary one if it has none.
    void GetFallPos(bool isSrv);
    void ShowFallPOs(Vec3 Pos, bool isSrv);
    void ColidToPredectCourt(Vec3 pos);
    /// The print that the ball leaves on the floor.
    void ShowColidBallPoint(Vec3 Pos);
    void HideColidPoint();

    /// Shows the trail of this name and no other.
    void SetEffect(std::string_view nameeffect);
    void SetSkillEffect(PlayerSkillType type);
    void GoldBall(bool Act);

    // Contacts: ball_contacts.cpp

    void onContact(const Contact& contact) override;
    /// The half in which a point of the floor lies, or `Out`.
    static BallState landingAt(Vec3 point);

private:
    void onCreate() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    BallWay aim(Vec3 target, float alpha, float gravity);
    void describeLaunch(BallWay& way, float gravity) const;

    void enterTrigger(const Contact& contact);
    void hitTarget(const Node& target) const;
    void land(const Contact& contact);
    void goOut() const;
    void touchHand(const Player_Handler& athlete);
    void touchNet(Vec3 normal);
    void touchBlock(const Player_Handler& blocker);
    CompareResult decideBlock(const Player_Handler& blocker) const;
    void ReflectBlkBall(const Player_Handler& P, CompareResult outcome);
    void passPlayToLandingSide(float delay) const;
    void watchForStall();

    Ref<Node> Parent;
    /// The real times up to which the net is ignored, and since which the ball has hung, or -1.
    double LasttorCeck = 0, firstStopTime = -1;
    bool inColiderBlk = false;
    /// The button that replays the point is up.
    bool buttonActived = true;
};

}  // namespace pertasa
