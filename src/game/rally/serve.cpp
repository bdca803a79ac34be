/*
 * Takes a serve from the aim to the ball's flight, for the user and the computer alike. A user's
 * press enters through Action_Service and the computer's choice through AutoPlay_Service; both
 * start the swing in swingServe, and SendServTime later records the serve, works out its power and
 * launches the ball. Between these steps the choice lives in LastsrvSkillType, MyTeam.ActionState
 * and SRV_Z_POS, which StateController_Service moves frame by frame. The serve setup must have put
 * the side in the P_Servicing state and noted the base position first.
 */
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

constexpr float kServeStamina = -27;
constexpr float kTechniqueStamina = -10;
constexpr int kForcedSimplePower = 70;
constexpr float kComputerAimSpread = 5.5f;

/// The remote switch of the serve's aim: with 1 it moves from the serve's first frame; with 0, and with any other
/// value, once the serve is pressed; only with 0 does the serve lesson teach the aim.
int aimFreedom() {
    return config().FindConfigInt("FreeSrvDir", 0);
}

/// A power that lands in court or, as often as the difficulty says, one that does not.
int computerPower(PlayerSkillType technique, TeamState_Action style) {
    // A first power that none of the three serves keeps; it is still drawn, so that a seeded game goes as planned.
    drawBetween(75, 84);
    // During onboarding the computer's serve skips the difficulty's share of misses.
    if (inOnboarding()) return drawBetween(60, 79);
    const bool simple = technique == PlayerSkillType::SimpleSrv;
    if (!drawPercent(simple ? difficulty().SRV_Sim_Out : difficulty().SRV_Out)) {
        // A jump serve is drawn from a narrower range, up to 74 instead of 79.
        return drawBetween(65, style == TeamState_Action::JumpServicing ? 74 : 79);
    }
    // A miss is either too short, at 60, or too long, at 90 to 99. The simple serve misses by
    // length alone.
    const bool intoNet = style != TeamState_Action::SimpleSrv && drawBetween(0, 1) == 0;
    return intoNet ? 60 : drawBetween(90, 99);
}

}  // namespace

bool Team_handler::UseSkill(bool forSrv) const {
    // The setting is a fraction: 0.25 becomes 25 percent, and 0.257 is cut to 25 as well.
    return drawPercent(truncateToInt((forSrv ? SRV_UsePercent : Spk_UsePercent) * 100));
}

Routine Team_handler::AutoPlay_Service() {
    co_await seconds(1);
    hideBenchButtons();
    const auto techniques = server().Play_data.GetPlayerSkill(PlayerSkillAction::SRV);
    // With no technique at hand the draw is skipped, and pickTechnique is not given an empty list.
    const bool special = !techniques.empty() && UseSkill(true);
    swingServe(special ? pickTechnique(techniques) : PlayerSkill{PlayerSkillType::SimpleSrv});
}

// Has no end of its own: it runs until the side's routines are stopped, as clearLastRally does.
// Each continue still passes through the wait for the next frame, so no branch can spin within a
// single frame.
Routine Team_handler::StateController_Service() {
    for (;; co_await nextFrame()) {
        if (match().isServeDuel()) {
            // A duel's serve is not aimed: the reading only lights the pad's direction.
            match().GetJoyStickDir();
            continue;
        }
        const int freedom = aimFreedom();
        // With 0 the aim stays still until swingServe has moved the state on from P_Servicing.
        if (MyTeam.ActionState == TeamState_Action::P_Servicing && freedom == 0) continue;
        if (JoystickCrlPower <= 0 && freedom != 1) continue;
        if (steerAim(balance().SRVArrowSpeed)) aimArrowAlongCourt(MaxSrvBoard);

        const bool aimingAtDisc = lesson() == Lesson::SRV && match().TrueActionCount == 1 && SRV_Z_POS > 5;
        // The exchange lets the coach's hand appear once, although this condition can hold for
        // many frames.
        if (aimingAtDisc && freedom == 1 && !std::exchange(ShowHandTrainBtn, true)) coach().HandGoHandleBtn(0);
    }
}

bool Team_handler::steerAim(float upwardSpeed) {
    const int lean = verticalLean(match().GetJoyStickDir());
    // Scaled by the frame time, so the aim moves equally fast at any frame rate: at a speed of 3,
    // a frame of 0.02 seconds shifts it by 0.06.
    SRV_Z_POS += static_cast<float>(lean) * upwardSpeed * deltaTime();
    return lean != 0;
}

