#include "game/match/label_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <tuple>

#include "engine/ui/box.h"
#include "engine/ui/screen.h"
#include "game/match/floating_labels.h"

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
/// Kept, where there is room, above and below another label besides the margins: labels nearer than that on top of
/// each other read as one tower, and no one can tell whose is which.
constexpr float kStackGap = 6;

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

/// Whether the shift is one of those tried within the reach.
bool isTried(Vec2 shift) {
    return isNear(shift) && std::fmod(shift.x, kAsideStep) == 0 && std::fmod(shift.y, kStep) == 0;
}

const std::vector<Vec2>& nearShifts() {
    static const std::vector<Vec2> all = makeShifts(false);
    return all;
}

/// One row of the shifts tried within the reach: those of one height, out to the widest aside.
struct Row {
    float y, widest;
};

/// The rows, the cheapest height first; of two heights that cost the same, the lower first, as `nearShifts` has them.
const std::vector<Row>& nearRows() {
    static const std::vector<Row> all = [] {
        std::vector<Row> made;
        for (const Vec2& shift : nearShifts()) {
            const auto row = std::ranges::find(made, shift.y, &Row::y);
            if (row == made.end())
                made.push_back({shift.y, std::abs(shift.x)});
            else
                row->widest = std::max(row->widest, std::abs(shift.x));
        }
        std::ranges::stable_sort(made, [](const Row& a, const Row& b) {
            return std::pair(costOf({0, a.y}), a.y) < std::pair(costOf({0, b.y}), b.y);
        });
        return made;
    }();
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

/// The rectangle with a stack's gap above and below it. Its slack forgives no part of the gap.
Rect withStackGap(const Rect& spot) {
    const Vec2 gap(0, kStackGap + kSlack);
    return {spot.min - gap, spot.max + gap};
}

/// The shifts at which a label of the given spot covers the other rectangle by more than the slack: an open box in
/// the space of shifts, so that each shift tried is tested against it by four comparisons. Empty when the other is too
/// thin to be covered.
Rect coveringShifts(const Rect& spot, const Rect& other) {
    const Vec2 size = other.size();
    if (size.x <= kSlack || size.y <= kSlack) return {};
    return {other.min - spot.max + kSlack, other.max - spot.min - kSlack};
}

bool inside(Vec2 shift, const Rect& shifts) {
    return shift.x > shifts.min.x && shift.x < shifts.max.x && shift.y > shifts.min.y && shift.y < shifts.max.y;
}

/// Whether a box of covering shifts holds every shift tried within the reach.
bool coversEveryNearShift(const Rect& shifts) {
    return shifts.min.x < -kLabelReach && shifts.max.x > kLabelReach && shifts.min.y < -kFarthestDown &&
           shifts.max.y > kLabelReach;
}

bool reaches(const Rect& reach, const Rect& other) {
    return other.max.x > reach.min.x && other.min.x < reach.max.x && other.max.y > reach.min.y &&
           other.min.y < reach.max.y;
}

/// Places labels one after another, remembering where each stands.
class Placer {
public:
    Placer(const std::vector<LabelWish>& labels, const std::vector<Rect>& keepClear, const Rect& screen)
        : labels_(labels), keepClear_(keepClear), screen_(screen) {}

    std::vector<Vec2> placeAll() {
        ontos_.reserve(labels_.size());
        shifts_.reserve(labels_.size());
        rects_.reserve(labels_.size());
        for (std::size_t i = 0; i < labels_.size(); ++i) place(i);
        return shifts_;
    }

private:
    /// For one label, in the space of its shifts: those that keep it whole on the screen, and those at which it covers
    /// each control or label placed before that lies within reach, the only ones that can be in its way.
    struct Near {
        Rect onScreen;
        std::vector<Rect> controls;
        std::vector<std::pair<std::size_t, Rect>> labels;
        /// The same for the labels with a stack's gap above and below them.
        std::vector<Rect> spaced;
    };

    const LabelWish& label(std::size_t i) const { return labels_.at(i); }
    Rect spotOf(std::size_t i, Vec2 shift) const { return label(i).at(ontos_.at(i) + shift); }

    static bool clearOfControls(Vec2 shift, const Near& near) {
        return near.onScreen.contains(shift) &&
               std::ranges::none_of(near.controls, [&](const Rect& control) { return inside(shift, control); });
    }
    /// Clear of the controls, the edge and every label placed so far but one.
    static bool clearBut(Vec2 shift, std::size_t ignored, const Near& near) {
        return clearOfControls(shift, near) && std::ranges::none_of(near.labels, [&](const auto& other) {
                   return other.first != ignored && inside(shift, other.second);
               });
    }
    bool isClear(Vec2 shift, const Near& near) const { return clearBut(shift, rects_.size(), near); }
    /// Clear of the controls and the edge, and far enough from every label placed so far not to stack on it.
    static bool isSpaced(Vec2 shift, const Near& near) {
        return clearOfControls(shift, near) &&
               std::ranges::none_of(near.spaced, [&](const Rect& other) { return inside(shift, other); });
    }

    /// The first of `nearShifts` that is on the screen and in none of the boxes. Row by row, the nearest free spot
    /// on either side of the middle is found by stepping over the boxes in its way, rather than by trying each shift.
    static std::optional<Vec2> nearestClear(const Rect& onScreen, const std::vector<Rect>& boxes) {
        std::optional<Vec2> best;
        float bestCost = HUGE_VALF;
        for (const Row& row : nearRows()) {
            if (costOf({0, row.y}) > bestCost) break;
            if (row.y < onScreen.min.y || row.y > onScreen.max.y) continue;
            for (const float side : {1.0f, -1.0f}) {
                const auto x = freeAside(row, side, onScreen, boxes);
                if (!x) continue;
                const Vec2 shift(*x, row.y);
                if (const float cost = costOf(shift); cost < bestCost || (cost == bestCost && shift.y < best->y))
                    std::tie(best, bestCost) = std::pair(shift, cost);
            }
        }
        return best;
    }

    /// The nearest shift of the row to its middle, on one side (or the middle itself), that is on the screen and in
    /// none of the boxes.
    static std::optional<float> freeAside(const Row& row, float side, const Rect& onScreen,
                                          const std::vector<Rect>& boxes) {
        // Along the side, the screen's edges and the boxes' far edges, rounded onward to the grid.
        const auto onward = [&](float x) { return side * std::ceil(side * x / kAsideStep) * kAsideStep; };
        const float screenNear = side > 0 ? onScreen.min.x : onScreen.max.x;
        const float screenFar = side > 0 ? onScreen.max.x : onScreen.min.x;
        float x = side * std::max(0.0f, side * onward(screenNear));
        for (bool moved = true; moved;) {
            moved = false;
            if (side * x > std::min(row.widest, side * screenFar)) return std::nullopt;
            for (const Rect& box : boxes) {
                if (row.y > box.min.y && row.y < box.max.y && x > box.min.x && x < box.max.x) {
                    x = onward(side > 0 ? box.max.x : box.min.x);
                    moved = true;
                }
            }
        }
        return x;
    }

    /// Of the boxes of the controls, and of the labels placed so far with or without a stack's gap, those that hold
    /// a shift within the reach.
    const std::vector<Rect>& inTheWay(const Near& near, bool withLabels, bool spaced) {
        boxes_.clear();
        const auto add = [&](const Rect& box) {
            if (box.max.x > -kLabelReach && box.min.x < kLabelReach && box.max.y > -kFarthestDown &&
                box.min.y < kLabelReach)
                boxes_.push_back(box);
        };
        std::ranges::for_each(near.controls, add);
        if (withLabels && spaced) std::ranges::for_each(near.spaced, add);
        if (withLabels && !spaced) {
            for (const auto& label : near.labels) add(label.second);
        }
        return boxes_;
    }

    void place(std::size_t i) {
        // The shifts are tried from the nearest spot on the screen.
        ontos_.push_back(ontoScreen(label(i).at(Vec2(0)), screen_));
        gatherNear(i, near_);
        const Vec2 best = bestShift(i, near_);
        shifts_.push_back(ontos_.at(i) + best);
        rects_.push_back(spotOf(i, best));
    }

    Vec2 bestShift(std::size_t i, const Near& near) {
        const auto clearAt = [&](Vec2 shift) { return isClear(shift, near); };
        const auto clearOfControlsAt = [&](Vec2 shift) { return clearOfControls(shift, near); };
        // When its athlete stands behind a control that covers every spot within reach, only those beyond are tried.
        if (std::ranges::none_of(near.controls, coversEveryNearShift)) {
            const Vec2 last = label(i).lastShift - ontos_.at(i);
            const auto spacedAt = [&](Vec2 shift) { return isSpaced(shift, near); };
            // However near the nearest clear spot is, it is not enough better to leave this one for.
            const auto keepLast = [&](Vec2 found, const auto& clearOf) {
                return withinReach(last) && costOf(last) <= costOf(found) + kStickiness && clearOf(last) ? last : found;
            };
            // A spot that keeps a stack's gap from the other labels is better than one beside them, where they read
            // as one tower.
            if (costOf(last) <= kStickiness && isTried(last) && spacedAt(last)) return last;
            if (const auto spaced = nearestClear(near.onScreen, inTheWay(near, true, true)))
                return keepLast(*spaced, spacedAt);
            if (costOf(last) <= kStickiness && isTried(last) && clearAt(last)) return last;
            if (const auto clear = nearestClear(near.onScreen, inTheWay(near, true, false)))
                return keepLast(*clear, clearAt);
            if (nearestClear(near.onScreen, inTheWay(near, false, false))) {
                if (const auto made = makeRoom(i, near)) return *made;
                // A label that had to go beyond its reach, as from a power bar over its athlete, may stand on all the
                // spots within this one's: then a clear spot farther off is better than covering it.
                const bool crowdedByOneGoneFar = std::ranges::any_of(near.labels, [&](const auto& other) {
                    return !withinReach(shifts_.at(other.first) - ontos_.at(other.first));
                });
                if (const auto far = std::ranges::find_if(farShifts(), clearAt);
                    crowdedByOneGoneFar && far != farShifts().end())
                    return *far;
                return leastCovering(i, near);
            }
        }
        if (const auto far = std::ranges::find_if(farShifts(), clearAt); far != farShifts().end()) return *far;
        if (const auto farOff = std::ranges::find_if(farShifts(), clearOfControlsAt); farOff != farShifts().end())
            return *farOff;
        Vec2 best(0);
        float leastClash = HUGE_VALF;
        for (const Vec2& shift : nearShifts()) {
            const Rect spot = spotOf(i, shift);
            if (const float clashes =
                    clash(spot, keepClear_, screen_) + clash(spot, rects_, screen_) - offScreen(spot, screen_);
                clashes < leastClash)
                std::tie(best, leastClash) = std::pair(shift, clashes);
        }
        return best;
    }

    /// Within reach and clear of the controls, the spot where label i covers as little of the other labels as it can.
    Vec2 leastCovering(std::size_t i, const Near& near) const {
        Vec2 best(0);
        float leastClash = HUGE_VALF;
        for (const Vec2& shift : nearShifts()) {
            if (!clearOfControls(shift, near)) continue;
            if (const float clashes = clash(spotOf(i, shift), rects_, screen_); clashes < leastClash)
                std::tie(best, leastClash) = std::pair(shift, clashes);
        }
        return best;
    }

    /// What can be in the way of label i: the controls and every label placed so far but itself.
    void gatherNear(std::size_t i, Near& near) const {
        const Rect spot = spotOf(i, Vec2(0));
        const Rect reach{spotOf(i, Vec2(-kFarthestAside, -kFarthestUp)).min,
                         spotOf(i, Vec2(kFarthestAside, kFarthestUp)).max};
        near.onScreen = {screen_.min - spot.min, screen_.max - spot.max};
        near.controls.clear();
        near.labels.clear();
        near.spaced.clear();
        for (const Rect& control : keepClear_) {
            if (reaches(reach, control)) near.controls.push_back(coveringShifts(spot, control));
        }
        for (std::size_t j = 0; j < rects_.size(); ++j) {
            if (j == i || !reaches(reach, rects_.at(j))) continue;
            const Rect& other = rects_.at(j);
            near.labels.emplace_back(j, coveringShifts(spot, other));
            near.spaced.push_back(coveringShifts(spot, withStackGap(other)));
        }
    }

    /// Moves one label placed before, within its own reach, so that this one finds a clear spot: the spot of this one,
    /// if there is such a move.
    std::optional<Vec2> makeRoom(std::size_t i, const Near& near) {
        const Rect spot = spotOf(i, Vec2(0));
        for (const auto& [j, inTheWay] : near.labels) {
            // The spots that only that label is in the way of.
            freed_.clear();
            for (const Vec2& shift : nearShifts()) {
                if (inside(shift, inTheWay) && clearBut(shift, j, near)) freed_.push_back(shift);
            }
            if (freed_.empty()) continue;
            gatherNear(j, nearOther_);
            // Where that label still covers all of them, it is not tried further.
            Rect freedBounds{freed_.front(), freed_.front()};
            for (const Vec2& shift : freed_)
                freedBounds = {glm::min(freedBounds.min, shift), glm::max(freedBounds.max, shift)};
            for (const Vec2& moved : nearShifts()) {
                const Rect other = spotOf(j, moved);
                const Rect covering = coveringShifts(spot, other);
                if (inside(freedBounds.min, covering) && inside(freedBounds.max, covering)) continue;
                if (!clearBut(moved, j, nearOther_)) continue;
                const auto found = std::ranges::find_if(freed_, [&](Vec2 shift) { return !inside(shift, covering); });
                if (found == freed_.end()) continue;
                shifts_.at(j) = ontos_.at(j) + moved;
                rects_.at(j) = other;
                return *found;
            }
        }
        return std::nullopt;
    }

    const std::vector<LabelWish>& labels_;
    const std::vector<Rect>& keepClear_;
    const Rect& screen_;
    std::vector<Vec2> ontos_, shifts_;
    std::vector<Rect> rects_;
    /// Kept from label to label, so as not to allocate for each.
    Near near_, nearOther_;
    std::vector<Vec2> freed_;
    std::vector<Rect> boxes_;
};

}  // namespace

