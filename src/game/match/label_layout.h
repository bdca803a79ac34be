#pragma once

// Where the athletes' labels stand. Each wants to be just over its athlete's head, but twelve of them crowd at the net.
// So every frame they are placed one after another, in order of importance, each at the nearest spot, a short way from
// its athlete, that keeps clear of the match's controls and of the labels placed before it. The boards behind the court
// are background, and a label may lie over them.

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
/// it) that is clear of what it keeps clear of and of the labels placed before it. Failing that, it covers as little
/// of those labels as it can within reach; only when every spot within reach covers a control does it go farther.
std::vector<Vec2> placeLabels(const std::vector<LabelWish>& labels, const std::vector<Rect>& keepClear,
                              const Rect& screen);

/// Adds the node's box, on the canvas, while it shows.
void addShownRect(std::vector<Rect>& rects, const Node& node);

/// What the labels keep clear of: the server's power bar and serve clock, the scoreboard and the match's
/// controls.
std::vector<Rect> labelsKeepClear();

/// Places the visible labels of both sides and the technique's name over the ball, clear of what they must not cover:
/// the technique's name first, which shows only for a moment, then the acting athlete's label, then the others from the
/// bottom of the screen up, since the near ones are the larger.
void arrangeAthleteLabels(const std::vector<Ref<UiFlowObject>>& home, const std::vector<Ref<UiFlowObject>>& away,
                          const Ref<UiFlowObject>& techniqueName);

}  // namespace pertasa
