/*
 * Runs routines and delayed calls once their time has come. A routine runs until it awaits a Wait,
 * which notes in the RunningRoutine what to resume and when; a later pass resumes it from there.
 * Routines that await each other hand control over directly, and a failure travels up to the
 * awaiting one. Stopping and cancelling only set flags, and entries are erased outside the loops
 * that run game code.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace pertasa {

namespace {

/// Thirty frames must count as one second, however the sum of their lengths was rounded.
constexpr double kTimeSlack = 1e-5;

double timeOn(bool realTime) {
    return realTime ? world().realTime() : world().time();
}

// Requires a later frame as well as the due time, so a wait of 0 seconds made in frame 10 ends in
// frame 11 at the earliest.
bool hasCome(double dueAt, bool realTime, std::int64_t askedIn) {
    return world().frameCount() > askedIn && timeOn(realTime) + kTimeSlack >= dueAt;
}

}  // namespace

std::coroutine_handle<> Routine::ReturnToCaller::await_suspend(Handle finished) noexcept {
    const auto caller = finished.promise().caller;
    // The outermost routine has no caller; the no-op handle then returns control to
    // Scheduler::resume().
    return caller ? caller : std::noop_coroutine();
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    // Passed down at each level, so that a Wait in the innermost routine finds the shared record.
    handle_.promise().running = caller.promise().running;
    handle_.promise().caller = caller;
    return handle_;
}

void Routine::await_resume() const {
    // Thrown inside the awaiting routine, which can catch it there.
    if (handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

void Wait::await_suspend(Routine::Handle waiting) const {
    RunningRoutine& routine = *waiting.promise().running;
    routine.resumeAt = waiting;
    routine.waitsFor = kind_;
    routine.waitingSince = world().frameCount();
    // Written so that a wait of not-a-number ends like one of zero.
    routine.dueAt = timeOn(kind_ == Kind::RealSeconds) + (seconds_ > 0 ? seconds_ : 0);
}

bool RoutineHandle::isRunning() const {
    const auto routine = routine_.lock();
    return routine && !routine->stopped && routine->owner;
}

void RoutineHandle::stop() const {
    if (const auto routine = routine_.lock()) routine->stopped = true;
}

// The handle is taken first because moving the routine empties it. The routine runs to its first
// wait before this returns, so its record has to be linked before resume().
RoutineHandle Scheduler::start(Component& owner, std::string_view name, Routine routine) {
    const Routine::Handle handle = routine.handle_;
    const auto running = std::make_shared<RunningRoutine>(std::move(routine), owner, std::string(name), handle);
    handle.promise().running = running.get();
    routines_.push_back(running);
    resume(*running);
    return RoutineHandle(running);
}

void Scheduler::resume(RunningRoutine& routine) {
    routine.resumeAt.resume();
    // Not done means that it has reached another wait. At the end, await_resume() is called only
    // to rethrow a failure inside guarded().
    if (!routine.outermost.handle_.done()) return;
    routine.stopped = true;
    guarded(&routine.owner->node(), [&] { routine.outermost.await_resume(); });
}

void Scheduler::stopRoutines(const Component& owner, NameFilter name) {
    // Only marked here: the routine may be the one that is running.
    for (const auto& routine : routines_) {
        if (routine->owner == &owner && (!name || routine->name == *name)) routine->stopped = true;
    }
}

void Scheduler::resumeWhere(bool (*isDue)(const RunningRoutine&)) {
    // Routines started during the pass have already run to their first wait and are left for the
    // next one. They may also reallocate the vector, hence the index.
    for (std::size_t i = 0, count = routines_.size(); i < count; ++i) {
        RunningRoutine& routine = *routines_[i];
        if (!routine.stopped && routine.owner && isDue(routine)) resume(routine);
    }
    std::erase_if(routines_, [](const auto& routine) { return routine->stopped || !routine->owner; });
}

void Scheduler::resumeDueRoutines() {
    resumeWhere([](const RunningRoutine& routine) {
        // A nextFrame() wait is due at the time it was made, so only the frame count holds it
        // back, even while time stands still.
        return routine.waitsFor != Wait::Kind::EndOfFrame &&
               hasCome(routine.dueAt, routine.waitsFor == Wait::Kind::RealSeconds, routine.waitingSince);
    });
}

void Scheduler::resumeEndOfFrameRoutines() {
    // Needs no frame test: a pass visits a routine once, so one that awaits endOfFrame() again
    // stays until the next pass.
    resumeWhere([](const RunningRoutine& routine) { return routine.waitsFor == Wait::Kind::EndOfFrame; });
}

void Scheduler::schedule(Call call) {
    call.madeIn = world().frameCount();
    // Not-a-number would never compare as due; zero makes the call due in the next frame.
    if (std::isnan(call.dueAt)) call.dueAt = 0;
    calls_.push_back(std::make_unique<Call>(std::move(call)));
}

bool Scheduler::hasCall(const Component& owner, std::string_view name) const {
    return std::ranges::any_of(
        calls_, [&](const auto& call) { return !call->cancelled && call->owner == &owner && call->name == name; });
}

void Scheduler::cancelCalls(const Component& owner, NameFilter name) {
    for (const auto& call : calls_) {
        if (call->owner == &owner && (!name || call->name == *name)) call->cancelled = true;
    }
}

void Scheduler::cancelRealTimeCalls() {
    for (const auto& call : calls_) call->cancelled |= call->realTime;
}

void Scheduler::runDueCalls() {
    // The only place where calls are erased, because `due` holds plain pointers to them while
    // their functions run.
    std::erase_if(calls_, [](const auto& call) { return call->cancelled || !(call->realTime || call->owner); });
    std::vector<Call*> due;
    for (const auto& call : calls_) {
        if (hasCome(call->dueAt, call->realTime, call->madeIn)) due.push_back(call.get());
    }
    std::ranges::stable_sort(due, {}, &Call::dueAt);
    for (Call* call : due) {
        // A call that ran earlier in this pass may have cancelled this one.
        if (call->cancelled) continue;
        // Done before the function runs, so a one-off call no longer counts in hasCall() and may
        // schedule itself anew. A repeating call counts on from its due time, not from now: due at
        // 1.0 with interval 0.5 but run at 1.02, it is next due at 1.5.
        call->cancelled = !call->interval;
        call->dueAt += call->interval.value_or(0);
        guarded(call->owner ? &call->owner->node() : nullptr, call->function);
    }
}

}  // namespace pertasa
