/*
 * Lays out trees of boxes and answers questions about their size. arrange() fixes a box's size and
 * cuts its padded inside into slots according to its flow; place() then sizes each child for its
 * slot, sets its origin and arranges it in turn. Along the way measure() and measureContent() call
 * each other down the tree, keeping results on the boxes for one pass. Axis 0 is x and axis 1 is
 * y, which grows upwards, so columns and grids fill from the high end.
 */
#include "engine/ui/box.h"

#include <algorithm>

#include "engine/ui/painter.h"
#include "engine/ui/screen.h"

namespace pertasa {

namespace {

using Kind = Length::Kind;

const Length& lengthOf(const Box& box, int axis) {
    return axis == 0 ? box.width : box.height;
}

bool fills(const Box& box, int axis) {
    return lengthOf(box, axis).kind == Kind::Fill;
}

/// The anchor, on one axis, of what is placed this way.
float anchorOf(Placing placing, bool startsHigh) {
    // 0 is the low end and 1 the high end. Spread counts as centred, which matters for a line with
    // a single child, where there is no gap to widen.
    if (placing == Placing::center || placing == Placing::spread) return 0.5f;
    return (placing == Placing::start) == startsHigh ? 1 : 0;
}

// Both closures hold a reference to `value`, so it must live as long as the target. Writes go
// straight to it, without Box::changed().
Tween tweenFloat(Node& target, float& value, float to, float seconds) {
    return tween(
        target, [&value] { return Vec3(value); }, [&value](Vec3 next) { value = next.x; }, Vec3(to), seconds);
}

}  // namespace

/// One pass of layout. Sizes are measured from the inside out, given the width on offer, and then placed from the
/// outside in. Sizes here include a box's margin.
class Arranger {
public:
    void rearrange(Box& box) { arrange(box, box.size_); }

    void arrange(Box& box, Vec2 size) {
        box.size_ = glm::max(size, 0.0f);
        const Rect inner = box.padding.inside(box.rect());
        const std::vector<Box*> flowing = flowingChildren(box);
        switch (box.flow) {
            case Flow::Free:
                for (Box* child : flowing) place(*child, inner, child->anchor);
                break;
            case Flow::Row: arrangeLine(box, flowing, inner, 0); break;
            case Flow::Column: arrangeLine(box, flowing, inner, 1); break;
            case Flow::Grid: arrangeGrid(box, flowing, inner); break;
        }
        // Loose boxes get the full rectangle, not `inner`, so padding does not move them.
        arrangeLoose(box.node(), box.rect(), false);
    }

private:
    // An inactive node leaves no gap. A nested canvas is left out because arrangeCanvas() lays it
    // out with a size of its own.
    static bool takesPart(const Node& node) { return node.isActive() && !node.get<Canvas>(); }

    static std::vector<Box*> flowingChildren(const Box& box) {
        std::vector<Box*> children;
        for (const auto& node : box.node().ownChildren()) {
            Box* child = takesPart(*node) ? node->get<Box>().get() : nullptr;
            if (child && !child->floats) children.push_back(child);
        }
        return children;
    }

    /// Floating boxes, and those inside bare nodes, which hand their parent's rectangle on.
    void arrangeLoose(const Node& parent, const Rect& area, bool parentIsBare) {
        for (const auto& node : parent.ownChildren()) {
            if (!takesPart(*node)) continue;
            Box* child = node->get<Box>().get();
            if (!child) {
                // Below a bare node every box counts as loose, floating or not, as
                // flowingChildren() looks only at direct children.
                arrangeLoose(*node, area, true);
            } else if (child->floats || parentIsBare) {
                place(*child, area, child->anchor);
            }
        }
    }

