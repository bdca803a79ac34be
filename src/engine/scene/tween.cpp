/*
 * Animates values by showing every running tween, once a frame, as it is at its own elapsed time.
 * advanceTweens() adds the frame's length, and moveTo() hands the total to seek(), which writes an
 * eased value or, for a sequence, seeks its steps. As seek() takes an absolute time, completing a
 * tween is a jump to its end. A Tween is a weak handle to the state, and changes through it do
 * nothing once the tween has ended or its target is gone. A tween added to a sequence is driven by
 * that sequence alone after the next clean-up of the running list.
 */
#include "engine/scene/tween.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace pertasa {

/// A tween of one value, or, with no `write`, a sequence of steps.
struct TweenState {
    struct Step {
        // Shared, because the running list drops its own pointer to a step.
        std::shared_ptr<TweenState> tween;
        float startsAt;
        // Holds for the current lap and keeps onComplete from running twice in it.
        bool done = false;
    };

    Ref<Node> target;
    std::function<Vec3()> read;
    std::function<void(Vec3)> write;
    Vec3 to{0};
    /// Of one lap.
    float duration = 0;
    // Unless set beforehand, read when the delay is over, so the tween starts from the value of
    // that moment.
    std::optional<Vec3> from;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    Loop loopKind = Loop::Restart;
    bool unscaled = false;
    std::function<void()> onComplete;
    std::vector<Step> steps;

    // Counts the delay too.
    double elapsed = 0;
    // The lap last shown; only sequences use it, to notice that a new one has begun.
    int lap = 0;
    bool insideSequence = false;
    bool ended = false;

    // The delay counts once, not per lap: delay 1, duration 2 and 3 loops make 7. A loop count
    // below one is taken as one.
    float length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }
    bool isAlive() const { return !ended && target; }
    // With Yoyo, laps 1, 3, 5 and so on run backward, counting from 0.
    bool runsBackward(int inLap) const { return loopKind == Loop::Yoyo && inLap % 2 == 1; }
};

