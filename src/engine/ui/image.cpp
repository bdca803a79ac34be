/*
 * Paints pictures whole, partly filled, tiled or as a sector, and a veil with a hole in it. An
 * image first finds the rectangle for its picture, then either draws a clockwise sector or clips a
 * copy of the painter and draws inside it. The veil computes its hole afresh for painting and for
 * hit tests, so both follow the target as it moves.
 */
#include "engine/ui/image.h"

#include <array>

#include "engine/ui/painter.h"
#include "engine/ui/screen.h"

namespace pertasa {

namespace {

// From the right, a rectangle from 0 to 200 with amount 0.25 becomes 150 to 200. Clockwise matches
// no case and returns the rectangle whole.
Rect filledPart(Rect rect, FillFrom from, float amount) {
    const Vec2 size = rect.size() * clamp01(amount);
    if (from == FillFrom::right) rect.min.x = rect.max.x - size.x;
    if (from == FillFrom::left) rect.max.x = rect.min.x + size.x;
    if (from == FillFrom::bottom) rect.max.y = rect.min.y + size.y;
    return rect;
}

}  // namespace

void Image::setPicture(const Picture* picture) {
    missing_.clear();
    // Layout depends on the picture through naturalSize, which is zero for a frame, so a frame
    // needs no new layout.
    if (std::exchange(picture_, picture) != picture && !isFrame) world().noteChanged(node());
}

void Image::setPicture(std::string_view name) {
    setPicture(findPicture(name));
    // Must follow the call above, which clears the missing name.
    if (!picture_) missing_ = name;
}

// Needs a picture. For a box of 200 by 100 and a picture of 100 by 100 the ratios are 2 and 1:
// contain draws it 100 by 100, cover 200 by 200, reaching 50 beyond the box above and below.
Rect Image::pictureRect(const Rect& box) const {
    if (fit != ImageFit::contain && fit != ImageFit::cover) return box;
    const Vec2 ratio = box.size() / picture_->size;
    const float scale = fit == ImageFit::contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
    return Rect::around(box.centre(), picture_->size * scale);
}

void Image::paint(const Painter& painter, const Box& box) {
    if (!picture_) {
        if (isPlain) painter.fill(filledPart(box.rect(), fillFrom, amount), color);
        return;
    }
    const Rect rect = pictureRect(box.rect());
    if (fillFrom == FillFrom::clockwise && amount < 1) return paintSector(painter, rect);

    // A copy, so that the clip ends with this image.
    Painter clipped = painter;
    if (amount < 1 || fit == ImageFit::cover || fit == ImageFit::tile) {
        clipped.clipTo(filledPart(rect.intersection(box.rect()), fillFrom, amount));
    }
    fit == ImageFit::tile ? paintTiles(clipped, rect) : clipped.picture(*picture_, rect, color);
}

void Image::paintTiles(const Painter& painter, const Rect& rect) const {
    const Vec2 tile = picture_->size;
    // Starts up to one tile before the edge so that a shifted pattern leaves no bare strip; the
    // clip set in paint cuts off the excess. For a tile of 64, an offset of 0.25 and a width of
    // 200, it starts at -48 and 4 columns reach 208.
    const Vec2 first = rect.min + (glm::fract(tileOffset) - 1.0f) * tile;
    const glm::ivec2 count = glm::ceil((rect.max - first) / tile);
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            const Vec2 min = first + Vec2(column, row) * tile;
            painter.picture(*picture_, {min, min + tile}, color);
        }
    }
}

// A fan of up to eight triangles, each ending on the edge of the picture.
void Image::paintSector(const Painter& painter, const Rect& rect) const {
    const auto point = [&](Vec2 unit) {
        return Painter::Point{rect.centre() + unit * rect.size() / 2.0f, unit * Vec2(0.5f, -0.5f) + 0.5f};
    };
    // Counts eighths of a turn clockwise from the top. Dividing by the larger component pushes the
    // ray out to the unit square, whose corners fall on odd eighths, so no triangle cuts across a
    // corner.
    const auto onEdge = [&](float eighths) {
        const Vec2 ray(std::sin(eighths * kPi / 4), std::cos(eighths * kPi / 4));
        return point(ray / std::max(std::abs(ray.x), std::abs(ray.y)));
    };
    // An amount of 0.3 gives 2.4: two full triangles and one that stops at 2.4.
    const float end = clamp01(amount) * 8;
    for (int eighth = 0; static_cast<float>(eighth) < end; ++eighth) {
        const auto from = static_cast<float>(eighth);
        const std::array corners{point(Vec2(0)), onEdge(from), onEdge(std::min(from + 1, end))};
        painter.polygon(*picture_, rect.size().x / picture_->size.x, corners, color);
    }
}

std::optional<Rect> Veil::hole() const {
    if (!target || !target->node().isActiveInTree()) return std::nullopt;
    const Rect rect = target->canvasRect();
    // The margin is added in canvas pixels, then the result is brought into the veil's own
    // coordinates, which box.rect() and localPoint use too.
    return boundsAfter({rect.min - margin, rect.max + margin},
                       [this](Vec2 p) { return Vec2(node().toLocal(Vec3(p, 0))); });
}

void Veil::paint(const Painter& painter, const Box& box) {
    const Rect all = box.rect();
    const auto gap = hole();
    if (!gap) return painter.fill(all, color);
    // Full-width strips below and above the hole, then the pieces left and right of it. They do
    // not overlap, so a translucent colour is not laid on twice.
    painter.fill({all.min, {all.max.x, gap->min.y}}, color);
    painter.fill({{all.min.x, gap->max.y}, all.max}, color);
    painter.fill({{all.min.x, gap->min.y}, {gap->min.x, gap->max.y}}, color);
    painter.fill({{gap->max.x, gap->min.y}, {all.max.x, gap->max.y}}, color);
    if (edge) painter.picture(*edge, *gap, color);
}

bool Veil::blocksAt(Vec2 localPoint) const {
    const auto gap = hole();
    return !gap || !gap->contains(localPoint);
}

}  // namespace pertasa
