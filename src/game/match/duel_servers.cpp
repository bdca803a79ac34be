// The two servers of the duel: the user's, and the opponent's, which copies the other device or is the computer's.

#include <ranges>

#include <fmt/core.h>

#include "engine/animation/animator.h"
#include "game/frame/connector.h"
#include "game/match/arena.h"
#include "game/match/ball.h"
#include "game/match/ball_parts.h"
#include "game/match/duel_targets.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_events.h"
#include "game/matchsetup/server_picker.h"
#include "game/rally/team_handler.h"
#include "game/records/draws.h"
#include "game/records/lists.h"
#include "game/server/authorization.h"

namespace pertasa {

namespace {

// Opening the field adds these directly, without the limit that refillFieldAfter keeps.
constexpr int kFirstTargets = 3;

/// Makes the athlete the side's server, with the card of this id or else the first one.
void putOnServe(Player_Handler& athlete, Team_handler& side, const std::string& id, UiFlowObject& label) {
    // A reference to the team's own list: the swap below moves the chosen card to the front there,
    // and the former first card takes its place.
    PlayerList& cards = side.TeamData.players;
    // Of two copies of a card, the later one serves.
    const auto chosen = std::ranges::find(cards | std::views::reverse, id, &player::id);
    // An id that is not in the list leaves the order alone, and the first card serves.
    if (chosen != cards.rend()) std::iter_swap(cards.begin(), chosen);

    athlete.team_handler = side;
    athlete.Initilize(*cards.at(0));
    // Both servers stand on the home half.
    athlete.node().setEulerAngles({0, arena().ZoneA->forward, 0});
    side.MyTeam.TeamPlayer.at(0) = athlete;
    athlete.StartGame();
    athlete.FlowUI = label;
    // The label depends on the athlete being active already, which is why openDuel switches the
    // servers on or off before it fills them. Both sides pass CourtA because both servers stand on
    // the home half.
    if (athlete.node().isActive()) label.Show(athlete.card(), athlete.stamina(), PlayCourt::CourtA, athlete.node());
}

// A draw below 2 + level is a hit: 0 or 1 at level 0, and 0 to 3 at level 2.
bool robotHits(int level) {
    constexpr int kOutOf = 6, kWeakest = 2;
    return rng().range(0, kOutOf) < kWeakest + level;
}

}  // namespace

// Everyone on both teams and all their labels are hidden first, then the two servers are shown and
// given their cards. With SrvOpenMath the opponent and his flying ball stay hidden, and no
// computer server is set up.
void GamePlayCtrl::openDuel() {
    for (const auto& team : {HomeTeam, AwayTeam}) {
        for (const auto& athlete : team->MyTeam.TeamPlayer) athlete->setActive(false);
    }
    for (const auto& label : matchScreen().HomeAllFlowUI) label->setActive(false);
    for (const auto& label : matchScreen().AwayAllFlowUI) label->setActive(false);
    MySrvPlayer->setActive(true);
    OppSrvPlayer->setActive(!launcher().SrvOpenMath);
    OppBall->setActive(!launcher().SrvOpenMath);
    OppExtraBall->setActive(true);

    SelectAndSendMylayer(true, LastSelectForSrvMatch);
    if (launcher().RobotGame && !launcher().SrvOpenMath) {
        SelectAndSendMylayer(false, defaultServer(AwayTeam->TeamData.players, ""));
        const Vec2 cell = ZoneManager::GetRandomeSrvPos(OppSrvPlayer->CurrentSRVPoint, MySrvPlayer->CurrentSRVPoint);
        Opp_SetPlayerPos(duelServerPlace(cell), cell);
    }
    // Only one device draws the first targets, so that the two do not each make up a field of
    // their own.
    if (launcher().IsMeMaster || launcher().RobotGame) {
        for (int i = 0; i < kFirstTargets; ++i) NewSrvMatchPoint();
    }
}

// The choice takes effect when openDuel next passes LastSelectForSrvMatch on; the athlete now on
// serve is not changed.
void GamePlayCtrl::SelectForSrvMatch(const std::string& ID) {
    Authorization::INS->Set_LastSRVSelectedPlayer(ID);
    LastSelectForSrvMatch = ID;
    matchScreen().selectSrvPlayer->mark(ID);
}

// With `send`, this sets up the user's server and tells the other device. Without it, it sets up
// the opponent's and also settles how he serves.
void GamePlayCtrl::SelectAndSendMylayer(bool send, const std::string& ID) {
    if (send) {
        launcher().SendEvent("selectAndSendMylayer", Json::object({{"id", ID}}));
        return putOnServe(*MySrvPlayer, *HomeTeam, ID, *matchScreen().HomeAllFlowUI.at(0));
    }
    putOnServe(*OppSrvPlayer, *AwayTeam, ID, *matchScreen().AwayAllFlowUI.at(0));
    // A wave serve is used if his card has one, otherwise the simple serve. The two values must
    // agree: the skill type gives the ball its flight in RobotSrv_SendBall, and the name picks the
    // movement in OppSrvAction.
    const auto waveServes = filtered(OppSrvPlayer->Play_data.GetPlayerSkill(PlayerSkillAction::SRV), [](auto& skill) {
        return skill.GetServingType() == TeamState_Action::WaveServicing;
    });
    duel_.LastsrvSkillType = waveServes.empty() ? PlayerSkillType::SimpleSrv : drawOne(waveServes).Type;
    duel_.LastGetServingType = waveServes.empty() ? "SimpleSrv" : "WaveSrv";
}

void GamePlayCtrl::MoveServerPlayer() {
    ChangeServPlayerPos = false;
    // A reference, so the new cell is already stored in the server when SendMySrvPos reads it.
    Vec2& cell = MySrvPlayer->CurrentSRVPoint;
    cell = ZoneManager::GetRandomeSrvPos(OppSrvPlayer->CurrentSRVPoint, cell);
    MySrvPlayer->node().setPosition(duelServerPlace(cell));
    SendMySrvPos();
}

// Both the place and the grid cell are sent, the same pair that Opp_SetPlayerPos takes.
void GamePlayCtrl::SendMySrvPos() const {
    launcher().SendEvent("opp_SetPlayerPos",
                         Json::object({{"position", toEventText(MySrvPlayer->position())},
                                       {"positionRnd", toEventText(MySrvPlayer->CurrentSRVPoint)}}));
}

void GamePlayCtrl::sendPsrv(std::string_view Type) const {
    launcher().SendEvent("sendPsrv", Json::object({{"type", Type}}));
}

void GamePlayCtrl::SendSrvAction(std::string_view Type, int x) const {
    launcher().SendEvent("sendSrvAction", Json::object({{"type", Type}, {"x", x}}));
}

// What travels is the flight's target, angle, gravity and start, from which a ball can be sent on
// the same way, as OppballWay does.
void GamePlayCtrl::SendBallWay(const Ball& ball) const {
    const Ball::BallWay& way = ball.LastBallWay;
    launcher().SendEvent("sendBallWay", Json::object({{"tar", toEventText(way.tar)},
                                                      {"alpha", way.alpha},
                                                      {"gravity", way.gravity},
                                                      {"startPos", toEventText(way.StartPos)},
                                                      {"startRot", toEventText(way.StartRot)}}));
}

// Serves the computer's side as well as a remote one. He is moved before the ball in hand is set
// with him, and ends in the waiting state before a serve.
void GamePlayCtrl::Opp_SetPlayerPos(Vec3 pos, Vec2 positionRnd) {
    OppSrvPlayer->node().setPosition(pos);
    OppSrvPlayer->CurrentSRVPoint = positionRnd;
    OppExtraBall->SetWithMe(OppSrvPlayer->node(), true);
    OppSrvPlayer->GoState_PSRV(false);
}

void GamePlayCtrl::SynPsrv(const std::string& W) {
    // The name comes from the other device, and only a waiting pose is safe to play.
    if (W.starts_with("SRV_IDL") && OppSrvPlayer->Anim->anim->hasState(W)) OppSrvPlayer->Anim->SyncPsrv(W);
}

// An unknown type does nothing. Only the jump serve uses `x`, to choose among its states: 2 plays
// JumpSrv_2, and if the animator has no such state, no serve is played.
void GamePlayCtrl::OppSrvAction(std::string_view Type, int x) {
    Player_Anim_ctrl& server = *OppSrvPlayer->Anim;
    if (Type == "SimpleSrv") server.SimpleSrv(true);
    if (Type == "WaveSrv") server.WaveSrv(true);
    if (Type == "JumpSrv" && server.anim->hasState(fmt::format("JumpSrv_{}", x))) server.JumpSrv(x, true);
}

void GamePlayCtrl::OppballWay(Vec3 tar, float alpha, float Gravity, Vec3 StartPos) {
    OppBall->OffFlow();
    // SendToPos is given no start, so the ball has to stand at StartPos before it is sent.
    OppBall->node().setPosition(StartPos);
    OppBall->SendToPos(tar, alpha, Gravity);
}

// One round of the computer's serve, not a loop: RobotSrv_ColidBall starts the next. It waits for
// the clock, takes a place, plays a waiting pose, prepares for four seconds and then plays the
// serve. The ball itself is sent by RobotSrv_SendBall. InMatch is checked after the waits, because
// the match can end during them.
Routine GamePlayCtrl::SrvMatchRobot(float sdealy) {
    constexpr float kPreparation = 4;
    co_await seconds(sdealy);
    if (launcher().SrvOpenMath || !launcher().RobotGame) co_return;
    // The clock stands between the user's serves.
    while (!TimerStart && Connector::ins->InMatch) co_await nextFrame();
    if (!Connector::ins->InMatch) co_return;

    Vec2 cell = OppSrvPlayer->CurrentSRVPoint;
    // The flag is read and cleared together. It starts true and is set again by a hit in
    // RobotSRV_OppColid, so after a miss he serves from the same cell.
    if (std::exchange(duel_.RobotSRV_Playermoveplayer, false))
        cell = ZoneManager::GetRandomeSrvPos(cell, MySrvPlayer->CurrentSRVPoint);
    Opp_SetPlayerPos(duelServerPlace(cell), cell);
    SynPsrv(fmt::format("SRV_IDL{}", rng().range(1, 7)));
    co_await seconds(kPreparation);
    // The number is 0 because his serve is either simple or wave, and neither uses it.
    if (Connector::ins->InMatch) OppSrvAction(duel_.LastGetServingType, 0);
}

void GamePlayCtrl::RobotSrv_ColidBall() {
    // The old round is stopped first, so that two rounds never serve side by side.
    stopRoutines("SrvMatchRobot");
    startRoutine("SrvMatchRobot", SrvMatchRobot(2));
}

void GamePlayCtrl::RobotSrv_SendBall() {
    // With nothing to aim at, no ball is sent and a new round begins, by which time the field may
    // have been refilled.
    if (ALLSrvMachPoint.empty()) return RobotSrv_ColidBall();
    // He keeps after the same target until it is gone, then draws another. RobotLastID starts at
    // 0, which is also the id of a duel's first target.
    const auto aimed = std::ranges::find(ALLSrvMachPoint, duel_.RobotLastID, [](auto& target) { return target->Id; });
    const Ref<SrvMachPoint> target = aimed != ALLSrvMachPoint.end() ? *aimed : drawOne(ALLSrvMachPoint);
    duel_.RobotLastID = target->Id;

    const bool hits = robotHits(duel_.SRVMatchRobotLevel);
    const float scatter = hits ? 1 : 3;
    Vec3 aim = target->node().position();
    // On a miss, x is always 3 off the centre, more than the largest target's radius of 1.05: a
    // target at x = 7 is aimed at with x = 4. On a hit, x and z are each at most 1 off, which can
    // still fall outside a small target with its radius of 0.75.
    aim.x += hits ? rng().range(-scatter, scatter) : -scatter;
    aim.z += rng().range(-scatter, scatter);
    // Gravity comes first in this pair, but OppballWay takes the angle first.
    const auto [gravity, elevation] = GamePlayBalance::GetAbityNumber(duel_.LastsrvSkillType);
    OppballWay(aim, elevation, gravity, OppExtraBall->FakeBall->position());
}

}  // namespace pertasa
