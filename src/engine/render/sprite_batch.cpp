/*
 * Gathers textured triangles in one vertex list and sends them to OpenGL when the texture or
 * matrix changes. picture() and glyph() answer from a cache, or else make a bitmap and store it in
 * the shared atlas or, if large, in a texture of its own. When either runs out of room, all is
 * drawn and forgotten, so a Sprite has to be added before the next is asked for. Call begin()
 * first and flush() last.
 */
#include "engine/render/sprite_batch.h"

#include <map>
#include <tuple>

#include "engine/render/gl.h"

namespace pertasa {

namespace {

constexpr int kAtlasSide = 2048;
/// Anything larger, such as a backdrop, gets a texture of its own.
constexpr int kLargestInAtlas = 700;
constexpr std::size_t kMostOwnTextures = 8;
/// Baked pictures have two pixels for each canvas pixel.
constexpr float kBakedScale = 2;

/// Hands out places in rows, left to right; a picture joins the first row that suits its height.
class ShelfPacker {
public:
    // A row takes heights from two thirds of its own up to all of it: a row of 90 takes 60 to 90.
    // If no row suits or has the width left, a new one opens below the last, and nullopt means
    // there is no height left for it.
    std::optional<glm::ivec2> place(int width, int height) {
        for (Shelf& shelf : shelves_) {
            const bool suits = height <= shelf.height && height * 3 >= shelf.height * 2;
            if (suits && shelf.used + width <= kAtlasSide) return glm::ivec2((shelf.used += width) - width, shelf.top);
        }
        const int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
        if (top + height > kAtlasSide) return std::nullopt;
        shelves_.push_back({top, height, width});
        return glm::ivec2(0, top);
    }

private:
    struct Shelf {
        int top, height, used;
    };

    std::vector<Shelf> shelves_;
};

/// With a clear pixel all round, so that a glyph's edge fades out at any position.
Bitmap withClearMargin(const Bitmap& bitmap) {
    Bitmap padded(bitmap.width + 2, bitmap.height + 2);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) padded.at(x + 1, y + 1) = bitmap.at(x, y);
    }
    return padded;
}

}  // namespace

struct SpriteBatch::State {
    DrawStats& stats;
    gl::Program program = gl::tintedPictureProgram();
    gl::VertexArray vertexArray;
    gl::Buffer buffer;
    gl::Texture atlas{kAtlasSide};
    ShelfPacker packer;
    std::vector<std::unique_ptr<gl::Texture>> ownTextures;
    std::map<std::pair<const Picture*, int>, Sprite> pictures;
    std::map<std::tuple<FontId, unsigned, int, float>, Sprite> glyphs;

    Mat4 toClip{1};
    const gl::Texture* texture = nullptr;
    std::vector<Corner> vertices;

    void flush() {
        if (vertices.empty()) return;
        program.use();
        program.set("toClip", &toClip);
        texture->bind();
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Corner)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(vertices.size() / 3);
        vertices.clear();
    }

    /// Memory stays bounded by starting over: what is still on the screen comes back within the frame.
    void forgetAll() {
        // The waiting vertices refer to textures that are about to be overwritten or destroyed, so
        // they are drawn first.
        flush();
        packer = {};
        ownTextures.clear();
        pictures.clear();
        glyphs.clear();
    }

    Sprite store(const Bitmap& bitmap) {
        if (std::max(bitmap.width, bitmap.height) > kLargestInAtlas) {
            if (ownTextures.size() >= kMostOwnTextures) forgetAll();
            return {ownTextures.emplace_back(std::make_unique<gl::Texture>(bitmap, gl::Texture::Use::Sprites)).get(),
                    {Vec2(0), Vec2(1)}};
        }
        // The border adds a pixel on each side, which the uv leaves out: a 30 by 20 bitmap placed
        // at (100, 0) takes 32 by 22, and its uv runs from (101, 1) to (131, 21), divided by 2048.
        const auto corner = packer.place(bitmap.width + 2, bitmap.height + 2);
        if (!corner) {
            forgetAll();
            // This recurs only once, since an empty packer has room for any bitmap that gets this
            // far.
            return store(bitmap);
        }
        atlas.write(corner->x, corner->y, bitmap.withBorder());
        const Vec2 min = Vec2(*corner + 1);
        return {&atlas, {min / float(kAtlasSide), (min + Vec2(bitmap.width, bitmap.height)) / float(kAtlasSide)}};
    }
};

