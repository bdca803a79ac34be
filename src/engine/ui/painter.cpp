/*
 * Turns rectangles, pictures and texts in a node's coordinates into polygons for the sprite batch.
 * Each painter carries the way from its node to the canvas, the opacity gathered so far and a clip
 * in canvas units; inside() derives a child's painter from it. Everything drawn ends in emit(),
 * which moves the corners to the canvas and cuts them at the clip.
 */
#include "engine/ui/painter.h"

#include <algorithm>
#include <array>

namespace pertasa {

namespace {

using Corner = SpriteBatch::Corner;

const Rect kWholePicture{Vec2(0), Vec2(1)};

/// Keeps the part of a convex polygon on one side of an upright or level line.
void cut(std::vector<Corner>& polygon, int axis, float limit, float keptSide) {
    const auto depth = [&](const Corner& corner) { return (corner.position[axis] - limit) * keptSide; };
    if (std::ranges::all_of(polygon, [&](const Corner& corner) { return depth(corner) >= 0; })) return;
    std::vector<Corner> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Corner &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
        if (depth(from) >= 0) kept.push_back(from);
        if ((depth(from) >= 0) == (depth(to) >= 0)) continue;
        // Depth 3 to depth -1 gives t = 0.75. Just one of the two depths is negative here, so the
        // divisor is never zero. The new corner takes its colour from one end, which is enough
        // because emit() gives all corners the same colour.
        const float t = depth(from) / (depth(from) - depth(to));
        kept.push_back({glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t), from.color});
    }
    polygon = std::move(kept);
}

}  // namespace

Painter Painter::inside(const Mat4& localMatrix, float opacity) const {
    Painter inner = *this;
    // The child's origin goes through this painter's axes, not the child's own. The clip is copied
    // as it is, being in canvas units already.
    inner.origin_ = toCanvas(Vec2(localMatrix[3]));
    inner.axes_ = axes_ * glm::mat2(localMatrix);
    inner.opacity_ *= opacity;
    return inner;
}

Rect Painter::boundsOf(const Rect& rect) const {
    return boundsAfter(rect, [this](Vec2 corner) { return toCanvas(corner); });
}

void Painter::clipTo(const Rect& rect) {
    // The clip stays upright and can only shrink. A turned box clips to the bounds around it: a
    // square of side 10 turned by 45 degrees lets about 14.1 show each way.
    clip_ = clip_.intersection(boundsOf(rect));
}

bool Painter::shows(const Rect& rect) const {
    return !clip_.intersection(boundsOf(rect)).empty();
}

// Never below 1, so that a window which grows from nothing reuses the sprites of its resting size.
float Painter::zoom() const {
    const float scale = std::max(glm::length(axes_[0]), glm::length(axes_[1]));
    // At 1.5 pixels per unit, a scale of 1.25 gives 1.5 and a scale of 1.4 gives 3. It picks the
    // detail of the sprite only; the size drawn comes from the axes.
    return pixelsPerUnit_ * (scale > 1.3f ? 2 : 1);
}

void Painter::emit(const SpriteBatch::Sprite& sprite, std::span<const Point> points, Pixel color) const {
    std::vector<Corner> polygon;
    polygon.reserve(points.size());
    for (const Point& point : points) polygon.push_back({Vec3(toCanvas(point.position), 0), point.uv, color});
    for (int axis = 0; axis < 2; ++axis) {
        cut(polygon, axis, clip_.min[axis], 1);
        cut(polygon, axis, clip_.max[axis], -1);
    }
    batch_->add(sprite, polygon);
}

void Painter::quad(const SpriteBatch::Sprite& sprite, const Rect& rect, const Rect& uv, Pixel color) const {
    if (rect.empty() || color.a == 0) return;
    // Pictures have v = 0 at their top while y points up, so the lower corners take the larger v.
    const std::array<Point, 4> corners{{{rect.min, {uv.min.x, uv.max.y}},
                                        {{rect.max.x, rect.min.y}, uv.max},
                                        {rect.max, {uv.max.x, uv.min.y}},
                                        {{rect.min.x, rect.max.y}, uv.min}}};
    emit(sprite, corners, color);
}