void Team_handler::aimArrowAlongCourt(float reach) const {
    match().arrow->UpdtateArrow({server().position().x + reach * forwardSign(), 0.5f, SRV_Z_POS});
}

// May be called repeatedly during one serve: each call by the user renews JoystickCrlPower, which
// also unlocks the steering, but the swing starts with the first one. clearLastRally arms
// IsFirst_Service_Line again.
void Team_handler::Action_Service(int power, int Actionbtn) {
    hideBenchButtons();
    if (AutoController) return;
    JoystickCrlPower = power;
    if (std::exchange(IsFirst_Service_Line, false)) {
        stopServeClock();
        swingServe(techniqueOnButton(Actionbtn, PlayerSkillType::SimpleSrv));
        if (Show_Srv_Fall_Pos) {
            const bool simple = MyTeam.ActionState == TeamState_Action::SimpleSrv;
            // Needs the state that swingServe has just set. A power of 50 puts the marker half of
            // MaxServiceBoard ahead of the server; a simple serve leaves it at the server's own x.
            const float reach = simple ? 0 : balance().MaxServiceBoard * static_cast<float>(power) / 100;
            Show_Srv_Fall_Pos->setPosition({server().position().x + reach * forwardSign(), 0.1f, SRV_Z_POS});
        }
    }

    if (aimFreedom() != 0 || lesson() != Lesson::SRV || match().TrueActionCount != 1) return;
    if (std::exchange(match().LastScoredTeam, TeamName::HomeTeam) == TeamName::HomeTeam) {
        coach().ShowOneTime("حالا بااین دکمه جهت سرویس و تغییر بده و سیبل و بزن", Lesson::SRV_DIR);
        setMovementJoystick(true);
    }
}

// Leaves P_Servicing behind, which SendServTime requires before it launches anything. The style
// comes from the technique, and a style that is neither jump nor wave gets the simple swing.
void Team_handler::swingServe(const PlayerSkill& technique) {
    LastsrvSkillType = technique.Type;
    MyTeam.ActionState = technique.GetServingType();
    LastSRVType = nameOf(MyTeam.ActionState);
    if (MyTeam.ActionState == TeamState_Action::JumpServicing) {
        server().GoState_JumpSRV();
    } else if (MyTeam.ActionState == TeamState_Action::WaveServicing) {
        server().GoState_WaveSrv();
    } else {
        server().GoState_SimpleSrv();
    }
}

void Team_handler::SendServTime() {
    const TeamState_Action style = MyTeam.ActionState;
    // A swing can outlive its point, as when the match ends during the toss.
    if (MyTeam.State != TeamState::Service || style == TeamState_Action::P_Servicing) return;
    // Done before the rest, since the power, the flight, the stamina cost and the effect on the
    // receivers all follow LastsrvSkillType.
    if (CancelJumpSrv) LastsrvSkillType = PlayerSkillType::SimpleSrv;
    recordServe(style);
    // servePower may also rewrite SRV_Z_POS, which launchServe then uses as the target's z, so the
    // power has to be worked out first.
    launchServe(servePower());
    if (match().isServeDuel()) {
        matchBall().SetEffect("10");
    } else {
        followServe();
    }

    if (!AutoController &&
        (hasChallenge(StepChallangeNam::Srv_StaticArea) || hasChallenge(StepChallangeNam::Srv_DynamicArea))) {
        if (match().cubeArea->Check(landingMarker())) ++summary().Team1SRV_NoArea;
        scoreBoard().HndlChallange_Reload_point();
    }
    // The press may be cleared now that servePower has read it.
    match().ActionJoystickDownAmount = 0;
    match().powerBall->Hide_PgBar();
    match().arrow->HideArrow();
    announceServe(style);

    // The receivers' sufferTechnique looks at these two: the type decides what they suffer, and
    // the cleared flag lets a curving serve force their return again.
    LastSkillType = LastsrvSkillType;
    returnedReception_ = false;
    server().ChanegSkilCount(LastsrvSkillType, -1);
    // A simple serve costs 27, one with a technique 37.
    server().updateStamina(kServeStamina + (LastsrvSkillType == PlayerSkillType::SimpleSrv ? 0 : kTechniqueStamina));
    rewardTechnique(LastsrvSkillType);
}

