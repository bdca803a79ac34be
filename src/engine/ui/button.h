#pragma once

#include <string>

#include "engine/scene/attributes.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"

namespace pertasa {

/// Makes its widget take taps. It dips while it is held, and clicks.
class Button final : public Component, public PressHandler {
public:
    Action tapped;
    /// The sound of a tap; none if empty.
    std::string sound;
    /// The scale while held.
    float dip = 1;
    /// The frame while it is not interactable; without one the button is dimmed.
    const Picture* disabledFrame = nullptr;

    bool isInteractable() const { return interactable_; }
    /// A button that is not interactable still stops taps.
    void setInteractable(bool on);
    /// The first text on or inside the button, active or not.
    Ref<Label> caption() const { return node().getInTree<Label>(Search::All); }

    void onPress(const Pointer&) override;
    void onRelease(const Pointer&) override;
    void onTap(const Pointer&) override;

private:
    void onDisable() override { setDipped(false); }
    void setDipped(bool dipped);

    bool interactable_ = true;
    bool dipped_ = false;
    Vec3 restingScale_{1};
    const Picture* enabledFrame_ = nullptr;
};

/// A value between two bounds, shown as a filled part of its box: a progress bar, or with `draggable` a slider.
class Slider final : public Graphic {
public:
    /// Gets the value, also when code changed it.
    Action changed;
    float min = 0, max = 1;
    bool wholeNumbers = false;
    bool leftToRight = false;
    const Picture* fill = nullptr;
    const Picture* handle = nullptr;

    float value() const { return value_; }
    void setValue(float value);
    float fraction() const { return max > min ? clamp01((value_ - min) / (max - min)) : 0; }
    /// Lets a finger set the value.
    void makeDraggable();

    void paint(const Painter& painter, const Box& box) override;

private:
    float value_ = 0;
};

}  // namespace pertasa
