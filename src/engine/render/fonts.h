#pragma once

// The faces that text is set in. Only the text shaper and the glyph painter use this.

#include <cstdint>

#include "engine/render/bitmap.h"

struct FT_FaceRec_;

namespace pertasa {

/// Text is shaped once at this size, unhinted, and scaled from there.
inline constexpr int kShapingSize = 64;

using FontId = std::uint8_t;

/// The first face in fallback order that has the character, or nothing.
std::optional<FontId> fontFor(char32_t character, bool bold);
/// The face, sized for shaping.
FT_FaceRec_* shapingFace(FontId font);
/// What one unit of the shaper's positions is, as a fraction of the font size.
float shapingUnit(FontId font);
bool isColorFont(FontId font);

struct GlyphImage {
    Bitmap bitmap;
    /// From the pen to the picture's top left corner, y up, in the bitmap's pixels.
    Vec2 corner;
    /// The font size that the bitmap has; a colour font comes in few sizes.
    float fontSize;
};

/// White ink at `size` pixels, grown by `outline` pixels on every side.
GlyphImage drawGlyph(FontId font, unsigned glyph, int size, float outline);

}  // namespace pertasa