void Team_handler::recordServe(TeamState_Action style) {
    PlayerStaticHandler.SetStatics(server(), PlayerStaticsActions::ServeActions);
    matchScreen().ResetFade();
    if (const auto& hands = coach().Hand; !hands.empty() && hands.front()) hands.front()->setActive(false);
    match().Timer_Start();
    logTouch("SRV");
    if (match().MatchType != MatchType::Online) ++ContunioSrvTotal;
    if (Show_Srv_Fall_Pos) Show_Srv_Fall_Pos->setActive(false);
    match().LastBallSate = BallState::InGame;
    match().lastacton = style;
    ++(AutoController ? summary().Team2SRV_Action : summary().Team1SRV_Action);
    if (!AutoController) scoreBoard().HndlChallange_Reload_point();
}

// For the computer both aim and power are drawn. For the user, a ServPower of 1 or more goes
// before the press, and a positive ServDir before the aim; a cancelled jump serve counts as a
// press of 70.
int Team_handler::servePower() {
    if (AutoController) {
        SRV_Z_POS = rng().range(-kComputerAimSpread, kComputerAimSpread);
        return computerPower(LastsrvSkillType, MyTeam.ActionState);
    }
    const int pressed = CancelJumpSrv ? kForcedSimplePower : truncateToInt(match().ActionJoystickDownAmount);
    const int power = ServPower >= 1 ? ServPower : pressed;
    if (ServDir > 0) SRV_Z_POS = ServDir;
    if (!isFriendly() || !inOnboarding() || lesson() != Lesson::BLK) return power;
    // The block lesson needs a serve that the computer can play.
    SRV_Z_POS = std::clamp(SRV_Z_POS, -3.5f, 3.5f);
    // A press of 82 becomes 70 here, and an aim of 5 has become 3.5.
    return std::clamp(power, 60, 70);
}

void Team_handler::launchServe(int power) {
    Vec3 farthest{balance().SRV_MaxBoard * forwardSign(), 0, SRV_Z_POS};
    if (match().isServeDuel()) {
        matchCamera().GoForward();
        farthest.x = server().position().x + MaxSrvBoard * forwardSign();
        SendSrvBacePosition = match().arrow->node().position();
    }
    world().find("BAC2")->setPosition(farthest);
    world().find("BAC1")->setPosition(SendSrvBacePosition);
    // The power is the percentage of the way from the base to the farthest point, in x and z
    // together. From x -9 with the farthest point at x 11, a power of 70 lands at x 5; an aim of 4
    // from a base at z 0 then ends at z 2.8.
    Vec3 target = SendSrvBacePosition + static_cast<float>(power) / 100 * (farthest - SendSrvBacePosition);
    target.y = 0;
    matchBall().OffFlow();
    const auto [gravity, elevation] = GamePlayBalance::GetAbityNumber(LastsrvSkillType);
    matchBall().SendToPos(target, elevation, gravity);
    match().SendBallWay(matchBall());
}

// Starts the rally proper, which a duel does without: the serving side goes over to defence, and
// the receivers get their full number of touches before their attack starts.
void Team_handler::followServe() {
    matchBall().SetSkillEffect(LastsrvSkillType);
    server().moveCtrl->MoveIfNotAction(false, ArangeCtrl->MyZone->Send_Srv_Pos.at(0)->position());
    Start_DefenceAction(true);
    match().LastTouthBallTeam = MyTeam.MyTeamName;
    followLanding();
    OppTeam->RemainingDast = kTouches;
    if (OppTeam->node().isActive()) OppTeam->Start_AtackAction(true, 0);
}

void Team_handler::announceServe(TeamState_Action style) const {
    matchScreen().ShowSkillName(PlayerSkill{LastsrvSkillType}.GetAbitName());
    // The sound goes by the swing that was seen, whereas the name shown goes by LastsrvSkillType,
    // which a cancelled jump serve has turned into the simple one.
    if (style == TeamState_Action::JumpServicing) {
        ballSounds().Play_PowerHit();
    } else {
        ballSounds().Play_LowHit();
    }
    if (!inOnboarding()) hallSounds().PlayRandom(SoundGropeType::excited_Ambiance, false, true);
    hallSounds().PlayOnceRandome(nameOf(LastsrvSkillType));
    // The server's name is the fallback for when commentate reports that it said nothing.
    if (!commentate({"SRV_Send"}, 40)) commentator().Talk_Name(40, server().card().id, false);
}

}  // namespace pertasa
