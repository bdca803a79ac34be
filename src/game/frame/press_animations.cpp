/*
 * Two scripts that animate interface nodes. UiClickScaleAnimation shrinks its target on a press
 * and brings it back on release with tweens, then runs the action it was given. AnimationBotton
 * plays a list of steps in a routine, frame by frame, and works out each pose from the recorded
 * start pose rather than from the last frame, so errors do not add up.
 */
#include "game/frame/press_animations.h"

#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "engine/ui/box.h"

namespace pertasa {
namespace {

/// Turns the shorter way from one rotation to the other, by the straight line between them, normalised.
Quat nlerp(Quat from, Quat to, float fraction) {
    // A quaternion and its negative are the same rotation. A negative dot product means the
    // straight line would take the longer way round, so one end is flipped.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - fraction) + to * fraction);
}

}  // namespace

PERTASA_SCRIPT(UiClickScaleAnimation);
PERTASA_SCRIPT(AnimationBotton);

void UiClickScaleAnimation::bind(Binder& b) {
    b.value("isActive", isActive);
    b.value("scaleDuration", scaleDuration);
    b.value("IncScaleDurationUp", IncScaleDurationUp);
    b.value("ScaleRange", ScaleRange);
    b.value("defaultScale", defaultScale);
    b.value("target", target);
    b.value("AcherPovit", AcherPovit);
    b.value("easeDown", easeDown);
    b.value("easeUp", easeUp);
}

// Sets only these four values; easing, pivot and resting scale stay as they were.
void UiClickScaleAnimation::Init(Node& targetObj, bool active, Vec2 range, float duration) {
    target = targetObj;
    isActive = active;
    ScaleRange = range;
    scaleDuration = duration;
}

void UiClickScaleAnimation::ScaleDown() {
    if (!isActive) return;
    // The pending action is dropped before the tweens are completed, since completing a release
    // would otherwise run it in the middle of a new press.
    afterAnim_ = {};
    // Brings the target to the end of its running tween, because the next line subtracts from the
    // present scale. With a range of 0.1, a press during a release at 0.95 would otherwise aim at
    // 0.85 and not 0.9.
    completeTweens(GetTarget());
    AnimScale(true, GetTarget().localScale - Vec3(ScaleRange, 0), 0, {});
}

// While isActive is off, afterAnim is not run either.
void UiClickScaleAnimation::ScaleUp(std::function<void()> afterAnim) {
    if (!isActive) return;
    // The release aims at the fixed defaultScale on all three axes, so repeated presses cannot
    // make the node drift in size.
    AnimScale(false, Vec3(static_cast<float>(defaultScale)), IncScaleDurationUp, std::move(afterAnim));
}

void UiClickScaleAnimation::AnimScale(bool _isDown, Vec3 _scale, float _incDuration, std::function<void()> afterAnim) {
    if (AcherPovit > AcherPovit::Bottom) return;
    for (const Tween& earlier : std::exchange(running_, {})) earlier.kill();

    const float length = scaleDuration + _incDuration;
    const Ease ease = _isDown ? easeDown : easeUp;
    Node& scaled = GetTarget();
    if (AcherPovit == AcherPovit::Bottom) {
        // The press measures from the resting scale 1, the release from the scale that the node has now.
        const float halfHeight = node().get<Box>()->size().y / 2;
        const float y = node().localPosition.y;
        // Moves the node by half of the height it loses, which keeps its lower edge in place. When
        // the node is its own target, 100 high, a press to 0.9 moves it down by 5, and a release
        // from 0.9 moves it up by 5.
        const float to = _isDown ? y + (_scale.y - 1) * halfHeight : y - (node().localScale.y - 1) * halfHeight;
        running_.push_back(tweenLocalPositionAxis(scaled, 1, to, length).ease(ease));
    }
    // Kept in a member and not in the tween, so that ScaleDown can still take it back.
    afterAnim_ = std::move(afterAnim);
    running_.push_back(tweenScale(scaled, _scale, length).ease(ease).onComplete(whileAlive([this] {
        // The member is emptied before the call, so the action runs once and may itself start
        // another animation.
        if (const auto then = std::exchange(afterAnim_, {})) then();
    })));
}

void AnimationBotton::bind(Binder& b) {
    b.value("delayStart", delayStart);
    b.value("isAutoStart", isAutoStart);
    b.value("isRepet", isRepet);
    // Each child adds one step in the order of the layout. Without attributes it is a pause with a
    // time of 1.
    b.eachChild("step", [this](Attributes& step) {
        btnAction.push_back({step.get("type", ActionType::none), step.get("time", 1.0f), step.get("back", false),
                             step.get("by", Vec3(0))});
    });
}

void AnimationBotton::onEnable() {
    logInfo("Enable Object");
    if (!isAutoStart) return;
    // Recorded only the first time. A node switched off in the middle of a step would otherwise
    // take that pose as its new start.
    if (!start_) start_ = {node().localPosition, node().localEulerAngles(), node().localScale};
    pose({}, 0);
    startRoutine(play());
}

void AnimationBotton::onDisable() {
    logInfo("Disable Object");
}

Routine AnimationBotton::play() {
    co_await seconds(delayStart);
    // Without steps a repeating loop would never reach a co_await and would hang the game.
    if (btnAction.empty()) co_return;
    do {
        for (std::size_t i = 0; i < btnAction.size(); ++i) {
            const BtnAction step = btnAction[i];
            if (step.actionType == ActionType::none) {
                // A pause lasts twice its time, as long as a step that goes there and back: a time
                // of 1 waits 2 seconds.
                co_await seconds(2 * step.timeAnimation);
                continue;
            }
            co_await playPhase(step, true);
            if (step.isBackStep) co_await playPhase(step, false);
            // Back to the start pose whole: the step's flattened depth goes with it.
            pose({}, 0);
        }
    } while (isRepet);
}

Routine AnimationBotton::playPhase(BtnAction step, bool forward) {
    float clock = 0;
    do {
        // A time of 0 counts as done at once, which avoids a division by zero; the loop still
        // shows that pose for one frame.
        const float done = step.timeAnimation > 0 ? clamp01(clock / step.timeAnimation) : 1;
        pose(step, forward ? done : 1 - done);
        clock += deltaTime();
        co_await nextFrame();
    } while (clock <= step.timeAnimation);
}

// Writes position, rotation and scale on each call, so whatever the step does not change returns
// to the start. The start pose must have been recorded, which onEnable does before its first call.
void AnimationBotton::pose(const BtnAction& step, float fraction) {
    const auto offset = [&](ActionType kind) { return step.actionType == kind ? step.endState * fraction : Vec3(0); };
    // A step that moves or scales works in the plane: it leaves the depth, or the depth's scale, at 0.
    const auto flat = [&](Vec3 value, ActionType kind) {
        if (step.actionType == kind) value.z = 0;
        return value;
    };
    node().localPosition = flat(start_->position + offset(ActionType::Position), ActionType::Position);
    // A turn goes between the two rotations, not between their angles: a whole turn comes back to where it began.
    const Quat origin = fromEuler(start_->angles);
    node().localRotation = step.actionType == ActionType::Rotation
                               ? nlerp(origin, fromEuler(start_->angles + step.endState), fraction)
                               : origin;
    node().localScale = flat(start_->scale + offset(ActionType::Scale), ActionType::Scale);
}

}  // namespace pertasa
