/*
 * Runs the game one frame at a time and lets a script act on it as a finger and a keyboard would.
 * The constructor prepares the folders, the clock, the store and perhaps a server, and `start`
 * builds a world on top of them, which `restart` can replace while the rest lives on. Waits, taps,
 * drags and key presses all advance through `step`, which moves the time, runs the world and turns
 * logged errors into exceptions. Targets are looked up among the visible widgets at the moment of
 * the call, so a result can be out of date after the next frame.
 */
#include "apps/harness/session.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <ranges>
#include <thread>

#include <unistd.h>

#include "apps/harness/wire_transport.h"
#include "backend/server.h"
#include "engine/core/strings.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/device/window.h"
#include "engine/ui/screen.h"
#include "game/frame/language.h"

namespace pertasa::harness {

namespace {

// Differs from the Pilot's fingers, 10 and 11, so a tap does not take over a joystick that he
// holds.
constexpr int kTapFinger = 9;
constexpr double kFrame = 1.0 / kFramesPerSecond;

bool matches(const WidgetInfo& widget, std::string_view target) {
    if (target.size() >= 2 && target.starts_with('"') && target.ends_with('"')) {
        return !widget.text.empty() && widget.text == target.substr(1, target.size() - 2);
    }
    // The slash put before both sides makes the target match whole names: "Button" fits
    // "Menu/Button" and a bare "Button", but not "Menu/PlayButton".
    return ("/" + widget.path).ends_with(fmt::format("/{}", target));
}

}  // namespace

Session::Session(Options options)
    : options_(std::move(options)),
      logSink_([this](LogLevel level, std::string_view line) { onLogLine(level, line); }) {
    // The home must be settled first, because the server's default folder lies inside it.
    if (options_.home.empty()) options_.home = scratch_.path() / "home";
    if (options_.data.empty()) options_.data = options_.home / "server";
    makePrivateFolder(options_.home);
    // The lock is taken before the server and the store open their files, so two sessions do not
    // work in one home at once.
    homeLock_ = std::make_unique<FolderLock>(options_.home);

    // Two modes part here. With no address, time is virtual and the session owns a server on the
    // same clock; otherwise `server_` stays null, and that null is what `step`, `start` and
    // `server` go by.
    if (options_.serverUrl.empty()) {
        clock_ = std::make_unique<ManualClock>(static_cast<double>(options_.at));
        server_ = std::make_unique<backend::Server>(*clock_,
                                                    backend::Server::Options::forTests(options_.data, options_.seed));
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    store_ = std::make_unique<KeyValueStore>(options_.home / "store.json");
    start();
}

// Defined here because the header only declares Server and Window, and their owning pointers need
// the full types. Members go in reverse order, so the world is destroyed before the store, wire,
// server and clock that it was given.
Session::~Session() = default;

// Needs the clock, the store and the server to exist, as the world gets plain pointers to them.
// `starts_` goes into the seed: with seed 1 the first start uses 1 and the second 1'000'004, so a
// run can still be repeated exactly.
void Session::start() {
    // Each start draws differently, as it would on a phone.
    world_ = std::make_unique<World>(WorldSetup{clock_.get(), store_.get(), options_.seed + 1'000'003ULL * starts_++});
    world_->provide<Phone>(std::make_unique<Phone>(Phone::Setup{options_.home}));
    world_->provide<Transport>(makeWireTransport(wire_, server_.get()));
    settings().overlay(options_.home / "settings.json");
    settings().useServer(server_ ? "http://localhost" : options_.serverUrl);
    screen().setWindowSize(options_.size);
    if (!options_.scene.empty()) world_->loadFirstScene(options_.scene);
}

void Session::restart(const std::function<void(KeyValueStore&)>& whileOff) {
    // What the game writes while it is torn down would not be written by one that is killed.
    const Path file = options_.home / "store.json";
    // Read before the world goes, and written back after it. The new store is then opened from the
    // restored file, so changes made during the teardown are dropped. The server, the clock and
    // the wire carry on as they were.
    const std::string stored = readFile(file).value_or("{}");
    world_.reset();
    if (!writeFileAtomically(file, stored)) throw Failure("the store could not be written");
    store_ = std::make_unique<KeyValueStore>(file);
    if (whileOff) whileOff(*store_);
    start();
}

void Session::onLogLine(LogLevel level, std::string_view message) {
    // The server's refusals go where a run's output is kept, to be counted there.
    if (level == LogLevel::Info && message.starts_with("refused ")) std::cerr << "server: " << message << '\n';
    if (level == LogLevel::Warning) warnings_.emplace_back(message);
    if (level != LogLevel::Error) return;
    // Errors are only collected here, and `checkLog` throws them later, outside the game's own
    // calls. An allowance is used up by the first error that contains its text, so two such errors
    // need two calls of `allowError`.
    const auto allowed =
        std::ranges::find_if(allowedErrors_, [&](const auto& text) { return contains(message, text); });
    if (allowed == allowedErrors_.end()) {
        errors_.emplace_back(message);
    } else {
        allowedErrors_.erase(allowed);
    }
}

void Session::checkLog() {
    // The list is emptied as it is thrown, so a caller that catches the error can go on without
    // meeting it again.
    if (!errors_.empty()) throw LoggedError("the game logged an error: " + join(std::exchange(errors_, {}), "; "));
}

void Session::keepRealTime() {
    // A frame is due one frame after the last, but at most one frame behind the present, so a long
    // stall is not made up by a burst of frames. Counted in frames, if the last was due at 10 and
    // it is now 14.5, the next is due at max(11, 13.5) = 13.5 and runs without a sleep.
    nextFrameAt_ = std::max(nextFrameAt_ + kFrame, clock_->steady() - kFrame);
    std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - clock_->steady()));
}

