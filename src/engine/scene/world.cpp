/*
 * Runs the one game world in frames of fixed length. step() takes services, posted calls,
 * components, the scheduler and tweens through a frame in a set order, and nodes doomed on the way
 * are freed only near its end. A component enters through enlist(), gets its onStart() from
 * runStarts() and only then takes part in eachComponent(). Service hooks, component callbacks and
 * posted calls run guarded, so that a failure in one is logged and the rest of the frame still
 * runs.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include <boost/core/demangle.hpp>

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/scene/layout.h"
#include "engine/scene/scheduler.h"

namespace pertasa {

namespace {

/// In double precision, so that long runs do not drift.
constexpr double kFrame = 1.0 / kFramesPerSecond;
constexpr double kFixedStep = 0.02;
/// Thursday 8 January 2026, at noon.
constexpr double kOwnClockStart = 1767873600;

World* current = nullptr;

// Tries the whole path from this node first, then from each child in turn, depth first, so a
// failed match higher up does not end the search.
Ref<Node> findBelow(const Node& node, std::string_view path) {
    if (auto found = node.find(path)) return found;
    for (const auto& child : node.ownChildren()) {
        if (auto found = findBelow(*child, path)) return found;
    }
    return {};
}

}  // namespace

World& world() {
    if (!current) throw std::logic_error("there is no World");
    return *current;
}

bool hasWorld() {
    return current != nullptr;
}

// Must be called while an exception is being handled, since the bare throw below raises it again
// to sort it by type.
void reportFailure(const Node* where) {
    const std::string place = where ? where->path() + ": " : "";
    try {
        throw;
    } catch (const ContentError& error) {
        logError("{}", error.what());
        world().quit(1);
    } catch (const std::exception& error) {
        logError("{}{}", place, error.what());
    }
}

World::World(WorldSetup setup)
    : ownClock_(setup.clock ? nullptr : std::make_unique<ManualClock>(kOwnClockStart)),
      ownStore_(setup.store ? nullptr : std::make_unique<KeyValueStore>()),
      clock_(setup.clock ? setup.clock : ownClock_.get()),
      store_(setup.store ? setup.store : ownStore_.get()),
      random_(setup.seed),
      startedAt_(clock_->steady()),
      scheduler_(std::make_unique<Scheduler>()),
      root_(std::make_unique<Node>("")) {
    // Throwing here skips the destructor, so the earlier world stays current.
    if (current) throw std::logic_error("there is already a World");
    current = this;
    root_->activeInTree_ = true;
}

World::~World() {
    // With nothing kept, destroyScenes() takes the kept nodes too. `current` is cleared last,
    // because destructors run below may still call world().
    kept_.clear();
    destroyScenes();
    posted_.clear();
    scheduler_ = std::make_unique<Scheduler>();
    pinned_.clear();
    // Newest first: a service may lean on those that it asked for while it was being made.
    while (!services_.empty()) {
        const auto last = std::move(services_.back());
        services_.pop_back();
        // The slot is emptied before `last` dies at the end of this round, so a lookup from its
        // destructor finds null.
        std::ranges::replace(slots_, last.get(), nullptr);
    }
    current = nullptr;
}

void World::step() {
    if (ownClock_) ownClock_->advance(kFrame);
    ++frameCount_;
    eachService(&Service::beginFrame);
    runPosted();

    // After input, so that a tap which pauses the game holds this very frame.
    const double scaledFrame = kFrame * std::max(0.0f, timeScale);
    // A negative time scale counts as 0. The scale is read once, so a change made by an update
    // takes effect in the next frame.
    time_ += scaledFrame;
    fixedTimeOwed_ += scaledFrame;
    deltaTime_ = static_cast<float>(scaledFrame);

    runStarts();
    runFixedSteps();
    runStarts();
    eachComponent(&Component::wantsUpdate_, &Component::update);
    scheduler_->runDueCalls();
    scheduler_->resumeDueRoutines();
    advanceTweens();
    eachService(&Service::animate);
    // Starts what updates, routines and tweens have just added, so that it can have its late
    // update in this same frame.
    runStarts();
    eachComponent(&Component::wantsLateUpdate_, &Component::lateUpdate);
    scheduler_->resumeEndOfFrameRoutines();

    destroyDoomed();
    // The flag is cleared first, so a request made during the reload leads to another one in the
    // next frame.
    if (std::exchange(reloadWanted_, false)) reload();
    eachService(&Service::endFrame);
}

void World::run(float seconds) {
    for (int frames = roundToInt(seconds * kFramesPerSecond); frames > 0; --frames) step();
}

void World::noteChanged(const Node& node) {
    constexpr std::size_t kMostNotes = 512;
    // Only a repeat of the latest note is dropped; a node may be listed again after another one.
    if (changesOverflowed_ || (!changed_.empty() && changed_.back().get() == &node)) return;
    if (changed_.size() >= kMostNotes) {
        changed_.clear();
        changesOverflowed_ = true;
        return;
    }
    changed_.emplace_back(const_cast<Node*>(&node));
}

Ref<Node> World::find(std::string_view path) const {
    return findBelow(*root_, path);
}

void World::loadFirstScene(std::string key) {
    firstScene_ = std::move(key);
    instantiate(firstScene_, *root_);
}

void World::loadScene(std::string key, std::function<void(float)> onProgress, std::function<void(Node&)> onLoaded) {
    post([this, key = std::move(key), onProgress = std::move(onProgress), onLoaded = std::move(onLoaded)] {
        if (onProgress) onProgress(0);
        instantiateInPieces(key, *root_, onProgress, onLoaded);
    });
}

void World::keepAcrossReloads(Node& node) {
    // destroyScenes() spares only direct children of the root, so a kept node must be one.
    node.setParent(*root_);
    kept_.emplace_back(node);
}

void World::post(std::function<void()> call) {
    posted_.push_back(std::move(call));
}

void World::callAfterReal(float seconds, std::function<void()> call) {
    scheduler_->schedule({.function = std::move(call), .dueAt = realTime() + seconds, .realTime = true});
}

std::size_t World::nextServiceSlot() {
    static std::size_t next = 0;
    return next++;
}

void World::throwMissingService(const std::type_info& type) {
    throw std::logic_error(fmt::format("nothing provides the service {}", boost::core::demangle(type.name())));
}

void World::install(std::size_t slot, std::unique_ptr<Service> service) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    // A replacement goes to the end of the list: its hooks run last and it is destroyed first.
    // References to the former service end here.
    std::erase_if(services_, [&](const auto& old) { return old.get() == slots_[slot]; });
    slots_[slot] = services_.emplace_back(std::move(service)).get();
}

void World::eachService(void (Service::*hook)()) {
    // By index, since a hook may install a service and move the vector; one added this way is
    // still reached in this pass.
    for (std::size_t i = 0; i < services_.size(); ++i) guarded(nullptr, [&] { (*services_[i].*hook)(); });
}

void World::eachComponent(bool Component::*wants, void (Component::*callback)()) {
    // The count is taken beforehand, so components enlisted by a callback wait for the next pass.
    for (std::size_t i = 0, count = updating_.size(); i < count; ++i) {
        Component* component = updating_[i].get();
        if (!component || !(component->*wants) || !component->running_ || !component->started_) continue;
        guarded(component->node_, [&] { (component->*callback)(); });
    }
}

void World::enlist(Component& component) {
    if (!component.started_) unstarted_.emplace_back(component);
    if (!std::exchange(component.listed_, true)) updating_.emplace_back(component);
}

void World::runPosted() {
    // The list is taken out first, so a call that posts itself again runs in the next frame
    // instead of looping here.
    for (const auto& call : std::exchange(posted_, {})) guarded(nullptr, call);
}

void World::runStarts() {
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* component = unstarted_[i].get();
        // The mark is set before onStart(), so a start that throws is not repeated. A component
        // that is not running stays unstarted and must be enlisted again.
        if (!component || !component->running_ || std::exchange(component->started_, true)) continue;
        guarded(component->node_, [&] { component->onStart(); });
    }
    unstarted_.clear();
}

void World::runFixedSteps() {
    const float frameDelta = std::exchange(deltaTime_, kFixedStepSeconds);
    // At normal speed frames run 1, 2 and 2 steps in turn: 0.0333 s owed leaves 0.0133, then
    // 0.0467 leaves 0.0067, then 0.04 leaves nothing. The tolerance keeps rounding from delaying
    // that last step.
    for (; fixedTimeOwed_ + 1e-9 >= kFixedStep; fixedTimeOwed_ -= kFixedStep) {
        eachComponent(&Component::wantsFixedUpdate_, &Component::fixedUpdate);
    }
    deltaTime_ = frameDelta;
}

void World::destroyDoomed() {
    // Callbacks may doom more nodes. Nothing is freed until all of them have run.
    for (std::size_t i = 0; i < doomed_.size(); ++i) doomed_[i]->finish();
    for (auto& node : std::exchange(doomed_, {})) {
        node->markTreeDestroyed();
        node->parent_ = nullptr;
        pinned_.push_back(std::move(node));
    }
    // Nodes still pinned are held over and tried again at the next destruction.
    std::erase_if(pinned_, [](const auto& node) { return !node->isPinned(); });

    // Most components never update; they cost nothing once they have shown that.
    std::erase_if(updating_, [](const Ref<Component>& entry) {
        Component* component = entry.get();
        if (!component) return true;
        const bool wantsAny = component->wantsUpdate_ || component->wantsLateUpdate_ || component->wantsFixedUpdate_;
        // The flag must match the list, or enlist() would refuse to add the component again.
        component->listed_ = component->running_ && wantsAny;
        return !component->listed_;
    });
}

void World::destroyScenes() {
    for (const auto& scene : root_->children()) {
        if (std::ranges::find(kept_, scene) == kept_.end()) scene->destroy();
    }
    destroyDoomed();
}

void World::reload() {
    destroyScenes();
    // Cleared after the destruction, so calls posted by dying nodes go too, but before onReload(),
    // whose posts survive.
    posted_.clear();
    scheduler_->cancelRealTimeCalls();
    timeScale = 1;
    eachService(&Service::onReload);
    guarded(nullptr, [this] { instantiate(firstScene_, *root_); });
}

}  // namespace pertasa
