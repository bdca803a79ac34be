#include "game/match/label_layout.h"

#include <algorithm>
#include <iterator>
#include <optional>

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

/// The shifts tried, in canvas pixels: within the reach, and down only a little, since below its foot a label covers
/// its athlete's head. Only to keep clear of a control, which it must never cover, does a label go farther: up to
/// about two labels' heights, or down over its athlete, who stands behind the control anyway.
constexpr float kStep = 4, kAsideStep = 4, kFarthestDown = 16, kFarthestAside = 84, kFarthestUp = 144;
/// Moving down covers the athlete, so it costs more than moving up; moving aside costs least.
constexpr float kDownCost = 1.5f, kAsideCost = 0.8f;
/// How much better a new spot must be before a label leaves the one it had, so that labels do not flicker.
constexpr float kStickiness = 16;
/// Overlaps of a pixel or so go unseen.
constexpr float kSlack = 1;
/// Kept clear around each label, so that their outlines and badges never touch.
constexpr float kMargin = 3;

float costOf(Vec2 shift) {
    return std::abs(shift.x) * kAsideCost + (shift.y >= 0 ? shift.y : -shift.y * kDownCost);
}

bool withinReach(Vec2 shift) {
    return glm::length(shift) <= kLabelReach + 0.01f;
}

/// Every shift tried, the cheapest first, within the reach or beyond it.
bool isNear(Vec2 shift) {
    return withinReach(shift) && shift.y >= -kFarthestDown;
}

/// Every shift tried, the cheapest first, near or beyond.
std::vector<Vec2> makeShifts(bool beyond) {
    std::vector<Vec2> made;
    const float up = beyond ? kFarthestUp : kLabelReach, aside = beyond ? kFarthestAside : kLabelReach;
    const float down = beyond ? kFarthestUp : kFarthestDown;
    // Beyond the reach the spots lie farther apart.
    const float step = beyond ? 2 * kStep : kStep, asideStep = beyond ? 2 * kAsideStep : kAsideStep;
    for (float y = -down; y <= up; y += step) {
        for (float x = 0; x <= aside; x += asideStep) {
            for (const float side : {x, -x}) {
                if (isNear({side, y}) != beyond && (x > 0 || side == x)) made.emplace_back(side, y);
            }
        }
    }
    std::ranges::stable_sort(made, {}, costOf);
    return made;
}

const std::vector<Vec2>& nearShifts() {
    static const std::vector<Vec2> all = makeShifts(false);
    return all;
}

const std::vector<Vec2>& farShifts() {
    static const std::vector<Vec2> all = makeShifts(true);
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

}  // namespace

Rect LabelWish::at(Vec2 shift) const {
    const Vec2 foot2 = foot + shift;
    return {{foot2.x - size.x / 2, foot2.y}, {foot2.x + size.x / 2, foot2.y + size.y}};
}

