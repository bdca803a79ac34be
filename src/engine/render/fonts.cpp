/*
 * Opens every font twice through FreeType, finds the font that has a character, and paints single
 * glyphs into RGBA bitmaps. One shared set of faces, made on first use, serves all the functions.
 * Shaping faces keep the size they were opened with, while drawing resizes the other set on each
 * call. Colour glyphs take a path of their own, since they come as ready pictures and not as
 * outlines.
 */
#include "engine/render/fonts.h"

#include <array>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H

#include "engine/core/files.h"

namespace pertasa {

namespace {

// These values index kFiles and both face arrays, so the file names must stay in this order.
enum Font : FontId { kArabic, kArabicBold, kLatin, kLatinBold, kMath, kEmoji, kFontCount };

constexpr std::array<const char*, kFontCount> kFiles{"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf",
                                                     "NotoSans-Regular.ttf",       "NotoSans-Bold.ttf",
                                                     "NotoSansMath-Regular.ttf",   "NotoColorEmoji.ttf"};
// FreeType measures lengths in 64ths of a pixel.
constexpr float kSubpixels = 64;

class Faces {
public:
    Faces() {
        FT_Init_FreeType(&library);
        FT_Stroker_New(library, &stroker);
        for (FontId font = 0; font < kFontCount; ++font) {
            shaping[font] = open(font);
            drawing[font] = open(font);
        }
    }
    ~Faces() {
        // The stroker goes before the library that made it. FT_Done_FreeType then closes all the
        // faces, so they need no calls of their own.
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::array<FT_Face, kFontCount> shaping{};
    /// Apart from the shaping faces, because drawing changes a face's size.
    std::array<FT_Face, kFontCount> drawing{};

private:
    FT_Face open(FontId font) const {
        const Path file = contentPath("fonts") / kFiles.at(font);
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0) throw ContentError(file, "the font cannot be read");
        // The emoji font holds pictures of fixed sizes, so one of these is selected where the
        // other fonts are scaled.
        font == kEmoji ? FT_Select_Size(face, 0) : FT_Set_Pixel_Sizes(face, 0, kShapingSize);
        return face;
    }
};

Faces& faces() {
    static Faces instance;
    return instance;
}

Bitmap toBitmap(const FT_Bitmap& source) {
    Bitmap bitmap(static_cast<int>(source.width), static_cast<int>(source.rows));
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than the width needs.
        const unsigned char* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
        for (int x = 0; x < bitmap.width; ++x) {
            if (source.pixel_mode == FT_PIXEL_MODE_BGRA) {
                const unsigned char* pixel = row + static_cast<std::ptrdiff_t>(4) * x;
                bitmap.at(x, y) = {pixel[2], pixel[1], pixel[0], pixel[3]};
            } else {
                // Grey coverage fills all four channels, which is white with premultiplied alpha:
                // 128 gives {128, 128, 128, 128}.
                bitmap.at(x, y) = {row[x], row[x], row[x], row[x]};
            }
        }
    }
    return bitmap;
}

GlyphImage drawEmoji(unsigned glyph, int size) {
    FT_Face face = faces().drawing[kEmoji];
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return {{}, {}, 1};
    GlyphImage image{toBitmap(face->glyph->bitmap), Vec2(face->glyph->bitmap_left, face->glyph->bitmap_top),
                     static_cast<float>(face->size->metrics.y_ppem)};
    // Halves the picture while it is at least twice too large. From 100 at size 24 it goes to 50
    // and then 25, which is below 48. `size` must be above 0, or this never ends.
    while (image.fontSize >= 2.0f * static_cast<float>(size)) {
        image = {image.bitmap.halved(), image.corner / 2.0f, image.fontSize / 2};
    }
    return image;
}

}  // namespace

std::optional<FontId> fontFor(char32_t character, bool bold) {
    const FontId arabic = bold ? kArabicBold : kArabic, latin = bold ? kLatinBold : kLatin;
    // The Arabic face has a few ASCII signs of its own; all of ASCII should look like one family.
    for (const FontId font : {character < 0x80 ? latin : arabic, latin, FontId(kMath), FontId(kEmoji)}) {
        // Glyph 0 stands for a character that the font lacks.
        if (FT_Get_Char_Index(faces().shaping.at(font), character) != 0) return font;
    }
    return std::nullopt;
}

FT_FaceRec_* shapingFace(FontId font) {
    return faces().shaping.at(font);
}

float shapingUnit(FontId font) {
    // At 64 pixels this is 1/4096, so an advance of 2048 is half the font size. For emoji the size
    // of the selected picture takes the place of 64.
    return 1 / (kSubpixels * shapingFace(font)->size->metrics.y_ppem);
}

bool isColorFont(FontId font) {
    return font == kEmoji;
}

GlyphImage drawGlyph(FontId font, unsigned glyph, int size, float outline) {
    if (isColorFont(font)) return drawEmoji(glyph, size);
    FT_Face face = faces().drawing.at(font);
    FT_Set_Pixel_Sizes(face, 0, size);
    FT_Glyph shape = nullptr;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) != 0 || FT_Get_Glyph(face->glyph, &shape) != 0)
        return {{}, {}, 1};
    if (outline > 0) {
        // The radius is in 64ths of a pixel too: an outline of 1.5 gives 96.
        FT_Stroker_Set(faces().stroker, roundToInt(outline * kSubpixels), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Keeps only the outer border, which is the glyph grown by the radius, and frees the glyph
        // it replaces.
        FT_Glyph_StrokeBorder(&shape, faces().stroker, false, true);
    }
    GlyphImage image{{}, {}, static_cast<float>(size)};
    // On success the bitmap replaces the outline in `shape`, and on failure the outline stays.
    // Either way one FT_Done_Glyph frees it.
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(shape);
        image.bitmap = toBitmap(drawn->bitmap);
        image.corner = Vec2(drawn->left, drawn->top);
    }
    FT_Done_Glyph(shape);
    return image;
}

}  // namespace pertasa
