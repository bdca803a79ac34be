#include "engine/ui/inspection.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include <fmt/core.h>

#include "engine/animation/animator.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/painter.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_input.h"

namespace pertasa {

PERTASA_SCRIPT(FollowsScene);

namespace {

constexpr float kSmallestButton = 44;
constexpr float kSlack = 0.5f;
/// Texts may touch, and their lines' air may cross, by this much before they read as one over the other.
constexpr float kTouch = 2;
/// A picture at least this opaque hides what lies under it.
constexpr float kHiding = 0.5f;
const Rect kEverywhere = Rect::around(Vec2(0), Vec2(1e6f));

bool holds(const Rect& outer, const Rect& inner) {
    return outer.contains(inner.min + kSlack) && outer.contains(inner.max - kSlack);
}

void collect(Node& node, Rect clip, float opacity, std::vector<WidgetInfo>& widgets) {
    if (const auto box = node.get<Box>()) {
        if (box->opacity <= 0) return;
        opacity *= box->opacity;
        const Rect whole = box->canvasRect(), shown = whole.intersection(clip);
        const auto label = node.get<Label>();
        const bool hasText = label && label->isEnabled() && label->color.a > 0;
        if (!shown.empty()) {
            widgets.push_back(
                {node, node.path(), shown, hasText ? label->text() : "", !holds(clip, whole), clip, opacity});
        }
        if (box->clips) clip = shown;
    }
    for (const auto& child : node.ownChildren()) {
        if (child->isActive() && !child->get<Canvas>()) collect(*child, clip, opacity, widgets);
    }
}

/// Also those beyond the edges of the screen.
std::vector<WidgetInfo> activeWidgets() {
    std::vector<WidgetInfo> widgets;
    for (const auto& canvas : std::vector(screen().canvases())) collect(canvas->node(), kEverywhere, 1, widgets);
    return widgets;
}

/// Whether a clip that has not yet run to its end moves the node or one above it, as a button that pops up.
bool isAnimated(const Node& node) {
    const auto animator = node.get<Animator>();
    if (animator && !animator->state().empty() && animator->time() < animator->length()) return true;
    return node.parent() && isAnimated(*node.parent());
}

/// How large a text is drawn on the window: its size after shrinking to fit, times every scale above it and the
/// canvas's own.
float textPixels(Label& label) {
    const Node& node = label.node();
    const Vec2 origin(node.toWorld(Vec3(0))), across(node.toWorld(Vec3(1, 0, 0))), up(node.toWorld(Vec3(0, 1, 0)));
    const float scale = std::min(glm::length(across - origin), glm::length(up - origin));
    return label.layout().fontSize * scale * screen().pixelsPerUnit();
}

std::optional<std::string> problemOf(const WidgetInfo& widget) {
    const Node& node = *widget.node;
    for (const auto& image : node.getAll<Image>()) {
        if (!image->missingPicture().empty())
            return fmt::format("the picture \"{}\" is missing", image->missingPicture());
    }
    if (const auto label = node.get<Label>(); label && !widget.text.empty()) {
        if (label->layout().hasMissingGlyph) return fmt::format("no font has a letter of \"{}\"", widget.text);
        if (!isInMotion(node) && !isAnimated(node)) {
            const float shown = textPixels(*label);
            if (shown + 0.05f < kSmallestTextPixels)
                return fmt::format("\"{}\" is only {:.1f} px high on the window", widget.text, shown);
        }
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

/// Where the letters of a text lie on the canvas: the corners of their box, which may be turned, and its upright
/// bounds as far as its clipping boxes and the screen let them show.
struct Ink {
    std::array<Vec2, 4> corners;
    Rect bounds;
};

Ink inkOf(const WidgetInfo& widget) {
    Label& label = *widget.node->get<Label>();
    const Vec2 topLeft = label.topLeft(), size = label.layout().size;
    const auto onCanvas = [&](Vec2 corner) { return Vec2(widget.node->toWorld(Vec3(corner, 0))); };
    Ink ink{{onCanvas(topLeft), onCanvas(topLeft + Vec2(size.x, 0)), onCanvas(topLeft + Vec2(size.x, -size.y)),
             onCanvas(topLeft - Vec2(0, size.y))}};
    ink.bounds = {ink.corners[0], ink.corners[0]};
    for (const Vec2& corner : ink.corners)
        ink.bounds = {glm::min(ink.bounds.min, corner), glm::max(ink.bounds.max, corner)};
    ink.bounds = ink.bounds.intersection(widget.clip).intersection(screen().canvasRect());
    return ink;
}

/// Whether two boxes, each perhaps turned, cross by more than a touch: no edge of either separates them.
bool cross(const Ink& a, const Ink& b) {
    const auto spans = [](const Ink& ink, Vec2 axis) {
        float low = glm::dot(ink.corners[0], axis), high = low;
        for (const Vec2& corner : ink.corners) {
            low = std::min(low, glm::dot(corner, axis));
            high = std::max(high, glm::dot(corner, axis));
        }
        return std::pair(low, high);
    };
    for (const Ink* ink : {&a, &b}) {
        for (std::size_t i = 0; i < 2; ++i) {
            const Vec2 edge = ink->corners[i + 1] - ink->corners[i];
            if (glm::length(edge) <= 0) return false;
            const Vec2 axis = glm::normalize(Vec2(-edge.y, edge.x));
            const auto [lowA, highA] = spans(a, axis);
            const auto [lowB, highB] = spans(b, axis);
            if (std::min(highA, highB) - std::max(lowA, lowB) <= kTouch) return false;
        }
    }
    return true;
}

/// Whether a text is checked against the others: one that a scroll view cuts, that moves or that follows the 3D
/// scene may cross another for a moment.
bool standsStill(const WidgetInfo& widget) {
    return !widget.text.empty() && !widget.clipped && !isInMotion(*widget.node) &&
           !widget.node->getAbove<FollowsScene>();
}

/// Whether the widget paints something opaque enough over all of the area.
bool hides(const WidgetInfo& widget, const Rect& area) {
    if (!holds(widget.rect.intersection(widget.clip), area)) return false;
    const auto paints = [&](const Graphic& graphic) { return graphic.color.a * widget.opacity >= kHiding; };
    for (const auto& image : widget.node->getAll<Image>()) {
        if (image->isEnabled() && (image->picture() || image->isPlain) && paints(*image)) return true;
    }
    const auto veil = widget.node->get<Veil>();
    return veil && veil->isEnabled() && paints(*veil);
}

/// Texts that are drawn over one another with nothing between them to hide the lower one.
std::vector<std::string> overlaps(const std::vector<WidgetInfo>& widgets) {
    std::vector<std::size_t> texts;
    std::vector<Ink> inks(widgets.size());
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!standsStill(widgets[i])) continue;
        inks[i] = inkOf(widgets[i]);
        if (!inks[i].bounds.empty()) texts.push_back(i);
    }
    std::vector<std::string> problems;
    for (auto lower = texts.begin(); lower != texts.end(); ++lower) {
        for (auto upper = lower + 1; upper != texts.end(); ++upper) {
            const Rect common = inks[*lower].bounds.intersection(inks[*upper].bounds);
            if (common.empty() || !cross(inks[*lower], inks[*upper])) continue;
            const auto between = std::span(widgets).subspan(*lower + 1, *upper - *lower);
            if (std::ranges::any_of(between, [&](const WidgetInfo& widget) { return hides(widget, common); })) continue;
            problems.push_back(fmt::format("{}: \"{}\" overlaps \"{}\" of {}", widgets[*upper].path,
                                           widgets[*upper].text, widgets[*lower].text, widgets[*lower].path));
        }
    }
    return problems;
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
    const std::vector<WidgetInfo> widgets = activeWidgets();
    for (const WidgetInfo& widget : widgets) {
        if (const auto problem = problemOf(widget)) problems.push_back(widget.path + ": " + *problem);
    }
    std::ranges::move(overlaps(widgets), std::back_inserter(problems));
    return problems;
}

}  // namespace pertasa
