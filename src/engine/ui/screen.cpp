/*
 * Keeps the canvases sorted by their order, lays them out when something has changed, draws them
 * and finds the widget under a point. canvases() settles the layout first, and both draw() and
 * widgetAt() go through it, so neither works on an outdated one. Hit testing walks canvases and
 * children in the reverse of the drawing order, so what is painted last is found first.
 */
#include "engine/ui/screen.h"

#include <algorithm>
#include <ranges>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/painter.h"

namespace pertasa {

namespace {

bool belongsToParentCanvas(const Node& node) {
    // A canvas inside another has its own entry in `canvases_`; following it from its parent as
    // well would paint it twice.
    return node.isActive() && !node.get<Canvas>();
}

void paintTree(const Node& node, const Painter& outer, const Mat4& matrix) {
    const Box* box = node.get<Box>().get();
    Painter painter = outer.inside(matrix, box ? box->opacity : 1);
    // Opacities multiply on the way down, so nothing below a clear box could show either.
    if (painter.isClear()) return;
    if (box) {
        for (const auto& graphic : node.getAll<Graphic>()) {
            if (graphic->isEnabled()) graphic->paint(painter, *box);
        }
        // Comes after the box's own graphics, so the box clips its children but not itself.
        if (box->clips) painter.clipTo(box->rect());
    }
    for (const auto& child : node.ownChildren()) {
        if (belongsToParentCanvas(*child)) paintTree(*child, painter, child->localMatrix());
    }
}

bool blocksAt(const Node& node, Vec2 localPoint) {
    // A veil's hole stays open also when the veil is a button.
    if (const auto veil = node.get<Veil>()) return veil->blocksAt(localPoint);
    const auto blocks = [&](const auto& graphic) { return graphic->isEnabled() && graphic->blocksAt(localPoint); };
    // A veil that takes taps still has its hole.
    if (const auto veil = node.get<Veil>()) return blocks(veil);
    return node.get<PressHandler>() || node.get<DragHandler>() || std::ranges::any_of(node.getAll<Graphic>(), blocks);
}

Ref<Node> topmostAt(Node& node, Vec2 point) {
    const Box* box = node.get<Box>().get();
    // A scale of zero cannot be undone by toLocal(). `tapThrough` lets taps through the whole
    // subtree, not just this node.
    if ((box && box->tapThrough) || node.localScale.x == 0 || node.localScale.y == 0) return {};
    const Vec2 local(node.toLocal(Vec3(point, 0)));
    const bool inside = box && box->rect().contains(local);
    // Without clipping the search goes on, since a child may reach beyond its parent's box.
    if (box && box->clips && !inside) return {};

    for (const auto& child : node.ownChildren() | std::views::reverse) {
        if (!belongsToParentCanvas(*child)) continue;
        if (auto hit = topmostAt(*child, point)) return hit;
    }
    return inside && blocksAt(node, local) ? Ref<Node>(node) : Ref<Node>();
}

const Node* canvasOf(const Node& node) {
    const Node* at = &node;
    while (at && !at->get<Canvas>()) at = at->parent().get();
    return at;
}

std::vector<const Node*> pathTo(const Node& node) {
    std::vector<const Node*> path;
    for (const Node* at = &node; at; at = at->parent().get()) path.push_back(at);
    std::ranges::reverse(path);
    return path;
}

/// In the order of the tree: after the nodes above it, and after everything of the siblings before it.
bool laterInTree(const Node& upper, const Node& lower) {
    const auto upperPath = pathTo(upper), lowerPath = pathTo(lower);
    // Both paths start at the root, so the first nodes that differ are siblings. If one path ends
    // first, its node lies above the other, and the one below counts as later. A node is not later
    // than itself.
    const auto [u, l] = std::ranges::mismatch(upperPath, lowerPath);
    if (u == upperPath.end()) return false;
    if (l == lowerPath.end()) return true;
    return (*u)->siblingIndex() > (*l)->siblingIndex();
}

}  // namespace

bool drawnAfter(const Node& upper, const Node& lower) {
    const Node *upperCanvas = canvasOf(upper), *lowerCanvas = canvasOf(lower);
    if (upperCanvas == lowerCanvas) return laterInTree(upper, lower);
    const int upperOrder = upperCanvas ? upperCanvas->get<Canvas>()->order : 0;
    const int lowerOrder = lowerCanvas ? lowerCanvas->get<Canvas>()->order : 0;
    if (upperOrder != lowerOrder) return upperOrder > lowerOrder;
    // Canvases of equal order go by their place in the tree. With an equal order but only one node
    // under a canvas, neither counts as drawn after the other.
    return upperCanvas && lowerCanvas && laterInTree(*upperCanvas, *lowerCanvas);
}

void Screen::setWindowSize(glm::ivec2 pixels) {
    // At least one pixel each way keeps pixelsPerUnit() above zero, which toCanvas() divides by.
    pixels = glm::max(pixels, 1);
    stale_ |= std::exchange(windowSize_, pixels) != pixels;
}

float Screen::pixelsPerUnit() const {
    const Vec2 ratio = Vec2(windowSize_) / kDesignSize;
    // The smaller ratio keeps the whole design size in view: a window 2 times as wide and 3 times
    // as high as it gives 2.
    return std::min(ratio.x, ratio.y);
}

Vec2 Screen::toCanvas(Vec2 windowPoint) const {
    // The canvas has its origin in the middle and y pointing up. In a window of 800 x 600 at 2
    // pixels per unit, (500, 200) becomes (50, 50).
    return (windowPoint - Vec2(windowSize_) / 2.0f) * Vec2(1, -1) / pixelsPerUnit();
}

void Screen::settle() {
    const bool treeChanged = settledTree_ != world().treeVersion();
    if (!stale_ && !treeChanged && !world().hasChanges()) return;
    auto [changed, overflowed] = world().takeChanges();
    // The exchange stands first so that it runs even after an overflow; otherwise `stale_` would
    // stay set and cause another full layout.
    const bool whole = std::exchange(stale_, false) || overflowed;
    settledTree_ = world().treeVersion();
    layoutVersion_ = ++lastLayout_;
    const Vec2 size = canvasRect().size();

    std::vector<Ref<Canvas>> arranged;
    if (treeChanged) {
        arranged = std::exchange(canvases_, world().root().getAllInTree<Canvas>());
        // The sort has to be stable, so that canvases of equal order keep the sequence in which
        // they were found.
        std::ranges::stable_sort(canvases_, {}, [](const auto& canvas) { return canvas->order; });
    }
    if (whole) {
        for (const auto& canvas : canvases_) arrangeCanvas(canvas->node(), size);
        return;
    }
    // A canvas that has just come is arranged whole; in the others only the part around each change, up to the
    // nearest box whose size does not hang on what lies inside it.
    if (treeChanged) {
        for (const auto& canvas : canvases_) {
            if (std::ranges::find(arranged, canvas) == arranged.end()) arrangeCanvas(canvas->node(), size);
        }
    }
    std::vector<Node*> parts;
    for (const Ref<Node>& node : changed) {
        if (!node || !node->isActiveInTree()) continue;
        Node* part = nullptr;
        // Climbs until it meets a canvas, remembering the first box on the way whose size ignores
        // its content. A change with no canvas above it adds nothing.
        for (Node* at = node.get(); at; at = at->parent().get()) {
            if (at->get<Canvas>()) {
                parts.push_back(part ? part : at);
                break;
            }
            if (const auto box = at->get<Box>(); !part && box && sizeIgnoresContent(*box)) part = at;
        }
    }
    // Sorting by address brings equal entries together for unique(), so two changed labels in one
    // panel lead to a single rearrange.
    std::ranges::sort(parts);
    const auto [from, to] = std::ranges::unique(parts);
    parts.erase(from, to);
    for (Node* part : parts) {
        if (part->get<Canvas>()) {
            arrangeCanvas(*part, size);
        } else {
            rearrange(*part->get<Box>());
        }
    }
}

const std::vector<Ref<Canvas>>& Screen::canvases() {
    settle();
    return canvases_;
}

Ref<Node> Screen::widgetAt(Vec2 point) {
    for (const auto& canvas : canvases() | std::views::reverse) {
        if (auto hit = topmostAt(canvas->node(), point)) return hit;
    }
    return {};
}

void Screen::draw(SpriteBatch& batch) {
    const Rect area = canvasRect();
    batch.begin(glm::ortho(area.min.x, area.max.x, area.min.y, area.max.y));
    for (const auto& canvas : std::vector(canvases())) {
        // Each canvas starts with a fresh painter: one nested in another keeps its place through
        // the world matrix, but takes neither opacity nor clipping from the boxes above it.
        paintTree(canvas->node(), Painter(batch, area, pixelsPerUnit()), canvas->node().worldMatrix());
    }
    batch.flush();
}

}  // namespace pertasa
