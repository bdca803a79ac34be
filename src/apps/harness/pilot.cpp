#include "apps/harness/pilot.h"

#include "engine/animation/animator.h"
#include "game/frame/connector.h"
#include "game/frame/match_objects.h"
#include "game/frame/node_helpers.h"
#include "game/match/arena.h"
#include "game/match/ball.h"
#include "game/match/duel_rules.h"
#include "game/match/duel_targets.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/match_summary.h"
#include "game/matchsetup/prize_window.h"
#include "game/rally/player_animation.h"
#include "game/rally/player_handler.h"
#include "game/rally/target_zone.h"
#include "game/rally/team_handler.h"

namespace pertasa::harness {

namespace {

/// No rally lasts this long, in real seconds, and no match has this many.
constexpr double kLongestRally = 180;
constexpr int kMostRallies = 400;
/// His timing error at skill 0.5.
constexpr float kHumanError = 0.1f;
/// How long before the set comes down he jumps to block.
constexpr float kBlockLead = 0.75f;
constexpr float kPassCharge = 30;
/// He reads a coach's message for this many frames.
constexpr int kReadingFrames = 15;

Team_handler& side() {
    return *match().PlayerTeam;
}

Vec2 centreOf(const Component& widget) {
    return widget.node().get<Box>()->canvasRect().centre();
}

bool isMatchRunning() {
    return Connector::ins->InMatch && Connector::ins->gamePlayCtrl && match().PlayerTeam &&
           match().HomeTeam->node().isActiveInTree();
}

bool showsSummary() {
    // After a lesson the summary passes straight on to the prizes.
    return isShown(matchScreen().matchSummary) || isShown(matchScreen()._MatchPrizeWin);
}

/// A duel, which the server ends, can end in the very frame of the tap that gave it up when the answer is quick; its
/// summary then stands for the match.
bool isMatchRunningOrADuelOnItsSummary() {
    return isMatchRunning() ||
           (Connector::ins->gamePlayCtrl && match().MatchType == MatchType::Online && showsSummary());
}

/// The handle's place for the first technique on offer, or else at rest.
Vec2 techniquePoint() {
    for (const auto& button : matchScreen().actionJoystickBtns) {
        if (button->IsOpen && button->node().isActiveInTree()) return centreOf(*button);
    }
    return centreOf(*matchScreen().ActionJoystick);
}

/// Where a duel's serve can go: from the server towards the far end at the aim's depth.
struct ServeLine {
    Vec2 start, way;

