#pragma once

// Drawing, in OpenGL ES 3.0. A frame is the 3D scene (sketch.h) and then the canvases (ui/screen.h).
//
// Widgets go through the SpriteBatch. Pictures and glyphs share one atlas, filled on demand at about the
// size they are shown in, so a whole screen is a handful of draw calls. Colours are premultiplied. Nothing in this
// module runs during World::step, so a game that is not drawn pays nothing for it.

#include <memory>
#include <span>

#include "engine/render/fonts.h"
#include "engine/render/pictures.h"

namespace pertasa {

struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

class SpriteBatch {
public:
    struct Corner {
        Vec3 position;
        /// Within the sprite: (0, 0) is its top left corner and (1, 1) its bottom right.
        Vec2 uv;
        Pixel color;
    };

    /// Where a picture or glyph lies in a texture. Valid until the next sprite is asked for.
    struct Sprite {
        const void* texture = nullptr;
        Rect uv;
        /// For a glyph: its rectangle around the pen, as a fraction of the font size.
        Rect bounds;
    };

    explicit SpriteBatch(DrawStats& stats);
    ~SpriteBatch();

    /// Starts a run of sprites whose positions this matrix takes to clip space.
    void begin(const Mat4& toClip);
    /// `pixelsPerUnit` is how many screen pixels one of the picture's canvas pixels will cover.
    Sprite picture(const Picture& picture, float pixelsPerUnit);
    Sprite glyph(FontId font, unsigned glyph, int size, float outline);
    Sprite white();
    /// Adds a convex polygon.
    void add(const Sprite& sprite, std::span<const Corner> corners);
    /// Draws what has been added.
    void flush();

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace pertasa
