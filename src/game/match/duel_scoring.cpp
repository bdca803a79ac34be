// The targets on the field, what a hit on them scores, the gold ball and the corners.

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/layout.h"
#include "game/frame/connector.h"
#include "game/match/arena.h"
#include "game/match/ball.h"
#include "game/match/duel_targets.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_events.h"
#include "game/matchsetup/match_summary.h"
#include "game/rally/team_handler.h"
#include "game/records/draws.h"
#include "game/server/backend_client.h"

namespace pertasa {

namespace {

constexpr std::size_t kFullField = 3;
constexpr std::array kCorners{SrvMachPoint::kCorner1, SrvMachPoint::kCorner2};

// A type other than kCorner1 yields the second corner, so callers test isCorner before they come
// here.
Node& corner(int type) {
    return (type == SrvMachPoint::kCorner1 ? arena().Konj1 : arena().Konj2)->node();
}

// Lit corners go to GetCell with the field targets, so that a new target keeps its distance from
// them too.
std::vector<Vec3> litCorners() {
    std::vector<Vec3> places;
    for (const int type : kCorners) {
        if (corner(type).isActive()) places.push_back(corner(type).position());
    }
    return places;
}

bool leadsDuel() {
    return launcher().IsMeMaster || launcher().RobotGame;
}

}  // namespace

// The id is read before Opp_NewSrvMatchPoint moves the counter on. With the counter at 7, the
// target gets id 7, the counter becomes 8, and the event carries both numbers. When the grid has
// no free cell, nothing is created or sent and the id stays unused, but the type already taken
// from the bag is spent.
void GamePlayCtrl::NewSrvMatchPoint() {
    const int type = duel_.types.take();
    const std::optional<Vec3> cell = SiblPointManager::ins->GetCell(ALLSrvMachPoint, litCorners());
    if (!cell) return;
    const int id = duel_.LastSrvMatchPoint;
    Opp_NewSrvMatchPoint(*cell, type, id + 1);
    launcher().SendEvent("newSrvMatchPoint", Json::object({{"id", id},
                                                           {"type", type},
                                                           {"lastSrvMatchPoint", duel_.LastSrvMatchPoint},
                                                           {"position", toEventText(*cell)},
                                                           {"positionRnd", toEventText(*cell)}}));
}

void GamePlayCtrl::Opp_NewSrvMatchPoint(Vec3 pos, int t, int last) {
    const Ref<SrvMachPoint> target = instantiate<SrvMachPoint>("match/Target", *GamePlayRoot);
    // The target takes the counter's old value as its id, and `last` becomes the id of the one
    // after it.
    target->Init(std::exchange(duel_.LastSrvMatchPoint, last), t);
    // The height comes from the grid's node; only x and z of the given place count.
    target->node().setPosition({pos.x, SiblPointManager::ins->node().position().y, pos.z});
    ALLSrvMachPoint.push_back(target);
}

// Acts only when at most one target is left. The size is checked again when the delay is over,
// because another refill may have run by then. With one target left, two are added and the field
// is full at three; a second pending call then adds none. The count of tries also ends the loop
// when no cell is free.
void GamePlayCtrl::refillFieldAfter(float delay) {
    if (ALLSrvMachPoint.size() > 1) return;
    callAfter("FullSrvMatchOnCiurt", delay, [this] {
        for (int added = 0; added < 2 && ALLSrvMachPoint.size() < kFullField && Connector::ins->InMatch; ++added)
            NewSrvMatchPoint();
    });
}

// Takes a target off the field and returns its type and place for scoring and effects. A corner is
// only switched off, as its node is used again, and the id plays no part there. A field target is
// found by id, and its own type replaces the one passed in. An id that is no longer on the field
// gives nothing, with no burst and no sound.
std::optional<std::pair<int, Vec3>> GamePlayCtrl::knockOut(int id, int type, bool withSound) {
    Vec3 place;
    if (SrvMachPoint::isCorner(type)) {
        place = corner(type).position();
        corner(type).setActive(false);
    } else {
        const auto found = std::ranges::find(ALLSrvMachPoint, id, [](const auto& target) { return target->Id; });
        if (found == ALLSrvMachPoint.end()) return std::nullopt;
        type = (*found)->Type;
        // The place is read first, since the node is destroyed on the next line, and erasing ends
        // the iterator's use.
        place = (*found)->node().position();
        (*found)->destroyNode();
        ALLSrvMachPoint.erase(found);
    }
    showTargetBurst(place, type);
    if (withSound) audio().playOnce(findClip(SrvMachPoint::isCorner(type) ? "corner-hit" : "target-hit"));
    return std::pair(type, place);
}

// Hits outside the score race of the duel: they raise the summary's counters and touch neither the
// set score nor the gold meter.
void GamePlayCtrl::CollidToTargetPoint(int X, int type, bool) {
    if (!TimerStart) return;
    knockOut(X, type, true);
    MatchSummary& counters = summary();
    if (SrvMachPoint::isCorner(type)) {
        // A challenge may ask for more hits than there are corners.
        corner(type).setActive(true);
        ++counters.Team1TargetCorner;
        scoreBoard().HndlChallange_Reload_point();
    } else {
        // Its row counts it when the point is booked.
        ++counters.Team1TargetDestory;
    }
}

// With `send`, the hit is the user's own: it is scored, sent, followed by a refill and added to
// the gold meter. Without it, the opponent's server gets the credit and the score is left alone
// here. Both kinds advance the count that lights the corners.
void GamePlayCtrl::CollidToSrvMachPoint(int X, int type, bool send) {
    matchScreen().CoachInGame_->Colid();
    if (!isServeDuel() || !TimerStart) return;
    const auto hit = knockOut(X, type, send || SrvMachPoint::isCorner(type));
    if (hit) creditServer(send);
    if (send) {
        // This has to come before fillGoldMeter. It lengthens the run of hits that the meter's
        // bonus looks at, and it doubles points by the gold ball as it was at the hit, so the hit
        // that lights the ball is not doubled itself.
        scoreOwnHit(hit ? worthOfTarget(hit->first).points : 0, hit ? hit->second : Vec3(0));
        launcher().SendEvent("collidToSrvMachPoint", Json::object({{"id", X}, {"type", type}}));
        if (!SrvMachPoint::isCorner(type)) refillFieldAfter(1);
        if (!duel_.TheGoldBall) fillGoldMeter(type);
    }
    countDestroyedTarget();
}

// The computer's hit arrives with an id alone. The two fixed ids give the corner types; for other
// ids kSmall only marks a field target, and knockOut returns the real type for the points. The
// flag set here makes the next round of SrvMatchRobot pick a new spot.
void GamePlayCtrl::RobotSRV_OppColid(int id) {
    if (!TimerStart || !launcher().RobotGame) return;
    duel_.RobotSRV_Playermoveplayer = true;
    const int type = id == SrvMachPoint::kCorner1Id   ? SrvMachPoint::kCorner1
                     : id == SrvMachPoint::kCorner2Id ? SrvMachPoint::kCorner2
                                                      : SrvMachPoint::kSmall;
    const auto hit = knockOut(id, type, false);
    if (hit) creditServer(false);
    const int points = hit ? worthOfTarget(hit->first).points : 0;
    UpdateOnlineAwayScore(currentSet().awayScore + points, "", points);
    refillFieldAfter(rng().range(0.8f, 1.4f));
    countDestroyedTarget();
}

// The duel's summary counts each target that a server hit as his direct serve, so that it names him the best.
void GamePlayCtrl::creditServer(bool own) {
    const Ref<Player_Handler>& server = own ? MySrvPlayer : OppSrvPlayer;
    (own ? HomeTeam : AwayTeam)->PlayerStaticHandler.SetStatics(*server, PlayerStaticsActions::ServePoints);
}

// Leaves a mark in TakeSrvMtachPoint that serveInDuel reads at the next serve to keep the run
// alive. Doubling comes before the pop-up, the score and the event, so all three carry the same
// number.
void GamePlayCtrl::scoreOwnHit(int points, Vec3 place) {
    ++duel_.CountuniesSrvPoint;
    duel_.TakeSrvMtachPoint = true;
    ChangeServPlayerPos = true;
    if (duel_.TheGoldBall) points *= 2;
    if (points > 0) showTargetPoints(place, points);
    currentSet().homeScore += points;
    launcher().SendEvent("setscore",
                         Json::object({{"myscore", currentSet().homeScore}, {"matchSTRING", ""}, {"point", points}}));
}

// An addition that lights the gold ball ends the run of hits, and so the bonus for it.
void GamePlayCtrl::fillGoldMeter(int type) {
    // The run is read afresh before each bonus. If the meter stands at 95 and the second hit in a
    // row brings 10 gold, the ball lights, the run drops to 0 and the 40 is not added. A fourth
    // hit in a row earns no bonus.
    constexpr int kSecondInARow = 40, kThirdInARow = 60, kTechniqueServe = 5;
    AddCurrecctGoldShot(worthOfTarget(type).gold);
    if (duel_.CountuniesSrvPoint == 2) AddCurrecctGoldShot(kSecondInARow);
    if (duel_.CountuniesSrvPoint == 3) AddCurrecctGoldShot(kThirdInARow);
    if (HomeTeam->LastSRVType != "SimpleSrv") AddCurrecctGoldShot(kTechniqueServe);
}

// The meter is not capped at kFullGold: it can stand above it until OffGoldShoot sets it to zero.
// A further addition while it is full sets the remaining serves to 2 again.
void GamePlayCtrl::AddCurrecctGoldShot(int x) {
    duel_.CurrecctGoldShot += x;
    matchScreen().SyncGoldBall(duel_.CurrecctGoldShot, DuelState::kFullGold);
    if (duel_.CurrecctGoldShot < DuelState::kFullGold) return;
    matchBall().GoldBall(true);
    duel_.TheGoldBall = true;
    // serveInDuel lowers this to 1 at the first serve after the ball lights and to 0 at the
    // second, which puts the ball out.
    duel_.TheGoldBallRemaining = 2;
    duel_.CountuniesSrvPoint = 0;
}

void GamePlayCtrl::OffGoldShoot() {
    duel_.CurrecctGoldShot = duel_.TheGoldBallRemaining = 0;
    duel_.TheGoldBall = false;
    matchScreen().SyncGoldBall(0, DuelState::kFullGold);
    matchBall().GoldBall(false);
}

// Each of the two counts is met by equality, so it fires once as the number climbs. Only the
// leading device picks a corner; activekonji sends the choice on.
void GamePlayCtrl::countDestroyedTarget() {
    const int destroyed = ++duel_.NumOfSrvMatchPointDestroy;
    if (leadsDuel() && (destroyed == duel_.FirstKonjNum || destroyed == duel_.TowKonjNum))
        callAfter("Achtive_Konj", 1, [this] { Achtive_Konj(); });
}

// A corner can be lit when it is dark and no target lies within kClearance of it. One of those
// that qualify is drawn; with none, nothing lights.
void GamePlayCtrl::Achtive_Konj() {
    constexpr float kClearance = 2.5f;
    int crowded = 0;
    std::vector<int> candidates;
    for (const int type : kCorners) {
        const auto isNear = [&](const Ref<SrvMachPoint>& target) {
            return glm::distance(target->node().position(), corner(type).position()) <= kClearance;
        };
        if (std::ranges::any_of(ALLSrvMachPoint, isNear)) {
            ++crowded;
        } else if (!corner(type).isActive()) {
            candidates.push_back(type);
        }
    }
    // With targets near both corners, the two counts move up together, so a later hit tries again
    // and their distance is kept: 2 and 5 become 3 and 6.
    if (crowded == std::ssize(kCorners)) {
        ++duel_.FirstKonjNum;
        ++duel_.TowKonjNum;
    }
    if (!candidates.empty()) activekonji(true, drawOne(candidates));
}

void GamePlayCtrl::activekonji(bool send, int type) {
    if (UlmoraBackEnd::Ins->DebugMode) logInfo("activekonji:{}", type);
    // The check matters because corner() would take any other number for the second corner.
    if (SrvMachPoint::isCorner(type)) corner(type).setActive(true);
    if (send) launcher().SendEvent("activekonji", Json::object({{"type", type}}));
}

// Pending refills, corner calls and the computer's round must go with the counters, or they would
// add targets and light corners on the fresh state. The targets in ALLSrvMachPoint are not removed
// here.
void GamePlayCtrl::resetDuelCounters() {
    duel_ = {};
    cancelCalls("FullSrvMatchOnCiurt");
    cancelCalls("Achtive_Konj");
    stopRoutines("SrvMatchRobot");
}

void GamePlayCtrl::prepareDuel() {
    matchBall().GetFallPos(true);
    // Levels 1 and 2 stand in the list twice, so they come up more often than 0.
    duel_.SRVMatchRobotLevel = drawOne<int>({0, 1, 2, 1, 2});
    ChangeServPlayerPos = true;
    OffGoldShoot();
}

// The computer's round may start at once, because it waits for TimerStart itself. The second count
// is drawn from above the first, so the two never coincide and one hit cannot use up both.
void GamePlayCtrl::startDuelClock() {
    if (launcher().RobotGame) startRoutine("SrvMatchRobot", SrvMatchRobot(0));
    duel_.FirstKonjNum = rng().range(0, 3);
    duel_.TowKonjNum = rng().range(duel_.FirstKonjNum + 1, 7);
}

void GamePlayCtrl::serveInDuel() {
    HomeTeam->Start_ServiceAction(true, ChangeServPlayerPos);
    if (duel_.TheGoldBall && --duel_.TheGoldBallRemaining < 1) OffGoldShoot();
    // The flag tells of the serve before this one. Reading it also clears it, so a serve that hits
    // nothing leaves it false and the next serve starts the run at 0.
    if (!std::exchange(duel_.TakeSrvMtachPoint, false)) duel_.CountuniesSrvPoint = 0;
}

}  // namespace pertasa
