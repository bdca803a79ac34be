#pragma once

// Tweens move a value over scaled time. They run from the frame they are made in, also while their node is inactive,
// and die with it.
//
//     tweenScale(card, 1.0f, 0.3f).from(0.0f).delay(0.1f).ease(Ease::OutBack).onComplete([this] { shine(); });

#include <functional>
#include <memory>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace pertasa {

class Node;
struct TweenState;

PERTASA_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
             InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
             InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
             InOutBounce);
PERTASA_ENUM(Loop, Restart, Yoyo);

/// Maps 0..1 to the eased fraction, which may overshoot.
float applyEase(Ease ease, float t);

/// A handle to a tween or a sequence. An empty or finished handle is harmless.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    /// Sets the start value at once. Otherwise it is read when the tween begins.
    Tween from(Vec3 value) const;
    Tween from(float value) const { return from(Vec3(value)); }
    Tween delay(float seconds) const;
    /// The default is OutQuad.
    Tween ease(Ease ease) const;
    Tween loops(int count, Loop kind = Loop::Restart) const;
    /// Runs on real time, for what must move while the game is paused.
    Tween unscaled() const;
    Tween onComplete(std::function<void()> call) const;

    /// For a sequence: adds a step after all earlier ones, or beside the last one.
    Tween append(const Tween& step) const;
    Tween join(const Tween& step) const;
    Tween appendWait(float seconds) const;
    Tween appendCall(std::function<void()> call) const;

    bool isAlive() const;
    /// Jumps to the end and calls the completion. A tween that loops for ever is left alone.
    void complete() const;
    /// Stops where it is, without the completion.
    void kill() const;

private:
    std::weak_ptr<TweenState> state_;
};

/// Any value of up to three numbers. `read` and `write` are never called once `target` is destroyed.
Tween tween(Node& target, std::function<Vec3()> read, std::function<void(Vec3)> write, Vec3 to, float seconds);
Tween tweenNumber(Node& target, float from, float to, float seconds, std::function<void(float)> write);
Tween tweenScale(Node& target, Vec3 to, float seconds);
Tween tweenScale(Node& target, float to, float seconds);
/// One axis (0 is x), leaving the others free.
Tween tweenScaleAxis(Node& target, int axis, float to, float seconds);
Tween tweenLocalPosition(Node& target, Vec3 to, float seconds);
Tween tweenLocalPositionAxis(Node& target, int axis, float to, float seconds);
Tween tweenPosition(Node& target, Vec3 to, float seconds);
/// Local Euler angles by the shorter way round.
Tween tweenRotation(Node& target, Vec3 toDegrees, float seconds);
/// Turns about the node's own axes by any amount, such as several whole turns.
Tween tweenTurn(Node& target, Vec3 byDegrees, float seconds);
/// An empty sequence, to be filled in the same frame.
Tween sequence(Node& target);

bool isTweening(const Node& target);
void completeTweens(const Node& target);
void killTweens(const Node& target);

}  // namespace pertasa
