/*
 * Leads a team from waiting for the serve to its touches of the ball. Start_AtackAction launches
 * StateController_Atack, which picks a receiver, settles the contest, sends him to the ball and
 * forms the others behind him. For a team steered by the user the same routine then reads the
 * controls frame by frame, and contacts with the ball arrive through BallCollidPlayHand. These
 * steps share ResivePlayer, RSVTechnique and ActionState, so the receiver has to be chosen before
 * the contest and the formation.
 */
#include "engine/core/key_value_store.h"
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

/// A ball that falls for longer than this is taken standing.
constexpr float kSlowBallSeconds = 1.9f;
/// Where the setter waits, from the net.
constexpr float kSetterDepth = 3;
constexpr std::size_t kCentrePost = 2;
constexpr std::string_view kFirstTechniqueKey = "UsedTecForFirstTry";

}  // namespace

void Team_handler::Start_Resive_SRV_Action() {
    restoreWingHitters();
    Reset_Post();
    Set_Point_Post();
    TrueResive = 0;
    // Ends the control loop of the last attack, which has no end of its own, before the new state
    // is set.
    stopRoutines();
    MyTeam.State = TeamState::Resive_Service;
    MyTeam.ActionState = TeamState_Action::Wait_To_Resive_Servicing;
    ArangeCtrl->Set_Srv_Rsv_Arange();
    for (const auto& athlete : MyTeam.TeamPlayer) athlete->GoState_IDL_RSV_SRV();
}

void Team_handler::Start_AtackAction(bool Fsrv, float RsvPlayerDelay) {
    EasyBallForResive = false;
    if (!AutoController) nameAction("دریافت");
    MyTeam.State = TeamState::Attaking;
    MyTeam.ActionState = TeamState_Action::Resiveing;
    startRoutine(StateController_Atack(Fsrv, RsvPlayerDelay));
}

Routine Team_handler::StateController_Atack(bool Fsrv, float RsvPlayerDelay) {
    co_await seconds(0.01f);
    SelectResivePayer();
    if (ResivePlayer && !letsBallDrop(Fsrv)) {
        // readAttackControls remembers the last direction pushed, so one from an earlier action
        // must not linger into this one.
        Lastdir = JoyStickDirection::None;
        // A ball landing outside the court gets no contest and no receiver, but the team still
        // takes its formation.
        if (ArangeCtrl->InMyCourt(landingMarker())) co_await decideReception(Fsrv, RsvPlayerDelay);
        formBehindReceiver(Fsrv);
    }
    // An automatic team has no controls to read, so its routine ends here.
    if (AutoController) co_return;
    co_await seconds(0.1f);
    for (;; co_await nextFrame()) readAttackControls();
}

void Team_handler::SelectResivePayer() {
    if (!node().isActive()) return;
    const Ball::BallWay& shot = matchBall().LastBallWay;
    if (const int nearest = FindNearPlayer(shot.fallpos); nearest != -1) {
        const float lowest = Tctrl->GetTechnique("Rsv_Down")->contactHeight();
        // Timed down to the height of the low technique: 2.1 seconds gives Rsv_Middle, while
        // exactly 1.9 still gives Rsv_Down.
        const float fall = Ball::ReturnTime(shot.alpha, shot.v0, shot.StartPos.y, lowest, matchBall().NowGravity);
        RSVTechnique = fall > kSlowBallSeconds ? "Rsv_Middle" : "Rsv_Down";
        const Ref<Player_Handler> previous = std::exchange(ResivePlayer, MyTeam.TeamPlayer.at(nearest));
        // Even when the same athlete is chosen again, his old play is dropped, so that a start
        // booked for the earlier ball does not fire. His run is broken off only if another takes
        // over.
        if (previous) previous->abandonPlay();
        if (previous && previous != ResivePlayer) previous->moveCtrl->BreakMove();
    }
    Rest_Point_Post();
    followLanding();
}

// Distance is measured along the floor, and on a tie the earlier athlete in the list wins. Returns
// -1 when nobody is free.
int Team_handler::FindNearPlayer(Vec3 FallPos) const {
    int nearest = -1;
    float least = 10000;
    for (int i = 0; i < std::ssize(MyTeam.TeamPlayer); ++i) {
        const auto& athlete = MyTeam.TeamPlayer.at(i);
        // An athlete in the middle of a technique is passed over, except the present receiver,
        // whose play SelectResivePayer abandons anyway.
        if (!athlete->ActivePlayer || (athlete->isActing() && athlete != ResivePlayer)) continue;
        if (const float distance = floorDistance(athlete->position(), FallPos); distance < least) {
            least = distance;
            nearest = i;
        }
    }
    return nearest;
}

/// A ball aimed at the coach's target is let through, and so is the first technique that the user ever tries.
bool Team_handler::letsBallDrop(bool fromServe) const {
    const Ref<Node> target = coachTarget();
    if (target && glm::distance(target->position(), matchBall().LastBallWay.fallpos) <= 1) return true;

    const bool technique = fromServe ? OppTeam->LastsrvSkillType != PlayerSkillType::SimpleSrv
                                     : OppTeam->LastSPKSkillType != PlayerSkillType::SimpleSpick;
    // These conditions come before the store is touched, so the single dropped ball is not used up
    // by a plain serve or spike, or by another kind of match.
    if (!technique || !isFriendly() || !AutoController || userWins() < 1) return false;
    if (store().getInt(kFirstTechniqueKey) != 0) return false;
    // Writing the key makes this a question with an effect: asking again about the same ball would
    // give false.
    store().setInt(kFirstTechniqueKey, 1);
    return true;
}

