// How the two joysticks become the charge, the technique and the direction that the rally reads.

#include "engine/ui/input.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/rally/power_bar.h"
#include "game/rally/team_handler.h"

namespace pertasa {

namespace {

constexpr float kFullCharge = 100;
/// The bar is slower in the user's first match.
constexpr float kBeginnersPace = 0.8f;

bool isWaitingToServe(const Team_handler& side) {
    return side.MyTeam.State == TeamState::Service && side.MyTeam.ActionState == TeamState_Action::P_Servicing;
}

// Only a serve speeds up with a streak: were SrvAdd 0.1, three serves in a row would fill the bar
// at 1.3 times the base rate. Any other action but a block, NONE included, uses the plain rate.
float barSpeed(const GamePlayBalance& balance, PlayerSkillAction action, int servesInARow) {
    if (action == PlayerSkillAction::SRV)
        return balance.BarAccelerationSRV * (1 + balance.SrvAdd * static_cast<float>(servesInARow));
    return action == PlayerSkillAction::BLK ? balance.BarAccelerationBLK : balance.BarAcceleration;
}

}  // namespace

void GamePlayCtrl::ActionJoystickDown() {
    if (!LockPgBar && PlayerTeam) {
        ActionJoystickisDown = true;
        // A serve charges from nothing; in any other state the amount already reached is kept.
        if (isWaitingToServe(*PlayerTeam)) ActionJoystickDownAmount = 0;
        Zarib = 1;
    }
    matchScreen().HideHand();
}

float GamePlayCtrl::chargeRate() const {
    return curveAt(BarAccelerationCarve, ActionJoystickDownAmount / kFullCharge) * LastBarAcceleration *
           static_cast<float>(Zarib);
}

void GamePlayCtrl::chargePowerBar() {
    // The limit is tested before the step is added, so the last step can end above 100: from 99, a
    // step of 3 gives 102.
    if (ActionJoystickDownAmount < kFullCharge) ActionJoystickDownAmount += deltaTime() * chargeRate();
    powerBall->Sync(ActionJoystickDownAmount);
}

// Returns the index of the chosen button, or -1 for no button or no team. The team check has to
// stay first, because GetActionJoystick dereferences PlayerTeam.
int GamePlayCtrl::ActionJoystickUp() {
    if (!PlayerTeam) return -1;
    const int button = GetActionJoystick();
    ActionJoystickisDown = false;
    if (ActionJoystickDownAmount > 5) LockPgBar = false;
    PlayerTeam->ActionJoystickUp();
    return button;
}

// More than a getter: when the user's side is waiting to serve, it also performs the serve.
// Buttons are tried from the last to the first, so the highest index wins an overlap, and -1 is
// left when none claims the handle.
int GamePlayCtrl::GetActionJoystick() {
    const Canvas_GamePlay& screen = matchScreen();
    const Vec3 handle = screen.ActionJoystick->handle->position();
    int button = static_cast<int>(screen.actionJoystickBtns.size()) - 1;
    while (button >= 0 && !screen.actionJoystickBtns.at(button)->isChosenBy(handle)) --button;

    // Below 1 the charge would be truncated to a strength of 0.
    if (ActionJoystickDownAmount >= 1 && isWaitingToServe(*PlayerTeam))
        PlayerTeam->Action_Service(truncateToInt(ActionJoystickDownAmount), button);
    return button;
}

JoyStickDirection GamePlayCtrl::GetJoyStickDir() const {
    // In the order of JoyStickDirection, whose next value is None.
    static const std::array<Vec2, 8> kSteps{{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
    // A direction that matches no step leaves find at the end, index 8, which is None; {1, 0}
    // gives 2.
    const auto step = std::ranges::find(kSteps, matchScreen().MovementJoystick->direction());
    const auto direction = static_cast<JoyStickDirection>(step - kSteps.begin());
    matchScreen().MovmentApperance_->ChangeMask(direction);
    return direction;
}

// Depends on the order of PlayerSkillType, as both groups are tested as ranges. BLK is never
// returned, so SyncActionButton offers no technique for a block.
PlayerSkillAction GamePlayCtrl::GetSkillButtonState(PlayerSkillType t) {
    using enum PlayerSkillType;
    if (t == SimpleSrv || (t >= SRV_Electrec && t <= SRV_CurveBack3)) return PlayerSkillAction::SRV;
    return t >= SPK_Electrec && t <= SPK_CurveBack2 ? PlayerSkillAction::SPK : PlayerSkillAction::NONE;
}

void GamePlayCtrl::SyncActionButton(const Player_Handler& P, PlayerSkillAction st) {
    LastBarAcceleration = barSpeed(GamePlayBalanceCtrl, st, P.team_handler->TrueSRV);
    if (userWins() == 0) LastBarAcceleration *= kBeginnersPace;

    const auto& buttons = matchScreen().actionJoystickBtns;
    for (const auto& button : buttons) button->Hide();
    if (winsPastOnboarding() <= 0 || st == PlayerSkillAction::NONE) return;

    auto button = buttons.begin();
    for (const PlayerSkill& skill : P.card().MySkill) {
        // The end test comes first, so techniques beyond the last button are skipped without
        // dereferencing it.
        if (button == buttons.end() || GetSkillButtonState(skill.Type) != st) continue;
        (*button)->SET(skill, P.card().level, P.ThisPlayerSkillIsfree(skill.Type));
        if (!P.CanUseSkill) (*button)->LockBtn();
        ++button;
    }
}

void GamePlayCtrl::DelayTouch(float z) {
    input().pointersEnabled = false;
    world().callAfterReal(z, [] { input().pointersEnabled = true; });
}

void GamePlayCtrl::ShowSrvTrain() {
    matchScreen().TrainTip->ShowSRVmath(5, 6);
}

}  // namespace pertasa