void Session::step() {
    // Catches what was logged between frames, such as by an input call, before another frame runs
    // on top of it.
    checkLog();
    if (world_->exitCode()) throw Failure("the game has quit");
    server_ ? skip(kFrame) : keepRealTime();
    // Measured on the system's clock, since `clock_` may be virtual and stand still during the
    // frame. The server's tick and the sleep fall outside the measurement.
    const double before = SystemClock().steady();
    world_->step();
    logicSeconds_ += SystemClock().steady() - before;
    checkLog();
}

void Session::wait(float seconds) {
    for (int frames = roundToInt(seconds * kFramesPerSecond); frames > 0; --frames) step();
}

bool Session::runUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first frame and again after the last. A limit of three
    // frames gives up to four tests, and a limit of zero still gives one.
    for (int frames = roundToInt(seconds * kFramesPerSecond); !condition(); --frames) {
        if (frames <= 0) return false;
        step();
    }
    return true;
}

void Session::skip(double seconds) {
    // Fetched first, so that with an outside server this throws before the cast; having an own
    // server is what guarantees that the clock is a ManualClock. The whole leap gets a single
    // tick, after the clock has moved.
    backend::Server& own = server();
    static_cast<ManualClock&>(*clock_).advance(seconds);
    own.tick();
}

backend::Server& Session::server() {
    if (!server_) throw Failure("this needs the driver's own server, not --server");
    return *server_;
}

std::optional<WidgetInfo> Session::find(std::string_view target) const {
    std::optional<WidgetInfo> topmost;
    const std::vector<WidgetInfo> widgets = visibleWidgets();
    for (const WidgetInfo& widget : widgets | std::views::reverse) {
        if (!matches(widget, target)) continue;
        if (tapReaches(widget)) return widget;
        if (!topmost) topmost = widget;
    }
    return topmost;
}

WidgetInfo Session::require(std::string_view target) const {
    auto widget = find(target);
    if (!widget) throw Failure(fmt::format("{} is not visible", target));
    return std::move(*widget);
}

void Session::until(std::string_view target, float seconds) {
    if (!runUntil([&] { return find(target).has_value(); }, seconds)) {
        throw Failure(fmt::format("{} did not show within {} s", target, seconds));
    }
}

