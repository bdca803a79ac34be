#pragma once

// What is on the screen, as a test or the driver sees it.

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

struct WidgetInfo {
    Ref<Node> node;
    std::string path;
    /// The part of it that shows, on the canvas.
    Rect rect;
    /// Its own text, if it is a label.
    std::string text;
    /// Cut by a box that clips, such as a scroll view.
    bool clipped = false;
    /// What the boxes above it let show, on the canvas.
    Rect clip;
    /// Its own opacity times that of every box above it.
    float opacity = 1;
};

/// Marks a widget that follows something in the 3D scene, and so passes over other texts as the scene moves; the
/// scene's own tests hold how often it does.
class FollowsScene final : public Component {};

/// The widgets that are active, not fully clear and at least partly on the screen, in drawing order.
std::vector<WidgetInfo> visibleWidgets();
/// Whether the node, or one above it, is being tweened.
bool isInMotion(const Node& node);
/// Whether a tap on the middle of the widget would reach it, or the control that it is a part of.
bool tapReaches(const WidgetInfo& widget);
/// What a player would frown at: text that overflows, a missing glyph or picture, a button that is too small or off
/// the screen, two texts drawn over one another. What a scroll view clips, and what is being tweened, is exempt from
/// the checks of size and place.
std::vector<std::string> screenProblems();

}  // namespace pertasa
