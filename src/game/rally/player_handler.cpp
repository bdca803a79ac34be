/*
 * Sets an athlete up from a card and handles what changes around his play: freezes, locks,
 * stamina, speed, marks and technique counts. He plays from a copy of the card; updateStamina and
 * ChanegSkilCount also bring the change to the side's team, while DicAbit touches the copy alone.
 * A freeze and a lock each end through a named delayed call, which a newer one replaces.
 */
#include "game/rally/player_handler.h"

#include "engine/physics/physics.h"
#include "engine/scene/binder.h"
#include "game/progress/season.h"
#include "game/rally/rally_context.h"
#include "game/records/lists.h"
#include "game/stage/athlete_look.h"

namespace pertasa {

PERTASA_SCRIPT(Player_Handler);

namespace {

// Delayed calls and not routines, because being chosen to receive stops an athlete's routines.
constexpr std::string_view kThaw = "Thaw";
constexpr std::string_view kUnlock = "Unlock";

constexpr float kLabelFadeSeconds = 0.15f;

}  // namespace

void Player_Physics::ActiveHand() {
    HandCollidArea->setEnabled(true);
}

void Player_Physics::DeActiveHand() {
    HandCollidArea->setEnabled(false);
}

void Player_Physics::ActiveBlack() {
    BlackCollidArea->setEnabled(true);
}

void Player_Physics::DeActiveBlack() {
    BlackCollidArea->setEnabled(false);
}

// Gives the techniques for one action that have uses left, ordered by Power. The list is empty
// when there are none, which CheckEffect relies on, and the card's own list keeps its order.
std::vector<PlayerSkill> GamePlay_Player::GetPlayerSkill(PlayerSkillAction A) const {
    auto skills =
        filtered(data.MySkill, [A](const PlayerSkill& s) { return s.GetSkillTeamState() == A && s.Count > 0; });
    const auto power = [](const PlayerSkill& skill) { return match().skillHndlr->GetSkillParametr(skill.Type).Power; };
    exchangeSort(skills, [&](const PlayerSkill& a, const PlayerSkill& b) { return power(a) > power(b); });
    return skills;
}

void Player_Handler::bind(Binder& b) {
    b.field("Anim", Anim);
    b.field("moveCtrl", moveCtrl);
    b.field("Appearance_ctrl", Play_data.Appearance_ctrl);
    b.field("FixObj", FixObj);
    b.field("SlowObj", SlowObj);
    b.field("Effect", Effect);
    b.field("BlackCollidArea", Play_data.Physics_ctrl.BlackCollidArea);
    b.field("HandCollidArea", Play_data.Physics_ctrl.HandCollidArea);
    b.action("SendServTime", &Player_Handler::SendServTime);
    b.action("Hand_Collide_State", &Player_Handler::Hand_Collide_State);
    b.action("Block_Collide_State", &Player_Handler::Block_Collide_State);
    b.action("LookBall", &Player_Handler::LookBall);
    b.action("Endtechnique", &Player_Handler::Endtechnique);
}

void Player_Handler::Initilize(const player& P) {
    ActivePlayer = true;
    card().Clone(P);
    // Techniques and open contact areas from a former card would otherwise carry over to the new
    // one.
    Play_data.clearTechniques();
    closeContactAreas();
    dress();
    IsFreeStamina = lastSeason().IsFreeStamina(card().nation);
}

void Player_Handler::dress() {
    const bool libero = card().post == PlayerPost::L;
    Play_data.Appearance_ctrl->dress(card(), libero ? team_handler->MyAKit : team_handler->MyHKit);
}

void Player_Handler::StartGame() {
    cancelCalls();
    // cancelCalls() has also dropped a pending Unlock, so the lock is lifted by hand here;
    // otherwise it would stay.
    CanUseSkill = true;
    FixObj->setActive(false);
    SlowObj->setActive(false);
    DisbleEffect();
    moveCtrl->StartRotationSync();
    card().stamina = {};
    // Follows the stamina reset, because the speed is read from the stamina band.
    refreshSpeed();
}

void Player_Handler::lateUpdate() {
    if (isBlocking()) leanIntoBlock();
    if (FlowUI) fadeLabel();
}

/// His label would hide the touch that he is about to make.
void Player_Handler::fadeLabel() {
    float& opacity = FlowUI->node().get<Box>()->opacity;
    // A full fade takes 0.15 seconds: a frame of 0.03 seconds moves the opacity by 0.2, so five
    // such frames do it.
    opacity = moveTowards(opacity, isActing() ? 0.0f : 1.0f, deltaTime() / kLabelFadeSeconds);
}

void Player_Handler::ChangeActivation(bool act) {
    ActivePlayer = act;
    setActive(act);
}

void Player_Handler::ChangeActivation(bool act, bool hide, float time) {
    ActivePlayer = act;
    FixObj->setActive(true);
    if (hide) setActive(act);
    // A second freeze restarts the time. Frozen for 5 seconds, and for 5 more after 3 have passed,
    // he thaws at 8; the first call would have freed him at 5.
    cancelCalls(kThaw);
    callAfter(kThaw, time, [this] {
        FixObj->setActive(false);
        // Sets the flag and also shows the node again, in case the freeze hid it.
        ChangeActivation(true);
    });
}

void Player_Handler::LockSkill(float time) {
    CanUseSkill = false;
    cancelCalls(kUnlock);
    callAfter(kUnlock, time, [this] { CanUseSkill = true; });
}

void Player_Handler::CheckEffect() {
    ChangeEffect(!Play_data.GetPlayerSkill(PlayerSkillAction::SPK).empty());
}

void Player_Handler::ChangeEffect(bool act) {
    Effect->setActive(act);
}

void Player_Handler::refreshSpeed() {
    const float extra = card().post == PlayerPost::L ? balance().extraSpeed : 0;
    // Assigned from the table and not scaled, so repeated calls do not add up, and a slower value
    // written to Speed is replaced.
    moveCtrl->Speed = balance().speed.at(staminaBand(stamina())) + extra;
    SlowObj->setActive(false);
}

void Player_Handler::updateStamina(float x) {
    if (match().MatchType == MatchType::story || !balance().StaminaActivation || IsFreeStamina) return;
    for (const PlayerPtr& teamCard : team_handler->TeamData.players) {
        if (teamCard->id != card().id) continue;
        // The team's card takes the change and the copy on court follows it, so the two agree. His
        // speed stays as it was until refreshSpeed runs.
        teamCard->stamina.ChangeStamina(x);
        card().stamina = teamCard->stamina;
    }
    SetStamina();
}

void Player_Handler::updateDirectStamina(float x) {
    // The team's card is found by his place on court, so both lists must be in the same order;
    // updateStamina matches by id instead.
    const auto& court = team_handler->MyTeam.TeamPlayer;
    const auto index = std::find(court.begin(), court.end(), this) - court.begin();
    team_handler->TeamData.players.at(static_cast<std::size_t>(index))->stamina.curStamina = x;
    card().stamina.curStamina = x;
    SetStamina();
}

void Player_Handler::SetStamina() {
    if (FlowUI) FlowUI->SetStamina(stamina());
}

void Player_Handler::DicAbit(int C) {
    player& p = card();
    for (int* ability : {&p.speed, &p.service, &p.resive, &p.pass, &p.spack, &p.block}) *ability -= C;
}

bool Player_Handler::ThisPlayerSkillIsfree(PlayerSkillType t) const {
    const PlayerSkillAction action = GamePlayCtrl::GetSkillButtonState(t);
    return card().freeTec.IsFreeTechnic(action) || lastSeason().IsFreeTechnic(card().nation, action);
}

void Player_Handler::ChanegSkilCount(PlayerSkillType t, int num) {
    if (ThisPlayerSkillIsfree(t)) return;
    // The copy changes first, because the team is then handed this card with its new count.
    card().ChanegSkilCount(t, num);
    team_handler->ChanegSkilCount(card());
}

}  // namespace pertasa