    float reachTowards(Vec2 spot) const { return glm::dot(spot - start, way) / glm::dot(way, way); }
    float missBy(Vec2 spot) const {
        return glm::distance(spot, start + std::clamp(reachTowards(spot), 0.0f, 1.0f) * way);
    }
};

ServeLine duelServeLine() {
    const Vec3 from = side().server().position();
    const Vec2 start(from.x, from.z);
    return {start, Vec2(from.x + side().MaxSrvBoard * side().forwardSign(), side().SRV_Z_POS) - start};
}

Vec2 groundOf(Vec3 place) {
    return {place.x, place.z};
}

/// The worthiest of the duel's targets that a serve along its line takes.
std::optional<Vec2> targetOnTheLine() {
    // A ball takes a target when it comes down within the target's square and its own radius of it; his power
    // lands the ball a little before or past the spot.
    constexpr float kBallRadius = 0.1f, kPowerSlack = 0.05f;
    std::vector<Ref<SrvMachPoint>> shown{arena().Konj1, arena().Konj2};
    shown.insert(shown.end(), match().ALLSrvMachPoint.begin(), match().ALLSrvMachPoint.end());
    const ServeLine line = duelServeLine();
    std::optional<Vec2> best;
    int bestPoints = 0;
    for (const Ref<SrvMachPoint>& target : shown) {
        const Node& marker = target->node();
        const Vec2 place = groundOf(marker.position());
        const int points = worthOfTarget(target->Type).points;
        if (marker.isActive() && line.missBy(place) < marker.localScale.x / 2 + kBallRadius - kPowerSlack &&
            points > bestPoints) {
            std::tie(best, bestPoints) = std::pair(place, points);
        }
    }
    return best;
}

/// The zone of a lesson or a challenge, the coach's target, a lit corner, or the oldest target on the field.
Ref<Node> shownTarget() {
    std::vector<Ref<Node>> targets{match().cubeArea->node(), GamePlayObjectPooling::ins->_SrvMachPoint->node(),
                                   arena().Konj1->node(), arena().Konj2->node()};
    for (const auto& target : match().ALLSrvMachPoint) targets.emplace_back(target->node());
    const auto shown = std::ranges::find_if(targets, [](const Ref<Node>& target) { return target->isActive(); });
    return shown == targets.end() ? Ref<Node>() : *shown;
}

float roomAround(Vec2 spot) {
    float room = 100;
    for (const auto& defender : side().OppTeam->MyTeam.TeamPlayer) {
        room = std::min(room, glm::distance(spot, Vec2(defender->position().x, defender->position().z)));
    }
    return room;
}

}  // namespace

void Pilot::Thumb::hold(const Joystick& stick, Vec2 point) {
    // A stick that was switched off, or reset under his finger, needs a new press.
    if (!stick.node().isActiveInTree() || (down_ && !stick.isHeld())) return lift();
    if (!std::exchange(down_, true)) input().pointerDown(finger_, centreOf(stick));
    input().pointerMove(finger_, point);
}

void Pilot::Thumb::push(const Joystick& stick, Vec2 direction) {
    if (!stick.node().isActiveInTree()) return lift();
    const Rect pad = stick.node().get<Box>()->canvasRect();
    hold(stick, pad.centre() + direction * pad.size() / 2.0f);
}

void Pilot::Thumb::lift() {
    if (std::exchange(down_, false)) input().pointerUp(finger_);
}

Pilot::Pilot(Session& session, float skill)
    : session_(session), skill_(skill), random_(session.options().seed + world().frameCount()) {}

Pilot::~Pilot() {
    action_.lift();
    movement_.lift();
}

void Pilot::playToSummary() {
    playUntil([] { return false; });
}

bool Pilot::playUntil(const std::function<bool()>& condition) {
    if (!session_.runUntil(isMatchRunningOrADuelOnItsSummary, 10)) throw Failure("no match is running");
    int rallies = 0;
    bool wasInPlay = false;
    for (double changedAt = world().realTime(); !showsSummary(); session_.step()) {
        if (condition()) return true;
        if (const bool inPlay = match().LastBallSate == BallState::InGame; std::exchange(wasInPlay, inPlay) != inPlay) {
            changedAt = world().realTime();
            if (inPlay && ++rallies > kMostRallies) throw Failure("the match does not end");
        }
        if (world().realTime() - changedAt > kLongestRally) {
            throw Failure(fmt::format("the match has stalled after \"{}\", with the user's side at {}",
                                      match().MatchSTRING, nameOf(side().MyTeam.ActionState)));
        }
        think();
    }
    return false;
}

void Pilot::think() {
    if (world().timeScale == 0) return answerCoach();
    if (match().isServeDuel()) rival_.watch();
    const TeamState_Action action = side().MyTeam.ActionState;
    const bool inPlay = match().LastBallSate == BallState::InGame;
    if (side().AutoController) return;
    if (side().MyTeam.State == TeamState::Service && match().LastBallSate == BallState::OutGame) {
        return action == TeamState_Action::P_Servicing ? serve() : aimServe();
    }
    if (inPlay && skill_ > 0) {
        if (action == TeamState_Action::Resiveing || action == TeamState_Action::Passing) return pass(action);
        if (action == TeamState_Action::Spaking) return spike();
        if (side().OppTeam->MyTeam.ActionState == TeamState_Action::Spaking) return block();
    }
    plan_.reset();
    action_.lift();
    movement_.lift();
}

/// A message goes at a tap anywhere, and the match goes on at the next one.
void Pilot::answerCoach() {
    action_.lift();
    movement_.lift();
    if (world().frameCount() % kReadingFrames == 0) session_.tapAt({0, 0});
    if (plan_) plan_->released = false;
}

Pilot::Plan& Pilot::planFor(TeamState_Action action) {
    if (!plan_ || plan_->action != action) {
        action_.lift();
        plan_ = Plan{action, world().time(), chooseSpot(), drawError(), drawError()};
    }
    return *plan_;
}

float Pilot::drawError() {
    // The sum of three such draws is bell-shaped, with a deviation of 1.
    const float bell = random_.range(-1.0f, 1.0f) + random_.range(-1.0f, 1.0f) + random_.range(-1.0f, 1.0f);
    return skill_ > 0 ? bell * kHumanError * 2 * (1 - skill_) : 0;
}

/// The target if one shows, and otherwise the emptiest of a few spots well inside the lines.
Vec2 Pilot::chooseSpot() {
    if (const Ref<Node> target = shownTarget()) return {target->position().x, target->position().z};
    const auto drawSpot = [this] {
        return Vec2(random_.range(5.5f, 7.0f) * side().forwardSign(), random_.range(-3.4f, 3.4f));
    };
    Vec2 best = drawSpot();
    for (int looks = roundToInt(skill_ * 4); looks > 0; --looks) {
        if (const Vec2 spot = drawSpot(); roomAround(spot) > roomAround(best)) best = spot;
    }
    return best;
}

void Pilot::charge(Plan& plan, float wanted, bool withTechnique) {
    if (plan.released) return;
    const float rate = match().chargeRate();
    const float meant = std::clamp(wanted + plan.releaseError * rate, 10.0f, 100.0f);
    if (action_.isDown() && match().ActionJoystickDownAmount + rate * kFrameSeconds / 2 >= meant) {
        plan.released = true;
        return action_.lift();
    }
    const Joystick& stick = *matchScreen().ActionJoystick;
    action_.hold(stick, withTechnique && usesTechniques && skill_ > 0 ? techniquePoint() : centreOf(stick));
}

void Pilot::steer(float wanted, float upwardSpeed) {
    const float framesUp = (wanted - side().SRV_Z_POS) / (upwardSpeed * kFrameSeconds);
    if (std::abs(framesUp) <= 0.5f) return movement_.lift();
    movement_.push(*matchScreen().MovementJoystick, {0, framesUp > 0 ? 1 : -1});
}

void Pilot::serve() {
    Plan& plan = planFor(TeamState_Action::P_Servicing);
    // A release that served nothing is tried again.
    if (plan.released && !match().ActionJoystickisDown) plan.released = false;
    if (match().isServeDuel()) return serveInDuel(plan);
    const float from = side().server().position().x;
    const float farthest = match().GamePlayBalanceCtrl.SRV_MaxBoard * side().forwardSign();
    if (world().time() - plan.madeAt > 0.5) charge(plan, 100 * (plan.spot.x - from) / (farthest - from), true);
}

/// Here the serve keeps its line, from the server towards the far end at the aim's depth: he picks its length and
/// its moment. The computer's hits count only while the clock runs, and it runs only while the user's ball is in
/// the air. With a target on the line he serves at it, so that his ball is down when the computer's comes down.
/// With none, only the computer's hits can change the field: he serves short, to spend little of the clock, and so
/// that the computer's hit counts while he is behind, and not while he leads.
void Pilot::serveInDuel(Plan& plan) {
    // From his press, an aimed serve is in the air from about 1.5 s to about 4 s, a short one from about 1 s to 2 s.
    constexpr ServeFlight kAimed{1.3, 4.2}, kShort{1, 2.3};
    constexpr float kShortServe = 0.1f;
    const ServeLine line = duelServeLine();
    if (!action_.isDown()) {
        const std::optional<Vec2> target = targetOnTheLine();
        const bool letsComputerHit = !target && match().currentSet().homeScore <= match().currentSet().awayScore;
        if (!isTimeToServe(target ? kAimed : kShort, letsComputerHit)) return;
        plan.spot = target.value_or(line.start + kShortServe * line.way);
        plan.isShort = !target;
    }
    // A technique is kept for a serve that scores.
    charge(plan, 100 * line.reachTowards(plan.spot), !plan.isShort);
}

/// Whether a serve now is in the air when the computer's ball comes down, or not, as he wants.
bool Pilot::isTimeToServe(ServeFlight flight, bool whenTheirsLands) const {
    // How surely his ball must be in the air then.
    constexpr double kMargin = 0.2;
    const std::optional<double> theirs = rival_.landing();
    const double now = world().time();
    if (!theirs) return true;
    if (!whenTheirsLands) return *theirs < now + flight.up || *theirs > now + flight.down;
    // Only a ball in the air tells its moment well enough; a guess of the computer's rhythm that has gone by means
    // that he waits for the clock.
    if (!rival_.isFlying()) return *theirs < now;
    return *theirs > now + flight.up + kMargin && *theirs < now + flight.down - kMargin;
}

void Pilot::Rival::watch() {
    const GamePlayCtrl& game = match();
    const std::string_view pose = game.OppSrvPlayer->Anim->anim->state();
    Phase phase = Phase::Waiting;
    if (!game.OppSrvPlayer->node().isActiveInTree()) {
        phase = Phase::Away;
    } else if (game.OppBall->inair) {
        phase = Phase::Flying;
    } else if (pose.starts_with("SRV_IDL")) {
        phase = Phase::Ready;
    } else if (pose.find("Srv") != std::string_view::npos) {
        phase = Phase::Swinging;
    }
    // Each serve begins with a new pose of getting ready.
    if (phase != phase_ || (phase == Phase::Ready && pose != pose_)) since_ = world().time();
    phase_ = phase;
    pose_ = pose;
}

std::optional<double> Pilot::Rival::landing() const {
    // His rhythm, as one learns it by watching: he gets ready for 4 s and swings for 1 s, and his ball flies
    // less than 2 s.
    constexpr double kReadyToLanding = 6.5, kSwingToLanding = 2.6;
    switch (phase_) {
        case Phase::Ready: return since_ + kReadyToLanding;
        case Phase::Swinging: return since_ + kSwingToLanding;
        case Phase::Flying: return since_ + match().OppBall->LastBallWay.time;
        default: return std::nullopt;
    }
}

void Pilot::aimServe() {
    if (!plan_ || match().isServeDuel()) return;
    const float from = side().server().position().z;
    const float reach = std::max(0.1f, match().ActionJoystickDownAmount / 100);
    const float speed = match().GamePlayBalanceCtrl.SRVArrowSpeed;
    steer(from + (plan_->spot.y - from) / reach + plan_->pressError * speed / 2, speed);
}

/// Any press will do for a reception or a set; the direction picks a wing hitter who stands ready.
void Pilot::pass(TeamState_Action touch) {
    Plan& plan = planFor(touch);
    if (world().time() - plan.madeAt > 0.2) charge(plan, kPassCharge, false);
    if (touch != TeamState_Action::Passing) return;
    const GamePlay_Team& team = side().MyTeam;
    const bool lesson = match().CompleteGamePlayOnboarding_Step == GamePlayOnboarding_Step::Pass;
    const bool preferLeft = plan.spot.y < 0;
    const bool left = lesson || (preferLeft ? !team.Lhiter->moveCtrl->InMove : team.RHiter->moveCtrl->InMove);
    movement_.push(*matchScreen().MovementJoystick, {0, (left ? 1 : -1) * side().forwardSign()});
}

void Pilot::spike() {
    Plan& plan = planFor(TeamState_Action::Spaking);
    const GamePlayBalance& balance = match().GamePlayBalanceCtrl;
    const float reach = std::abs(plan.spot.x) / balance.SPK_MaxBoard;
    if (world().time() - plan.madeAt > 0.2) charge(plan, reach * 100, true);
    const float from = matchBall().LastBallWay.tar.z;
    const float aim = side().GetTargetHitterBaceZ(false) - from - (plan.spot.y - from) / reach;
    steer(aim + plan.pressError * balance.SPKArrowSpeed, -balance.SPKArrowSpeed);
}

void Pilot::block() {
    Plan& plan = planFor(TeamState_Action::Bloking);
    if (world().time() - plan.madeAt < matchBall().LastBallWay.time - kBlockLead + plan.pressError) return;
    charge(plan, 100 * (side().BlokerTh0 + match().GamePlayBalanceCtrl.GetBlkThSize() / 2), false);
}

}  // namespace pertasa::harness
