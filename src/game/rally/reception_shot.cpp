/*
 * Plays a side's first touch of an incoming ball, from the hand contact to the commentary.
 * touchReception drives it: SendBall_Resive applies the opponents' technique, launches the ball
 * and says whether this side keeps it; then either the rally is handed over or a setter is chosen
 * and the attack begins. LastResive_ResOfCompare selects the flight, and sufferTechnique may still
 * change it just before the launch. The sides read each other's LastSkillType and
 * returnedReception_, so those fields must be up to date when the ball crosses the net.
 */
#include "engine/animation/animator.h"
#include "game/rally/rally_context.h"

namespace pertasa {

namespace {

constexpr float kReceptionStamina = -13;
constexpr float kLooseBallGravity = -7.5f;
/// A press of at most this much plays no shot.
constexpr int kNoPress = 5;

/// The z of a reception that flies back over the net.
float returnZ(JoyStickDirection direction) {
    using enum JoyStickDirection;
    if (direction == Up || direction == UpRight) return rng().range(2.5f, 5.0f);
    if (direction == Down || direction == DownRight) return rng().range(-5.0f, -2.5f);
    return 0;
}

}  // namespace

void Team_handler::touchReception() {
    ResivePlayer->Play_data.Physics_ctrl.DeActiveHand();
    MyTeam.ActionState = TeamState_Action::Passing;
    followLanding();
    if (!AutoController) {
        nameAction("پاس");
        matchScreen().MovmentApperance_->ChangetoBoth();
        setMovementJoystick(true);
    }
    const bool kept = SendBall_Resive();
    if (lesson() == Lesson::RSV) startRoutine(TrainOk());
    // Past this point the side owns the ball: chooseSetter fills SetterPlayer, which the lines
    // below dereference.
    if (!kept) return handOver();

    chooseSetter();
    if (lesson() == Lesson::RSV) return;
    ArangeCtrl->InGameAttackArange(true);
    SetterPlayer->GoSatate_PassBall(false);
    ShowOnePlayerLevel(SetterPlayer, MyTeam.MyTeamName);
}

bool Team_handler::SendBall_Resive() {
    // Has to precede launchReception, because a curving technique replaces the comparison result
    // that the launch switches on.
    if (config().ActiveSkillEffect) sufferTechnique();
    ResivePlayer->updateStamina(kReceptionStamina);
    ResivePlayer->holdFacing();
    matchBall().ColidToNet = 0;
    matchBall().SetSkillEffect(PlayerSkillType::none);
    ballSounds().Play_HitHand();
    // The speed is read ahead of the launch, while the rigid body still moves as the opponents
    // sent it.
    ResivePlayer->Anim->anim->setFloat("RSVPOWER", receptionPower(glm::length(matchBall().MyRig->velocity)));
    RemainingDast = OppTeam->RemainingDast = kTouches - 1;
    EasyBallForResive = false;

    const bool automatic = AutoController || config().FindConfigInt("AutoRSV") == 1;
    if (automatic) LastRSVSkillType = PlayerSkillType::none;
    const JoyStickDirection direction = automatic ? receptionDirection() : Lastdir;
    // An automatic power lies far above kNoPress, so the computer and the AutoRSV switch always
    // play a shot; a user's press of 5 does not, one of 6 does.
    const float power = automatic ? static_cast<float>(drawBetween(80, 99)) : match().ActionJoystickDownAmount;
    bool kept = false;
    if (power > kNoPress) {
        PlayerStaticHandler.SetStatics(*ResivePlayer, PlayerStaticsActions::RecieveActions);
        logTouch("RSV");
        match().LastTouthBallTeam = MyTeam.MyTeamName;
        // The launch stands first because fallpos is then the end of the new flight. If nothing
        // was launched, the fall point is not looked at.
        kept = launchReception(direction, power) && ArangeCtrl->InMySide(matchBall().LastBallWay.fallpos);
        // clearLastRally puts the serving side's count at 1, so that side's first played reception
        // already reaches 2 and lifts SpackPowerFull from 1 to 1.1.
        if (++TrueResive >= 2) {
            SpackPowerFull += 0.1f;
            hallSounds().PlayRandom(SoundGropeType::RSV_SPK, false, false);
        }
    } else {
        logTouch("NORSV");
    }
    // Read by the opponents' sufferTechnique when they receive in turn.
    returnedReception_ = !kept;
    showReception();
    return kept;
}

// Acts on the receiver according to the opponents' last technique; a type without a case has no
// effect. The first four groups change the athlete, while the curving one changes where the ball
// goes.
void Team_handler::sufferTechnique() {
    switch (OppTeam->LastSkillType) {
        using enum PlayerSkillType;
        case SRV_Electrec:
        case SPK_Accuracy2: return ResivePlayer->ChangeActivation(false, false, 3);
        case SRV_Rotate:
        case SPK_Accuracy1: return ResivePlayer->LockSkill(60);
        case SRV_Storm:
        case SPK_Rotate: ResivePlayer->moveCtrl->Speed = 1; return ResivePlayer->SlowObj->setActive(true);
        case SRV_Accuracy1:
        case SPK_Storm: return ResivePlayer->updateStamina(-80);
        case SRV_CurveBack3:
        case SPK_CurveBack2:
            // Two sides that forced each other's returns would never end the rally.
            if (!OppTeam->returnedReception_) LastResive_ResOfCompare = CompareResult::RSV_Bad_ToOppCourt;
            return;
        default: return;
    }
}

// Returns false, with the ball left unlaunched, for a result that has no case. Direction and power
// count just for a ball that flies back over the net; the other flights ignore them.
bool Team_handler::launchReception(JoyStickDirection direction, float power) {
    const auto canTake = [this](const Ref<Player_Handler>& mate) { return mate != ResivePlayer && mate->ActivePlayer; };
    // The receiver cannot pass to himself: if the setter received the ball or is inactive, the
    // libero's position stands in, and for the libero that of CHiter.
    const Vec3 setter = (canTake(MyTeam.Setter) ? MyTeam.Setter : MyTeam.Libro)->position();
    const Vec3 other = (canTake(MyTeam.Libro) ? MyTeam.Libro : MyTeam.CHiter)->position();
    switch (LastResive_ResOfCompare) {
        using enum CompareResult;
        case RSV_Good:
            fillCoachGauge(4);
            lob(setPoint(), 1.5f, kPassGravity);
            return true;
        case RSV_Bad_Up_Passor: lob(setter, 2.5f, kLooseBallGravity); return true;
        case RSV_Bad_Up_Other: lob(other, 2.5f, kLooseBallGravity); return true;
        case RSV_Bad_Down_Passor: lob(naturalSetter()->position(), 1, kLooseBallGravity); return true;
        case RSV_Bad_Down_Other: lob(other, 1.5f, kLooseBallGravity); return true;
        case RSV_Bad_NoPass: {
            const Vec3 astray = PosForNoPass(ResivePlayer->position());
            // From 7 units off the net the ball gets a steep elevation of 49, nearer to it a flat
            // one of 15.
            const bool deep = std::abs(astray.x) >= 7;
            matchBall().SendToPos(astray, deep ? 49 : 15, deep ? -16 : -20);
            return true;
        }
        case RSV_Bad_ToOppCourt:
            // The power adds up to 4 units to a least depth of 4 in the opponents' half: 50 lands
            // 6 units behind the net, 99 lands 7.96.
            matchBall().SendToPos({(power / 100 * 4 + 4) * forwardSign(), 0, returnZ(direction)}, 60, -11);
            EasyBallForResive = true;
            return true;
        default: return false;
    }
}

/// Near the middle of the net, unless the receiver stands there himself.
Vec3 Team_handler::setPoint() const {
    const Vec3 point{-rng().range(1.0f, 3.0f) * forwardSign(), 0, rng().range(-1.5f, 1.5f)};
    const Vec3 receiver = ResivePlayer->position();
    // A ball met at a height of 2 or more may be set up closer to the receiver than a low one.
    const float room = matchBall().node().position().y >= 2 ? 1.5f : 3;
    if (glm::distance(receiver, point) > room) return point;
    // One unit behind the receiver as seen from the net: with a forward sign of 1 and the receiver
    // at x -2, the ball goes to x -3.
    return receiver + Vec3(-forwardSign(), 0, rng().range(-1.0f, 1.0f));
}

Vec3 Team_handler::PosForNoPass(Vec3 mainPos) {
    // The sign turns the shift towards the net from either half. A receiver at x -3 can send the
    // ball to anywhere from x -1.5 to x 1, thus also across the net, which is why SendBall_Resive
    // checks the fall point afterwards.
    const float towardNet = rng().range(1.5f, 4.0f) * (mainPos.x < 0 ? 1.0f : -1.0f);
    return mainPos + Vec3(towardNet, 0, rng().range(-3.0f, 3.0f));
}

JoyStickDirection Team_handler::receptionDirection() const {
    using enum JoyStickDirection;
    // By the receiver's lane, then by his depth from the net.
    constexpr JoyStickDirection kOnCourtA[3][3]{
        {DownLeft, Down, DownRight}, {UpLeft, Up, UpRight}, {Left, Right, Right}};
    constexpr JoyStickDirection kOnCourtB[3][3]{
        {DownRight, Down, DownLeft}, {UpRight, Up, UpLeft}, {Right, Left, Left}};
    const Vec3 at = ResivePlayer->position();
    // The limits belong to the outer lanes, so z 2 is lane 0 and z -2 is lane 1. On court A a
    // receiver at x -5, z 3 has lane 0 and depth 1, which gives Down; court B mirrors left and
    // right.
    const int lane = at.z >= 2 ? 0 : at.z <= -2 ? 1 : 2;
    const int depth = std::abs(at.x) <= 4.5f ? 0 : std::abs(at.x) <= 7 ? 1 : 2;
    return (MyTeam.MyCourt == PlayCourt::CourtA ? kOnCourtA : kOnCourtB)[lane][depth];
}

void Team_handler::showReception() {
    if (!inOnboarding()) match().cubeArea->setActive(false);
    const CompareResult outcome = LastResive_ResOfCompare;
    if (outcome == CompareResult::RSV_Bad_ToOppCourt || outcome == CompareResult::RSV_Bad_NoPass) {
        commentate({"RSV_Bad"}, 20);
    } else {
        commentate({"RSV_Good", "RSV_Great"}, 20);
    }
    if (!AutoController) {
        match().powerBall->Hide_PgBar();
        // Cleared after SendBall_Resive has read it. Otherwise the old press would count as the
        // power of the coming set, where anything above 0 plays the ball.
        match().ActionJoystickDownAmount = 0;
    }
    if (coach().action() == Lesson::PAS_DIR && lesson() == Lesson::Pass) {
        match().HomeTeam->MyTeam.Lhiter->ChangeEffect(true);
    } else if (!AutoController && !inOnboarding()) {
        for (const auto& athlete : MyTeam.TeamPlayer) athlete->CheckEffect();
    }
}

}  // namespace pertasa
