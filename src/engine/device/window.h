#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"

struct SDL_Window;

namespace pertasa {

/// A window with an OpenGL ES context, and the renderer that draws into it.
class Window {
public:
    enum class Kind {
        OnDesktop,
        /// Needs no display and no GPU; only its pictures can be seen.
        Offscreen
    };

    /// Throws std::runtime_error with a message for the user when there is no display or no OpenGL.
    Window(Kind kind, const std::string& title, glm::ivec2 size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Renderer& renderer() { return *renderer_; }
    /// Runs the world at 30 frames a second, with this window's input, until it quits. Gives the exit code.
    int run();

private:
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace pertasa
