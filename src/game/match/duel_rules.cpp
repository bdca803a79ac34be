/*
 * Fixes what a duel's targets are worth, where the server stands, and which kinds of target come
 * next, dealt from a bag that refills itself when empty.
 */
#include "game/match/duel_rules.h"

#include "engine/scene/world.h"
#include "game/frame/extension_methods.h"
#include "game/match/duel_targets.h"

namespace pertasa {

// The smaller the target, the higher its numbers. Corners set no third value.
TargetWorth worthOfTarget(int type) {
    switch (type) {
        case SrvMachPoint::kSmall: return {4, 25, {1, 0, 0}};
        case SrvMachPoint::kMedium: return {3, 20, {0.63f, 0.17f, 0.72f}};
        case SrvMachPoint::kLarge: return {2, 15, {0, 1, 0}};
        case SrvMachPoint::kCorner1:
        case SrvMachPoint::kCorner2: return {5, 35};
        default: return {};
    }
}

// Cell (1, 2) gives (-9.6, 0, 0).
Vec3 duelServerPlace(Vec2 cell) {
    return {-8.6f - cell.x, 0, cell.y - 2};
}

int TargetBag::take() {
    if (posibleList.empty()) FullPisbleList();
    const int type = posibleList.front();
    posibleList.erase(posibleList.begin());
    return type;
}

// Expects an empty list. The first two fills are fixed, with six and four entries; later ones draw
// four at random.
void TargetBag::FullPisbleList() {
    constexpr int kLaterFillSize = 4, kSwaps = 10;
    constexpr int small = SrvMachPoint::kSmall, medium = SrvMachPoint::kMedium, large = SrvMachPoint::kLarge;
    if (fills_ == 0) posibleList = {large, large, large, medium, medium, small};
    if (fills_ == 1) posibleList = {large, medium, medium, small};
    while (posibleList.size() < kLaterFillSize) posibleList.push_back(rng().range(small, large + 1));
    ExtensionMethods::RandomeChangePos(posibleList, kSwaps);
    ++fills_;
}

}  // namespace pertasa
