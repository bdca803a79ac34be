/*
 * Plays the second touch, from the choice of the setter to the hand-over to a hitter. chooseSetter
 * runs right after the reception and reshuffles the team's roles; touchSet later has SendBall_Pass
 * pick TargetHiter and launch the ball, then starts the spike or gives the rally to the other
 * side. The role references in MyTeam tie it together: directions are translated into roles, and
 * launchSet selects the flight by the role that TargetHiter holds, so the roles must be settled
 * before a target is chosen.
 */
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

/// The least flight times of a high set, a quick one and one that is meant for nobody.
constexpr float kHighSet = 1.4f, kQuickSet = 1.1f, kLooseSet = 0.5f;
// With all four hitters available each wing fills 4 of 10 entries in the draw, the other two
// hitters 1 each.
constexpr int kWingWeight = 4;

}  // namespace

void Team_handler::chooseSetter() {
    SetterPlayer = naturalSetter();
    // The search keeps the natural setter up to a distance of 4, so one who stands 3 away still
    // sets.
    if (glm::distance(SetterPlayer->position(), landingMarker()) > 2) SetterPlayer = SelectBest_Setter(landingMarker());
    for (auto* role : {&MyTeam.Lhiter, &MyTeam.RHiter, &MyTeam.CHiter, &MyTeam.OHiter, &MyTeam.Libro}) {
        // The former setter takes over whatever role the new one held, so no role is left empty
        // and the setter is not also a hitter. It has to happen before MyTeam.Setter is
        // overwritten below. If the setter stays the same, nothing changes.
        if (*role == SetterPlayer) *role = MyTeam.Setter;
    }
    MyTeam.Setter = SetterPlayer;
}

Ref<Player_Handler> Team_handler::SelectBest_Setter(Vec3 POS) const {
    const auto distance = [POS](const Ref<Player_Handler>& athlete) { return glm::distance(athlete->position(), POS); };
    if (distance(naturalSetter()) <= 4) return naturalSetter();
    std::vector candidates{MyTeam.RHiter, MyTeam.Lhiter, MyTeam.CHiter, MyTeam.OHiter, MyTeam.Libro, MyTeam.Setter};
    // The receiver has just played the ball and is no candidate to set it. The minimum needs a
    // list that is not empty; the other roles provide that.
    std::erase(candidates, ResivePlayer);
    return std::ranges::min(candidates, {}, distance);
}

void Team_handler::touchSet() {
    SetterPlayer->Play_data.Physics_ctrl.DeActiveHand();
    const bool played = SendBall_Pass();
    if (lesson() == Lesson::Pass) judgeLessonSet(played);
    matchScreen().helpJoy->setActive(false);
    // If nothing was played, TargetHiter may still be the one of an earlier set and is not asked
    // to spike.
    const bool spiking = played && TargetHiter->GoSatate_SpackBall();
    // The spike is aimed with the same field as the serve, so it starts from the middle again.
    SRV_Z_POS = 0;

    if (!AutoController) {
        if (spiking && lesson() != Lesson::Pass) {
            const Vec3 hitter = TargetHiter->position();
            // OHiter's arrow starts at his own depth, those of the other hitters at the net.
            const float x = TargetHiter == MyTeam.OHiter ? hitter.x : 0;
            match().arrow->Show({x, hitter.y, hitter.z}, kArrowHeadDegrees, true, true);
            aimArrowAtSpike();
        }
        nameAction("اسپک");
        matchScreen().MovmentApperance_->ChangetoVertival();
    }
    if (spiking) {
        MyTeam.ActionState = TeamState_Action::Spaking;
        followLanding();
        match().LastTouthBallTeam = MyTeam.MyTeamName;
    } else if (!played || OppTeam->ArangeCtrl->InMyCourt(matchBall().LastBallWay.fallpos)) {
        handOver();
    }
}

/// Any set will do at first, and then only one to the left hitter.
void Team_handler::judgeLessonSet(bool played) {
    const bool good = played && (match().TrueActionCount == 0 || TargetHiter == MyTeam.Lhiter);
    if (good) ++match().TrueActionCount;
    // On the match, because a set that is not played hands over and so stops this side's routines.
    match().startRoutine(good ? TrainOk() : TrainTryMore());
}

Routine Team_handler::TrainOk() {
    co_await seconds(0.5f);
    matchScreen().GoodPoint->setActive(true);
    hallSounds().PlayRandom(SoundGropeType::chearing, false, false);
}

Routine Team_handler::TrainTryMore() {
    co_await seconds(0.5f);
    matchScreen().TryMore->setActive(true);
    hallSounds().PlayRandom(SoundGropeType::owe, false, false);
}

// Returns whether the ball was played. The power decides nothing else: 0 lets the ball drop, and
// anything above it gives the same flight, since launchSet does not take it. An automatic power is
// at least 50, so those sets are always played.
bool Team_handler::SendBall_Pass() {
    if (!AutoController) match().powerBall->Hide_PgBar();
    EasyBallForResive = false;
    ballSounds().Play_LowHit();
    match().lastacton = TeamState_Action::Passing;
    // Leaves the side one touch, the spike.
    RemainingDast = 1;
    SetterPlayer->holdFacing();

    const bool automatic = AutoController || config().FindConfigInt("AutoPass") == 1 || lesson() == Lesson::SPK;
    const float power = automatic ? static_cast<float>(drawBetween(50, 99)) : match().ActionJoystickDownAmount;
    const bool played = power > 0;
    if (played) {
        // Before the first win the user's direction is ignored and the computer's choice is used,
        // except in the pass lesson once a first set has succeeded.
        const bool taughtToAim = userWins() > 0 || (lesson() == Lesson::Pass && match().TrueActionCount != 0);
        const bool aimed = !automatic && taughtToAim;
        PlayerStaticHandler.SetStatics(*SetterPlayer, PlayerStaticsActions::PassActions);
        TargetHiter = GetPassTargetWithAxis(aimed ? Lastdir : AutoControllerStikDir(TeamState_Action::Passing));
        launchSet();
        logTouch("PASS");
        if (!AutoController) showSpikeTarget();
        ShowOnePlayerLevel(TargetHiter, MyTeam.MyTeamName);
    }
    for (const auto& athlete : MyTeam.TeamPlayer) athlete->DisbleEffect();
    return played;
}

