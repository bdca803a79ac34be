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

/// Put on the widget that covers a model's view: dragging there turns `target`, or its own node, about the y axis.
class Rotate3DObject : public Component, public PressHandler {
public:
    /// Degrees for each pixel.
    float _sensitivity = 0.4f;
    Ref<Node> target;

    void bind(Binder& b) override;
    void onMove(const Pointer& pointer) override;
    bool keepsPointer() const override { return true; }
};

}  // namespace pertasa
