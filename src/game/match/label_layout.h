#pragma once

// Where the athletes' labels stand. Each wants to be just over its athlete's head, but twelve of them crowd at the net.
// So they are placed one after another, in order of importance, each at the nearest spot, a short way from its athlete,
// that keeps clear of the match's controls and of the labels placed before it, and where there is room, far enough
// above or below those labels that they do not read as one tower. The boards behind the court are background, and a
// label may lie over them. Placing them is the costliest part of a match's frame, so while they and what they keep
// clear of have moved only a little since they were last placed, and they are all still clear, each keeps its shift and
// only follows its athlete.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace pertasa {

class CanvasProjection;
class Node;
class UiFlowObject;

/// How far, in canvas pixels, a label may be moved from over its athlete's head.
inline constexpr float kLabelReach = 44;

/// One label to place, in canvas pixels.
struct LabelWish {
    /// The middle of its lower edge where it would stand over its athlete, and its size.
    Vec2 foot{0}, size{0};
    /// Where it was moved from its foot in the last frame. It stays there while that is nearly as good as the best.
    Vec2 lastShift{0};

    Rect at(Vec2 shift) const;
};

/// The shift from its foot of each label, in the order given: the first is placed first and so moves least. A label
/// takes the nearest spot within `kLabelReach` of its foot (or of the nearest spot on the screen, when its foot is off
/// it) that is clear of what it keeps clear of and of the labels placed before it, with a gap above and below those
/// labels where some spot within reach has one. Failing that, it covers as little of those labels as it can within
/// reach; only when every spot within reach covers a control does it go farther.
std::vector<Vec2> placeLabels(const std::vector<LabelWish>& labels, const std::vector<Rect>& keepClear,
                              const Rect& screen);

/// Adds the node's box, on the canvas, while it shows.
void addShownRect(std::vector<Rect>& rects, const Node& node);

/// The labels that show and are placed together: the technique's name over the ball, then each side's athletes'.
std::vector<UiFlowObject*> shownLabels(const std::vector<Ref<UiFlowObject>>& home,
                                       const std::vector<Ref<UiFlowObject>>& away,
                                       const Ref<UiFlowObject>& techniqueName);

/// Draws the acting athlete's label last among the labels, so that no other label lies over it, and still under the
/// match's windows.
void drawActingLast(const std::vector<Ref<UiFlowObject>>& home, const std::vector<Ref<UiFlowObject>>& away);

/// Where the labels were placed last, so that each frame need not place them anew.
class LabelArrangement {
public:
    /// Places the labels, as `shownLabels` gives them, clear of `keepClear` and of each other: the technique's name
    /// first, which shows only for a moment, then the acting athlete's label, then the others from the bottom of the
    /// screen up, since the near ones are the larger. When nothing has changed but each label's athlete has moved a
    /// little, the labels keep their shifts.
    void arrange(const std::vector<UiFlowObject*>& shown, const std::vector<Rect>& keepClear,
                 const CanvasProjection& view);

private:
    /// Whether the labels may keep their shifts: the same labels of the same sizes, nearly the same things to keep
    /// clear of, the same screen, no label moved much against the others, and all still clear where they now stand,
    /// with no two stacked that were not.
    bool holds(const std::vector<UiFlowObject*>& shown, const std::vector<LabelWish>& wishes,
               const std::vector<Rect>& keepClear, const Rect& screen) const;
    void place(const std::vector<UiFlowObject*>& shown, const std::vector<LabelWish>& wishes,
               const std::vector<Rect>& keepClear, const Rect& screen);

    /// As at the last placing, in the order in which the labels were gathered.
    std::vector<UiFlowObject*> shown_;
    std::vector<LabelWish> wishes_;
    std::vector<Rect> keepClear_;
    Rect screen_{};
    /// For each two labels, whether they kept a stack's gap: they are placed anew when they no longer do.
    std::vector<bool> apart_;
};

}  // namespace pertasa