std::vector<std::string> Session::textsOf(std::string_view target) const {
    const Ref<Node> top = require(target).node;
    std::vector<std::string> texts;
    for (const WidgetInfo& widget : visibleWidgets()) {
        if (!widget.text.empty() && widget.node->isInside(*top)) texts.push_back(widget.text);
    }
    return texts;
}

void Session::tap(std::string_view target) {
    // Like a person, it lets a window finish opening or closing first.
    constexpr float kPatience = 1.5f, kSmallestScale = 0.3f, kLargestDrift = 2;
    require(target);
    std::optional<WidgetInfo> widget;
    // Compares the target's place in two successive frames, so it cannot hold on the first look. A
    // window that slides 10 units a frame is not ready; one that drifts by 1 is, if it is large
    // enough and a tap reaches it.
    const auto isReady = [&] {
        const auto before = std::exchange(widget, find(target));
        if (!widget || !before || widget->node->scale().x < kSmallestScale) return false;
        return glm::distance(before->rect.centre(), widget->rect.centre()) < kLargestDrift && tapReaches(*widget);
    };
    // Running out of patience is not a failure: a target that keeps moving is tapped anyway,
    // provided that the check below finds it uncovered.
    runUntil(isReady, kPatience);
    widget = require(target);
    if (!tapReaches(*widget)) {
        const Ref<Node> cover = screen().widgetAt(widget->rect.centre());
        throw Failure(
            fmt::format("a tap does not reach {}; it lands on {}", target, cover ? cover->path() : "nothing"));
    }
    tapAt(widget->rect.centre());
}

void Session::tapAt(Vec2 point) {
    drag(point, point, 0);
}

// Takes `frames` + 2 steps, with the press and the release each in a frame of its own. From x 0 to
// 100 in four frames the finger visits 25, 50, 75 and 100. With 0 frames the loop, and its
// division, is skipped, which makes a tap.
void Session::drag(Vec2 from, Vec2 to, int frames) {
    input().pointerDown(kTapFinger, from);
    step();
    for (int i = 1; i <= frames; ++i) {
        input().pointerMove(kTapFinger, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        step();
    }
    input().pointerUp(kTapFinger);
    step();
}

void Session::press(Key key) {
    input().keyDown(key);
    step();
    input().keyUp(key);
    step();
}

void Session::type(std::string text) {
    if (!input().isTyping()) throw Failure("no field has the keyboard");
    input().type(std::move(text));
    step();
}

DrawStats Session::draw() {
    // Made on the first drawing and kept across restarts.
    if (!window_) window_ = std::make_unique<Window>(Window::Kind::Offscreen, "", options_.size);
    const DrawStats stats = window_->renderer().draw();
    Renderer::finish();
    return stats;
}

Path Session::shot(std::string_view name) {
    draw();
    Path file;
    if (!options_.shots.empty()) {
        file = options_.shots / fmt::format("{}.png", name);
        std::filesystem::create_directories(file.parent_path());
        if (!writeFileAtomically(file, Renderer::capture().encodePng()))
            throw Failure(file.string() + " could not be written");
    }
    // Checked after the picture is written, so a screen with problems leaves its picture behind to
    // look at.
    std::vector<std::string> problems = screenProblems();
    if (UlmoraMultiLanguage::INS) {
        for (const std::string& key : UlmoraMultiLanguage::INS->LanguageCenter.missingKeys()) {
            problems.push_back(fmt::format("the language key \"{}\" has no text", key));
        }
    }
    if (!problems.empty()) throw Failure(join(problems, "; "));
    return file;
}

double residentMegabytes() {
    // The second word counts resident pages: 25600 pages of 4096 bytes give 100. The fallback "0
    // 0" keeps `at(1)` valid and gives 0 where the file cannot be read.
    const auto pages = parseLong(splitWords(readFile("/proc/self/statm").value_or("0 0")).at(1));
    return static_cast<double>(pages.value_or(0) * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace pertasa::harness
