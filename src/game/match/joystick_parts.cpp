/*
 * Shows the technique buttons, the action's name and the look of the movement pad, with pictures
 * and behaviour partly chosen by remote config. A technique button is filled by SET, which decides
 * whether it is open; from then on the distance to the action joystick's handle decides whether
 * its ring and name show. The action's name passes through SetNam, which also shows or hides the
 * joystick it belongs to. The movement part switches between pad and stick pictures and lights the
 * pad's direction.
 */
#include "game/match/joystick_parts.h"

#include <fmt/core.h>

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "game/frame/extension_methods.h"
#include "game/frame/resource_ctrl.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/menu/coach_box.h"
#include "game/records/remote_config.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(ActionJoystickBtn);
PERTASA_SCRIPT(ActionJoystickCtrl);
PERTASA_SCRIPT(MovmentApperance);

namespace {

// 9 units of 6 canvas pixels make 54; a handle exactly that far away still chooses the button.
constexpr float kReach = 9 * kControlUnit;
constexpr float kDimmed = 0.5f;

/// A pad that lights up, in place of a stick with a handle.
bool usesPad() {
    return config().FindConfigInt("MovmentJoysticType", 0) != 0;
}

// Both upper diagonals share the picture for up. The default takes every direction not listed,
// None included, for which ChangeMask turns the highlight off anyway.
std::string_view highlightOf(JoyStickDirection direction) {
    using enum JoyStickDirection;
    switch (direction) {
        case Up:
        case UpRight:
        case UpLeft: return "hud/lit-up";
        case Left: return "hud/lit-left";
        case Right: return "hud/lit-right";
        default: return "hud/lit-down";
    }
}

}  // namespace

// With keys {1, 2, 4} and x = 0.75, the position is 0.75 * 2 = 1.5, so the result lies halfway
// between keys 1 and 2: 3.
float curveAt(const std::vector<float>& keys, float x) {
    if (keys.empty()) return 1;
    if (keys.size() == 1 || x <= 0) return keys.front();
    // Returning here for x = 1 also keeps `before + 1` below from running past the last key.
    if (x >= 1) return keys.back();
    const float at = x * static_cast<float>(keys.size() - 1);
    const auto before = static_cast<std::size_t>(at);
    return std::lerp(keys.at(before), keys.at(before + 1), at - static_cast<float>(before));
}

void ActionJoystickBtn::bind(Binder& b) {
    b.value("ID", ID);
    b.field("ico", ico);
    b.field("count", count);
    b.field("nametxt", nametxt);
    b.field("Lock", Lock);
    b.field("ring", ring_);
}

// A free technique is open even at a count of 0, and its "∞" takes precedence over any count. The
// level decides only whether the count or the lock shows.
void ActionJoystickBtn::SET(const PlayerSkill& type, int plevel, bool isfree) {
    MyType = type;
    IsOpen = isfree || type.Count > 0;
    nametxt->setText(type.GetAbitName());
    ico->setPicture(ResourceCtrl::Get_Skill_button_Ico(nameOf(type.Type)));
    ico->color.a = IsOpen ? 1 : kDimmed;
    count->setText(isfree ? "∞" : type.Count > 0 ? ExtensionMethods::times(type.Count) : "0");
    count->setActive(plevel >= type.ActiveLevel);
    Lock->setActive(plevel < type.ActiveLevel);
    setActive(true);
    // Brings the ring and the name in line with the handle's present position before SET returns.
    update();
    if (type.Count > 0) teachTechniques();
}

// The flag is stored only once all conditions hold, so a call made while pausing is not allowed
// leaves the lesson for a later SET.
void ActionJoystickBtn::teachTechniques() const {
    constexpr std::string_view kTaught = "_TrainMsg_GamePlay";
    if (winsPastOnboarding() <= 0 || store().getInt(kTaught) != 0 || !TrainMsg_GamePlay::mayPause()) return;
    store().setInt(kTaught, 1);
    coach().ShowOneTime("با دکمه تکنيک ميتوني ضربه هاي قوي تري بزني", GamePlayOnboarding_Step::Tec, ID);
}

void ActionJoystickBtn::Hide() {
    setActive(false);
}

// Clearing IsOpen is what stops isChosenBy from accepting the handle; the next SET decides it
// afresh.
void ActionJoystickBtn::LockBtn() {
    IsOpen = false;
    ico->color.a = kDimmed;
    count->setActive(false);
    Lock->setActive(true);
}

bool ActionJoystickBtn::isChosenBy(Vec3 handle) const {
    return IsOpen && node().isActiveInTree() && glm::distance(handle, node().position()) <= kReach;
}

void ActionJoystickBtn::update() {
    const bool chosen = isChosenBy(matchScreen().ActionJoystick->handle->position());
    ring_->setActive(chosen);
    nametxt->setActive(chosen);
}

void ActionJoystickCtrl::bind(Binder& b) {
    b.field("Nam", Nam);
    b.action("ActionJoystickDown", [] { match().ActionJoystickDown(); });
    b.action("ActionJoystickUp", [] { match().ActionJoystickUp(); });
}

// An action counts as automatic only when its config value is exactly 1. The label gets the new
// name even when the joystick is hidden.
void ActionJoystickCtrl::SetNam(std::string_view N) {
    const auto isAutomatic = [&](std::string_view action, std::string_view key) {
        return N == action && config().FindConfigInt(key) == 1;
    };
    if (isAutomatic("دریافت", "AutoRSV") || isAutomatic("پاس", "AutoPass")) {
        Hide();
    } else {
        node().get<Joystick>()->ChangeStatus(true);
    }
    Nam->setText(N);
}

// Clears the match's pressed state too, so that it does not stay set for a joystick that has just
// been hidden.
void ActionJoystickCtrl::Hide() {
    match().ActionJoystickisDown = false;
    node().get<Joystick>()->ChangeStatus(false);
}

void MovmentApperance::bind(Binder& b) {
    b.field("MovementJoystick", _bace);
    b.field("highlight", _baceMask);
    b.field("stick", _handle);
}

// Only the pad can be limited to vertical movement; with the stick this gives the same result as
// ChangetoBoth.
void MovmentApperance::ChangetoVertival() {
    usesPad() ? show("hud/pad-vertical", true) : ChangetoBoth();
}

void MovmentApperance::ChangetoBoth() {
    show(usesPad() ? "hud/pad-cross" : "hud/pad", false);
}

void MovmentApperance::show(std::string_view pad, bool verticalOnly) {
    _bace->setPicture(pad);
    _handle->setActive(!usesPad());
    node().get<Joystick>()->verticalOnly = verticalOnly;
}

// Does nothing for a repeated direction, so pictures are set only on a change, nor for the stick,
// where Currentdir keeps its old value.
void MovmentApperance::ChangeMask(JoyStickDirection dir) {
    if (dir == Currentdir || !usesPad()) return;
    Currentdir = dir;
    _baceMask->setActive(dir != JoyStickDirection::None);
    _baceMask->setPicture(highlightOf(dir));
}

void MovmentApperance::update() {
    if (!UlmoraBackEnd::Ins->TestMode) return;
    if (input().wasReleased(Key('z'))) ChangetoVertival();
    if (input().wasReleased(Key('x'))) ChangetoBoth();
}

}  // namespace pertasa
