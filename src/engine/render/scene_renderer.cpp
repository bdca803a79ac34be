/*
 * Sends a filled sketch to OpenGL, one draw call for each sheet that has triangles, in the order
 * of the layers. All sheets share one vertex array and one pair of buffers, which are refilled
 * before each call, while textures are kept from frame to frame.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <map>

#include "engine/render/gl.h"
#include "engine/render/sketch.h"
#include "engine/render/sprite_batch.h"

namespace pertasa {

namespace {

/// More than any one scene shows, so that starting over happens between scenes.
constexpr std::size_t kMostTextures = 96;

Bitmap whiteDot() {
    Bitmap dot(1, 1);
    dot.at(0, 0) = Pixel::of({});
    return dot;
}

template <class Element>
void upload(GLenum target, const std::vector<Element>& elements) {
    glBufferData(target, static_cast<GLsizeiptr>(elements.size() * sizeof(Element)), elements.data(), GL_STREAM_DRAW);
}

}  // namespace

struct SceneRenderer::State {
    DrawStats& stats;
    gl::Program program = gl::tintedPictureProgram();
    gl::VertexArray vertexArray;
    gl::Buffer vertices, indices;
    std::map<const Picture*, gl::Texture> textures;
    Sketch sketch;

    // A null picture gets a white dot, so plain colour goes through the same shader. At the limit
    // every texture is dropped, including any returned earlier, so a reference must be used before
    // the next call.
    const gl::Texture& textureOf(const Picture* picture) {
        if (const auto found = textures.find(picture); found != textures.end()) return found->second;
        if (textures.size() >= kMostTextures) textures.clear();
        return textures.try_emplace(picture, picture ? picture->load() : whiteDot(), gl::Texture::Use::Surface)
            .first->second;
    }

    void draw(const Sketch::Sheet& sheet) {
        const bool solid = sheet.layer == Layer::solid;
        // Only solids write depth. Later layers are still tested against it, but do not hide one
        // another.
        glDepthMask(solid);
        solid ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        textureOf(sheet.picture).bind();
        upload(GL_ARRAY_BUFFER, sheet.vertices);
        upload(GL_ELEMENT_ARRAY_BUFFER, sheet.indices);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sheet.indices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(sheet.indices.size() / 3);
    }
};

// The vertex array remembers the attributes and the index buffer, so both are set up just once. An
// OpenGL context must be current by now.
SceneRenderer::SceneRenderer(DrawStats& stats) : state_(new State{stats}) {
    using Vertex = Sketch::Vertex;
    glBindVertexArray(state_->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, state_->vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state_->indices);
    gl::attribute(0, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, position));
    gl::attribute(1, 2, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, uv));
    // The bytes are normalized, so 255 reaches the shader as 1.
    gl::attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), offsetof(Vertex, color));
}

// Defined here because unique_ptr needs the complete State to delete it.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw() {
    if (!sketchScene(state_->sketch)) return;
    std::vector<const Sketch::Sheet*> sheets;
    for (const Sketch::Sheet& sheet : state_->sketch.sheets()) {
        if (!sheet.indices.empty()) sheets.push_back(&sheet);
    }
    // Stable, so that sheets of one layer keep the order of their first use.
    std::ranges::stable_sort(sheets, {}, &Sketch::Sheet::layer);

    state_->program.use();
    state_->program.set("toClip", &state_->sketch.toClip());
    glBindVertexArray(state_->vertexArray);
    // A vertex array does not remember this binding, and the uploads go to whatever buffer is
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, state_->vertices);
    glEnable(GL_DEPTH_TEST);
    // Colours are added as they are, so they must already be multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Sketch::Sheet* sheet : sheets) state_->draw(*sheet);
    // The next frame cannot clear the depths otherwise.
    glDepthMask(true);
}

}  // namespace pertasa
