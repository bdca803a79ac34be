/*
 * Turns a text into positioned glyphs and caret places. The whole text is shaped once to measure
 * where lines must break; then each line is shaped by itself, since order and letter forms depend
 * on what shares the line. Only when all lines are shaped is the block's width known, and place()
 * can align them. Glyphs carry the index of their character in the whole text, and the caret
 * places are built from that.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <memory>

#include <fribidi.h>
#include <linebreak.h>
#include <raqm.h>

#include "engine/core/strings.h"

namespace pertasa {

namespace {

/// As fractions of the font size.
constexpr float kLineSpacing = 1.5f, kAscent = 0.96f, kDescent = 0.34f;
constexpr char32_t kEmbedLeftToRight = 0x202A, kEndEmbedding = 0x202C;

struct Range {
    int first, end;
};

bool isRightToLeft(char32_t c) {
    return FRIBIDI_IS_RTL(fribidi_get_bidi_type(c));
}

bool isDigit(char32_t c) {
    // Goes by bidi class, so Persian and Latin digits both count.
    return FRIBIDI_IS_NUMBER(fribidi_get_bidi_type(c));
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

/// Joiners, direction marks and variation selectors: they have no ink and must stay in their neighbour's face.
bool isInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

/// The characters of one line as the shaper gets them, each with its index in the whole text.
struct ShaperInput {
    std::vector<std::uint32_t> characters;
    std::vector<int> origins;

    void add(char32_t character, int origin) {
        // Line breaks and tabs reach the shaper as blanks, so no font is asked for a glyph for
        // them.
        characters.push_back(character < 0x20 ? U' ' : character);
        origins.push_back(origin);
    }
};

bool isSign(char32_t c) {
    return c == '-' || c == '+' || c == U'×';
}

/// The bidi algorithm would show "-9" as "9-" and "×3" as "3×" in a Persian line, so a signed number is embedded left
/// to right: its sign stays at its left, as where it stands alone.
ShaperInput prepare(std::u32string_view text, Range range) {
    ShaperInput input;
    const auto digitAt = [&](int i) { return i < range.end && isDigit(text[i]); };
    for (int i = range.first; i < range.end;) {
        // The minus in "3-4" does not start a word and is left to the bidi algorithm.
        const bool startsWord = i == range.first || isSpace(text[i - 1]) || text[i - 1] == '(' || text[i - 1] == ':';
        if (!(startsWord && isSign(text[i]) && digitAt(i + 1))) {
            input.add(text[i], i);
            ++i;
            continue;
        }
        // The marks borrow the indices of the number's first and last characters: "-9" becomes
        // four entries with origins 0, 0, 1, 1. Later steps tell them apart by isInvisible.
        input.add(kEmbedLeftToRight, i);
        // Takes the sign first and then the number: "-1,234.5%" goes in whole, while the full stop
        // of "-5." stays outside because no digit follows it.
        do {
            input.add(text[i], i);
            ++i;
        } while (digitAt(i) ||
                 (i < range.end && (text[i] == '%' || ((text[i] == ',' || text[i] == '.') && digitAt(i + 1)))));
        input.add(kEndEmbedding, i - 1);
    }
    return input;
}

class Typesetter {
public:
    Typesetter(std::string_view text, const TextStyle& style)
        : text_(decodeUtf8(text)),
          style_(style),
          rightToLeft_(style.direction == TextDirection::rtl && std::ranges::any_of(text_, isRightToLeft)) {}

    // Can run only once for each Typesetter, because it moves the layout out at the end.
    TextLayout set(float maxWidth) {
        layout_.fontSize = style_.size;
        // One place before each character and one after the last, so an empty text still has one.
        layout_.carets.resize(text_.size() + 1);
        const std::vector<Range> lines = breakLines(maxWidth);
        std::vector<std::vector<TextLayout::Glyph>> shaped;
        for (const Range& line : lines) {
            shaped.push_back(shape(line));
            layout_.size.x = std::max(layout_.size.x, widthOf(shaped.back()));
        }
        for (std::size_t i = 0; i < lines.size(); ++i) place(lines[i], std::move(shaped[i]));
        // breakLines returns at least one line, even for an empty text. At size 24 one line is
        // 31.2 high and two are 67.2.
        layout_.size.y = style_.size * (kAscent + kDescent + kLineSpacing * static_cast<float>(lines.size() - 1));
        return std::move(layout_);
    }

private:
    int length() const { return static_cast<int>(text_.size()); }

    static float widthOf(const std::vector<TextLayout::Glyph>& glyphs) {
        float width = 0;
        for (const auto& glyph : glyphs) width += glyph.advance;
        return width;
    }

    std::vector<FontId> chooseFonts(const std::vector<std::uint32_t>& characters) {
        std::vector<FontId> fonts;
        const FontId plain = fontFor(' ', style_.bold).value();
        for (const char32_t c : characters) {
            // A joiner in another face would split the run and break the joining of the letters
            // around it.
            const auto font = isInvisible(c) ? (fonts.empty() ? plain : fonts.back()) : fontFor(c, style_.bold);
            layout_.hasMissingGlyph |= !font;
            // Keeps one font for each character, which shape() relies on when it looks fonts up by
            // cluster.
            fonts.push_back(font.value_or(plain));
        }
        return fonts;
    }

    /// The range's glyphs from left to right, with the pen starting at zero.
    std::vector<TextLayout::Glyph> shape(Range range) {
        if (range.first >= range.end) return {};
        const ShaperInput input = prepare(text_, range);
        const std::vector<FontId> fonts = chooseFonts(input.characters);

        const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> shaper(raqm_create(), raqm_destroy);
        raqm_set_text(shaper.get(), input.characters.data(), input.characters.size());
        raqm_set_par_direction(shaper.get(), rightToLeft_ ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
        raqm_set_language(shaper.get(), "fa", 0, input.characters.size());
        for (std::size_t i = 0; i < fonts.size(); ++i)
            raqm_set_freetype_face_range(shaper.get(), shapingFace(fonts[i]), i, 1);
        raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING | FT_LOAD_COLOR);
        std::size_t count = 0;
        // The glyphs belong to the shaper and come in visual order. If layout fails, the count
        // stays 0 and the line is empty.
        const raqm_glyph_t* shaped = raqm_layout(shaper.get()) ? raqm_get_glyphs(shaper.get(), &count) : nullptr;

        std::vector<TextLayout::Glyph> glyphs;
        float pen = 0;
        for (const raqm_glyph_t& glyph : std::span(shaped, count)) {
            // A cluster is an index into the shaper's input, marks included; `origins` leads from
            // there back to the text.
            const FontId font = fonts.at(glyph.cluster);
            const float unit = shapingUnit(font) * style_.size, advance = static_cast<float>(glyph.x_advance) * unit;
            // Drops the embedding marks and joiners, which would otherwise stand in the layout as
            // glyphs.
            if (advance == 0 && isInvisible(input.characters[glyph.cluster])) continue;
            const Vec2 offset = Vec2(glyph.x_offset, glyph.y_offset) * unit;
            glyphs.push_back({font, glyph.index, offset + Vec2(pen, 0), advance, input.origins[glyph.cluster]});
            pen += advance;
        }
        return glyphs;
    }

    /// Fills each line as far as it goes. A word that is wider than a line is cut.
    std::vector<Range> breakLines(float maxWidth) {
        std::vector<float> advances(text_.size());
        if (maxWidth != kUnlimited) {
            // A ligature's whole advance falls on its first character and the others keep 0.
            // Without a width limit nothing is measured, and only '\n' ends a line.
            for (const auto& glyph : shape({0, length()})) advances[glyph.character] += glyph.advance;
        }
        std::vector<char> breaks(text_.size());
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text_.data()), text_.size(), "fa", breaks.data());

        std::vector<Range> lines;
        int first = 0, lastChance = 0;
        float width = 0;
        const auto endLine = [&](int next) {
            int end = next;
            while (end > first && isSpace(text_[end - 1])) --end;
            lines.push_back({first, end});
            first = lastChance = next;
            width = 0;
        };
        for (int i = 0; i < length(); ++i) {
            constexpr float kRoundingSlack = 0.05f;
            width += advances[i];
            // With 10 for each character and a limit of 50, "aaa bbb" overflows at the second b
            // and breaks after the blank. The slack allows for sums taken in another order than
            // widthOf's. Requiring i > first leaves each line at least one character, so the loop
            // gets on even if that one is too wide. Blanks never overflow, as endLine trims them.
            if (width > maxWidth + kRoundingSlack && i > first && !isSpace(text_[i])) {
                endLine(lastChance > first ? lastChance : i);
                // Goes back to the new line's first character, whose advance was counted into the
                // old line or must be counted anew.
                i = first - 1;
            } else if (text_[i] == '\n') {
                endLine(i + 1);
            } else if (breaks[i] == LINEBREAK_ALLOWBREAK) {
                lastChance = i + 1;
            }
        }
        // Blanks that end a wrapped paragraph take no room, as at the end of every other line; a line that
        // is not wrapped keeps them, so that a field's caret moves on past a typed blank.
        if (maxWidth == kUnlimited) {
            // After a final '\n' this is an empty line, which gives the caret a place below.
            lines.push_back({first, length()});
        } else {
            endLine(length());
        }
        return lines;
    }

    void place(Range line, std::vector<TextLayout::Glyph> glyphs) {
        // In a block 200 wide, a line of 120 leaves 80: it starts at 80 when aligned right and at
        // 40 when centred.
        const float spare = layout_.size.x - widthOf(glyphs);
        const Vec2 start(style_.align == TextAlign::left     ? 0
                         : style_.align == TextAlign::center ? spare / 2
                                                             : spare,
                         -style_.size * (kAscent + kLineSpacing * static_cast<float>(layout_.lineCount)));
        placeCarets(line, glyphs, start);
        for (auto& glyph : glyphs) {
            glyph.pen += start;
            glyph.line = layout_.lineCount;
            layout_.glyphs.push_back(glyph);
        }
        // Until here lineCount is the index of this line, which the baseline and the glyphs use.
        ++layout_.lineCount;
    }

    std::vector<bool> runsRightToLeft(Range line) const {
        // Must be the same input as shape() uses, or the levels would not match the order of the
        // glyphs.
        const ShaperInput input = prepare(text_, line);
        std::vector<FriBidiLevel> levels(input.characters.size());
        FriBidiParType direction = rightToLeft_ ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        [[maybe_unused]] const auto deepest = fribidi_log2vis(input.characters.data(), static_cast<int>(levels.size()),
                                                              &direction, nullptr, nullptr, nullptr, levels.data());
        std::vector<bool> result(text_.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // A mark shares its origin with a character of the number, so its level must not
            // overwrite that one's.
            if (!isInvisible(input.characters[i])) result[input.origins[i]] = FRIBIDI_LEVEL_IS_RTL(levels[i]);
        }
        return result;
    }

    /// The caret follows the character before it: on its left in Persian, on its right in Latin text and numbers.
    void placeCarets(Range line, const std::vector<TextLayout::Glyph>& glyphs, Vec2 start) {
        std::vector<std::optional<Vec2>> spans(text_.size());
        float x = 0;
        for (const auto& glyph : glyphs) {
            auto& span = spans[glyph.character];
            // Several glyphs of one character widen its span. A character without a glyph of its
            // own gets none, and its caret stays where the one before left it.
            span = Vec2(span ? span->x : x, x + glyph.advance);
            x += glyph.advance;
        }
        const std::vector<bool> leftward = runsRightToLeft(line);
        Vec2 caret = start + Vec2(rightToLeft_ ? x : 0, 0);
        // Replaces what the line before wrote here when it ran on, so lines must be placed from
        // first to last.
        layout_.carets[line.first] = caret;
        // Running on past the line's end gives the spaces that were dropped there a place too.
        for (int i = line.first; i < length(); ++i) {
            // Two Latin letters of width 10 give carets at 0, 10, 20; two Persian ones give 20,
            // 10, 0.
            if (spans[i]) caret.x = start.x + (leftward[i] ? spans[i]->x : spans[i]->y);
            layout_.carets[i + 1] = caret;
        }
    }

    // The text and the style must be declared before rightToLeft_, whose initialiser reads both.
    std::u32string text_;
    TextStyle style_;
    bool rightToLeft_;
    TextLayout layout_;
};

}  // namespace

TextLayout layOutText(std::string_view text, const TextStyle& style, float maxWidth) {
    return Typesetter(text, style).set(maxWidth);
}

}  // namespace pertasa
