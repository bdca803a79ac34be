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
};

/// The widgets that are active, not fully clear and at least partly on the screen, in drawing order.
std::vector<WidgetInfo> visibleWidgets();
/// Whether the node, or one above it, is being tweened.
bool isInMotion(const Node& node);
/// Whether a tap on the middle of the widget would reach it, or the control that it is a part of.
bool tapReaches(const WidgetInfo& widget);
/// What a player would frown at: text that overflows, a missing glyph or picture, a button that is too small or off
/// the screen. What a scroll view clips, and what is being tweened, is exempt from the checks of size and place.
std::vector<std::string> screenProblems();

}  // namespace pertasa
