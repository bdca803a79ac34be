#include "engine/ui/inspection.h"

#include <fmt/core.h>

#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_input.h"

namespace pertasa {

namespace {

constexpr float kSmallestButton = 44;
constexpr float kSlack = 0.5f;
const Rect kEverywhere = Rect::around(Vec2(0), Vec2(1e6f));

bool holds(const Rect& outer, const Rect& inner) {
    return outer.contains(inner.min + kSlack) && outer.contains(inner.max - kSlack);
}

void collect(Node& node, Rect clip, std::vector<WidgetInfo>& widgets) {
    if (const auto box = node.get<Box>()) {
        if (box->opacity <= 0) return;
        const Rect whole = box->canvasRect(), shown = whole.intersection(clip);
        const auto label = node.get<Label>();
        const bool hasText = label && label->isEnabled() && label->color.a > 0;
        if (!shown.empty())
            widgets.push_back({node, node.path(), shown, hasText ? label->text() : "", !holds(clip, whole)});
        if (box->clips) clip = shown;
    }
    for (const auto& child : node.ownChildren()) {
        if (child->isActive() && !child->get<Canvas>()) collect(*child, clip, widgets);
    }
}

/// Also those beyond the edges of the screen.
std::vector<WidgetInfo> activeWidgets() {
    std::vector<WidgetInfo> widgets;
    for (const auto& canvas : std::vector(screen().canvases())) collect(canvas->node(), kEverywhere, widgets);
    return widgets;
}

std::optional<std::string> problemOf(const WidgetInfo& widget) {
    const Node& node = *widget.node;
    for (const auto& image : node.getAll<Image>()) {
        if (!image->missingPicture().empty())
            return fmt::format("the picture \"{}\" is missing", image->missingPicture());
    }
    if (const auto label = node.get<Label>(); label && !widget.text.empty()) {
        if (label->layout().hasMissingGlyph) return fmt::format("no font has a letter of \"{}\"", widget.text);
        // What is typed may be longer than its field; it slides.
        const bool slides = node.getAbove<TextInput>() && node.name() == "text";
        if (!slides && label->overflows()) return fmt::format("\"{}\" overflows its box", widget.text);
        const auto button = node.getAbove<Button>();
        if (button && !isInMotion(node) && node.parent() == &button->node() &&
            label->layout().size.x > button->node().get<Box>()->size().x) {
            return fmt::format("\"{}\" is wider than its button", widget.text);
        }
    }
    if (!node.get<Button>() || widget.clipped || isInMotion(node)) return std::nullopt;
    const Vec2 size = widget.rect.size();
    if (std::min(size.x, size.y) + kSlack < kSmallestButton)
        return fmt::format("the button is only {:.0f} x {:.0f}", size.x, size.y);
    if (!holds(screen().canvasRect(), widget.rect)) return "the button is off the screen";
    return std::nullopt;
}

}  // namespace

bool isInMotion(const Node& node) {
    return isTweening(node) || (node.parent() && isInMotion(*node.parent()));
}

std::vector<WidgetInfo> visibleWidgets() {
    std::vector<WidgetInfo> widgets = activeWidgets();
    for (WidgetInfo& widget : widgets) widget.rect = widget.rect.intersection(screen().canvasRect());
    std::erase_if(widgets, [](const WidgetInfo& widget) { return widget.rect.empty(); });
    return widgets;
}

bool tapReaches(const WidgetInfo& widget) {
    const Ref<Node> control = pressTargetOf(screen().widgetAt(widget.rect.centre()));
    return input().pointersEnabled && control &&
           (control == pressTargetOf(widget.node) || control->isInside(*widget.node));
}

std::vector<std::string> screenProblems() {
    std::vector<std::string> problems;
    for (const WidgetInfo& widget : activeWidgets()) {
        if (const auto problem = problemOf(widget)) problems.push_back(widget.path + ": " + *problem);
    }
    return problems;
}

}  // namespace pertasa
