/*
 * Walks through a group, a list of slides or a list of actions one item at a time, in routines
 * that pause between items. The start methods launch these routines, called by the layout's
 * actions or when the node is shown. A tween runs on while its routine goes to the next item, so
 * effects overlap when the pause is shorter than the tween.
 */
#include "game/frame/sequences.h"

#include "engine/scene/binder.h"
#include "engine/scene/world.h"
#include "game/frame/node_helpers.h"

namespace pertasa {
namespace {

constexpr float kSettleSeconds = 0.07f;
constexpr float kResetSeconds = 0.01f;

}  // namespace

PERTASA_SCRIPT(UiScaleChildsByIndex);
PERTASA_SCRIPT(UiScaleButtonsByTime);
PERTASA_SCRIPT(UiSideButtonsAnimation);
PERTASA_SCRIPT(UiTurnOnByIndex);
PERTASA_SCRIPT(UiDoWorkByIndex);
PERTASA_SCRIPT(UISortChildByActive);

void GroupScript::bind(Binder& b) {
    b.value("AutoStartOnEnable", AutoStartOnEnable);
    b.optionalField("selectable", selectable);
}

void UiScaleChildsByIndex::bind(Binder& b) {
    GroupScript::bind(b);
    b.value("DefaultScale", DefaultScale);
    b.value("ToScale", ToScale);
    b.value("AnimDuration", AnimDuration);
    b.value("DelayByIndex", DelayByIndex);
    b.value("AnimScaleUpEase", AnimScaleUpEase);
    b.value("AnimScaleDownEase", AnimScaleDownEase);
    b.action("StartChildAnim", &UiScaleChildsByIndex::StartChildAnim);
    b.action("ResetToDefault", [this] { ResetToDefault(); });
}

void UiScaleChildsByIndex::onEnable() {
    if (AutoStartOnEnable) StartChildAnim();
}

// Keeps the group, because ResetToDefault and SetDefaultScale work on this list; before the first
// start they have nothing to change.
void UiScaleChildsByIndex::StartChildAnim() {
    children = elements();
    startRoutine(popAll());
}

Routine UiScaleChildsByIndex::popAll() {
    // StartChildAnim may replace `children` during a pause, which an index survives and an
    // iterator would not. A missing element still takes its pause.
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]) DoAnim(*children[i]);
        co_await seconds(DelayByIndex);
    }
}

// Grows past full size, then settles: by default from 0 to 1.08 in 0.2 s, then to 1 in 0.07 s.
// With pauses of 0.03 s the third element starts at 0.06 s and is done at about 0.33 s.
void UiScaleChildsByIndex::DoAnim(Node& target) const {
    tweenScale(target, ToScale, AnimDuration)
        .from(DefaultScale)
        .ease(AnimScaleUpEase)
        .onComplete([&target, ease = AnimScaleDownEase] { tweenScale(target, 1.0f, kSettleSeconds).ease(ease); });
}

void UiScaleChildsByIndex::ResetToDefault() const {
    for (const Ref<Node>& child : children) {
        if (child) tweenScale(*child, DefaultScale, kResetSeconds);
    }
}

void UiScaleChildsByIndex::SetDefaultScale() const {
    for (const Ref<Node>& child : children) {
        if (child) child->localScale = Vec3(DefaultScale);
    }
}

void UiScaleButtonsByTime::bind(Binder& b) {
    GroupScript::bind(b);
    b.value("StartDelay", StartDelay);
    b.value("DelayByCase", DelayByCase);
    b.value("ScaleDuration", ScaleDuration);
    b.value("ToScaleValue", ToScaleValue);
    b.value("EaseAnim", EaseAnim);
    b.action("StartAnim", &UiScaleButtonsByTime::StartAnim);
    b.action("StopAnim", &UiScaleButtonsByTime::StopAnim);
}

// The automatic start, tried only on frames whose count divides by kFramesPerSecond. A running
// wave isn't disturbed, but one ended by StopAnim starts again here while AutoStartOnEnable is
// set.
void UiScaleButtonsByTime::fixedUpdate() {
    if (AutoStartOnEnable && world().frameCount() % kFramesPerSecond == 0) StartAnim();
}

void UiScaleButtonsByTime::StartAnim() {
    if (!wave_.isRunning()) wave_ = startRoutine(runWave());
}

Routine UiScaleButtonsByTime::runWave() {
    co_await seconds(StartDelay);
    for (;;) {
        // Read anew for each round, so children added or removed meanwhile count from the next
        // one.
        const std::vector<Ref<Node>> buttons = elements();
        bool pulsed = false;
        for (const Ref<Node>& button : buttons) {
            if (!isShown(button)) continue;
            tweenScale(*button, ToScaleValue, ScaleDuration)
                .ease(EaseAnim)
                .onComplete([button, length = ScaleDuration, ease = EaseAnim] {
                    tweenScale(*button, 1.0f, length).ease(ease);
                });
            pulsed = true;
            co_await seconds(DelayByCase);
        }
        // A round without a shown button has not paused at all; without this line the endless loop
        // would never hand control back.
        if (!pulsed) co_await nextFrame();
    }
}

