// What the ball's contacts mean for the rally.

#include "game/match/ball.h"
#include "game/match/ball_parts.h"
#include "game/match/duel_targets.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/rally_log.h"
#include "game/match/score_board.h"
#include "game/matchsetup/commentary.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_sounds.h"
#include "game/matchsetup/match_summary.h"
#include "game/rally/team_handler.h"

namespace pertasa {

namespace {

// Landing points exactly on a line count as in, because landingAt rejects only values beyond these
// limits.
constexpr float kEndLine = 9.045f, kNearSideLine = -4.52f, kFarSideLine = 4.47f;

// Measured in real time: after a counted touch at 10.0 s, the net ignores the ball up to and
// including 12.0 s.
constexpr double kNetRestSeconds = 2;
constexpr int kMostNetContacts = 5;
constexpr float kNetReboundSpeed = 5;
/// Below this height the net throws the ball down, by this many degrees.
constexpr float kNetMeshHeight = 2, kNetMeshPitch = 20;

constexpr float kBlockRestSeconds = 0.5f;
/// How far past the good area of the bar a block still counts as timed well.
constexpr float kBlockGrace = 0.02f;
constexpr int kCoachPointsForBlock = 5;

constexpr float kStallSpeed = 0.2f;
constexpr double kStallSeconds = 3;

struct Rebound {
    /// `x` is measured toward the attacker's half.
    float x = 0, z = 0;
    float elevation = 0, gravity = 0;
    /// The side that gets the ball waits this long before it goes for it.
    float receiveDelay = 0;
};

// The caller multiplies x by the blocker's forwardSign(), so a negative x keeps the ball on the
// blocker's own half. Only BLK_Front_Inside has its own gravity and a receive delay; the other
// outcomes share the configured block gravity. Outcomes without a case, such as BLK_No, take the
// default row.
Rebound reboundOf(CompareResult outcome, float blockerZ) {
    const float gravity = match().GamePlayBalanceCtrl.Gravity_ColidBlock;
    switch (outcome) {
        case CompareResult::BLK_Front_Inside: return {0.8f, rng().range(-2.0f, 2.0f), -20, -15, 2};
        case CompareResult::SimiBLK_Center_MyCourt: return {-5, 0, 55, gravity};
        // Both 5 and -5 lie beyond the side lines at -4.52 and 4.47, so the ball is aimed out of
        // court. A blocker at z = 0 sends it to 5, one at z = -2 to -5.
        case CompareResult::BLK_Front_Out: return {2, blockerZ > -1 ? 5.0f : -5.0f, -20, gravity};
        case CompareResult::BLK_Center: return {5, 0, 55, gravity};
        default: return {3, 0, -10, gravity};
    }
}

/// What a block's outcome means besides the rebound: an easy ball, a remark or a count.
void noteBlock(Team_handler& side, CompareResult outcome) {
    using enum CompareResult;
    MatchCounters& counters = summary();
    if (outcome == BLK_Front_Inside) commentator().Add_To_Temp("BLK_Point");
    if (outcome == BLK_Front_Inside || outcome == BLK_Front_Out || outcome == BLK_Center)
        commentator().Add_To_Temp("BLK_Retern");
    // The flag goes to the team opposite the half the ball flies to. This outcome drops the ball
    // on the blocker's half, so the opponent carries it; BLK_Center sends it across, so the
    // blocker's side does.
    if (outcome == SimiBLK_Center_MyCourt) side.OppTeam->EasyBallForResive = true;
    if (outcome == BLK_Center) side.EasyBallForResive = true;
    if (outcome == BLK_Front_Out) ++(side.AutoController ? counters.Team2BLK_Out : counters.Team1BLK_Out);
    // Counts each block whatever its outcome, while the line above adds only those sent out. The
    // automatic side is counted as Team2 in both.
    ++(side.AutoController ? counters.Team2BLK_Action : counters.Team1BLK_Action);
    if (!side.AutoController) scoreBoard().HndlChallange_Reload_point();
}

// The contact's node must sit under a Player_Handler, since the result is dereferenced unchecked.
// onContact calls this only for the tags "BLK" and "Hand".
Player_Handler& athleteOf(const Contact& contact) {
    return *contact.node->getAbove<Player_Handler>();
}

}  // namespace

// Checks the boundaries first, then picks the half by the sign of x. For example, (-3, 0, 1) gives
// PithA, (3, 0, 1) gives PithB and (9.2, 0, 1) gives Out. A point at exactly x = 0 belongs to
// neither half and is Out too.
BallState Ball::landingAt(Vec3 point) {
    if (point.z < kNearSideLine || point.z > kFarSideLine || std::abs(point.x) > kEndLine) return BallState::Out;
    return point.x < 0 ? BallState::PithA : point.x > 0 ? BallState::PithB : BallState::Out;
}

// Only the original ball can change the rally, and only while the state is InGame. land and goOut
// both store another state, so further contacts of a ball that is down aren't scored again. Floor
// tags count in any non-trigger phase, but blocks, net and hands only when the contact begins, so
// a lasting touch isn't handled twice.
void Ball::onContact(const Contact& contact) {
    if (contact.phase == Contact::Phase::TriggerEntered) return enterTrigger(contact);

    const bool begun = contact.phase == Contact::Phase::Begun;
    if (OrginalBll && match().LastBallSate == BallState::InGame) {
        if (contact.tag == "Court") land(contact);
        if (contact.tag == "Out") goOut();
        if (begun && contact.tag == "BLK") touchBlock(athleteOf(contact));
        if (begun && contact.tag == "TOR") touchNet(contact.normal);
        if (begun && contact.tag == "Hand") touchHand(athleteOf(contact));
    }
    if (!begun) return;
    // Reported once per flight: the first contact that begins clears inair, so later bounces of
    // the same ball stay silent.
    if (!OrginalBll && inair) match().RobotSrv_ColidBall();
    inair = false;
}

// A ball that isn't the original one can only report hits on serve targets, and only in flight
// during a robot game. For the original ball, triggers matter while the rally is InGame.
void Ball::enterTrigger(const Contact& contact) {
    if (!OrginalBll) {
        if (contact.tag == "SrvMachPoint" && inair && launcher().RobotGame)
            match().RobotSRV_OppColid(contact.node->getAbove<SrvMachPoint>()->Id);
        return;
    }
    if (match().LastBallSate != BallState::InGame) return;
    // Passing under the net doesn't end the rally yet. The flag is settled by what comes next:
    // land turns it into Out, and touchHand either calls Out or clears it.
    if (contact.tag == "UnderTor") UnderToor = true;
    if (contact.tag == "Out") goOut();
    if (contact.tag == "GamePlayGiftPoint") contact.node->setActive(false);
    if (contact.tag == "GamePlayGiftPoint" || contact.tag == "SrvMachPoint") hitTarget(*contact.node);
}

// The target's Id and Type come from the SrvMachPoint on or above the node, which must exist. The
// match type decides only which handler of the match receives them.
void Ball::hitTarget(const Node& target) const {
    GamePlayCtrl& game = match();
    const auto point = target.getAbove<SrvMachPoint>();
    if (game.MatchType == MatchType::story) {
        game.CollidToTargetPoint(point->Id, point->Type, true);
    } else {
        game.CollidToSrvMachPoint(point->Id, point->Type, true);
    }
}

// A ball that went under the net is out wherever it comes down, so this test precedes landingAt.
// ScoreState takes no argument, so LastBallSate must hold the result before it is called.
void Ball::land(const Contact& contact) {
    if (UnderToor) return goOut();
    ballSounds().Play_Zamin();
    ShowColidBallPoint(contact.point);
    match().LastBallSate = landingAt(contact.point);
    match().ScoreState();
}

void Ball::goOut() const {
    ballSounds().Play_Zamin();
    match().LastBallSate = BallState::Out;
    match().ScoreState();
}

// After the ball has passed under the net, a touch by the team that didn't touch it last ends the
// rally as Out. If the same team gets it back, the flag is cleared and play goes on. Without that
// reset, its next landing would be called out.
void Ball::touchHand(const Player_Handler& athlete) {
    GamePlayCtrl& game = match();
    toNet = true;
    if (UnderToor && athlete.team_handler->MyTeam.MyTeamName != game.LastTouthBallTeam) {
        game.LastBallSate = BallState::Out;
        game.ScoreState();
        return;
    }
    UnderToor = false;
    athlete.team_handler->BallCollidPlayHand();
}

void Ball::touchNet(Vec3 normal) {
    if (world().realTime() <= LasttorCeck) return;
    LasttorCeck = world().realTime() + kNetRestSeconds;

    GamePlayCtrl& game = match();
    // The count rises before the comparison, so the sixth counted touch is the first to show the
    // retry button.
    if (++ColidToNet > kMostNetContacts) matchScreen().RetryPoint->setActive(true);
    toNet = true;
    if (lastActionOf(game.MatchSTRING) == "M-SRV") {
        commentator().Add_To_Temp("SRV_TOR");
        commentator().Talk(20);
    }
    game.HomeTeam->EasyBallForResive = game.AwayTeam->EasyBallForResive = true;

    // The rotation must be settled before the launch below, since the ball's facing is its shot
    // direction; ph::Predict also reads it from the node's forward. The normal is only the
    // starting value, which the two cases that follow may replace.
    node().setRotation(lookRotation(normal));
    if (const Vec3 at = node().position(); at.y < kNetMeshHeight) {
        // The yaw depends on the half the ball is in, and the normal is dropped. A ball at x =
        // -0.1 and y = 1.5 gets the angles (20, 270, 0).
        node().setEulerAngles({kNetMeshPitch, at.x < 0 ? 270 : 90, 0});
    } else if (angleBetween(normal, kUp) <= 0.5f) {
        // Straight up it would come down on the net again, so it tips to one side.
        const int tilt = rng().range(30, 50);
        node().setEulerAngles({270 + (rng().range(0, 2) == 0 ? tilt : -tilt), 90, 0});
    }
    // The comparison relies on the order of TeamState_Action: the last action must not come after
    // WaveServicing.
    if (game.LastTouthBallTeam == TeamName::HomeTeam && game.lastacton <= TeamState_Action::WaveServicing)
        ++summary().netCollid;

    AddVelocity(kNetReboundSpeed, game.GamePlayBalanceCtrl.Gravity_ColidTor);
    passPlayToLandingSide(0);
}

/// The side on the other half defends, which sends this one after the ball.
void Ball::passPlayToLandingSide(float delay) const {
    // A landing at x < 0 selects CourtB, anything else, 0 included, CourtA. Callers must launch
    // the ball first, so that fallpos describes the new flight and not the one that just ended.
    const PlayCourt otherHalf = LastBallWay.fallpos.x < 0 ? PlayCourt::CourtB : PlayCourt::CourtA;
    match().sideOn(otherHalf).ChengPlayFolowToMyDefender(delay);
}

// One block can produce several contacts, for instance from both hands, so further ones are
// ignored for kBlockRestSeconds. The outcome is decided before ReflectBlkBall changes the match's
// last action and last touching team.
void Ball::touchBlock(const Player_Handler& blocker) {
    if (inColiderBlk) return;
    matchScreen().PrintDebug("Blocking");
    inColiderBlk = true;
    callAfter(kBlockRestSeconds, [this] { inColiderBlk = false; });

    Team_handler& side = *blocker.team_handler;
    side.PlayerStaticHandler.SetStatics(blocker, PlayerStaticsActions::BlockActions);
    side.BlokerDisbleCollid();
    ReflectBlkBall(blocker, decideBlock(blocker));
    commentator().Add_To_Temp("BLK");
}

// An automatic side that already chose BlockOut, or a user who pressed too far, gets an outcome
// without any comparison of skills. Otherwise CalcLastBlk does the comparison and leaves its
// result in the field returned here.
CompareResult Ball::decideBlock(const Player_Handler& blocker) const {
    const GamePlayCtrl& game = match();
    Team_handler& side = *blocker.team_handler;
    if (side.AutoController) {
        if (side.Last_GetBlockDecision == BlockDecision::BlockOut) return CompareResult::BLK_Front_Out;
    } else {
        // The joystick amount is on a scale of hundredths, hence the factor 100. With BlokerTh0 at
        // 0.5 and a size of 0.2, the limit is (0.5 + 0.2 + 0.02) * 100, about 72, and reaching it
        // counts as missed.
        const float tooLate = (side.BlokerTh0 + game.GamePlayBalanceCtrl.GetBlkThSize() + kBlockGrace) * 100;
        const bool missed = game.ActionJoystickDownAmount >= tooLate;
        matchScreen().PrintDebug(missed ? "OutArea" : "inArea");
        if (missed) return rng().range(1, 11) > 8 ? CompareResult::BLK_Center : CompareResult::BLK_Front_Out;
    }
    side.CalcLastBlk();
    return side.LastBLK_ResOfCompare;
}

void Ball::ReflectBlkBall(const Player_Handler& P, CompareResult outcome) {
    GamePlayCtrl& game = match();
    Team_handler& side = *P.team_handler;
    const bool byUser = game.PlayerTeam == &side;
    // Stored again because decideBlock can return early without touching this field, which would
    // then still hold an earlier block's result.
    side.LastBLK_ResOfCompare = outcome;
    if (byUser) matchScreen().CoachInGame_->Add(kCoachPointsForBlock);

    game.lastacton = TeamState_Action::Bloking;
    game.MatchSTRING += actionToken(side.AutoController, "BLK|");
    // touchHand compares against this team when a ball comes from under the net, so a block must
    // count as a touch.
    game.LastTouthBallTeam = side.MyTeam.MyTeamName;
    side.RemainingDast = side.OppTeam->RemainingDast = 3;
    noteBlock(side, outcome);

    const Rebound rebound = reboundOf(outcome, P.position().z);
    // For BLK_Front_Out with the blocker at z = 1 and forwardSign() of -1, the target is (-2, 0.1,
    // 5).
    SendToPos({rebound.x * side.forwardSign(), 0.1f, rebound.z}, rebound.elevation, rebound.gravity);
    passPlayToLandingSide(rebound.receiveDelay);

    ballSounds().Play_HitHand();
    if (byUser && winsPastOnboarding() <= 0 && game.CompleteGamePlayOnboarding_Step == GamePlayOnboarding_Step::BLK) {
        hallSounds().PlayRandom(SoundGropeType::chearing, false, false);
        matchScreen().GoodPoint->setActive(true);
    }
    commentator().Talk(20);
}

/// Offers to replay the point when a flight has all but stopped.
void Ball::watchForStall() {
    // A kinematic ball counts as stopped whatever its velocity. Real movement sets firstStopTime
    // to -1, which means that no stop is being timed.
    if (!MyRig->kinematic && glm::length(MyRig->velocity) > kStallSpeed) {
        firstStopTime = -1;
        // The button is hidden only if this method raised it, so one shown by touchNet stays up
        // while the ball moves.
        if (std::exchange(buttonActived, false)) matchScreen().RetryPoint->setActive(false);
        return;
    }
    if (firstStopTime < 0) firstStopTime = world().realTime();
    if (world().realTime() - firstStopTime <= kStallSeconds) return;
    matchScreen().RetryPoint->setActive(true);
    // The exchange makes Timer_Stop run once per stall, although this point is reached on each
    // later call while the ball rests.
    if (!std::exchange(buttonActived, true)) match().Timer_Stop();
}

}  // namespace pertasa
