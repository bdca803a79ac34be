#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/render/fonts.h"

namespace pertasa {

PERTASA_ENUM(TextAlign, right, center, left);
/// `rtl` still orders a text without any right-to-left letter, such as "3 : 0" or "×2", from the left.
PERTASA_ENUM(TextDirection, rtl, ltr);

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct TextStyle {
    float size = 24;
    bool bold = true;
    TextAlign align = TextAlign::right;
    TextDirection direction = TextDirection::rtl;

    bool operator==(const TextStyle&) const = default;
};

/// A text set in lines. Positions are from the block's top left corner, y up, so they are negative downward.
struct TextLayout {
    struct Glyph {
        FontId font;
        unsigned index;
        /// On the baseline.
        Vec2 pen;
        float advance;
        /// The first of the text's characters that it stands for.
        int character;
        int line;
    };

    /// Line by line, each from left to right.
    std::vector<Glyph> glyphs;
    /// Where the caret stands on the baseline before each character, and after the last.
    std::vector<Vec2> carets;
    Vec2 size{0};
    float fontSize = 0;
    int lineCount = 0;
    bool hasMissingGlyph = false;
};

/// Wraps a text, which is in logical order and never markup, and then orders each line.
TextLayout layOutText(std::string_view text, const TextStyle& style, float maxWidth = kUnlimited);

}  // namespace pertasa
