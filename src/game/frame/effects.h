#pragma once

// Small scripts that run by themselves. The first three move one step a frame.

#include "engine/ui/input.h"

namespace pertasa {

class Label;

/// Grows to twice its size when shown.
class AnimCode : public Component {
private:
    void onEnable() override { startRoutine(anim()); }
    Routine anim();
};

/// Shrinks from four times its size when shown, also while the game is paused.
class AnimMask : public Component {
private:
    void onEnable() override { startRoutine(startAnim()); }
    Routine startAnim();
};

/// A number that rises and then removes itself.
class UpAnim : public Component {
public:
    void bind(Binder& b) override;
    void init(int c);

private:
    Routine anim();

    Ref<Label> txt;
};

/// Scrolls the tiled picture of its node sideways without end.
class UiDynamicBackground : public Component {
public:
    bool AutoStart = true;
    /// Tiles a second.
    float Speed = 0.05f;

    void bind(Binder& b) override;
    void StartMoving();

private:
    void onEnable() override;
    Routine scroll();
};

/// Turns `target`, or its own node, about the y axis while a finger drags anywhere on the screen. Sideways and
/// upwards drags both turn it, so that a drag along the rising diagonal turns nothing.
class Rotate3DObject : public Component {
public:
    /// Degrees for each pixel.
    float _sensitivity = 0.4f;
    Ref<Node> target;

    void bind(Binder& b) override;

private:
    void update() override;

    Vec2 _mouseReference{0};
    Vec3 _rotation{0};
    bool _isRotating = false;
};

}  // namespace pertasa