namespace {

constexpr double kTimeSlack = 1e-5;

struct Tweens : Service {
    std::vector<std::shared_ptr<TweenState>> running;
};

Tween launch(TweenState state) {
    return Tween(service<Tweens>().running.emplace_back(std::make_shared<TweenState>(std::move(state))));
}

bool seek(TweenState& tween, double time);

// A callback may end the sequence or add steps, so both are tested on each turn. A step that has
// not begun gets a negative time, for which seek() returns false without writing.
void playSteps(TweenState& sequence, double time) {
    for (std::size_t i = 0; i < sequence.steps.size() && !sequence.ended; ++i) {
        auto& step = sequence.steps[i];
        if (step.done || !step.tween->isAlive() || !seek(*step.tween, time - step.startsAt)) continue;
        step.done = true;
        if (step.tween->onComplete) step.tween->onComplete();
    }
}

// Goes from the last step to the first, so that where steps share a value the earliest writes
// last. Times are held at the step's delay or later, which puts a step not yet reached at its
// start value. No onComplete runs on the way back.
void rewindSteps(TweenState& sequence, double time) {
    for (const auto& step : sequence.steps | std::views::reverse) {
        if (step.tween->isAlive()) seek(*step.tween, std::max<double>(step.tween->delay, time - step.startsAt));
    }
}

void seekSequence(TweenState& sequence, int lap, double inLap) {
    if (lap != sequence.lap) {
        // Plays the lap being left to its end, or steps due in its last moments would be skipped.
        // Only then are the marks cleared for the new lap.
        if (!sequence.runsBackward(sequence.lap)) playSteps(sequence, sequence.duration);
        for (auto& step : sequence.steps) step.done = false;
        sequence.lap = lap;
    }
    sequence.runsBackward(lap) ? rewindSteps(sequence, sequence.duration - inLap) : playSteps(sequence, inLap);
}

/// Shows the tween as it is `time` after it was made. True when that is at or past its end.
bool seek(TweenState& tween, double time) {
    // Until the delay is over, nothing is read or written.
    if (time + kTimeSlack < tween.delay) return false;
    const bool finished = tween.loops != Tween::kForever && time + kTimeSlack >= tween.length();
    const double laps = tween.duration > 0 ? std::max(0.0, time - tween.delay) / tween.duration : 0;
    // The end belongs to the last lap at fraction 1, not to the start of another. With duration 2
    // and 3 loops, time 5 is lap 2 at 0.5, and time 6 is still lap 2, at 1.
    const int lap = finished ? std::max(tween.loops, 1) - 1 : truncateToInt(laps);
    const float fraction = finished ? 1 : static_cast<float>(laps - lap);

    if (!tween.write) {
        seekSequence(tween, lap, fraction * tween.duration);
        return finished;
    }
    if (!tween.from) tween.from = tween.read();
    const float eased = applyEase(tween.ease, tween.runsBackward(lap) ? 1 - fraction : fraction);
    // Writes `to` itself at the end, free of rounding.
    tween.write(eased == 1 ? tween.to : *tween.from + (tween.to - *tween.from) * eased);
    return finished;
}

void moveTo(TweenState& tween, double time) {
    try {
        // Marked as ended before onComplete, so the callback finds the tween dead and cannot
        // complete it again. If the write itself ended the tween, onComplete is not called.
        if (!seek(tween, time) || std::exchange(tween.ended, true)) return;
        if (tween.onComplete) tween.onComplete();
    } catch (const std::exception&) {
        // A tween that throws is ended, or it would fail again in each frame.
        tween.ended = true;
        reportFailure(tween.target.get());
    }
}

template <class Change>
Tween changed(const std::weak_ptr<TweenState>& handle, Change change) {
    // The locked pointer keeps the state in memory while it is being changed.
    if (const auto state = handle.lock(); state && state->isAlive()) change(*state);
    return Tween(handle);
}

void addStep(TweenState& sequence, const std::shared_ptr<TweenState>& step, float startsAt) {
    if (!step) return;
    step->insideSequence = true;
    sequence.steps.push_back({step, startsAt});
    // The step's length is taken now; a delay or loop count given to it later does not lengthen
    // the sequence. A step of delay 0.5 and duration 1 that starts at 2 makes the sequence at
    // least 3.5 long.
    sequence.duration = std::max(sequence.duration, startsAt + step->length());
}

// Collects handles first, since completing a tween may launch others and change the running list.
// Steps are left out: they are reached through their sequence, which may have another target.
std::vector<Tween> tweensOf(const Node& target) {
    std::vector<Tween> found;
    for (const auto& tween : service<Tweens>().running) {
        if (tween->isAlive() && !tween->insideSequence && tween->target == &target) found.emplace_back(tween);
    }
    return found;
}

// The lambdas refer straight into the node, so isAlive() has to be checked before they are called.
Tween tweenField(Node& target, Vec3 Node::*field, Vec3 to, float seconds) {
    Vec3& value = target.*field;
    return tween(
        target, [&value] { return value; }, [&value](Vec3 next) { value = next; }, to, seconds);
}

// The number is copied to all three components but only x is written back, which leaves the node's
// other axes free for other tweens.
Tween tweenFieldAxis(Node& target, Vec3 Node::*field, int axis, float to, float seconds) {
    float& value = (target.*field)[axis];
    return tween(
        target, [&value] { return Vec3(value); }, [&value](Vec3 next) { value = next.x; }, Vec3(to), seconds);
}

}  // namespace

void advanceTweens() {
    auto& running = service<Tweens>().running;
    std::erase_if(running, [](const auto& tween) { return !tween->isAlive() || tween->insideSequence; });
    // Tweens launched by a callback wait for the next frame. They may reallocate the vector, hence
    // the index; the states themselves do not move.
    for (std::size_t i = 0, count = running.size(); i < count; ++i) {
        TweenState& tween = *running[i];
        const float passed = tween.unscaled ? kFrameSeconds : deltaTime();
        // Unscaled tweens advance by a fixed frame length, so they go on while deltaTime() is 0
        // and the others stand still.
        if (tween.isAlive() && passed > 0) moveTo(tween, tween.elapsed += passed);
    }
}

Tween Tween::from(Vec3 value) const {
    return changed(state_, [&](TweenState& s) {
        s.from = value;
        // Written at once, so the start value already shows during a delay.
        if (s.write) s.write(value);
    });
}

Tween Tween::delay(float seconds) const {
    return changed(state_, [&](TweenState& s) { s.delay = std::max(0.0f, seconds); });
}

Tween Tween::ease(Ease ease) const {
    return changed(state_, [&](TweenState& s) { s.ease = ease; });
}

Tween Tween::loops(int count, Loop kind) const {
    return changed(state_, [&](TweenState& s) {
        s.loops = count;
        s.loopKind = kind;
    });
}

Tween Tween::unscaled() const {
    return changed(state_, [](TweenState& s) { s.unscaled = true; });
}

Tween Tween::onComplete(std::function<void()> call) const {
    return changed(state_, [&](TweenState& s) { s.onComplete = std::move(call); });
}

// Starts where the sequence ends so far, whereas join() starts together with the step added last,
// or at 0 if there is none.
Tween Tween::append(const Tween& step) const {
    return changed(state_, [&](TweenState& s) { addStep(s, step.state_.lock(), s.duration); });
}

