#include "engine/device/window.h"

#include <chrono>
#include <map>
#include <thread>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace pertasa {

namespace {

/// Fingers count from 0.
constexpr int kMousePointer = -1;

std::optional<Key> keyOf(SDL_Keycode code) {
    static const std::map<SDL_Keycode, Key> named{
        {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back},        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
        {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},      {SDLK_HOME, Key::Home},           {SDLK_END, Key::End}};
    if (const auto found = named.find(code); found != named.end()) return found->second;
    return code >= ' ' && code <= '~' ? std::optional(static_cast<Key>(code)) : std::nullopt;
}

/// Hands SDL's events to the world's Input.
class EventPump {
public:
    explicit EventPump(SDL_Window* window) : window_(window) {}

    void run() {
        glm::ivec2 pixels;
        SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
        screen().setWindowSize(pixels);
        if (input().isTyping() != (SDL_IsTextInputActive() == SDL_TRUE)) {
            input().isTyping() ? SDL_StartTextInput() : SDL_StopTextInput();
        }
        for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
    }

private:
    /// From a fraction of the window's size.
    static Vec2 onCanvas(Vec2 fraction) { return screen().toCanvas(fraction * Vec2(screen().windowSize())); }

    Vec2 mouseAt(int x, int y) const {
        glm::ivec2 size;
        SDL_GetWindowSize(window_, &size.x, &size.y);
        return onCanvas(Vec2(x, y) / Vec2(glm::max(size, 1)));
    }

    void handle(const SDL_Event& event) {
        const auto finger = [&] { return static_cast<int>(event.tfinger.fingerId & INT_MAX); };
        switch (event.type) {
            case SDL_QUIT: world().quit(); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input().releaseAll();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input().pointerDown(kMousePointer, mouseAt(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) input().pointerUp(kMousePointer);
                break;
            case SDL_MOUSEMOTION: input().pointerMove(kMousePointer, mouseAt(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEWHEEL:
                input().wheel(mouseAt(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
                break;
            case SDL_FINGERDOWN: input().pointerDown(finger(), onCanvas({event.tfinger.x, event.tfinger.y})); break;
            case SDL_FINGERMOTION: input().pointerMove(finger(), onCanvas({event.tfinger.x, event.tfinger.y})); break;
            case SDL_FINGERUP: input().pointerUp(finger()); break;
            case SDL_TEXTINPUT: input().type(event.text.text); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (const auto key = keyOf(event.key.keysym.sym))
                    event.type == SDL_KEYDOWN ? input().keyDown(*key) : input().keyUp(*key);
                break;
            default: break;
        }
    }

    SDL_Window* window_;
};

}  // namespace

Window::Window(Kind kind, const std::string& title, glm::ivec2 size) {
    const auto require = [this](bool met, std::string_view what) {
        if (met) return;
        const std::string message = fmt::format("{} ({})", what, SDL_GetError());
        close();
        throw std::runtime_error(message);
    };
    const bool offscreen = kind == Kind::Offscreen;
    // Left to itself, SDL falls back to a window that nobody can see.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : "x11,wayland",
                            offscreen ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    require(SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0,
            "there is no display to open a window on");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Loaded for good: unloading the graphics driver strands the memory that it still holds.
    require(SDL_GL_LoadLibrary(nullptr) == 0, "OpenGL ES 3.0 is not available");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    require(window_ && (context_ = SDL_GL_CreateContext(window_)), "OpenGL ES 3.0 is not available");
    if (!offscreen) SDL_SetWindowMinimumSize(window_, 480, 270);
    renderer_ = std::make_unique<Renderer>();
}

Window::~Window() {
    close();
}

void Window::close() {
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

int Window::run() {
    using Time = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::nanoseconds(std::chrono::seconds(1)) / kFramesPerSecond;
    // A slow machine skips pictures rather than slowing the game, but it does not race after a long stall.
    constexpr int kMostFramesPerPicture = 3;

    EventPump events(window_);
    for (auto due = Time::now(); !world().exitCode(); std::this_thread::sleep_until(due)) {
        due = std::max(due, Time::now() - (kMostFramesPerPicture - 1) * kFrame);
        events.run();
        for (const auto now = Time::now(); due <= now; due += kFrame) world().step();
        guarded(nullptr, [this] { renderer_->draw(); });
        SDL_GL_SwapWindow(window_);
    }
    return *world().exitCode();
}

}  // namespace pertasa
