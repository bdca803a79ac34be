#pragma once

// The World's book of waiting routines and delayed calls. Game code reaches it through Component.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace pertasa {

struct RunningRoutine {
    Routine outermost;
    Ref<Component> owner;
    std::string name;
    /// The innermost of the routines that await each other.
    std::coroutine_handle<> resumeAt;
    Wait::Kind waitsFor = Wait::Kind::NextFrame;
    double dueAt = 0;
    std::int64_t waitingSince = 0;
    bool stopped = false;
};

class Scheduler {
public:
    /// With no name, the operations below mean all of the owner's routines or calls.
    using NameFilter = std::optional<std::string_view>;

    struct Call {
        /// Empty for a real-time call.
        Ref<Component> owner;
        std::string name;
        std::function<void()> function;
        double dueAt = 0;
        std::optional<float> interval;
        bool realTime = false;
        std::int64_t madeIn = 0;
        bool cancelled = false;
    };

    RoutineHandle start(Component& owner, std::string_view name, Routine routine);
    void stopRoutines(const Component& owner, NameFilter name);
    void resumeDueRoutines();
    void resumeEndOfFrameRoutines();

    void schedule(Call call);
    bool hasCall(const Component& owner, std::string_view name) const;
    void cancelCalls(const Component& owner, NameFilter name);
    void cancelRealTimeCalls();
    void runDueCalls();

private:
    void resumeWhere(bool (*isDue)(const RunningRoutine&));
    static void resume(RunningRoutine& routine);

    std::vector<std::shared_ptr<RunningRoutine>> routines_;
    std::vector<std::unique_ptr<Call>> calls_;
};

/// Moves every tween on by one frame.
void advanceTweens();

}  // namespace pertasa
