#include "game/match/label_layout.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/ui/box.h"
#include "engine/ui/screen.h"
#include "game/match/floating_labels.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/rally/power_bar.h"

namespace pertasa {

namespace {

/// The shifts tried, in canvas pixels: up to about two labels' heights either way, and a little aside.
constexpr float kStep = 8, kFarthestUp = 144, kFarthestDown = 144;
constexpr std::array kAside{0.0f, -12.0f, 12.0f, -24.0f, 24.0f, -40.0f, 40.0f, -60.0f, 60.0f, -84.0f, 84.0f};
/// Moving down covers the athlete, so it costs more than moving up; moving aside costs least.
constexpr float kDownCost = 1.5f, kAsideCost = 0.8f;
/// How much better a new spot must be before a label leaves the one it had, so that labels do not flicker.
constexpr float kStickiness = 24;
/// Overlaps of a pixel or so go unseen.
constexpr float kSlack = 1;
/// Kept clear around each label, so that their outlines and badges never touch.
constexpr float kMargin = 3;

/// The boards of the hall: a back one behind the far court and one at each side, from the floor to the top of their
/// frames.
constexpr float kBoardsBack = 8, kBoardsSide = 14.5f, kBoardsTop = 1.12f;
constexpr int kPiecesPerBoard = 12;

float costOf(Vec2 shift) {
    return std::abs(shift.x) * kAsideCost + (shift.y >= 0 ? shift.y : -shift.y * kDownCost);
}

/// Every shift tried, the cheapest first.
const std::vector<Vec2>& shifts() {
    static const std::vector<Vec2> all = [] {
        std::vector<Vec2> made;
        for (float y = -kFarthestDown; y <= kFarthestUp; y += kStep) {
            for (const float x : kAside) made.emplace_back(x, y);
        }
        std::ranges::stable_sort(made, {}, costOf);
        return made;
    }();
    return all;
}

float overlap(const Rect& a, const Rect& b) {
    const Vec2 both = glm::max(a.intersection(b).size() - kSlack, Vec2(0));
    return both.x * both.y;
}

float offScreen(const Rect& spot, const Rect& screen) {
    const Vec2 in = glm::max(spot.intersection(screen).size(), Vec2(0));
    const Vec2 size = spot.size();
    return size.x * size.y - in.x * in.y;
}

/// The least move that brings the rectangle whole onto the screen (none when it is on it already), so that the label of
/// an athlete who stands beyond the edge waits at the edge rather than being cut by it.
Vec2 ontoScreen(const Rect& spot, const Rect& screen) {
    const auto axis = [](float low, float high, float screenLow, float screenHigh) {
        if (low < screenLow) return screenLow - low;
        if (high > screenHigh) return screenHigh - high;
        return 0.0f;
    };
    return {axis(spot.min.x, spot.max.x, screen.min.x, screen.max.x),
            axis(spot.min.y, spot.max.y, screen.min.y, screen.max.y)};
}

/// How much of the rectangle is covered, by what was placed or must be kept clear, or lies off the screen.
float clash(const Rect& spot, const std::vector<Rect>& taken, const Rect& screen) {
    float covered = offScreen(spot, screen);
    for (const Rect& other : taken) covered += overlap(spot, other);
    return covered;
}

Rect boundsOf(const CanvasProjection& view, std::initializer_list<Vec3> corners) {
    Rect bounds{Vec2(HUGE_VALF), Vec2(-HUGE_VALF)};
    for (const Vec3& corner : corners) {
        const Vec2 seen = view(corner);
        bounds.min = glm::min(bounds.min, seen);
        bounds.max = glm::max(bounds.max, seen);
    }
    return bounds;
}

/// A board from one end of its foot to the other, cut into pieces.
void addBoard(std::vector<Rect>& pieces, const CanvasProjection& view, Vec3 from, Vec3 to) {
    for (int piece = 0; piece < kPiecesPerBoard; ++piece) {
        const Vec3 a = glm::mix(from, to, static_cast<float>(piece) / kPiecesPerBoard);
        const Vec3 b = glm::mix(from, to, static_cast<float>(piece + 1) / kPiecesPerBoard);
        const Vec3 up(0, kBoardsTop, 0);
        pieces.push_back(boundsOf(view, {a, b, a + up, b + up}));
    }
}

}  // namespace

Rect LabelWish::at(Vec2 shift) const {
    const Vec2 foot2 = foot + shift;
    return {{foot2.x - size.x / 2, foot2.y}, {foot2.x + size.x / 2, foot2.y + size.y}};
}

std::vector<Vec2> placeLabels(const std::vector<LabelWish>& labels, const std::vector<Rect>& keepClear,
                              const Rect& screen) {
    std::vector<Rect> taken = keepClear;
    std::vector<Vec2> placed;
    placed.reserve(labels.size());
    std::vector<Rect> near;
    for (const LabelWish& label : labels) {
        // The shifts are tried from the nearest spot on the screen.
        const Vec2 onto = ontoScreen(label.at(Vec2(0)), screen);
        // Only what lies within reach of the shifts can be in the way.
        const Rect reach{label.at(onto + Vec2(-kAside.back(), -kFarthestDown)).min,
                         label.at(onto + Vec2(kAside.back(), kFarthestUp)).max};
        near.clear();
        std::ranges::copy_if(taken, std::back_inserter(near),
                             [&](const Rect& other) { return overlap(reach, other) > 0; });
        const auto isClear = [&](Vec2 shift) {
            const Rect spot = label.at(shift);
            return offScreen(spot, screen) == 0 &&
                   std::ranges::none_of(near, [&](const Rect& other) { return overlap(spot, other) > 0; });
        };

        const auto clear = std::ranges::find_if(shifts(), [&](Vec2 shift) { return isClear(onto + shift); });
        Vec2 best = onto + (clear != shifts().end() ? *clear : shifts().front());
        if (clear == shifts().end()) {
            float leastClash = HUGE_VALF;
            for (const Vec2& shift : shifts()) {
                if (const float clashes = clash(label.at(onto + shift), near, screen); clashes < leastClash)
                    std::tie(best, leastClash) = std::pair(onto + shift, clashes);
            }
        } else if (costOf(label.lastShift) <= costOf(best) + kStickiness && isClear(label.lastShift)) {
            best = label.lastShift;
        }
        placed.push_back(best);
        taken.push_back(label.at(best));
    }
    return placed;
}

std::vector<Rect> boardRects(const CanvasProjection& view) {
    std::vector<Rect> pieces;
    pieces.reserve(3 * kPiecesPerBoard);
    addBoard(pieces, view, {-kBoardsSide, 0, kBoardsBack}, {kBoardsSide, 0, kBoardsBack});
    for (const float side : {-kBoardsSide, kBoardsSide})
        addBoard(pieces, view, {side, 0, -kBoardsBack}, {side, 0, kBoardsBack});
    return pieces;
}

void addShownRect(std::vector<Rect>& rects, const Node& node) {
    if (node.isActiveInTree()) rects.push_back(node.get<Box>()->canvasRect());
}

std::vector<Rect> labelsKeepClear() {
    std::vector<Rect> keepClear = boardRects(matchCamera().view());
    std::ranges::copy(match().powerBall->shownRects(), std::back_inserter(keepClear));
    if (const auto serveClock = matchScreen().sRVCounter->shownRect()) keepClear.push_back(*serveClock);
    std::ranges::copy(scoreBoard().shownRects(), std::back_inserter(keepClear));
    std::ranges::copy(matchScreen().controlRects(), std::back_inserter(keepClear));
    return keepClear;
}

void arrangeAthleteLabels(const std::vector<Ref<UiFlowObject>>& home, const std::vector<Ref<UiFlowObject>>& away,
                          const Ref<UiFlowObject>& techniqueName) {
    std::vector<UiFlowObject*> shown;
    if (techniqueName && techniqueName->node().isActiveInTree() && techniqueName->followsTheBall())
        shown.push_back(&*techniqueName);
    for (const auto* side : {&home, &away}) {
        for (const Ref<UiFlowObject>& label : *side) {
            if (label->node().isActiveInTree() && label->followsSomeone()) shown.push_back(&*label);
        }
    }
    if (shown.empty()) return;

    const CanvasProjection view = matchCamera().view();
    std::vector<LabelWish> wishes;
    wishes.reserve(shown.size());
    for (const UiFlowObject* label : shown) {
        wishes.push_back({label->foot(view) - Vec2(0, kMargin), label->size() + 2 * kMargin, label->shift});
    }
    std::vector<std::size_t> order(shown.size());
    for (std::size_t i = 0; i < order.size(); ++i) order.at(i) = i;
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        const bool ballA = shown.at(a)->followsTheBall(), ballB = shown.at(b)->followsTheBall();
        if (ballA != ballB) return ballA;
        const bool actsA = shown.at(a)->showsTop(), actsB = shown.at(b)->showsTop();
        if (actsA != actsB) return actsA;
        return wishes.at(a).foot.y < wishes.at(b).foot.y;
    });

    std::vector<LabelWish> inOrder;
    inOrder.reserve(order.size());
    for (const std::size_t i : order) inOrder.push_back(wishes.at(i));
    const std::vector<Vec2> placed = placeLabels(inOrder, labelsKeepClear(), screen().canvasRect());
    for (std::size_t k = 0; k < order.size(); ++k) {
        UiFlowObject& label = *shown.at(order.at(k));
        label.shift = placed.at(k);
        label.standAt(inOrder.at(k).foot + Vec2(0, kMargin) + placed.at(k));
    }
    // Drawn last among the labels, so that no other label lies over it, and still under the match's windows.
    int lastLabel = 0;
    for (const auto* side : {&home, &away}) {
        for (const Ref<UiFlowObject>& label : *side) lastLabel = std::max(lastLabel, label->node().siblingIndex());
    }
    for (UiFlowObject* label : shown) {
        if (label->showsTop()) label->node().setSiblingIndex(lastLabel);
    }
}

}  // namespace pertasa