std::vector<Vec2> placeLabels(const std::vector<LabelWish>& labels, const std::vector<Rect>& keepClear,
                              const Rect& screen) {
    return Placer(labels, keepClear, screen).placeAll();
}

void addShownRect(std::vector<Rect>& rects, const Node& node) {
    if (node.isActiveInTree()) rects.push_back(node.get<Box>()->canvasRect());
}

namespace {

/// How far a label's foot may move from where it was when the labels were placed before they are placed anew. Until
/// then each keeps its shift while it stays clear of the others, so a label pushed aside comes back over its athlete's
/// head soon after the crowd has gone.
constexpr float kRestlessness = 8;
/// And however the crowd moves together, once a label's foot has moved this far they are placed anew, as the controls
/// and the screen's edge do not move with it.
constexpr float kFarthestMove = 4 * kRestlessness;

/// Whether each rectangle has moved or changed by no more than `kRestlessness`, as the power bar does that follows its
/// athlete.
bool nearlyTheSame(const std::vector<Rect>& now, const std::vector<Rect>& then) {
    return std::ranges::equal(now, then, [](const Rect& a, const Rect& b) {
        return glm::length(a.min - b.min) <= kRestlessness && glm::length(a.max - b.max) <= kRestlessness;
    });
}

/// Where each label stands at its shift, with its margin.
std::vector<Rect> spotsOf(const std::vector<LabelWish>& wishes, const std::vector<UiFlowObject*>& shown) {
    std::vector<Rect> spots;
    spots.reserve(wishes.size());
    for (std::size_t i = 0; i < wishes.size(); ++i) spots.push_back(wishes.at(i).at(shown.at(i)->shift));
    return spots;
}

/// For each two labels, the first before the second in the order given, whether they keep a stack's gap.
std::vector<bool> apartPairs(const std::vector<Rect>& spots) {
    std::vector<bool> apart;
    apart.reserve(spots.size() * spots.size() / 2);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        for (std::size_t j = i + 1; j < spots.size(); ++j)
            apart.push_back(!overlaps(withStackGap(spots.at(i)), spots.at(j)));
    }
    return apart;
}

