/*
 * Draws a frame in a fixed order, first the 3D scene and then the widgets over it, and can read
 * the result back as a bitmap.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/gl.h"
#include "engine/ui/screen.h"
#include "engine/ui/theme.h"

namespace pertasa {

DrawStats Renderer::draw() {
    // Reset in place, because the scene renderer holds a reference to this very object.
    stats_ = {};
    const glm::ivec2 size = screen().windowSize();
    const Color ground = themeColor("ground");
    glViewport(0, 0, size.x, size.y);
    glClearColor(ground.r, ground.g, ground.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    scene_.draw();
    // The scene leaves depth testing on, which could hide widgets behind its solids.
    glDisable(GL_DEPTH_TEST);
    screen().draw(sprites_);
    return stats_;
}

void Renderer::finish() {
    glFinish();
}

Bitmap Renderer::capture() {
    Bitmap bitmap(screen().windowSize().x, screen().windowSize().y);
    glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    // OpenGL's first row is the bottom one.
    for (int y = 0; y < bitmap.height / 2; ++y) {
        // Rows swap in pairs from the outside in; with a height of 5 the middle row stays.
        std::swap_ranges(&bitmap.at(0, y), &bitmap.at(0, y) + bitmap.width, &bitmap.at(0, bitmap.height - 1 - y));
    }
    return bitmap;
}

}  // namespace pertasa