    /// A filling box asks for no room of its own on that axis.
    Vec2 measure(Box& box, float availableWidth) {
        // The width is part of the key because content may wrap: a filling child in a row is
        // measured for the whole room and then again for its share.
        if (box.measuredIn_ == pass_ && box.measuredFor_ == availableWidth) return box.measured_;
        // The offer includes the margin, a fixed width does not. Of 200 offered, margins of 10 and
        // paddings of 5 on each side leave 170 for the content.
        const float offered = box.width.kind == Kind::Fixed ? box.width.pixels : availableWidth - box.margin.total().x;
        Vec2 size(box.width.pixels, box.height.pixels);
        if (box.width.kind == Kind::Fit || box.height.kind == Kind::Fit) {
            const Vec2 content = measureContent(box, offered - box.padding.total().x) + box.padding.total();
            if (box.width.kind == Kind::Fit) size.x = content.x;
            if (box.height.kind == Kind::Fit) size.y = content.y;
        }
        box.measuredIn_ = pass_;
        box.measuredFor_ = availableWidth;
        return box.measured_ = size + box.margin.total();
    }

    Vec2 measureContent(Box& box, float width) {
        const std::vector<Box*> children = flowingChildren(box);
        Vec2 size(0);
        if (box.flow == Flow::Free) {
            for (Box* child : children) size = glm::max(size, measure(*child, width));
        } else if (box.flow == Flow::Grid && !children.empty()) {
            // Rows are rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3. All columns
            // count, even with fewer children than columns.
            const Vec2 cells(box.columns, (std::ssize(children) + box.columns - 1) / box.columns);
            size = cells * (cellSize(box, children, width) + box.gap) - box.gap;
        } else if (!children.empty()) {
            const int axis = box.flow == Flow::Row ? 0 : 1;
            // Starting one gap below zero leaves gaps only between children: three of 40 with a
            // gap of 10 give -10 + 3 * 50 = 140.
            size[axis] = -box.gap;
            // The height on offer is 0, so in a column nothing is left over and filling children
            // do not stretch while the content is measured.
            for (const Vec2& child : measureLine(box, children, {width, 0}, axis)) {
                size[axis] += child[axis] + box.gap;
                size[1 - axis] = std::max(size[1 - axis], child[1 - axis]);
            }
        }
        for (const auto& graphic : box.node().getAll<Graphic>()) size = glm::max(size, graphic->naturalSize(width));
        return size;
    }