/// Whether each label, at its shift, is whole on the screen and clear of what it keeps clear of and of the others,
/// and each two that kept a stack's gap still keep it.
bool allClear(const std::vector<LabelWish>& wishes, const std::vector<UiFlowObject*>& shown,
              const std::vector<Rect>& keepClear, const Rect& screen, const std::vector<bool>& apart) {
    const std::vector<Rect> spots = spotsOf(wishes, shown);
    std::size_t pair = 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Rect& spot = spots.at(i);
        if (!screen.contains(spot.min) || !screen.contains(spot.max)) return false;
        if (std::ranges::any_of(keepClear, [&](const Rect& control) { return overlaps(spot, control); })) return false;
        const Rect spaced = withStackGap(spot);
        for (std::size_t j = i + 1; j < spots.size(); ++j, ++pair) {
            if (overlaps(spaced, spots.at(j)) && (apart.at(pair) || overlaps(spot, spots.at(j)))) return false;
        }
    }
    return true;
}

/// The order of placing: the technique's name, then the acting athlete's label, then the others from the bottom up.
std::vector<std::size_t> placingOrder(const std::vector<UiFlowObject*>& shown, const std::vector<LabelWish>& wishes) {
    std::vector<std::tuple<bool, bool, float, std::size_t>> keys;
    keys.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        keys.emplace_back(!shown.at(i)->followsTheBall(), !shown.at(i)->showsTop(), wishes.at(i).foot.y, i);
    std::ranges::sort(keys);
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const auto& key : keys) order.push_back(std::get<3>(key));
    return order;
}

}  // namespace