void UiSideButtonsAnimation::bind(Binder& b) {
    b.value("StartDelay", StartDelay);
    b.value("AnimDuration", AnimDuration);
    b.value("DelayByCase", DelayByCase);
    b.value("AnimEase", AnimEase);
    b.value("DoAfterCompleted", DoAfterCompleted);
    b.value("DoBeforeStart", DoBeforeStart);
    b.eachChild("slide", [this](Attributes& slide) {
        UiSideButton& button = Buttons.emplace_back();
        if (!slide.read("target", button.TargetObj)) slide.fail("a slide needs a target");
        slide.read("direction", button.Direction);
        slide.read("to", button.Destination);
    });
    b.action("StartAnim", [this] { StartAnim(); });
}

void UiSideButtonsAnimation::onCreate() {
    for (UiSideButton& button : Buttons) button.DefaultPos = button.TargetObj->localPosition;
}

void UiSideButtonsAnimation::StartAnim(std::function<void()> afterComplete) {
    // On a hidden node nothing starts, and afterComplete is dropped without being run.
    if (!node().isActiveInTree()) return;
    startRoutine(slideAll(std::move(afterComplete)));
}

Routine UiSideButtonsAnimation::slideAll(std::function<void()> afterComplete) {
    co_await seconds(StartDelay);
    // All slides take the same time, so the one begun last is also the last to end, and waiting
    // for it is enough.
    Tween last;
    for (const UiSideButton& button : Buttons) {
        // The enum's order must match the axes: DirX is 0 and DirY is 1. Only that coordinate goes
        // back to its start; the others stay.
        const int axis = static_cast<int>(button.Direction);
        button.TargetObj->localPosition[axis] = button.DefaultPos[axis];
        last = slides_.emplace_back(
            tweenLocalPositionAxis(*button.TargetObj, axis, button.Destination, AnimDuration).ease(AnimEase));
        co_await seconds(DelayByCase);
    }
    while (last.isAlive()) co_await nextFrame();
    if (afterComplete) afterComplete();
    DoAfterCompleted();
}

void UiSideButtonsAnimation::ResetPos() {
    DoBeforeStart();
    // The slides end before the positions are restored, or a live one would move its button away
    // again.
    for (const Tween& slide : std::exchange(slides_, {})) slide.kill();
    for (const UiSideButton& button : Buttons) {
        if (button.TargetObj) button.TargetObj->localPosition = button.DefaultPos;
    }
}

void UiTurnOnByIndex::bind(Binder& b) {
    GroupScript::bind(b);
    b.value("ToEnable", ToEnable);
    b.value("DelayByIndex", DelayByIndex);
    b.action("StartWork", &UiTurnOnByIndex::StartWork);
}

void UiTurnOnByIndex::onEnable() {
    if (AutoStartOnEnable) StartWork();
}

// Takes the group by value: the routine outlives StartWork, whose list is a temporary, and needs
// its own copy across the pauses.
Routine UiTurnOnByIndex::switchAll(std::vector<Ref<Node>> group) {
    for (const Ref<Node>& element : group) {
        show(element, ToEnable);
        co_await seconds(DelayByIndex);
    }
}

void UiDoWorkByIndex::bind(Binder& b) {
    b.value("AutoStartOnEnable", AutoStartOnEnable);
    b.value("DelayByIndex", DelayByIndex);
    b.eachChild("work", [this](Attributes& work) { work.read("do", ToDoList.emplace_back()); });
    b.action("StartWork", &UiDoWorkByIndex::StartWork);
}

void UiDoWorkByIndex::onEnable() {
    if (AutoStartOnEnable) StartWork();
}

Routine UiDoWorkByIndex::runAll() {
    for (const Action& work : ToDoList) {
        work();
        co_await seconds(DelayByIndex);
    }
}

void UISortChildByActive::bind(Binder& b) {
    GroupScript::bind(b);
    b.value("StartDelay", StartDelay);
    b.action("StartAnim", &UISortChildByActive::StartAnim);
}

void UISortChildByActive::onEnable() {
    if (AutoStartOnEnable && node().childCount() > 0) StartAnim();
}

void UISortChildByActive::StartAnim() {
    // The group is collected once and kept, even after StopAnim. IsStarted lets one run through
    // until StopAnim clears it.
    if (Childs.empty()) Childs = elements();
    if (!std::exchange(IsStarted, true)) startRoutine(closeGaps());
}

void UISortChildByActive::StopAnim() {
    stopRoutines();
    IsStarted = false;
}

// Each hidden element trades places with every shown one after it, so it drifts to the end while
// they move up in order. With A, B, C and D at 0, 10, 20 and 30 and B hidden, B trades with C and
// then with D, which leaves C at 10, D at 20 and B at 30.
Routine UISortChildByActive::closeGaps() {
    if (StartDelay > 0) co_await seconds(StartDelay);
    for (auto hidden = Childs.begin(); hidden != Childs.end(); ++hidden) {
        if (isShown(*hidden)) continue;
        for (auto later = hidden + 1; later != Childs.end(); ++later) {
            if (isShown(*later)) std::swap((*hidden)->localPosition, (*later)->localPosition);
        }
    }
}

}  // namespace pertasa
