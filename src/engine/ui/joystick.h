#pragma once

#include "engine/scene/attributes.h"
#include "engine/ui/box.h"
#include "engine/ui/input.h"

namespace pertasa {

/// The keys that work a joystick on a desktop, where one mouse cannot hold two.
PERTASA_ENUM(JoystickKeys, none, arrows, space);

/// An on-screen stick: a pad with a handle that follows the finger.
class Joystick final : public Component, public PressHandler {
public:
    /// Called before the handle moves to the finger.
    Action pressed;
    /// Called while the handle is still where the finger lifted.
    Action released;
    Ref<Node> handle;
    /// How far the handle goes, as a part of the pad's radius.
    float handleRange = 1;
    float deadZone = 0;
    /// Makes the direction one of the eight steps with components -1, 0 and 1.
    bool snaps = false;
    bool verticalOnly = false;
    JoystickKeys keys = JoystickKeys::none;

    /// Up to length 1, unless it snaps; zero at rest.
    Vec2 direction() const;
    bool isHeld() const { return holder_ != Holder::Nobody; }
    /// Shows or hides the stick. Either way it lets go, without `released`, and the handle goes to the centre.
    void ChangeStatus(bool on);

    void onPress(const Pointer& pointer) override;
    void onMove(const Pointer& pointer) override;
    void onRelease(const Pointer&) override { letGo(Holder::Finger); }
    bool keepsPointer() const override { return true; }

private:
    enum class Holder { Nobody, Finger, Keys };

    void update() override;
    void onDisable() override { reset(); }

    float radius() const;
    void grab(Holder holder);
    void letGo(Holder holder);
    void tilt(Vec2 offset);
    void reset();

    Holder holder_ = Holder::Nobody;
    Vec2 tilt_{0};
};

}  // namespace pertasa
