#pragma once

#include "engine/render/sprite_batch.h"
#include "engine/ui/text_layout.h"

namespace pertasa {

/// Draws in one node's own coordinates, with the opacity and clipping of everything above it.
class Painter {
public:
    struct Point {
        Vec2 position;
        Vec2 uv;
    };

    Painter(SpriteBatch& batch, Rect canvas, float pixelsPerUnit)
        : batch_(&batch), clip_(canvas), pixelsPerUnit_(pixelsPerUnit) {}

    /// The painter for a child with this matrix and opacity.
    Painter inside(const Mat4& localMatrix, float opacity) const;
    void clipTo(const Rect& rect);
    /// False when nothing of the rectangle would show.
    bool shows(const Rect& rect) const;
    bool isClear() const { return opacity_ <= 0; }

    void fill(const Rect& rect, Color color) const;
    /// Stretches the picture; its slice borders keep their size as far as there is room.
    void picture(const Picture& picture, const Rect& rect, Color color) const;
    /// A convex piece of a picture, shown at `scale` times its natural size.
    void polygon(const Picture& picture, float scale, std::span<const Point> points, Color color,
                 bool additive = false) const;
    void text(const TextLayout& text, Vec2 topLeft, Color color, float outline, Color outlineColor) const;

private:
    Vec2 toCanvas(Vec2 point) const { return origin_ + axes_ * point; }
    Rect boundsOf(const Rect& rect) const;
    float zoom() const;
    Pixel ink(Color color) const { return Pixel::of(color.withAlpha(color.a * opacity_)); }
    void quad(const SpriteBatch::Sprite& sprite, const Rect& rect, const Rect& uv, Pixel color) const;
    void emit(const SpriteBatch::Sprite& sprite, std::span<const Point> points, Pixel color) const;
    void glyphs(const TextLayout& text, Vec2 topLeft, Color color, float outline) const;

    SpriteBatch* batch_;
    glm::mat2 axes_{1};
    Vec2 origin_{0};
    float opacity_ = 1;
    Rect clip_;
    float pixelsPerUnit_;
};

/// The smallest upright rectangle that holds `rect` once `map` has moved its corners.
template <class Map>
Rect boundsAfter(const Rect& rect, Map map) {
    Rect bounds{map(rect.min), map(rect.min)};
    for (const Vec2& corner : {rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
        const Vec2 moved = map(corner);
        bounds = {glm::min(bounds.min, moved), glm::max(bounds.max, moved)};
    }
    return bounds;
}

}  // namespace pertasa
