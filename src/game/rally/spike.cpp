/*
 * Turns the hitter's touch of a set ball into a spike and hands the play to the other side. The
 * touch settles a technique, then a power and an aim, and the launch derives the landing point,
 * the flight and the strength from them. LastSPKSkillType and SRV_Z_POS carry the choices from
 * step to step, so the technique must be settled before the power, and the power before the
 * target.
 */
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

constexpr float kSpikeStamina = -18;
constexpr float kTechniqueStamina = -10;
constexpr float kWeakestSpike = 30;
/// The extra elevation of a spike from the back row.
constexpr float kBackRowLift = 5;
constexpr float kEndLine = 9, kSideLine = 4.5f;
/// A hitter further out than this aims across the court.
constexpr float kWing = 2.5f;

std::string_view spikeCue(PlayerSkillType technique, float power) {
    using enum PlayerSkillType;
    if (technique == SPK_Electrec || technique == SPK_Fire || technique == SPK_Rotate || technique == SPK_Hammer) {
        return "SPK_PowerFull";
    }
    return technique == SimpleSpick && power < 40 ? "SPK_Weak" : "SPK_Normal";
}

}  // namespace

// The user's wing hitters aim across the court: from z = 3 the base is -4.5, and from z = 2 it is
// 0. The computer gets 0 everywhere, so its aim comes from SRV_Z_POS alone.
float Team_handler::GetTargetHitterBaceZ(bool byComputer) const {
    if (!TargetHiter || byComputer) return 0;
    const float z = TargetHiter->position().z;
    return std::abs(z) > kWing ? std::copysign(kSideLine, -z) : 0;
}

void Team_handler::aimArrowAtSpike() const {
    match().arrow->UpdtateArrow({kEndLine * forwardSign(), 0, GetTargetHitterBaceZ(AutoController) - SRV_Z_POS});
}

void Team_handler::touchSpike() {
    TargetHiter->Play_data.Physics_ctrl.DeActiveHand();
    match().LastTouthBallTeam = MyTeam.MyTeamName;
    SendBall_Spack();
    OppTeam->CheckBlockState();
    MyTeam.State = TeamState::Defencing;
    followLanding();
    // The hand-over has already restored the roles, except in a serve duel or when no power was
    // pressed.
    Rest_Point_Post();
}

void Team_handler::SendBall_Spack() {
    Player_Handler& hitter = *TargetHiter;
    // Read first, because the hand-over inside launchSpike() restores the roles, and OHiter may
    // then be another athlete.
    const bool backRow = TargetHiter == MyTeam.OHiter;
    EasyBallForResive = false;
    ballSounds().Play_PowerHit();
    match().lastacton = TeamState_Action::Spaking;
    RemainingDast = 0;
    // ChengPlayFolowToMyDefender() starts the other side's attack only if it has at least kTouches
    // left.
    OppTeam->RemainingDast = kTouches;
    hitter.holdFacing();
    match().arrow->HideArrow();
    ++(AutoController ? summary().Team2SPK_Action : summary().Team1SPK_Action);
    if (!AutoController) {
        scoreBoard().HndlChallange_Reload_point();
        match().powerBall->Hide_PgBar();
    }

    chooseSpikeTechnique();
    matchBall().SetSkillEffect(LastSPKSkillType);
    const float pressed = AutoController ? drawSpikePowerAndAim() : pressedSpikePower();
    // With no power nothing is launched or handed over, though the stamina below is still spent. A
    // press of 12 is raised to 30.
    if (pressed > 0) {
        const float power = std::clamp(pressed, kWeakestSpike, 100.0f);
        launchSpike(power, backRow);
        if (backRow) commentator().Add_To_Temp("SPK_Pipe");
        if (!commentate({spikeCue(LastSPKSkillType, power)}, 30)) commentator().Talk_Name(2, hitter.card().id, true);
    } else {
        commentate({"Out_Attention#1"}, 40);
    }

    // Charged after the launch, so the target and strength use the stamina from before this cost.
    // A simple spike costs 18, any other technique 28.
    hitter.updateStamina(kSpikeStamina + (LastSPKSkillType == PlayerSkillType::SimpleSpick ? 0 : kTechniqueStamina));
    hallSounds().PlayOnceRandome(nameOf(LastSPKSkillType));
    LastSkillType = LastSPKSkillType;
    returnedReception_ = false;
    rewardTechnique(LastSPKSkillType);
}

void Team_handler::chooseSpikeTechnique() {
    GamePlay_Player& hitter = TargetHiter->Play_data;
    if (AutoController) {
        TargetHiter->CanUseSkill = true;
        const auto techniques = hitter.GetPlayerSkill(PlayerSkillAction::SPK);
        LastSPKSkillType = PlayerSkillType::SimpleSpick;
        if (!techniques.empty()) {
            const PlayerSkillType chosen = pickTechnique(techniques).Type;
            if (UseSkill(false)) LastSPKSkillType = chosen;
        }
    }
    const bool tipped = hitter.doing_IsAction() && hitter.doing_technique->Technique_Name == "SPK_Rad";
    // The SPK_Rad clip overrides whatever technique was chosen, on either side.
    if (tipped || LastSPKSkillType == PlayerSkillType::none) LastSPKSkillType = PlayerSkillType::NotSpick;
}

