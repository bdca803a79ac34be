#pragma once

// Routines are sequences that wait between their steps:
//
//     Routine Splash::fadeOut(float pause) {
//         co_await seconds(pause);
//         co_await otherRoutine();
//     }
//     startRoutine(fadeOut(0.5f));
//
// They take their arguments by value and are never capturing lambdas: both would dangle at the first wait.

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace pertasa {

struct RunningRoutine;

/// The return type of a routine. It does nothing until a component starts it or another routine awaits it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// At the end of a routine, goes on with the one that awaited it.
    struct ReturnToCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    };

    struct promise_type {
        RunningRoutine* running = nullptr;
        std::coroutine_handle<> caller;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume() const;

private:
    friend class Scheduler;

    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// What a routine awaits. It has a constructor because g++ 12 frees an awaited aggregate twice.
class Wait {
public:
    enum class Kind { Seconds, RealSeconds, NextFrame, EndOfFrame };

    Wait(Kind kind, float seconds) : kind_(kind), seconds_(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

private:
    Kind kind_;
    float seconds_;
};

/// Until the next frame, after its updates; also at time scale 0.
inline Wait nextFrame() {
    return {Wait::Kind::NextFrame, 0};
}
/// Until the end of this frame, or of the next one when that is where the routine already is.
inline Wait endOfFrame() {
    return {Wait::Kind::EndOfFrame, 0};
}
/// Scaled seconds, and at least a frame.
inline Wait seconds(float length) {
    return {Wait::Kind::Seconds, length};
}
/// Real seconds, and at least a frame.
inline Wait realSeconds(float length) {
    return {Wait::Kind::RealSeconds, length};
}

/// One started routine. An empty or finished handle is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : routine_(std::move(routine)) {}

    bool isRunning() const;
    /// From inside the routine itself, it runs on to its next wait and ends there.
    void stop() const;

private:
    std::weak_ptr<RunningRoutine> routine_;
};

}  // namespace pertasa