std::vector<UiFlowObject*> shownLabels(const std::vector<Ref<UiFlowObject>>& home,
                                       const std::vector<Ref<UiFlowObject>>& away,
                                       const Ref<UiFlowObject>& techniqueName) {
    std::vector<UiFlowObject*> shown;
    if (techniqueName && techniqueName->node().isActiveInTree() && techniqueName->followsTheBall())
        shown.push_back(&*techniqueName);
    for (const auto* side : {&home, &away}) {
        for (const Ref<UiFlowObject>& label : *side) {
            if (label->node().isActiveInTree() && label->followsSomeone()) shown.push_back(&*label);
        }
    }
    return shown;
}

void drawActingLast(const std::vector<Ref<UiFlowObject>>& home, const std::vector<Ref<UiFlowObject>>& away) {
    int lastLabel = 0;
    for (const auto* side : {&home, &away}) {
        for (const Ref<UiFlowObject>& label : *side) lastLabel = std::max(lastLabel, label->node().siblingIndex());
    }
    for (const auto* side : {&home, &away}) {
        for (const Ref<UiFlowObject>& label : *side) {
            if (label->node().isActiveInTree() && label->showsTop() && label->node().siblingIndex() != lastLabel)
                label->node().setSiblingIndex(lastLabel);
        }
    }
}