float Team_handler::pressedSpikePower() {
    // Until the first win, a user outside the spike lesson gets 50 whatever the joystick says.
    return userWins() == 0 && lesson() != Lesson::SPK ? 50 : match().ActionJoystickDownAmount;
}

float Team_handler::drawSpikePowerAndAim() {
    const auto between = [](int least, int most) { return static_cast<float>(drawBetween(least, most)); };
    if (inOnboarding()) {
        matchScreen().PrintDebug("OnboardSpk");
        SRV_Z_POS = 0;
        return lesson() == Lesson::BLK ? 100 : between(50, 74);
    }
    SRV_Z_POS = difficulty().Mode == MatchcDifficultyMode::Noob ? 0 : between(-4, 3);
    const bool simple = LastSPKSkillType == PlayerSkillType::SimpleSpick;
    if (!drawPercent(simple ? difficulty().Spk_Sim_Out : difficulty().Spk_Out)) return between(50, 74);
    // The wide draw can miss but need not: at power 95 with the ball at z = 0, a draw of 7 lands
    // at z = -6.65, beyond the side line, while 3 gives -2.85.
    SRV_Z_POS = rng().range(-7.0f, 7.0f);
    return between(95, 99);
}

Vec3 Team_handler::spikeTarget(float power) const {
    const float reach = power / 100;
    const float fromZ = matchBall().node().position().z;
    const float aimZ = GetTargetHitterBaceZ(AutoController) - SRV_Z_POS;
    // Power scales both the depth and the sideways travel. At power 50, a ball at z = 3 aimed at
    // -4.5 gets z = 3 + 0.5 * -7.5 = -0.75.
    const Vec3 target{reach * balance().SPK_MaxBoard * forwardSign(), 0, fromZ + reach * (aimZ - fromZ)};
    Node& marker = *world().find("SpackZone");
    marker.setPosition(target);
    marker.localScale = {0, 1, 0};
    // A target outside the other court is kept, so a spike aimed out is not pulled back in.
    if (!balance().SpackToDast || !OppTeam->ArangeCtrl->InMyCourt(target)) return target;

    // The more tired the hitter, the straighter he plays into a defender's hands.
    const auto distance = [target](const auto& athlete) { return floorDistance(athlete->position(), target); };
    const Vec3 defender = std::ranges::min(OppTeam->MyTeam.TeamPlayer, {}, distance)->position();
    // Full stamina keeps the target, half moves it midway to the nearest defender, and none puts
    // it on him.
    return lerpClamped(target, defender, 1 - TargetHiter->stamina() / StaminaCtrl::kFull);
}

void Team_handler::launchSpike(float power, bool backRow) {
    Player_Handler& hitter = *TargetHiter;
    PlayerStaticHandler.SetStatics(hitter, PlayerStaticsActions::SpikeActions);
    hitter.ChanegSkilCount(LastSPKSkillType, -1);
    logTouch("SPK");
    matchScreen().ShowSkillName(PlayerSkill{LastSPKSkillType}.GetAbitName());

    const auto [gravity, elevation] = GamePlayBalance::GetAbityNumber(LastSPKSkillType);
    matchBall().SendToPos(spikeTarget(power), elevation + (backRow ? kBackRowLift : 0), gravity);
    const float strength = SpackPowerFull * hitter.stamina() / StaminaCtrl::kFull;
    LastSpackParametr = match().skillHndlr->CalcPlayerParametr(withOnly(hitter.card(), LastSPKSkillType),
                                                               PlayerSkillAction::SPK, strength, 2);
    ChengPlayFolowToMyDefender();
    // Queued after the hand-over, because that calls stopRoutines() on this side.
    callAfter("BackWardSpaker", 0.2f, [this] { BackWardSpaker(); });

    if (!AutoController &&
        (hasChallenge(StepChallangeNam::Spk_StaticArea) || hasChallenge(StepChallangeNam::Spk_DynamicArea))) {
        if (match().cubeArea->Check(landingMarker())) ++summary().Team1SPK_NotArea;
        scoreBoard().HndlChallange_Reload_point();
    }
}

void Team_handler::BackWardSpaker() {
    const bool defending = MyTeam.State == TeamState::Defencing;
    if (defending && TargetHiter->moveCtrl->inWait) return;
    const auto& anchors = defending ? ArangeCtrl->MyZone->Send_Srv_Pos : ArangeCtrl->MyZone->Attack;
    // The roles are restored by now, so the matching index is the hitter's role at the start of
    // the point, and it also picks his anchor.
    const auto roles = MyTeam.roles();
    // The four hitters lie between the setter and the libero.
    for (std::size_t i = 1; i + 1 < roles.size(); ++i) {
        if (roles.at(i) == TargetHiter) TargetHiter->moveCtrl->MoveIfNotAction(false, anchors.at(i)->position());
    }
}

}  // namespace pertasa
