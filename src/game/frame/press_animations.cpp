#include "game/frame/press_animations.h"

#include "engine/scene/binder.h"
#include "engine/ui/box.h"

namespace pertasa {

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

void UiClickScaleAnimation::Init(Node& targetObj, bool active, Vec2 range, float duration) {
    target = targetObj;
    isActive = active;
    ScaleRange = range;
    scaleDuration = duration;
}

void UiClickScaleAnimation::ScaleDown() {
    if (!isActive) return;
    afterAnim_ = {};
    completeTweens(GetTarget());
    AnimScale(GetTarget().localScale - Vec3(ScaleRange, 0), scaleDuration, easeDown, {});
}

void UiClickScaleAnimation::ScaleUp(std::function<void()> afterAnim) {
    if (!isActive) return;
    AnimScale(Vec3(static_cast<float>(defaultScale)), scaleDuration + IncScaleDurationUp, easeUp, std::move(afterAnim));
}

void UiClickScaleAnimation::AnimScale(Vec3 scale, float length, Ease ease, std::function<void()> afterAnim) {
    if (AcherPovit > AcherPovit::Bottom) return;
    for (const Tween& earlier : std::exchange(running_, {})) earlier.kill();

    Node& scaled = GetTarget();
    if (AcherPovit == AcherPovit::Bottom) {
        const float rise = (scale.y - scaled.localScale.y) * node().get<Box>()->size().y / 2;
        running_.push_back(tweenLocalPositionAxis(scaled, 1, scaled.localPosition.y + rise, length).ease(ease));
    }
    afterAnim_ = std::move(afterAnim);
    running_.push_back(tweenScale(scaled, scale, length).ease(ease).onComplete(whileAlive([this] {
        if (const auto then = std::exchange(afterAnim_, {})) then();
    })));
}

void AnimationBotton::bind(Binder& b) {
    b.value("delayStart", delayStart);
    b.value("isAutoStart", isAutoStart);
    b.value("isRepet", isRepet);
    b.eachChild("step", [this](Attributes& step) {
        btnAction.push_back({step.get("type", ActionType::none), step.get("time", 1.0f), step.get("back", false),
                             step.get("by", Vec3(0))});
    });
}

void AnimationBotton::onEnable() {
    if (!isAutoStart) return;
    if (!start_) start_ = {node().localPosition, node().localEulerAngles(), node().localScale};
    pose({}, 0);
    startRoutine(play());
}

Routine AnimationBotton::play() {
    co_await seconds(delayStart);
    if (btnAction.empty()) co_return;
    do {
        for (std::size_t i = 0; i < btnAction.size(); ++i) {
            const BtnAction step = btnAction[i];
            if (step.actionType == ActionType::none) {
                co_await seconds(2 * step.timeAnimation);
                continue;
            }
            co_await playPhase(step, true);
            if (step.isBackStep) co_await playPhase(step, false);
            pose(step, 0);
        }
    } while (isRepet);
}

Routine AnimationBotton::playPhase(BtnAction step, bool forward) {
    float clock = 0;
    do {
        const float done = step.timeAnimation > 0 ? clamp01(clock / step.timeAnimation) : 1;
        pose(step, forward ? done : 1 - done);
        clock += deltaTime();
        co_await nextFrame();
    } while (clock <= step.timeAnimation);
}

void AnimationBotton::pose(const BtnAction& step, float fraction) {
    const auto offset = [&](ActionType kind) { return step.actionType == kind ? step.endState * fraction : Vec3(0); };
    node().localPosition = start_->position + offset(ActionType::Position);
    node().setLocalEulerAngles(start_->angles + offset(ActionType::Rotation));
    node().localScale = start_->scale + offset(ActionType::Scale);
}

}  // namespace pertasa