bool Team_handler::ReleseBall_ForTarget(Vec3 Tpos) const {
    if (!hasChallenge(StepChallangeNam::DestroyTarget)) return false;
    // The list may hold empty entries, which are skipped.
    return std::ranges::any_of(match().ALLSrvMachPoint, [Tpos](const auto& target) {
        return target && glm::distance(target->node().position(), Tpos) <= 1.5f;
    });
}

Routine Team_handler::decideReception(bool fromServe, float delay) {
    LastResive_ResOfCompare = contestReception(fromServe);
    // In that challenge a spike coming down near a target overrides the contest, so the ball can
    // reach the target.
    if (!fromServe && ReleseBall_ForTarget(landingMarker())) LastResive_ResOfCompare = CompareResult::RSV_NoResive;
    if (!fromServe && LastResive_ResOfCompare != CompareResult::RSV_NoResive) {
        co_await nextFrame();
        // During onboarding an automatic team sends no receiver to a spike, even though the
        // contest would allow it.
        if (AutoController && inOnboarding()) co_return;
        if (const auto& hitter = OppTeam->TargetHiter; hitter == OppTeam->MyTeam.OHiter) {
            // The extra delay follows the hitter's stamina, not the receiver's: an entry of 0.4
            // with a DelayPipe of 0.5 adds 0.2 seconds.
            delay += balance().SPKdelay.at(staminaBand(hitter->stamina())) * balance().DelayPipe;
        }
    }
    // Started on the athlete and not on the team, so that his abandonPlay can stop it.
    ResivePlayer->startRoutine(ResivePlayer->GoSatate_ResiveBall_WithTechnique(RSVTechnique, fromServe, delay));
}

CompareResult Team_handler::contestReception(bool fromServe) const {
    using enum PlayerSkillAction;
    const Player_Handler& receiver = *ResivePlayer;
    const bool easy = OppTeam->EasyBallForResive;
    if (!fromServe) {
        // A spike is judged by the parameters recorded when it was hit; a serve is judged by the
        // server's card cut down to the one technique he used.
        return match().CHECK_Skill_Battle(receiver.card(), OppTeam->LastSpackParametr, RSV, SPK, MyTeam.MyTeamName,
                                          easy);
    }
    const Player_Handler& sender = OppTeam->server();
    return match().CHECK_Skill_Battle(receiver.card(), withOnly(sender.card(), OppTeam->LastsrvSkillType), RSV, SRV,
                                      MyTeam.MyTeamName, easy);
}

Ref<Player_Handler> Team_handler::naturalSetter() const {
    // The receiver cannot also set his own ball, so the libero steps in when the setter receives.
    return MyTeam.Setter == ResivePlayer ? MyTeam.Libro : MyTeam.Setter;
}

void Team_handler::formBehindReceiver(bool fromServe) {
    // The sign keeps him on his own half: a forwardSign of 1 gives x = -3, and -1 gives x = 3.
    naturalSetter()->moveCtrl->MoveTo({-kSetterDepth * forwardSign(), 0, 0});
    // After a serve the centre hitter moves up to his attack post, unless he is the one receiving.
    if (fromServe && MyTeam.CHiter != ResivePlayer) {
        MyTeam.CHiter->moveCtrl->MoveTo(ArangeCtrl->MyZone->Attack.at(kCentrePost)->position());
    }
    ShowOnePlayerLevel(ResivePlayer, MyTeam.MyTeamName);
}

void Team_handler::readAttackControls() {
    const bool held = match().ActionJoystickisDown;
    const auto underStick = [](PlayerSkillType plain) {
        return techniqueOnButton(match().GetActionJoystick(), plain).Type;
    };
    if (MyTeam.ActionState == TeamState_Action::Spaking) {
        if (held) LastSPKSkillType = underStick(PlayerSkillType::SimpleSpick);
        // While passing is being taught, the spike's aim does not answer the stick.
        if (lesson() != Lesson::Pass && steerAim(-balance().SPKArrowSpeed)) aimArrowAtSpike();
        return;
    }
    const bool receiving = MyTeam.ActionState == TeamState_Action::Resiveing;
    if (!receiving && MyTeam.ActionState != TeamState_Action::Passing) return;
    // A released stick reads None and is ignored, so the last direction pushed stays in force.
    if (const JoyStickDirection pushed = match().GetJoyStickDir(); pushed != JoyStickDirection::None) Lastdir = pushed;
    // Updated only while the button is held, so the choice survives its release.
    if (receiving && held) LastRSVSkillType = underStick(PlayerSkillType::none);
}

void Team_handler::BallCollidPlayHand() {
    // A contact outside the attack is ignored here; within it, ActionState tells which of the
    // three touches it was.
    if (MyTeam.State != TeamState::Attaking) return;
    switch (MyTeam.ActionState) {
        case TeamState_Action::Resiveing: return touchReception();
        case TeamState_Action::Passing: return touchSet();
        case TeamState_Action::Spaking: return touchSpike();
        default: return;
    }
}

}  // namespace pertasa
