#pragma once

// What buttons do to feel alive. Both run on scaled time.

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/tween.h"
#include "engine/ui/input.h"

namespace pertasa {

/// The edge that stays in place. Only the first three animate.
PERTASA_ENUM(AcherPovit, None, Center, Bottom, Top, Left, Right);

/// Shrinks under a finger and springs back. Give a button that has it dip="1".
class UiClickScaleAnimation : public Component, public PressHandler {
public:
    bool isActive = true;
    /// The length of the press, and what the release takes on top of that.
    float scaleDuration = 0.1f, IncScaleDurationUp = 0.5f;
    /// Taken off the scale by a press.
    Vec2 ScaleRange{0.05f};
    int defaultScale = 1;
    /// Its own node if empty.
    Ref<Node> target;
    pertasa::AcherPovit AcherPovit = pertasa::AcherPovit::Center;
    Ease easeDown = Ease::OutQuad, easeUp = Ease::OutElastic;

    void bind(Binder& b) override;
    void Init(Node& targetObj, bool active, Vec2 range, float duration);
    void ScaleDown();
    void ScaleUp(std::function<void()> afterAnim = {});

    void onPress(const Pointer&) override { ScaleDown(); }
    void onRelease(const Pointer&) override { ScaleUp(); }

private:
    Node& GetTarget() const { return target ? *target : node(); }
    /// A press or a release to `_scale`, which lasts `scaleDuration` and `_incDuration`.
    void AnimScale(bool _isDown, Vec3 _scale, float _incDuration, std::function<void()> afterAnim);

    std::vector<Tween> running_;
    /// Lets a press end the last release without running its action.
    std::function<void()> afterAnim_;
};

/// `none` is a pause of twice the step's time.
PERTASA_ENUM(ActionType, none, Position, Rotation, Scale);

/// One step of an AnimationBotton.
struct BtnAction {
    ActionType actionType = ActionType::none;
    float timeAnimation = 1;
    bool isBackStep = false;
    /// Added to the start pose.
    Vec3 endState{0};
};

/// Wiggles, pulses or nudges its node to invite a tap:
///
///     <AnimationBotton><step type="Scale" time="0.4" by="0.1" back="true"/><step time="1"/></AnimationBotton>
class AnimationBotton : public Component {
public:
    float delayStart = 0;
    std::vector<BtnAction> btnAction;
    bool isAutoStart = true;
    bool isRepet = true;

    void bind(Binder& b) override;

private:
    struct Pose {
        Vec3 position, angles, scale;
    };

    void onEnable() override;
    void onDisable() override;
    Routine play();
    Routine playPhase(BtnAction step, bool forward);
    void pose(const BtnAction& step, float fraction);

    std::optional<Pose> start_;
};

}  // namespace pertasa
