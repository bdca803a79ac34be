#pragma once

// The real game with no window, for pertasa-drive, pertasa-bench and the tests.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/render/sprite_batch.h"
#include "engine/scene/world.h"
#include "engine/ui/input.h"
#include "engine/ui/inspection.h"

namespace pertasa {
class Window;
}

namespace pertasa::backend {
class Server;
}

namespace pertasa::harness {

/// A check or a command that did not hold.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An error that the game logged, which is a fault of the program and not of the script.
struct LoggedError : Failure {
    using Failure::Failure;
};

/// What the wire to the server does with requests.
PERTASA_ENUM(NetState, ok, down, loseReply);

/// The state of the wire between the game and the server, and what has crossed it.
struct Wire {
    struct Call {
        /// The last part of the address: "get_user_profile".
        std::string function;
        Json body;
    };

    NetState state = NetState::ok;
    std::vector<Call> calls;
    /// What the game has sent on the realtime channel: each event's name and its first argument.
    std::vector<std::pair<std::string, Json>> events;
    /// For tests: may change a reply's status and content on their way to the game.
    std::function<void(const Call&, int& status, std::string& content)> tamper;
    /// For tests: sees each request before the wire's state decides its fate, and may change that state.
    std::function<void(const Call&)> onSend;

    /// The body of the last call of this function, without the token that every request carries; null if none.
    Json lastBody(std::string_view function) const;
    int callsOf(std::string_view function) const;
    /// The events of this name that the game has sent so far, and their first arguments.
    std::vector<Json> eventsOf(std::string_view name) const;
};

/// One player's device, and by default a server of its own on the same virtual clock.
/// An error in the log makes the next frame throw Failure.
class Session {
public:
    struct Options {
        std::uint64_t seed = 1;
        /// The game's and the server's folders; temporary ones if empty.
        Path home, data;
        /// Where pictures go; with none they are checked and drawn, but not kept.
        Path shots;
        glm::ivec2 size{1280, 720};
        /// Thursday 8 January 2026, at noon.
        std::int64_t at = 1767873600;
        /// Another process's server. The game then runs on real time.
        std::string serverUrl;
        /// The key of the layout to start with; empty starts with nothing.
        std::string scene = "FirstScene";
    };

    Session() : Session(Options{}) {}
    explicit Session(Options options);
    ~Session();

    void step();
    void wait(float seconds);
    /// Runs frames until the condition holds; false if it has not after that many real seconds of the game.
    bool runUntil(const std::function<bool()>& condition, float seconds);
    /// Moves the clocks forward without running frames.
    void skip(double seconds);
    /// Kills the game without warning and starts it again. `whileOff` may change the store.
    void restart(const std::function<void(KeyValueStore&)>& whileOff = {});

    /// A target is the end of a node's path, or a visible text in double quotes. Of several, the topmost that a tap
    /// reaches is meant, or else the topmost.
    std::optional<WidgetInfo> find(std::string_view target) const;
    WidgetInfo require(std::string_view target) const;
    /// Waits until the target is visible.
    void until(std::string_view target, float seconds = 10);
    /// The visible texts on and inside the target.
    std::vector<std::string> textsOf(std::string_view target) const;
    /// A real press and release at the target's centre. Throws if it is hidden or covered.
    void tap(std::string_view target);
    void tapAt(Vec2 point);
    void drag(Vec2 from, Vec2 to, int frames = 6);
    void press(Key key);
    void type(std::string text);

    /// Draws the frame and waits for it to be done. The first call starts OpenGL.
    DrawStats draw();
    /// Draws and writes NAME.png, then throws if the screen has a problem.
    Path shot(std::string_view name);

    /// Lets one logged error that contains this text pass.
    void allowError(std::string text) { allowedErrors_.push_back(std::move(text)); }
    const std::vector<std::string>& warnings() const { return warnings_; }
    /// Throws for an error that was logged since the last check.
    void checkLog();
    /// Throws with --server, where the driver has no such power.
    backend::Server& server();
    Wire& wire() { return wire_; }
    const Clock& clock() const { return *clock_; }
    const Options& options() const { return options_; }
    /// Of all frames so far, without drawing.
    double logicSeconds() const { return logicSeconds_; }

private:
    void start();
    void onLogLine(LogLevel level, std::string_view message);
    void keepRealTime();

    Options options_;
    TemporaryFolder scratch_;
    std::vector<std::string> errors_, warnings_, allowedErrors_;
    LogSink logSink_;
    std::unique_ptr<FolderLock> homeLock_;
    std::unique_ptr<Clock> clock_;
    Wire wire_;
    std::unique_ptr<backend::Server> server_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Window> window_;
    int starts_ = 0;
    double nextFrameAt_ = 0;
    double logicSeconds_ = 0;
};

/// The process's resident memory.
double residentMegabytes();

}  // namespace pertasa::harness
