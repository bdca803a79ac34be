#include "game/match/duel_targets.h"

#include "engine/render/particles.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "game/frame/connector.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/rally/team_handler.h"
#include "game/records/draws.h"

namespace pertasa {

PERTASA_SCRIPT(SrvMachPoint);
PERTASA_SCRIPT(SiblPointManager);

void SrvMachPoint::bind(Binder& b) {
    b.value("Id", Id);
    b.value("Type", Type);
    b.optionalField("look", looks_);
}

void SrvMachPoint::Init(int i, int t) {
    Id = i;
    Type = t;
    const float diameter = std::array{1.5f, 1.8f, 2.1f}.at(t);
    node().localScale = {diameter, 0.3f, diameter};
    for (int type = 0; const auto& look : looks_) look->setActive(type++ == t);
}

void SrvMachPoint::RNDInit() {
    const float x = rng().range(4.5f, 8.0f) * match().PlayerTeam->forwardSign();
    node().setPosition({x, 0, rng().range(-3.5f, 3.5f)});
    setActive(true);
}

void showTargetBurst(Vec3 place, Color color) {
    const Ref<Node> burst = instantiate("match/TargetBurst", *match().GamePlayRoot);
    burst->setPosition(place);
    burst->find("tinted")->get<Particles>()->color = color;
}

void SiblPointManager::bind(Binder& b) {
    b.value("RowCount", RowCount);
    b.value("CellCount", CellCount);
    b.value("CellSize", CellSize);
}

std::vector<Vec3> SiblPointManager::CheckCell(const std::vector<Ref<SrvMachPoint>>& targets,
                                              const std::vector<Vec3>& corners) const {
    constexpr float kNearNet = 4.5f, kSmallGap = 2, kWideGap = 2.3f;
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
