#pragma once

// What works beside the ball: the predictor of its landing, its carrier before a serve, and its sounds.

#include <optional>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "game/match/match_types.h"

namespace pertasa {

class Animator;

/// Notes where a ball first touches the predictor's copy of the court.
class courtPredectCheck : public Component, public ContactHandler {
public:
    std::optional<Vec3> ColidBall;

    void onContact(const Contact& contact) override {
        if (!ColidBall) ColidBall = contact.point;
    }
};

/// Steps the match's physics, and flies each shot ahead in a world of its own to see where it lands.
class ph : public Component {
public:
    static inline Ref<ph> ins;
    static constexpr int maxiterate = 300;

    /// Moves the match ball's marker to where a launch at speed `p` under gravity `g` meets the court.
    void Predict(float p, float g);
    /// Where this ball, launched so, first touches `court`; nothing if it does not within `maxiterate` steps.
    std::optional<Vec3> flyAhead(const Body& ball, Vec3 velocity, float gravity, const Collider& court);

private:
    void onCreate() override;
    void fixedUpdate() override { physics().step(deltaTime()); }

    PhysicsWorld PredictPhysicsScene;
    Ref<Body> ball_;
    Ref<Collider> court_;
    Ref<courtPredectCheck> check_;
};

/// Carries the ball before a serve. It plays the same states as the server, and they move `FakeBall`.
class ExtrnalBall : public Component {
public:
    Ref<Node> FakeBall;

    /// Goes with the server `M`, and takes the match ball along, or with `isfake` the duel opponent's.
    void SetWithMe(Node& M, bool isfake);
    void SetStop() { Me = nullptr; }
    void Play(std::string_view name);

private:
    void onCreate() override;
    void update() override;

    Ref<Animator> anim;
    Ref<Node> Me;
};

/// The sounds of the ball. A new one cuts the last.
class BallSoundCtrl : public Component {
public:
    static inline Ref<BallSoundCtrl> INS;

    void Play_PowerHit() { play("PowerHit"); }
    void Play_LowHit() { play("LowHit"); }
    void Play_HitHand() { play("HitHand"); }
    /// On the floor.
    void Play_Zamin() { play("Zamin"); }

private:
    void onCreate() override;
    void play(std::string_view group);

    Ref<AudioSource> Audios;
};

/// Pulls its own body with a steady acceleration along y, upward for a positive `gravity`, while `active`. A scene
/// may set one on a body that should float or fall apart from the match's gravity.
class GravityWell : public Component {
public:
    float gravity = 9.8f;
    /// Kept with the scene's values; the pull does not weaken with distance.
    float radius = 1;
    bool active = false;

    void bind(Binder& b) override;

private:
    void onCreate() override;
    void fixedUpdate() override;

    Ref<Body> rg;
};

/// Nine markers around a spot, one for each way of the movement joystick and one for none; one shows at a time.
class HitAreaShow : public Component {
public:
    /// Shows the marker of this way and hides the others.
    Node& Show(JoyStickDirection i);
    void HideAll();
};

}  // namespace pertasa
