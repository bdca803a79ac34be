#pragma once

#include "engine/render/scene_renderer.h"
#include "engine/render/sprite_batch.h"

namespace pertasa {

/// Draws the world into the current OpenGL context, at the screen's window size.
class Renderer {
public:
    /// Draws one frame and says what it took.
    DrawStats draw();
    /// Waits until the last frame is really drawn.
    static void finish();
    /// The last frame.
    static Bitmap capture();

private:
    DrawStats stats_;
    SceneRenderer scene_{stats_};
    SpriteBatch sprites_{stats_};
};

}  // namespace pertasa
