#pragma once

// The running game: one tree of nodes, the time, and the services that the other engine modules add.
//
// A frame is 1/30 s. In order it runs: services' beginFrame (input, replies), posted calls, starts, fixed steps of
// 0.02 scaled seconds, updates, delayed calls, routines, tweens, services' animate, late updates, end-of-frame
// routines, destruction, a scene reload if one was asked for, and services' endFrame (screen layout). Drawing is not
// part of a frame. Everything here belongs to the main thread, and there is one World at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"

namespace pertasa {

class KeyValueStore;
class Scheduler;

inline constexpr int kFramesPerSecond = 30;
inline constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
inline constexpr float kFixedStepSeconds = 0.02f;

/// Something of which the world has one, reached through service<T>(). It survives a scene reload.
class Service {
public:
    virtual ~Service() = default;

    virtual void beginFrame() {}
    virtual void animate() {}
    virtual void endFrame() {}
    /// Between the destruction of the old scenes and the loading of the first one.
    virtual void onReload() {}
};

struct WorldSetup {
    /// Without one, the world keeps a clock of its own that moves by a frame at each step.
    const Clock* clock = nullptr;
    /// Without one, the store lives in memory.
    KeyValueStore* store = nullptr;
    std::uint64_t seed = 1;
};

class World {
public:
    explicit World(WorldSetup setup = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Runs one frame.
    void step();
    /// Runs the frames of this many real seconds.
    void run(float seconds);

    /// The parent of every scene.
    Node& root() { return *root_; }
    /// The first node of this name anywhere, active or not; further names may follow after "/".
    Ref<Node> find(std::string_view path) const;
    /// Changes whenever a node is added, removed, moved among its siblings or switched.
    std::uint64_t treeVersion() const { return treeVersion_; }
    /// Notes that what lies inside the node has changed: its children, their switches or what they show. Whoever lays
    /// out the tree takes these notes; past a few hundred untaken ones, only that there were changes is kept.
    void noteChanged(const Node& node);
    /// The nodes noted since the last call, and whether some were left out.
    std::pair<std::vector<Ref<Node>>, bool> takeChanges() {
        return {std::exchange(changed_, {}), std::exchange(changesOverflowed_, false)};
    }
    bool hasChanges() const { return !changed_.empty() || changesOverflowed_; }

    /// Builds the layout of this key now, and remembers it for reloadFirstScene.
    void loadFirstScene(std::string key);
    /// Adds a scene over the next frames, reporting progress in 0..1 and then its root. A reload drops the request.
    /// Destroying the root unloads it.
    void loadScene(std::string key, std::function<void(float)> onProgress, std::function<void(Node&)> onLoaded);
    /// At the end of the frame destroys every scene, drops all posted calls, sets the time scale to 1 and loads the
    /// first scene anew.
    void reloadFirstScene() { reloadWanted_ = true; }
    /// Moves the node out of its scene, so that reloads leave it alone.
    void keepAcrossReloads(Node& node);

    /// Calls at the start of the next frame.
    void post(std::function<void()> call);
    /// Calls after real seconds; belongs to no node.
    void callAfterReal(float seconds, std::function<void()> call);

    /// Asks the program to end after this frame.
    void quit(int exitCode = 0) { exitCode_ = exitCode; }
    std::optional<int> exitCode() const { return exitCode_; }

    /// 0 stops scaled waits, delayed calls, tweens, animation and fixed steps.
    float timeScale = 1;
    std::int64_t frameCount() const { return frameCount_; }
    /// Scaled seconds since the world began.
    double time() const { return time_; }
    /// The scaled length of this frame; inside a fixed step, of that step.
    float deltaTime() const { return deltaTime_; }
    /// Real seconds since the world began.
    double realTime() const { return clock_->steady() - startedAt_; }

    const Clock& clock() const { return *clock_; }
    Random& random() { return random_; }
    KeyValueStore& store() { return *store_; }
    Scheduler& scheduler() { return *scheduler_; }

    /// The service of type T, made now if there is none yet and T needs no arguments.
    template <class T>
    T& service() {
        if (T* existing = findService<T>()) return *existing;
        if constexpr (std::is_default_constructible_v<T>) {
            return provide<T>(std::make_unique<T>());
        } else {
            throwMissingService(typeid(T));
        }
    }
    template <class T>
    T* findService() const {
        return static_cast<T*>(serviceAt(slotOf<T>()));
    }
    /// Installs the implementation that service<T>() gives from now on.
    template <class T, class Implementation>
    Implementation& provide(std::unique_ptr<Implementation> implementation) {
        Implementation& installed = *implementation;
        install(slotOf<T>(), std::unique_ptr<T>(std::move(implementation)));
        return installed;
    }

private:
    friend class Node;
    friend class Component;

    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextServiceSlot();
        return slot;
    }
    static std::size_t nextServiceSlot();
    [[noreturn]] static void throwMissingService(const std::type_info& type);
    Service* serviceAt(std::size_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }
    void install(std::size_t slot, std::unique_ptr<Service> service);

    void eachService(void (Service::*hook)());
    void eachComponent(bool Component::*wants, void (Component::*callback)());
    void enlist(Component& component);
    void runPosted();
    void runStarts();
    void runFixedSteps();
    void destroyDoomed();
    void destroyScenes();
    void reload();

    std::unique_ptr<ManualClock> ownClock_;
    std::unique_ptr<KeyValueStore> ownStore_;
    const Clock* clock_;
    KeyValueStore* store_;
    Random random_;
    double startedAt_;
    double time_ = 0;
    double fixedTimeOwed_ = 0;
    float deltaTime_ = kFrameSeconds;
    std::int64_t frameCount_ = 0;
    std::uint64_t treeVersion_ = 0;
    std::vector<Ref<Node>> changed_;
    bool changesOverflowed_ = false;
    std::optional<int> exitCode_;
    std::string firstScene_;
    bool reloadWanted_ = false;

    std::vector<std::unique_ptr<Service>> services_;
    std::vector<Service*> slots_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Node> root_;
    std::vector<Ref<Node>> kept_;
    std::vector<std::unique_ptr<Node>> doomed_;
    std::vector<std::unique_ptr<Node>> pinned_;
    std::vector<Ref<Component>> unstarted_;
    std::vector<Ref<Component>> updating_;
    std::vector<std::function<void()>> posted_;
};

/// The one World. Throws when there is none.
World& world();
bool hasWorld();

template <class T>
T& service() {
    return world().service<T>();
}
inline Random& rng() {
    return world().random();
}
inline KeyValueStore& store() {
    return world().store();
}
inline const Clock& wallClock() {
    return world().clock();
}
inline float deltaTime() {
    return world().deltaTime();
}

/// Logs the exception being handled as an error at `where`, which may be null. Broken content also ends the program.
void reportFailure(const Node* where);

/// Runs game code from the engine: an exception is logged and goes no further.
template <class Call>
void guarded(const Node* where, Call&& call) {
    try {
        call();
    } catch (const std::exception&) {
        reportFailure(where);
    }
}

}  // namespace pertasa