void Painter::fill(const Rect& rect, Color color) const {
    quad(batch_->white(), rect, kWholePicture, ink(color));
}

void Painter::picture(const Picture& picture, const Rect& rect, Color color) const {
    if (rect.empty() || !shows(rect)) return;
    const Edges& slice = picture.slice;
    const Vec2 stretch = rect.size() / picture.size;
    if (slice.total() == Vec2(0)) {
        return quad(batch_->picture(picture, zoom() * std::max(stretch.x, stretch.y)), rect, kWholePicture, ink(color));
    }

    // A picture that is sliced one way only keeps its ends in proportion, like a pill.
    const Vec2 room = rect.size() / glm::max(slice.total(), 1e-3f);
    const float wanted = slice.total().y == 0 ? stretch.y : slice.total().x == 0 ? stretch.x : 1;
    // Borders shrink together when they would meet: borders of 20 and 20 in a width of 30 give a
    // scale of 0.75, so 15 each and nothing left for the middle.
    const float scale = std::min({wanted, room.x, room.y});
    const std::array xs{rect.min.x, rect.min.x + slice.left * scale, rect.max.x - slice.right * scale, rect.max.x};
    // Runs from top to bottom to match `vs`, hence the lower edge of a row is `ys[row + 1]`.
    const std::array ys{rect.max.y, rect.max.y - slice.top * scale, rect.min.y + slice.bottom * scale, rect.min.y};
    const std::array us{0.0f, slice.left / picture.size.x, 1 - slice.right / picture.size.x, 1.0f};
    const std::array vs{0.0f, slice.top / picture.size.y, 1 - slice.bottom / picture.size.y, 1.0f};
    const auto sprite = batch_->picture(picture, zoom() * wanted);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            quad(sprite, {{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}},
                 {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, ink(color));
        }
    }
}

void Painter::polygon(const Picture& picture, float scale, std::span<const Point> points, Color color,
                      bool additive) const {
    Pixel pixel = ink(color);
    // With premultiplied colours, covering nothing is adding light.
    if (additive) pixel.a = 0;
    // Must not go through quad(), which drops colours with an alpha of 0, as additive ones have
    // here.
    emit(batch_->picture(picture, zoom() * scale), points, pixel);
}

void Painter::glyphs(const TextLayout& text, Vec2 topLeft, Color color, float outline) const {
    const int pixels = std::max(1, roundToInt(text.fontSize * zoom()));
    for (const auto& glyph : text.glyphs) {
        const bool colored = isColorFont(glyph.font);
        // Glyphs of a colour font get no outline, and below they take only the alpha of the text's
        // colour.
        if (colored && outline > 0) continue;
        const auto sprite = batch_->glyph(glyph.font, glyph.index, pixels, outline * zoom());
        const Vec2 pen = topLeft + glyph.pen;
        // The sprite's bounds are in parts of the font size, so rounding `pixels` does not change
        // how large the glyph is drawn.
        quad(sprite, {pen + sprite.bounds.min * text.fontSize, pen + sprite.bounds.max * text.fontSize}, kWholePicture,
             ink(colored ? Color{}.withAlpha(color.a) : color));
    }
}

void Painter::text(const TextLayout& text, Vec2 topLeft, Color color, float outline, Color outlineColor) const {
    if (text.glyphs.empty() || !shows({topLeft - Vec2(0, text.size.y), topLeft + Vec2(text.size.x, 0)})) return;
    // Persian hangs on its baseline, which is sharp only on a whole pixel.
    const float baseline = toCanvas(topLeft + text.carets.front()).y * pixelsPerUnit_;
    topLeft.y += (std::round(baseline) - baseline) / pixelsPerUnit_;
    // All outlines first: letters join, and one's outline must not cross its neighbour.
    if (outline > 0) glyphs(text, topLeft, outlineColor.withAlpha(outlineColor.a * color.a), outline);
    glyphs(text, topLeft, color, 0);
}

}  // namespace pertasa
