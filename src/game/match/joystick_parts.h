#pragma once

// What surrounds the two joysticks: the action's name, the technique buttons and the look of the movement pad.

#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/match/match_types.h"
#include "game/records/player_skill.h"

namespace pertasa {

class Image;
class Joystick;
class Label;

/// The canvas pixels in one of the units in which distances between controls are tuned.
inline constexpr float kControlUnit = 6;

/// A curve given by factors at evenly spaced points from 0 to 1, straight between them and flat beyond; 1 with none.
float curveAt(const std::vector<float>& keys, float x);

/// A technique beside the action joystick, chosen by dragging the handle onto it.
class ActionJoystickBtn : public Component {
public:
    /// Its place among the buttons.
    int ID = 0;
    bool IsOpen = false;
    PlayerSkill MyType;

    void bind(Binder& b) override;
    void SET(const PlayerSkill& type, int plevel, bool isfree);
    void Hide();
    void LockBtn();
    /// Whether it shows, can be chosen, and lies within reach of a handle at this point of the canvas.
    bool isChosenBy(Vec3 handle) const;

private:
    void update() override;
    void teachTechniques() const;

    Ref<Image> ico;
    Ref<Label> count, nametxt;
    Ref<Node> Lock, ring_;
};

/// The name of the coming action on the action joystick.
class ActionJoystickCtrl : public Component {
public:
    Ref<Label> Nam;

    void bind(Binder& b) override;
    /// Also shows the joystick, or hides it for an action that is played automatically.
    void SetNam(std::string_view N);
    void Hide();
};

/// The look of the movement joystick: a stick with a handle, or a pad that lights up the direction.
class MovmentApperance : public Component {
public:
    JoyStickDirection Currentdir = JoyStickDirection::None;

    void bind(Binder& b) override;
    void ChangetoVertival();
    void ChangetoBoth();
    void ChangeMask(JoyStickDirection dir);

private:
    void update() override;
    void show(std::string_view pad, bool verticalOnly);

    Ref<Image> _bace, _baceMask;
    Ref<Node> _handle;
};

}  // namespace pertasa
