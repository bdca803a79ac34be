#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

/// A round target on the floor: of the serve duel, of a story challenge or of the coach.
class SrvMachPoint : public Component {
public:
    /// The types on the field, and those of the two corners with their fixed ids.
    static constexpr int kSmall = 0, kMedium = 1, kLarge = 2, kCorner1 = 4, kCorner2 = 5;
    static constexpr int kCorner1Id = -100, kCorner2Id = -101;

    int Id = 0;
    int Type = 0;

    static bool isCorner(int type) { return type == kCorner1 || type == kCorner2; }

    void bind(Binder& b) override;
    void Init(int i, int t);
    /// Shows it somewhere on the half opposite the user's side.
    void RNDInit();
};

/// The effects of a hit.
void showTargetBurst(Vec3 place, int type);
void showTargetPoints(Vec3 place, int points);

/// The grid on the far half from which the places of new targets are drawn.
class SiblPointManager : public Component {
public:
    static inline Ref<SiblPointManager> ins;

    int RowCount = 0, CellCount = 0;
    float CellSize = 1;

    void bind(Binder& b) override;
    /// The cells that keep their distance from these targets and lit corners.
    std::vector<Vec3> CheckCell(const std::vector<Ref<SrvMachPoint>>& targets, const std::vector<Vec3>& corners) const;
    /// One of them; nothing when there is none.
    std::optional<Vec3> GetCell(const std::vector<Ref<SrvMachPoint>>& targets, const std::vector<Vec3>& corners) const;

private:
    void onCreate() override { ins = this; }
};

}  // namespace pertasa
