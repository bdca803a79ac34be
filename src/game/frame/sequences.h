#pragma once

// Scripts that bring a group of widgets to life one after another, on scaled time. The group is the node's children,
// or the elements whose ids the attribute `selectable` lists.

#include <deque>
#include <functional>
#include <vector>

#include "engine/scene/attributes.h"
#include "engine/scene/tween.h"

namespace pertasa {

/// The base of the scripts that walk a group.
class GroupScript : public Component {
public:
    bool AutoStartOnEnable;

    explicit GroupScript(bool autoStart) : AutoStartOnEnable(autoStart) {}
    void bind(Binder& b) override;

protected:
    std::vector<Ref<Node>> elements() const { return selectable.empty() ? node().children() : selectable; }

private:
    std::vector<Ref<Node>> selectable;
};

/// Pops the elements in.
class UiScaleChildsByIndex : public GroupScript {
public:
    float DefaultScale = 0, ToScale = 1.08f;
    float AnimDuration = 0.2f, DelayByIndex = 0.03f;
    Ease AnimScaleUpEase = Ease::OutCirc, AnimScaleDownEase = Ease::OutCirc;

    UiScaleChildsByIndex() : GroupScript(true) {}
    void bind(Binder& b) override;
    void StartChildAnim();
    void DoAnim(Node& target) const;
    /// Shrinks every element back to `DefaultScale` quickly; hiding puts them there at once.
    void ResetToDefault() const;
    void SetDefaultScale() const;

private:
    void onEnable() override;
    void onDisable() override { SetDefaultScale(); }
    Routine popAll();

    std::vector<Ref<Node>> children;
};

/// Sends a pulse along the shown elements, again and again.
class UiScaleButtonsByTime : public GroupScript {
public:
    float StartDelay = 0, DelayByCase = 0.1f;
    float ScaleDuration = 1, ToScaleValue = 1.1f;
    Ease EaseAnim = Ease::OutQuad;

    UiScaleButtonsByTime() : GroupScript(true) {}
    void bind(Binder& b) override;
    void StartAnim();
    void StopAnim() { wave_.stop(); }

private:
    void fixedUpdate() override;
    void onDisable() override { StopAnim(); }
    Routine runWave();

    RoutineHandle wave_;
};

PERTASA_ENUM(SideAnimDirection, DirX, DirY);

/// Slides buttons in from where the layout puts them: <slide target="id" direction="DirX" to="0"/>.
class UiSideButtonsAnimation : public Component {
public:
    float StartDelay = 0, AnimDuration = 0, DelayByCase = 0;
    Ease AnimEase = Ease::OutQuad;
    Action DoAfterCompleted;
    /// Runs when the buttons are put back.
    Action DoBeforeStart;

    void bind(Binder& b) override;
    void StartAnim(std::function<void()> afterComplete = {});
    void ResetPos();

private:
    struct UiSideButton {
        Ref<Node> TargetObj;
        SideAnimDirection Direction = SideAnimDirection::DirX;
        float Destination = 0;
        Vec3 DefaultPos{0};
    };

    void onCreate() override;
    void onEnable() override { StartAnim(); }
    void onDisable() override { ResetPos(); }
    Routine slideAll(std::function<void()> afterComplete);

    /// A deque, because the layout wires each element in place.
    std::deque<UiSideButton> Buttons;
    std::vector<Tween> slides_;
};

/// Switches the elements on or off.
class UiTurnOnByIndex : public GroupScript {
public:
    bool ToEnable = false;
    float DelayByIndex = 0;

    UiTurnOnByIndex() : GroupScript(false) {}
    void bind(Binder& b) override;
    void StartWork() { startRoutine(switchAll(elements())); }

private:
    void onEnable() override;
    Routine switchAll(std::vector<Ref<Node>> group);
};

/// Runs a list of actions: <work do="Action"/>.
class UiDoWorkByIndex : public Component {
public:
    bool AutoStartOnEnable = false;
    float DelayByIndex = 0;
    std::deque<Action> ToDoList;

    void bind(Binder& b) override;
    void StartWork() { startRoutine(runAll()); }

private:
    void onEnable() override;
    Routine runAll();
};

/// Moves shown elements up into the places of hidden ones. Two hidden ones can leave a gap, which a row or column
/// never does.
class UISortChildByActive : public GroupScript {
public:
    float StartDelay = 0;

    UISortChildByActive() : GroupScript(true) {}
    void bind(Binder& b) override;
    void StartAnim();
    void StopAnim();

private:
    void onEnable() override;
    void onDisable() override { StopAnim(); }
    Routine closeGaps();

    std::vector<Ref<Node>> Childs;
    bool IsStarted = false;
};

}  // namespace pertasa
