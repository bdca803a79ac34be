/*
 * Places the aiming zone on the half the user plays toward and tests whether a point lies in it.
 * Rectangles are drawn from three fixed zones and discs from spots that depend on the lesson; both
 * pass through place(), which sets position and scale before mirroring the zone and refreshing its
 * bounds.
 */
#include "game/rally/target_zone.h"

#include "engine/scene/binder.h"
#include "game/rally/rally_context.h"

namespace pertasa {

PERTASA_SCRIPT(CubeArea);

namespace {

constexpr float kHeight = 0.08f;
/// The right, left and deep zones.
const std::array<Vec2, 3> kCentres{Vec2{4.5f, 2.2f}, Vec2{4.5f, -2.2f}, Vec2{6.7f, 0}};
// Sizes along x and z, paired with kCentres by index. The first spans x 0 to 9 and z 0 to 4.4; the
// deep one spans x 4.45 to 8.95.
const std::array<Vec2, 3> kRectangles{Vec2{9, 4.4f}, Vec2{9, 4.4f}, Vec2{4.5f, 9}};

int drawRectangle() {
    int zone = drawBetween(0, 2);
    // The first match never asks for the deep zone, and the spike lesson aims where its hitter can reach.
    if (userWins() == 0) zone = drawBetween(0, 1);
    const Team_handler& home = *match().HomeTeam;
    // The lesson's choice comes last, so it overrides both draws.
    if (coach().action() == Lesson::SPK_DIR && home.TargetHiter == home.MyTeam.RHiter) zone = 0;
    if (coach().action() == Lesson::SPK_DIR && home.TargetHiter == home.MyTeam.Lhiter) zone = 1;
    return zone;
}

}  // namespace

void CubeArea::bind(Binder& b) {
    b.field("rectangle", rectangle_);
    b.field("disc", disc_);
}

void CubeArea::cals() {
    const Vec3 centre = node().position();
    const Vec3 half = node().localScale / 2.0f;
    XMin = centre.x - half.x;
    XMax = centre.x + half.x;
    ZMin = centre.z - half.z;
    Zmax = centre.z + half.z;
}

bool CubeArea::Check(Vec3 pos) {
    // Recomputed at each test, so a moved or rescaled node cannot leave stale bounds. Edges count
    // as inside and height is ignored.
    cals();
    return pos.x >= XMin && pos.x <= XMax && pos.z >= ZMin && pos.z <= Zmax;
}

bool CubeArea::CheckCircle(Vec3 pos) const {
    // Unlike Check(), this distance includes height. The scale is a diameter, so a disc of 5
    // reaches 2.5.
    const bool hit = glm::distance(node().position(), pos) <= node().localScale.x / 2;
    if (hit && node().isActive()) hallSounds().PlaysiblCollision();
    return hit;
}

void CubeArea::NewRandmoePos() {
    const int zone = drawRectangle();
    place(kCentres.at(zone), kRectangles.at(zone), false);
}

void CubeArea::NewRandmoePosCircle() {
    if (lesson() == Lesson::SPK) return place({6.27f, -2.18f}, Vec2(4.6f), true);
    if (lesson() != Lesson::SRV) return place(kCentres.at(drawBetween(0, 2)), Vec2(5), true);
    if (match().TrueActionCount == 1) return place({6, 2.2f}, Vec2(7), true);
    if (match().TrueActionCount == 2) return place({5.5f, -2.5f}, Vec2(4.6f), true);
    // Later serves of the lesson keep the disc where it is.
    setActive(true);
}

void CubeArea::place(Vec2 centre, Vec2 size, bool round) {
    node().setPosition({centre.x, kHeight, centre.y});
    node().localScale = {size.x, 1, size.y};
    rectangle_->setActive(!round);
    disc_->setActive(round);
    faceTheUsersSide();
    setActive(true);
}

// The spots are those of a user who plays from the near half toward positive x.
void CubeArea::faceTheUsersSide() {
    // Taking the absolute value first makes repeated calls harmless: 4.5 becomes -4.5 for a side
    // playing toward negative x, and stays so.
    Vec3 at = node().position();
    at.x = std::abs(at.x) * match().PlayerTeam->forwardSign();
    node().setPosition(at);
    cals();
}

}  // namespace pertasa