// The wings get the ball at fixed points of the zone, whereas for OHiter and CHiter the target is
// worked out from where the hitter stands. TargetHiter has to be set beforehand.
void Team_handler::launchSet() {
    const ZoneManager& zone = *ArangeCtrl->MyZone;
    const auto aboveHitter = [this](std::string_view technique) {
        // The technique's points move with Tctrl, so it is put on the hitter before the contact
        // point is read.
        Tctrl->SetToTransform(TargetHiter->node());
        return Tctrl->GetTechnique(technique)->ActionPoint->position();
    };
    if (TargetHiter == MyTeam.Lhiter) {
        ArangeCtrl->SupLhiter();
        lob(zone.LP->position(), kHighSet, kPassGravity);
        commentate({"Pass", "Pass_Side", "Pass_L"}, 10);
    } else if (TargetHiter == MyTeam.RHiter) {
        ArangeCtrl->SupRhiter();
        lob(zone.RP->position(), kHighSet, kPassGravity);
        commentate({"Pass", "Pass_Side", "Pass_R"}, 10);
    } else if (TargetHiter == MyTeam.OHiter) {
        fillCoachGauge(10);
        lob(aboveHitter("Spk_JumpH0"), kHighSet, kPassGravity);
        commentate({"Pass", "Pass_pipe"}, 10);
    } else if (TargetHiter == MyTeam.CHiter) {
        fillCoachGauge(10);
        ArangeCtrl->SupChiter();
        lob(aboveHitter("Spk_Up"), kQuickSet, kPassGravity);
        commentate({"Pass", "Pass_Speed"}, 10);
    } else {
        lob(zone.FP->position(), kLooseSet, kPassGravity);
    }
}

void Team_handler::showSpikeTarget() {
    CubeArea& zone = *match().cubeArea;
    if (hasChallenge(StepChallangeNam::Spk_DynamicArea)) {
        zone.NewRandmoePosCircle();
        zone.setActive(isChallengeOpen(StepChallangeNam::Spk_DynamicArea));
    } else if (isChallengeOpen(StepChallangeNam::Spk_StaticArea)) {
        zone.setActive(true);
    }
}

/// The directions are those of the screen, so on the other half each one names the opposite hitter.
Ref<Player_Handler> Team_handler::hitterToward(JoyStickDirection direction) const {
    const bool onA = MyTeam.MyCourt == PlayCourt::CourtA;
    // The vertical part goes first, so a diagonal counts as its up or down. Up means the left
    // hitter on court A and the right one on court B.
    if (const int lean = verticalLean(direction); lean != 0) return (lean > 0) == onA ? MyTeam.Lhiter : MyTeam.RHiter;
    if (direction == JoyStickDirection::None) return {};
    // Right means CHiter on court A and OHiter on court B. No direction has already returned an
    // empty reference above, which callers must expect.
    return (direction == JoyStickDirection::Right) == onA ? MyTeam.CHiter : MyTeam.OHiter;
}

JoyStickDirection Team_handler::AutoControllerStikDir(TeamState_Action T) const {
    using enum JoyStickDirection;
    if (T == TeamState_Action::Resiveing) return receptionDirection();
    if (lesson() == Lesson::SPK) return Up;

    std::vector<JoyStickDirection> choices;
    const auto offer = [&](JoyStickDirection direction, int weight) {
        // Dereferenced without a test, so offer may be given only directions that name a hitter,
        // as the four below do.
        const Player_Handler& hitter = *hitterToward(direction);
        if (hitter.ActivePlayer && ArangeCtrl->InPost(hitter)) choices.insert(choices.end(), weight, direction);
    };
    // During onboarding the choice is limited to the wings.
    if (!inOnboarding()) {
        offer(Left, 1);
        offer(Right, 1);
    }
    for (int i = 0; i < kWingWeight; ++i) {
        offer(Up, 1);
        offer(Down, 1);
    }
    // None makes GetPassTargetWithAxis draw a hitter itself.
    return choices.empty() ? None : drawOne(choices);
}

// Turns a direction into a hitter who is never null as long as the four roles are filled. No
// direction, or a wing hitter who is still moving, leads to a draw; CHiter and OHiter are accepted
// even on the move.
Ref<Player_Handler> Team_handler::GetPassTargetWithAxis(JoyStickDirection MyDir) const {
    Ref<Player_Handler> wanted = hitterToward(MyDir);
    const bool wingOnTheMove = wanted && verticalLean(MyDir) != 0 && wanted->moveCtrl->InMove;
    if (wanted && !wingOnTheMove) return wanted;
    const std::array hitters{MyTeam.Lhiter, MyTeam.RHiter, MyTeam.CHiter, MyTeam.OHiter};
    // The wings come first in the array, so the narrower range during onboarding leaves just those
    // two.
    return hitters.at(drawBetween(0, inOnboarding() ? 1 : 3));
}

}  // namespace pertasa