SpriteBatch::SpriteBatch(DrawStats& stats) : state_(new State{stats}) {
    glBindVertexArray(state_->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, state_->buffer);
    gl::attribute(0, 3, GL_FLOAT, false, sizeof(Corner), offsetof(Corner, position));
    gl::attribute(1, 2, GL_FLOAT, false, sizeof(Corner), offsetof(Corner, uv));
    gl::attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(Corner), offsetof(Corner, color));
}

SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::begin(const Mat4& toClip) {
    // Vertices added so far belong to the old matrix, which flush() reads only when it draws.
    flush();
    state_->toClip = toClip;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

SpriteBatch::Sprite SpriteBatch::picture(const Picture& picture, float pixelsPerUnit) {
    // At 1 pixel per unit, log2(2.2) is about 1.14, which gives one halving; at 0.1 it is about
    // 4.5, cut to 3.
    constexpr int kMostHalvings = 3;
    // A little enlargement is sharper than shrinking by nearly a half.
    const int halvings = std::clamp(floorToInt(std::log2(1.1f * kBakedScale / pixelsPerUnit)), 0, kMostHalvings);
    const std::pair key(&picture, halvings);
    if (const auto found = state_->pictures.find(key); found != state_->pictures.end()) return found->second;

    Bitmap bitmap = picture.load();
    // The target comes from the canvas size, not from the bitmap: a width of 100 with one halving
    // wants 100 pixels, so a bitmap of 200 is halved and one of 150 stays.
    const float wantedWidth = picture.size.x * kBakedScale / static_cast<float>(1 << halvings);
    while (bitmap.width > 1 && static_cast<float>(bitmap.width) >= 1.9f * wantedWidth) bitmap = bitmap.halved();
    const Sprite sprite = state_->store(bitmap);
    // Entered only after store(), which may have emptied the map.
    return state_->pictures[key] = sprite;
}

SpriteBatch::Sprite SpriteBatch::glyph(FontId font, unsigned glyph, int size, float outline) {
    const std::tuple key(font, glyph, size, outline);
    if (const auto found = state_->glyphs.find(key); found != state_->glyphs.end()) return found->second;

    const GlyphImage image = drawGlyph(font, glyph, size, outline);
    // A glyph without pixels is cached too, with no texture, and add() skips it.
    Sprite sprite;
    if (!image.bitmap.pixels.empty()) {
        const Bitmap padded = withClearMargin(image.bitmap);
        // The margin moves the corner one pixel left and one up; y points up here.
        const Vec2 topLeft = image.corner + Vec2(-1, 1);
        sprite = state_->store(padded);
        sprite.bounds = {(topLeft - Vec2(0, padded.height)) / image.fontSize,
                         (topLeft + Vec2(padded.width, 0)) / image.fontSize};
    }
    return state_->glyphs[key] = sprite;
}

SpriteBatch::Sprite SpriteBatch::white() {
    // Static, because its address is part of the cache key. Going through picture() stores the dot
    // again after forgetAll().
    static const Picture dot = [] {
        Bitmap bitmap(1, 1);
        bitmap.at(0, 0) = Pixel::of({});
        return Picture{"white", Vec2(1), {}, bitmap};
    }();
    return picture(dot, 1);
}

void SpriteBatch::add(const Sprite& sprite, std::span<const Corner> corners) {
    if (!sprite.texture) return;
    if (sprite.texture != state_->texture) flush();
    state_->texture = static_cast<const gl::Texture*>(sprite.texture);
    // A fan around the first corner: four corners give the triangles 0 1 2 and 0 2 3, and fewer
    // than three give none.
    for (std::size_t i = 2; i < corners.size(); ++i) {
        for (const Corner& corner : {corners[0], corners[i - 1], corners[i]}) {
            state_->vertices.push_back({corner.position, sprite.uv.min + corner.uv * sprite.uv.size(), corner.color});
        }
    }
}

void SpriteBatch::flush() {
    state_->flush();
}

}  // namespace pertasa
