/*
 * Places a side's six players for serve, reception, defence, block cover and attack.
 * DefenceWheelPlayer holds who stands at each place: Set_Srv_Arange fills it by rotation and
 * InGameDefenceArange by role, and FindBlokers and the block cover then read it, so one of the two
 * must run first. The hitter cover and attack posts go by role instead. StartFromSrv remembers
 * that a rally began with this side's serve until the first attack line-up uses it.
 */
#include "game/rally/formation.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "game/rally/rally_context.h"

namespace pertasa {

PERTASA_SCRIPT(Team_Game_Arange);

namespace {

using MoveType = Player_Move::MoveType;

/// The places of the roles in a line-up.
enum Role { kSetter, kRight, kCentre, kLeft, kOpposite, kLibero };

/// Who stands where at the side's own serve, in each rotation.
constexpr std::array<std::array<Role, 6>, 6> kServeOrders{{
    {kSetter, kRight, kCentre, kLeft, kOpposite, kLibero},
    {kRight, kCentre, kLeft, kOpposite, kLibero, kSetter},
    {kLibero, kLeft, kOpposite, kCentre, kSetter, kRight},
    {kLeft, kOpposite, kCentre, kSetter, kRight, kLibero},
    {kOpposite, kCentre, kSetter, kRight, kLibero, kLeft},
    {kLibero, kSetter, kRight, kCentre, kLeft, kOpposite},
}};

/// The attack anchor of each role.
constexpr std::array<int, 6> kPosts{1, 0, 2, 4, 5, 3};
constexpr int kNoPost = -1;
constexpr float kAtPost = 0.5f;

void send(Player_Handler& athlete, const Node& anchor, MoveType gait = MoveType::Run_Front) {
    athlete.moveCtrl->MoveIfNotAction(false, anchor.position(), gait);
}

}  // namespace

// The team handler must sit on the same node as this component.
Team_handler& Team_Game_Arange::side() const {
    return *node().get<Team_handler>();
}

void Team_Game_Arange::trace(std::string_view operation) const {
    if (Debugmode) logInfo("{} {} {} {}", operation, side().WheelCount, LastBlokerSuportType, LastHiterSuportType);
}

void Team_Game_Arange::Set_Srv_Rsv_Arange() {
    trace("Set_Srv_Rsv_Arange");
    StartFromSrv = false;
    if (!node().isActive()) return;
    const int count = static_cast<int>(MyZone->Resive_Srv_Pos.size());
    const int wanted = balance().ActiveRSVSRVPos;
    // A negative setting draws a layout at random, a valid index picks that one, and one past the
    // end falls back to the first. With 3 layouts, -1 gives 0 to 2, 1 gives 1 and 5 gives 0.
    const int index = wanted < 0 ? rng().range(0, count) : wanted < count ? wanted : 0;
    const Node& spots = *MyZone->Resive_Srv_Pos.at(index);
    int spot = 0;
    // Children are matched to players by position, so the layout must list its spots in the order
    // of roles().
    for (const auto& athlete : side().MyTeam.roles()) athlete->moveCtrl->JumpToPos(*spots.child(spot++));
    MyZone->My_Blk_Place_Ctrl->Reset();
}

void Team_Game_Arange::Set_Srv_Arange() {
    trace("Set_Srv_Arange");
    StartFromSrv = true;
    const auto roles = side().MyTeam.roles();
    DefenceWheelPlayer.clear();
    // WheelCount runs from 1 to 6. In rotation 2 the right hitter takes place 0 and serves, and
    // places 1 to 3 hold the centre, left and opposite players.
    for (const Role role : kServeOrders.at(side().WheelCount - 1)) {
        // The current size is the next free place, so the player is added after the jump.
        roles.at(role)->moveCtrl->JumpToPos(*MyZone->Send_Srv_Pos.at(DefenceWheelPlayer.size()));
        DefenceWheelPlayer.push_back(roles.at(role));
    }
    // Comes after the loop because it moves the server from place 0 to the serving spot.
    DefenceWheelPlayer.front()->moveCtrl->JumpToPos(*MyZone->SRVPos.at(serveSpot()));
    MyZone->My_Blk_Place_Ctrl->Reset();
}

int Team_Game_Arange::serveSpot() const {
    if (userWins() >= 1) return rng().range(0, static_cast<int>(MyZone->SRVPos.size()));
    // Before the first win the spot is fixed, so the lessons play out the same way; the serve
    // lesson uses the second spot after one correct action.
    return lesson() == Lesson::SRV && match().TrueActionCount == 1 ? 1 : 0;
}

void Team_Game_Arange::InGameDefenceArange() {
    trace("InGameDefenceArange");
    MyZone->My_Blk_Place_Ctrl->Reset();
    const auto roles = side().MyTeam.roles();
    // In open play the places follow the roles, whatever the rotation, so places 1 to 3 are right,
    // centre and left.
    DefenceWheelPlayer.assign(roles.begin(), roles.end());
    for (std::size_t i = 0; i < roles.size(); ++i) send(*roles.at(i), *MyZone->Send_Srv_Pos.at(i));
}

std::vector<Ref<Player_Handler>> Team_Game_Arange::FindBlokers() {
    trace("FindBlokers");
    LastHiterSuportType.clear();
    // Start_DefenceAction reads these as right, centre and left, in this order.
    return {DefenceWheelPlayer.at(1), DefenceWheelPlayer.at(2), DefenceWheelPlayer.at(3)};
}

void Team_Game_Arange::BloackArange() {
    trace("BloackArange");
    if (!node().isActive()) return;
    Team_handler& team = side();
    const BlackPlace& marker = *MyZone->My_Blk_Place_Ctrl;
    // Shared by the calls below: once one blocker is at the net, that player and those lined up
    // afterwards step sideways.
    MoveType gait = MoveType::Run_Front;
    const auto lineUp = [&gait](const Ref<Player_Handler>& blocker, const Node& place) {
        if (!blocker) return;
        blocker->moveCtrl->BreakMove();
        if (blocker->isAtNet()) gait = MoveType::Run_Side;
        send(*blocker, place, gait);
    };

    const float z = marker.node().position().z;
    const bool onA = team.MyTeam.MyCourt == PlayCourt::CourtA;
    // Left and right swap with the court. On court A, z of 3 calls the left and centre blockers
    // and -2 the right and centre ones; between -1 and 2 the right blocker joins the centre. The
    // side not called is set to null at the end, which takes it out of blockers().
    const bool left = onA ? z > 2 : z < -1;
    const bool right = onA ? z < -1 : z > 2;
    if (left) lineUp(team.LBloker, *marker.LeftPlce);
    if (right) lineUp(team.RBloker, *marker.RightPlce);
    lineUp(team.CBloker, *marker.CenterPlce);
    if (!left && !right) lineUp(team.RBloker, *marker.RightPlce);
    (left ? team.RBloker : team.LBloker) = nullptr;
}

void Team_Game_Arange::Support(float X) {
    trace("Support");
    const Ref<Node> area = MyZone->SupportArea(X);
    if (!area) return;
    const bool onA = side().MyTeam.MyCourt == PlayCourt::CourtA;
    const std::string_view name = area->name();
    // The areas are named as seen from court A, so on the other court the left area calls for
    // SupRight and the right one for SupLeft.
    const bool left = contains(name, "SupportAreaL"), right = contains(name, "SupportAreaR");
    if (contains(name, "SupportAreaC")) {
        SupCenter(*area);
    } else if ((left && onA) || (right && !onA)) {
        SupLeft(*area);
    } else if (left || right) {
        SupRight(*area);
    }
}

void Team_Game_Arange::coverBlock(std::string kind, const Node& area,
                                  std::initializer_list<std::pair<int, std::string_view>> spots) {
    LastBlokerSuportType = std::move(kind);
    // Each number is a place in DefenceWheelPlayer and each name a child of the area, which must
    // have them all.
    for (const auto& [place, spot] : spots) DefenceWheelPlayer.at(place)->moveCtrl->MoveTo(area.find(spot)->position());
}

void Team_Game_Arange::SupLeft(const Node& P) {
    // Places 2 and 3, the centre and left blockers, are left out because they are at the net.
    coverBlock("SupLeft", P, {{0, "P0"}, {1, "P1"}, {4, "P4"}, {5, "P5"}});
}

void Team_Game_Arange::SupRight(const Node& P) {
    coverBlock("SupRight", P, {{0, "P0"}, {3, "P3"}, {4, "P4"}, {5, "P5"}});
}

void Team_Game_Arange::SupCenter(const Node& P) {
    // Places 1 and 2 block here. Places 3 and 4 take each other's spots, unlike in SupRight.
    coverBlock("SupCenter", P, {{0, "P0"}, {3, "P4"}, {4, "P3"}, {5, "P5"}});
}

void Team_Game_Arange::coverHitter(std::string kind, std::initializer_list<Cover> covers) {
    trace(kind);
    // The kind doubles as the name of the area node under the zone, so it cannot be reworded
    // freely.
    const Ref<Node> area = MyZone->node().find(kind);
    LastHiterSuportType = std::move(kind);
    for (const Cover& cover : covers) {
        const Ref<Node> spot = area ? area->find(cover.spot) : Ref<Node>();
        // One missing spot ends the whole cover; players later in the list stay where they are.
        if (!spot) return;
        cover.athlete->moveCtrl->MoveIfNotAction(true, spot->position(), MoveType::Walk);
    }
}

void Team_Game_Arange::SupRhiter() {
    const GamePlay_Team& team = side().MyTeam;
    // The right hitter is attacking and is not listed; the centre is left alone as well.
    coverHitter("SupRhiter", {{team.Libro, "P4"}, {team.Setter, "P2"}, {team.OHiter, "P6"}, {team.Lhiter, "P5"}});
}

void Team_Game_Arange::SupLhiter() {
    const GamePlay_Team& team = side().MyTeam;
    coverHitter("SupLhiter", {{team.Libro, "P4"}, {team.Setter, "P2"}, {team.OHiter, "P6"}, {team.RHiter, "P1"}});
}

void Team_Game_Arange::SupChiter() {
    const GamePlay_Team& team = side().MyTeam;
    coverHitter("SupChiter", {{team.Libro, "P4"}, {team.OHiter, "P6"}});
}

void Team_Game_Arange::InGameAttackArange(bool CheckRSVPlayer) {
    trace("InGameAttackArange");
    GamePlay_Team& team = side().MyTeam;
    // Done before anyone is sent, so the players run to the posts of their new roles. StartFromSrv
    // is cleared below, which keeps a second call in the same rally from swapping them back.
    if (StartFromSrv && side().WheelCount == 4) std::swap(team.RHiter, team.Lhiter);
    if (!team.Setter->isActing() && !team.Setter->moveCtrl->InMove) team.Setter->IDL();
    for (const auto& athlete : {team.RHiter, team.CHiter, team.Libro, team.Lhiter, team.OHiter}) {
        // With CheckRSVPlayer set, the receiver and the setting player are not pulled away from
        // the ball.
        const bool busy = athlete == side().ResivePlayer || athlete == side().SetterPlayer;
        if (!CheckRSVPlayer || !busy) GoPost(*athlete);
    }
    StartFromSrv = false;
}

int Team_Game_Arange::postOf(const Player_Handler& athlete) const {
    const auto roles = side().MyTeam.roles();
    for (std::size_t i = 0; i < roles.size(); ++i) {
        if (roles.at(i) == &athlete) return kPosts.at(i);
    }
    return kNoPost;
}

void Team_Game_Arange::GoPost(Player_Handler& P) {
    if (const int post = postOf(P); post != kNoPost) send(P, *MyZone->Attack.at(post));
}

bool Team_Game_Arange::InPost(const Player_Handler& P) const {
    const int post = postOf(P);
    // A player without a role is measured against the libero's anchor, whereas GoPost leaves such
    // a player alone.
    const Node& anchor = *MyZone->Attack.at(post == kNoPost ? kPosts.at(kLibero) : post);
    return glm::distance(P.position(), anchor.position()) < kAtPost;
}

bool Team_Game_Arange::InMySide(Vec3 Pos) const {
    // With a forward sign of 1 the side's own half has negative x: -3 gives 3 and counts, while a
    // point within 0.1 of the net line does not.
    return -Pos.x * side().forwardSign() > 0.1f;
}

bool Team_Game_Arange::InMyCourt(Vec3 ColPos, bool CheckNear) const {
    const float margin = balance().CourtLineRSV;
    const float depth = -ColPos.x * side().forwardSign();
    // The margin widens the court on its outer lines but not at the net. With 0.3, a ball 9.4 deep
    // is still inside, as the limit is 9.5.
    const bool inside = depth > 0 && depth < 9.2f + margin && std::abs(ColPos.z) < 4.75f + margin;
    if (!CheckNear) return inside;

    // Five in seven, drawn from a list whose order matters for a seeded game.
    constexpr std::array kLooksInside{true, false, true, true, true, false, true};
    // Drawn even when the position alone would settle the answer, so each such check uses up one
    // number of the seeded sequence.
    const bool looksInside = kLooksInside.at(static_cast<std::size_t>(rng().range(0, 7)));
    const float x = std::abs(ColPos.x);
    const bool nearLine = (x > 7 && x < 9.5f) || (std::abs(ColPos.z) > 3 && x < 5);
    // A lucky draw accepts the ball wherever it lands; otherwise it must be inside and clear of
    // the lines. A ball 8 deep is near the end line, so it then counts as out.
    return looksInside || (inside && !nearLine);
}

}  // namespace pertasa