void LabelArrangement::arrange(const std::vector<UiFlowObject*>& shown, const std::vector<Rect>& keepClear,
                               const CanvasProjection& view) {
    std::vector<LabelWish> wishes;
    wishes.reserve(shown.size());
    for (const UiFlowObject* label : shown) {
        wishes.push_back({label->foot(view) - Vec2(0, kMargin), label->size() + 2 * kMargin, label->shift});
    }
    const Rect& onScreen = screen().canvasRect();
    if (!holds(shown, wishes, keepClear, onScreen)) place(shown, wishes, keepClear, onScreen);
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown.at(i)->standAt(wishes.at(i).foot + Vec2(0, kMargin) + shown.at(i)->shift);
}

bool LabelArrangement::holds(const std::vector<UiFlowObject*>& shown, const std::vector<LabelWish>& wishes,
                             const std::vector<Rect>& keepClear, const Rect& onScreen) const {
    if (shown != shown_ || !nearlyTheSame(keepClear, keepClear_) || onScreen != screen_) return false;
    // A crowd that moves together, as the camera follows the ball, stays as it was placed.
    Vec2 common(0);
    for (std::size_t i = 0; i < shown.size(); ++i) common += wishes.at(i).foot - wishes_.at(i).foot;
    common /= static_cast<float>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Vec2 moved = wishes.at(i).foot - wishes_.at(i).foot;
        if (wishes.at(i).size != wishes_.at(i).size || glm::length(moved - common) > kRestlessness ||
            glm::length(moved) > kFarthestMove)
            return false;
    }
    return allClear(wishes, shown, keepClear, onScreen, apart_);
}

void LabelArrangement::place(const std::vector<UiFlowObject*>& shown, const std::vector<LabelWish>& wishes,
                             const std::vector<Rect>& keepClear, const Rect& onScreen) {
    const std::vector<std::size_t> order = placingOrder(shown, wishes);
    std::vector<LabelWish> inOrder;
    inOrder.reserve(order.size());
    for (const std::size_t i : order) inOrder.push_back(wishes.at(i));
    const std::vector<Vec2> placed = placeLabels(inOrder, keepClear, onScreen);
    for (std::size_t k = 0; k < order.size(); ++k) shown.at(order.at(k))->shift = placed.at(k);
    shown_ = shown;
    apart_ = apartPairs(spotsOf(wishes, shown));
    wishes_ = wishes;
    keepClear_ = keepClear;
    screen_ = onScreen;
}

}  // namespace pertasa