    /// The children's sizes, with what is left of `room` shared among those that fill.
    std::vector<Vec2> measureLine(const Box& box, const std::vector<Box*>& children, Vec2 room, int axis) {
        std::vector<Vec2> sizes;
        float left = room[axis] + box.gap;
        for (Box* child : children) left -= sizes.emplace_back(measure(*child, room.x))[axis] + box.gap;
        const auto sharers = std::ranges::count_if(children, [&](const Box* child) { return fills(*child, axis); });
        // Children that are too large are not shrunk, and an unlimited width gives nothing to
        // share out.
        if (sharers == 0 || left <= 0 || std::isinf(left)) return sizes;

        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!fills(*children[i], axis)) continue;
            sizes[i][axis] += left / static_cast<float>(sharers);
            // The height was measured for the full room; at its final width the child may need
            // more.
            if (axis == 0) sizes[i].y = measure(*children[i], sizes[i].x).y;
        }
        return sizes;
    }

    /// As large as the largest child, or an equal share of the width if any child fills.
    Vec2 cellSize(const Box& box, const std::vector<Box*>& children, float width) {
        // A width of 320 with 3 columns and a gap of 10 gives 330 / 3 - 10 = 100.
        const float share = (width + box.gap) / static_cast<float>(box.columns) - box.gap;
        Vec2 cell(0);
        for (Box* child : children) {
            cell = glm::max(cell, measure(*child, share));
            if (fills(*child, 0) && !std::isinf(share)) cell.x = std::max(cell.x, share);
        }
        return cell;
    }

    void arrangeLine(const Box& box, const std::vector<Box*>& children, const Rect& inner, int axis) {
        const std::vector<Vec2> sizes = measureLine(box, children, inner.size(), axis);
        float spare = inner.size()[axis] + box.gap, gap = box.gap;
        for (const Vec2& size : sizes) spare -= size[axis] + box.gap;
        if (box.justify == Placing::spread && sizes.size() > 1) {
            // Three children of 60 in 300 with a gap of 10 leave 100 spare, so each gap becomes 10
            // + 50 = 60. If they overflow, spare is negative and the gaps shrink instead.
            gap += std::exchange(spare, 0) / static_cast<float>(sizes.size() - 1);
        }

        const bool descends = axis == 1 || !box.leftToRight;
        Vec2 anchor(0.5f);
        anchor[1 - axis] = anchorOf(box.align, axis == 0 || !box.leftToRight);
        // `passed` counts from the edge where the line starts, whatever its direction, so start is
        // 0 here even for a column.
        float passed = spare * anchorOf(box.justify, false);
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Across the line the slot keeps the whole inner extent, which lets a child fill it or
            // be aligned in it.
            Rect slot = inner;
            slot.min[axis] = descends ? inner.max[axis] - passed - sizes[i][axis] : inner.min[axis] + passed;
            slot.max[axis] = slot.min[axis] + sizes[i][axis];
            place(*children[i], slot, anchor);
            passed += sizes[i][axis] + gap;
        }
    }

    void arrangeGrid(const Box& box, const std::vector<Box*>& children, const Rect& inner) {
        const Vec2 cell = cellSize(box, children, inner.size().x), stride = cell + box.gap;
        const float spare = inner.size().x - (stride.x * static_cast<float>(box.columns) - box.gap);
        const float left = inner.min.x + spare * anchorOf(box.justify, !box.leftToRight);
        for (int i = 0; i < std::ssize(children); ++i) {
            // With 3 columns, child 3 opens row 1 in column 0, or in column 2 when running right
            // to left.
            const Vec2 index(box.leftToRight ? i % box.columns : box.columns - 1 - i % box.columns, i / box.columns);
            const Vec2 min(left + index.x * stride.x, inner.max.y - index.y * stride.y - cell.y);
            place(*children[i], {min, min + cell}, Vec2(0.5f));
        }
    }

    void place(Box& box, const Rect& slot, Vec2 anchor) {
        const Rect area = box.margin.inside(slot);
        Vec2 size = measure(box, slot.size().x) - box.margin.total();
        for (int axis = 0; axis < 2; ++axis) {
            // Only filling boxes take the slot's extent; others keep their measured size, even
            // beyond the slot.
            if (fills(box, axis)) size[axis] = area.size()[axis];
        }
        // The origin is where the pivot lies. In an area of 200, a box of 50 with anchor and pivot
        // 0.5 gets 75 + 25 = 100 from the low edge.
        box.node().origin = Vec3(area.min + (area.size() - size) * anchor + size * box.pivot, 0);
        arrange(box, size);
    }

    // Each Arranger takes a new number, which makes measurements from earlier passes stale without
    // visiting the boxes.
    static inline std::uint64_t lastPass_ = 0;
    std::uint64_t pass_ = ++lastPass_;
};

// The canvas node must have a Box; the given size overrules that box's own width and height.
void arrangeCanvas(Node& canvas, Vec2 size) {
    Arranger().arrange(*canvas.get<Box>(), size);
}

// The same condition under which measure() skips the content, so changes inside cannot alter the
// box's measured size.
bool sizeIgnoresContent(const Box& box) {
    return box.width.kind != Kind::Fit && box.height.kind != Kind::Fit;
}

void rearrange(Box& box) {
    Arranger().rearrange(box);
}

void Box::changed() const {
    // Its size, and so its place among its siblings, may change with it.
    const Node* parent = node().parent().get();
    world().noteChanged(parent ? *parent : node());
}

void Box::setSize(Vec2 size) {
    width = Length::fixed(size.x);
    height = Length::fixed(size.y);
    changed();
}

Vec2 Box::size() const {
    // Settles first, as `size_` is only written by a layout pass.
    screen().settle();
    // An inactive box is not laid out, but a fixed size is known all the same.
    return {width.kind == Kind::Fixed ? width.pixels : size_.x, height.kind == Kind::Fixed ? height.pixels : size_.y};
}

Rect Box::canvasRect() const {
    screen().settle();
    return boundsAfter(rect(), [this](Vec2 corner) { return Vec2(node().toWorld(Vec3(corner, 0))); });
}

Tween tweenOpacity(Box& box, float to, float seconds) {
    return tweenFloat(box.node(), box.opacity, to, seconds);
}

Tween tweenOpacity(Graphic& graphic, float to, float seconds) {
    return tweenFloat(graphic.node(), graphic.color.a, to, seconds);
}

}  // namespace pertasa
