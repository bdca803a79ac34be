/*
 * Turns the pointer events from Input into a button's dip, sound and action, and into a slider's
 * value. The press dips the scale and the release undoes it; Input sends the release before the
 * tap, so that is done when the action runs. A slider keeps one value that both code and a
 * dragging finger set through the same setter, and it paints from that value.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/ui/painter.h"

namespace pertasa {

namespace {

constexpr float kDisabledOpacity = 0.5f;

/// Apart from Slider, so that a plain progress bar lets taps reach the button that it lies on.
class SliderGrip final : public Component, public PressHandler {
public:
    explicit SliderGrip(Slider& slider) : slider_(slider) {}

    void onPress(const Pointer& pointer) override { onMove(pointer); }
    void onMove(const Pointer& pointer) override {
        const Rect track = slider_.box().padding.inside(slider_.box().rect());
        const float fromLeft = (node().toLocal(Vec3(pointer.position, 0)).x - track.min.x) / track.size().x;
        // Without leftToRight the value grows towards the left: a finger a quarter of the way from
        // the left edge gives 0.75 for bounds 0 and 1.
        slider_.setValue(lerpClamped(slider_.min, slider_.max, slider_.leftToRight ? fromLeft : 1 - fromLeft));
    }
    bool keepsPointer() const override { return true; }

private:
    Slider& slider_;
};

}  // namespace

void Button::setInteractable(bool on) {
    if (std::exchange(interactable_, on) == on) return;
    setDipped(false);
    const auto frame = node().get<Image>();
    if (!frame || !disabledFrame) {
        node().get<Box>()->opacity = on ? 1 : kDisabledOpacity;
        return;
    }
    // Noted when switching off, so that switching on brings back the frame that was showing then.
    if (!on) enabledFrame_ = frame->picture();
    frame->setPicture(on ? enabledFrame_ : disabledFrame);
}

// Not a tween: it must show while the game is paused, and leave alone a button that is being animated.
void Button::setDipped(bool dipped) {
    if (std::exchange(dipped_, dipped) == dipped) return;
    if (dipped) {
        restingScale_ = node().localScale;
        node().localScale *= dip;
    } else if (node().localScale == restingScale_ * dip) {
        node().localScale = restingScale_;
    }
}

void Button::onPress(const Pointer&) {
    setDipped(interactable_ && isEnabled());
}

void Button::onRelease(const Pointer&) {
    setDipped(false);
}

void Button::onTap(const Pointer&) {
    if (!interactable_ || !isEnabled()) return;
    if (!sound.empty()) audio().playOnce(findClip(sound));
    tapped();
}

void Slider::setValue(float value) {
    // NaN differs even from itself, so once stored it would make every later call report a change.
    if (std::isnan(value)) value = min;
    // std::clamp is undefined when its lower bound exceeds the upper one; the inner max makes min
    // win in that case.
    value = std::clamp(wholeNumbers ? std::round(value) : value, min, std::max(min, max));
    if (std::exchange(value_, value) != value) changed(value);
}

void Slider::makeDraggable() {
    node().add<SliderGrip>(*this);
}

void Slider::paint(const Painter& painter, const Box& box) {
    const Rect track = box.padding.inside(box.rect());
    Rect filled = track;
    const float length = track.size().x * fraction();
    // The assignment trims the filled part and also yields its moving end for the handle. On a
    // track from 0 to 200 with fraction 0.25, left to right fills 0 to 50 with the tip at 50,
    // otherwise 150 to 200 with the tip at 150.
    const float tip = leftToRight ? filled.max.x = track.min.x + length : filled.min.x = track.max.x - length;
    if (fill) painter.picture(*fill, filled, color);
    if (handle) painter.picture(*handle, Rect::around({tip, track.centre().y}, handle->size), {});
}

}  // namespace pertasa