namespace {

/// Whether the two overlap by more than the slack on both axes, as `overlap` > 0, only sooner.
bool overlaps(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

bool coversAny(const Rect& spot, const std::vector<Rect>& others) {
    return std::ranges::any_of(others, [&](const Rect& other) { return overlaps(spot, other); });
}

bool wholeOn(const Rect& spot, const Rect& screen) {
    return spot.min.x >= screen.min.x && spot.min.y >= screen.min.y && spot.max.x <= screen.max.x &&
           spot.max.y <= screen.max.y;
}

/// Places labels one after another, remembering where each stands.
class Placer {
public:
    Placer(const std::vector<LabelWish>& labels, const std::vector<Rect>& keepClear, const Rect& screen)
        : labels_(labels), keepClear_(keepClear), screen_(screen) {}

    std::vector<Vec2> placeAll() {
        for (std::size_t i = 0; i < labels_.size(); ++i) place(i);
        return shifts_;
    }

private:
    const LabelWish& label(std::size_t i) const { return labels_.at(i); }
    Rect spotOf(std::size_t i, Vec2 shift) const { return label(i).at(ontos_.at(i) + shift); }

    /// Of what it keeps clear of, only what lies near the label being placed.
    bool clearOfControls(const Rect& spot) const { return wholeOn(spot, screen_) && !coversAny(spot, nearControls_); }
    /// Clear of the controls, the edge and every label placed so far but one.
    bool clearBut(const Rect& spot, std::size_t ignored) const {
        if (!clearOfControls(spot)) return false;
        for (std::size_t j = 0; j < rects_.size(); ++j) {
            if (j != ignored && overlaps(spot, rects_.at(j))) return false;
        }
        return true;
    }
    bool isClear(const Rect& spot) const { return clearBut(spot, rects_.size()); }

    void place(std::size_t i) {
        // The shifts are tried from the nearest spot on the screen.
        ontos_.push_back(ontoScreen(label(i).at(Vec2(0)), screen_));
        gatherNearControls(i);
        const auto clearAt = [&](Vec2 shift) { return isClear(spotOf(i, shift)); };
        const auto clearOfControlsAt = [&](Vec2 shift) { return clearOfControls(spotOf(i, shift)); };

        Vec2 best(0);
        if (const auto clear = std::ranges::find_if(nearShifts(), clearAt); clear != nearShifts().end()) {
            const Vec2 last = label(i).lastShift - ontos_.at(i);
            best = withinReach(last) && costOf(last) <= costOf(*clear) + kStickiness && clearAt(last) ? last : *clear;
        } else if (std::ranges::any_of(nearShifts(), clearOfControlsAt)) {
            if (const auto made = makeRoom(i)) {
                best = *made;
            } else {
                // Within reach, it covers as little of the other labels as it can.
                float leastClash = HUGE_VALF;
                for (const Vec2& shift : nearShifts()) {
                    if (!clearOfControlsAt(shift)) continue;
                    if (const float clashes = clash(spotOf(i, shift), rects_, screen_); clashes < leastClash)
                        std::tie(best, leastClash) = std::pair(shift, clashes);
                }
            }
        } else if (const auto far = std::ranges::find_if(farShifts(), clearAt); far != farShifts().end()) {
            best = *far;
        } else if (const auto farOff = std::ranges::find_if(farShifts(), clearOfControlsAt);
                   farOff != farShifts().end()) {
            best = *farOff;
        } else {
            float leastClash = HUGE_VALF;
            for (const Vec2& shift : nearShifts()) {
                const Rect spot = spotOf(i, shift);
                if (const float clashes =
                        clash(spot, keepClear_, screen_) + clash(spot, rects_, screen_) - offScreen(spot, screen_);
                    clashes < leastClash)
                    std::tie(best, leastClash) = std::pair(shift, clashes);
            }
        }
        shifts_.push_back(ontos_.at(i) + best);
        rects_.push_back(spotOf(i, best));
    }

    void gatherNearControls(std::size_t i) {
        // Only what lies within reach of the shifts can be in the way.
        const Rect reach{spotOf(i, Vec2(-kFarthestAside, -kFarthestUp)).min,
                         spotOf(i, Vec2(kFarthestAside, kFarthestUp)).max};
        nearControls_.clear();
        std::ranges::copy_if(keepClear_, std::back_inserter(nearControls_),
                             [&](const Rect& other) { return overlap(reach, other) > 0; });
    }

    /// Moves one label placed before, within its own reach, so that this one finds a clear spot: the spot of this one,
    /// if there is such a move.
    std::optional<Vec2> makeRoom(std::size_t i) {
        std::optional<Vec2> made;
        for (std::size_t j = 0; j < rects_.size() && !made; ++j) {
            // The spots that only that label is in the way of.
            std::vector<Vec2> freed;
            for (const Vec2& shift : nearShifts()) {
                if (const Rect spot = spotOf(i, shift); overlaps(spot, rects_.at(j)) && clearBut(spot, j))
                    freed.push_back(shift);
            }
            if (freed.empty()) continue;
            gatherNearControls(j);
            for (const Vec2& moved : nearShifts()) {
                const Rect other = spotOf(j, moved);
                if (!clearBut(other, j)) continue;
                const auto spot =
                    std::ranges::find_if(freed, [&](Vec2 shift) { return !overlaps(spotOf(i, shift), other); });
                if (spot == freed.end()) continue;
                shifts_.at(j) = ontos_.at(j) + moved;
                rects_.at(j) = other;
                made = *spot;
                break;
            }
            gatherNearControls(i);
        }
        return made;
    }

    const std::vector<LabelWish>& labels_;
    const std::vector<Rect>& keepClear_;
    const Rect& screen_;
    std::vector<Vec2> ontos_, shifts_;
    std::vector<Rect> rects_, nearControls_;
};

}  // namespace

std::vector<Vec2> placeLabels(const std::vector<LabelWish>& labels, const std::vector<Rect>& keepClear,
                              const Rect& screen) {
    return Placer(labels, keepClear, screen).placeAll();
}

void addShownRect(std::vector<Rect>& rects, const Node& node) {
    if (node.isActiveInTree()) rects.push_back(node.get<Box>()->canvasRect());
}

std::vector<Rect> labelsKeepClear() {
    // The scoreboard and the controls move only with the layout, so they are gathered again only when it changes.
    // The power bar and the serve clock follow the server.
    static std::uint64_t gatheredIn = 0;
    static std::vector<Rect> laidOut;
    screen().settle();
    if (std::exchange(gatheredIn, screen().layoutVersion()) != screen().layoutVersion()) {
        laidOut = scoreBoard().shownRects();
        std::ranges::copy(matchScreen().controlRects(), std::back_inserter(laidOut));
    }
    std::vector<Rect> keepClear = laidOut;
    std::ranges::copy(match().powerBall->shownRects(), std::back_inserter(keepClear));
    if (const auto serveClock = matchScreen().sRVCounter->shownRect()) keepClear.push_back(*serveClock);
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
