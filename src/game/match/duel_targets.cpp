/*
 * Sets up the round targets, finds free places for them and shows the effects of a hit. A field
 * target gets its number, type, size and picture from Init, while RNDInit only moves and shows one
 * that already exists. SiblPointManager keeps no record of taken cells: GetCell draws from what
 * CheckCell works out anew from the targets and corners passed in. The effects are nodes of their
 * own under the play root, so they outlast the target that was hit.
 */
#include "game/match/duel_targets.h"

#include <fmt/core.h>

#include "engine/render/particles.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "game/frame/node_helpers.h"
#include "game/match/duel_rules.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/rally/team_handler.h"
#include "game/records/draws.h"

namespace pertasa {

PERTASA_SCRIPT(SrvMachPoint);
PERTASA_SCRIPT(SiblPointManager);

namespace {

// The returned node lives for two seconds until the delayed call destroys it, so callers change it
// at once and do not keep it.
Node& showEffect(std::string_view layout, Vec3 place) {
    const Ref<Node> effect = instantiate(layout, *match().GamePlayRoot);
    effect->setPosition(place);
    match().callAfter(2, [effect] { destroy(effect); });
    return *effect;
}

}  // namespace

void SrvMachPoint::bind(Binder& b) {
    b.value("Id", Id);
    b.value("Type", Type);
}

void SrvMachPoint::Init(int i, int t) {
    Id = i;
    Type = t;
    // Only the three field types have a size here; `at` throws for any other, the corner types
    // included. Type 1 is 1.8 wide and shows target-1.
    const float diameter = std::array{1.5f, 1.8f, 2.1f}.at(t);
    node().localScale = {diameter, 0.3f, diameter};
    node().getInTree<Sprite>()->picture = findPicture(fmt::format("stage/target-{}", t));
}

void SrvMachPoint::RNDInit() {
    // In a duel, a hit on the coach's target must not count for the field target of the same number.
    Id = -1;
    // The sign chooses the half: with -1, x lies between -8 and -4.5.
    const float x = rng().range(4.5f, 8.0f) * match().PlayerTeam->forwardSign();
    node().setPosition({x, 0, rng().range(-3.5f, 3.5f)});
    setActive(true);
}

void showTargetBurst(Vec3 place, int type) {
    const bool atCorner = SrvMachPoint::isCorner(type);
    Node& burst = showEffect(atCorner ? "stage/corner-burst" : "stage/target-burst", place);
    // A corner's burst keeps the colours of its layout.
    if (atCorner) return;
    for (const auto& particles : burst.getAllInTree<Particles>()) particles->color = worthOfTarget(type).burst;
}

void showTargetPoints(Vec3 place, int points) {
    constexpr int kPictures = 10;
    // Pictures go from 1 to 10, so a doubled hit of 12 points shows the picture for 10.
    showEffect("stage/points", place + kUp).get<Particles>()->emitter.picture =
        findPicture(fmt::format("stage/points-{}", std::clamp(points, 1, kPictures)));
}

void SiblPointManager::bind(Binder& b) {
    b.value("RowCount", RowCount);
    b.value("CellCount", CellCount);
    b.value("CellSize", CellSize);
}

// The new target's type is not known here, so the gap depends on the one already standing: 2 from
// a small one, 2.3 from others. Two large targets, each 2.1 wide, thus stay at least 0.2 apart.
std::vector<Vec3> SiblPointManager::CheckCell(const std::vector<Ref<SrvMachPoint>>& targets,
                                              const std::vector<Vec3>& corners) const {
    constexpr float kNearNet = 4.5f, kSmallGap = 2, kWideGap = 2.3f;
    // One target near the net is enough: while it stands, cells with x below 4.5 are closed to
    // others.
    const bool netIsTaken = std::ranges::any_of(targets, [](auto& t) { return t->node().position().x <= kNearNet; });
    const auto isFree = [&](Vec3 cell) {
        const auto crowds = [&](const Ref<SrvMachPoint>& target) {
            const float gap = target->Type == SrvMachPoint::kSmall ? kSmallGap : kWideGap;
            return glm::distance(cell, target->node().position()) < gap;
        };
        return !(netIsTaken && cell.x < kNearNet) && std::ranges::none_of(targets, crowds) &&
               std::ranges::none_of(corners, [&](Vec3 corner) { return glm::distance(cell, corner) < kSmallGap; });
    };

    std::vector<Vec3> free;
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < CellCount; ++column) {
            // Rows run along x and columns along z from the manager's node: row 2, column 3 with a
            // cell size of 1 lies at (2, 0, 3) from it.
            const Vec3 cell = node().position() + Vec3(row, 0, column) * CellSize;
            if (isFree(cell)) free.push_back(cell);
        }
    }
    return free;
}

std::optional<Vec3> SiblPointManager::GetCell(const std::vector<Ref<SrvMachPoint>>& targets,
                                              const std::vector<Vec3>& corners) const {
    const std::vector<Vec3> free = CheckCell(targets, corners);
    return free.empty() ? std::nullopt : std::optional(drawOne(free));
}

}  // namespace pertasa