Tween Tween::join(const Tween& step) const {
    return changed(
        state_, [&](TweenState& s) { addStep(s, step.state_.lock(), s.steps.empty() ? 0 : s.steps.back().startsAt); });
}

Tween Tween::appendWait(float seconds) const {
    // A wait is an empty sequence that consists of nothing but its delay.
    return changed(state_, [&](TweenState& s) { append(sequence(*s.target).delay(seconds)); });
}

Tween Tween::appendCall(std::function<void()> call) const {
    // An empty sequence of length 0 is finished as soon as playSteps() reaches it, which runs the
    // call. A backward lap does not run it.
    return changed(state_, [&](TweenState& s) { append(sequence(*s.target).onComplete(std::move(call))); });
}

bool Tween::isAlive() const {
    const auto state = state_.lock();
    return state && state->isAlive();
}

// Jumps to the end and runs onComplete. An endless tween has no end and is left running.
void Tween::complete() const {
    changed(state_, [](TweenState& s) {
        if (s.loops != kForever) moveTo(s, s.length());
    });
}

// Leaves the value where it is and skips onComplete.
void Tween::kill() const {
    changed(state_, [](TweenState& s) { s.ended = true; });
}

Tween tween(Node& target, std::function<Vec3()> read, std::function<void(Vec3)> write, Vec3 to, float seconds) {
    return launch({target, std::move(read), std::move(write), to, std::max(0.0f, seconds)});
}

Tween tweenNumber(Node& target, float from, float to, float seconds, std::function<void(float)> write) {
    return tween(
        target, [from] { return Vec3(from); }, [write = std::move(write)](Vec3 value) { write(value.x); }, Vec3(to),
        seconds);
}

Tween tweenScale(Node& target, Vec3 to, float seconds) {
    return tweenField(target, &Node::localScale, to, seconds);
}

Tween tweenScale(Node& target, float to, float seconds) {
    return tweenScale(target, Vec3(to), seconds);
}

Tween tweenScaleAxis(Node& target, int axis, float to, float seconds) {
    return tweenFieldAxis(target, &Node::localScale, axis, to, seconds);
}

Tween tweenLocalPosition(Node& target, Vec3 to, float seconds) {
    return tweenField(target, &Node::localPosition, to, seconds);
}

Tween tweenLocalPositionAxis(Node& target, int axis, float to, float seconds) {
    return tweenFieldAxis(target, &Node::localPosition, axis, to, seconds);
}

// Start and goal are in world space and each write converts through the parent, so the goal holds
// even if the parent moves meanwhile.
Tween tweenPosition(Node& target, Vec3 to, float seconds) {
    return tween(
        target, [&target] { return target.position(); }, [&target](Vec3 next) { target.setPosition(next); }, to,
        seconds);
}

Tween tweenRotation(Node& target, Vec3 toDegrees, float seconds) {
    // Shifts the start angles, not the goal, so that each axis turns by what deltaAngle() gives:
    // from 350 to 10 with a difference of 20, the start becomes -10.
    const auto nearestStart = [&target, toDegrees] {
        Vec3 angles = target.localEulerAngles();
        for (int axis = 0; axis < 3; ++axis) angles[axis] = toDegrees[axis] - deltaAngle(angles[axis], toDegrees[axis]);
        return angles;
    };
    return tween(
        target, nearestStart, [&target](Vec3 angles) { target.setLocalEulerAngles(angles); }, toDegrees, seconds);
}

Tween tweenTurn(Node& target, Vec3 byDegrees, float seconds) {
    // Shared by both lambdas: `begin` renews it when the turn really starts. The value set here
    // counts if from() was used, because then `begin` is not called.
    const auto start = std::make_shared<Quat>(target.localRotation);
    const auto begin = [&target, start] {
        *start = target.localRotation;
        return Vec3(0);
    };
    // Tweens the angle turned so far, not the resulting pose, so a turn of more than 360 degrees
    // goes all the way round.
    return tween(
        target, begin, [&target, start](Vec3 turned) { target.localRotation = *start * fromEuler(turned); }, byDegrees,
        seconds);
}

Tween sequence(Node& target) {
    // Without a `write`, seek() treats the state as a sequence.
    return launch({target});
}

bool isTweening(const Node& target) {
    return !tweensOf(target).empty();
}

void completeTweens(const Node& target) {
    for (const Tween& tween : tweensOf(target)) tween.complete();
}

void killTweens(const Node& target) {
    for (const Tween& tween : tweensOf(target)) tween.kill();
}

}  // namespace pertasa
