/*
 * Steers a stick by finger or by keys, with `holder_` telling which of them has it. Both go
 * through grab(), tilt() and letGo(): grab() fires `pressed` when a free stick is taken, tilt()
 * stores the lean that direction() reads, and reset() frees and centres the stick without
 * `released`.
 */
#include "engine/ui/joystick.h"

namespace pertasa {

namespace {

Vec2 heldArrows() {
    const auto held = [](Key key) { return input().isHeld(key) ? 1.0f : 0.0f; };
    return {held(Key::Right) - held(Key::Left), held(Key::Up) - held(Key::Down)};
}

}  // namespace

Vec2 Joystick::direction() const {
    if (!snaps) return tilt_;
    // Eight equal sectors: an axis counts once the stick leans more than 22.5 degrees toward it.
    const float threshold = std::sin(22.5f * kDegToRad);
    const auto snap = [&](float lean) { return lean > threshold ? 1.0f : lean < -threshold ? -1.0f : 0.0f; };
    const Vec2 unit = normalized(tilt_);
    return {snap(unit.x), snap(unit.y)};
}

void Joystick::ChangeStatus(bool on) {
    reset();
    setActive(on);
}

void Joystick::onPress(const Pointer& pointer) {
    grab(Holder::Finger);
    onMove(pointer);
}

// A finger that stays down while the stick is reset steers it again as soon as it moves.
void Joystick::onMove(const Pointer& pointer) {
    if (holder_ != Holder::Keys && isRunning()) tilt(Vec2(node().toLocal(Vec3(pointer.position, 0))) / radius());
}

void Joystick::update() {
    if (keys == JoystickKeys::none || holder_ == Holder::Finger) return;
    const bool steers = keys == JoystickKeys::arrows;
    if (steers ? heldArrows() != Vec2(0) : input().wasPressed(Key::Space)) grab(Holder::Keys);
    if (holder_ != Holder::Keys) return;
    if (steers ? heldArrows() == Vec2(0) : !input().isHeld(Key::Space)) return letGo(Holder::Keys);
    if (steers) tilt(heldArrows());
}

float Joystick::radius() const {
    return std::max(1.0f, node().get<Box>()->rect().size().x / 2);
}

void Joystick::grab(Holder holder) {
    // A finger that takes over from the keys changes the holder but does not fire `pressed` again.
    if (std::exchange(holder_, holder) == Holder::Nobody) pressed();
}

void Joystick::letGo(Holder holder) {
    if (holder_ == holder) released();
    // The holder is read again because `released` may have changed it. Nobody passes too: after a
    // reset, a finger still down can have tilted the stick without holding it.
    if (holder_ == holder || holder_ == Holder::Nobody) reset();
}

void Joystick::tilt(Vec2 offset) {
    if (verticalOnly) offset.x = 0;
    const float length = glm::length(offset);
    // With no dead zone (0.3, 0.4) stays as it is, while (3, 4) is cut to (0.6, 0.8).
    tilt_ = length <= deadZone ? Vec2(0) : offset / std::max(1.0f, length);
    if (handle) handle->localPosition = Vec3(tilt_ * radius() * handleRange, 0);
}

void Joystick::reset() {
    holder_ = Holder::Nobody;
    tilt(Vec2(0));
}

}  // namespace pertasa
