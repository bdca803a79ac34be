/*
 * Takes a component through creation, switching on and off, and its end, and hands its routines
 * and timed calls to the world's scheduler. followNode() compares the state that the node and
 * `enabled_` ask for with the last one and makes the callbacks in between. Of the methods that use
 * the node, only setEnabled() allows for there being none yet.
 */
#include "engine/scene/component.h"

#include <boost/core/demangle.hpp>
#include <fmt/core.h>

#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace pertasa {

void Lifetime::dispose(Lifetime* lifetime) {
    delete lifetime;
}

Object::~Object() {
    lifetime_->destroyed = lifetime_->freed = true;
    Lifetime::release(lifetime_);
}

void throwEmptyRef(const std::type_info& pointerType) {
    throw std::logic_error(fmt::format("use of an empty Ref to {}", boost::core::demangle(pointerType.name())));
}

void Component::setActive(bool on) {
    node_->setActive(on);
}

void Component::destroyNode() {
    node_->destroy();
}

void Component::setEnabled(bool on) {
    enabled_ = on;
    if (node_) followNode();
}

// Each callback may switch the node again, so the state is read anew after it.
void Component::followNode() {
    // The flag is set before the callback, so a nested followNode() cannot create twice. A
    // disabled component is created too.
    if (node_->isActiveInTree() && !std::exchange(created_, true)) guarded(node_, [this] { onCreate(); });
    if (!node_->isActiveInTree()) stopRoutines();

    const bool shouldRun = node_->isActiveInTree() && enabled_;
    // If onCreate() calls setEnabled(false), both the nested call and this one find no change from
    // "not running", so neither onEnable() nor onDisable() is called.
    if (std::exchange(running_, shouldRun) == shouldRun) return;
    if (shouldRun) world().enlist(*this);
    guarded(node_, [&] { shouldRun ? onEnable() : onDisable(); });
}

void Component::finish() {
    if (std::exchange(created_, false)) guarded(node_, [this] { onDestroy(); });
}

RoutineHandle Component::startRoutine(Routine routine) {
    return startRoutine({}, std::move(routine));
}

RoutineHandle Component::startRoutine(std::string_view name, Routine routine) {
    if (!node_->isActiveInTree()) return {};
    // Set before the start, because the routine runs at once and may switch its own node off, and
    // stopRoutines() does nothing without the flag.
    hasRoutines_ = true;
    return world().scheduler().start(*this, name, std::move(routine));
}

void Component::stopRoutines(std::string_view name) {
    world().scheduler().stopRoutines(*this, name);
}

void Component::stopRoutines() {
    if (std::exchange(hasRoutines_, false)) world().scheduler().stopRoutines(*this, std::nullopt);
}

void Component::callAfter(std::string_view name, float seconds, std::function<void()> call) {
    // The due time is absolute: 3 seconds asked for at time 12 is due at 15.
    world().scheduler().schedule({this, std::string(name), std::move(call), world().time() + seconds});
}

void Component::callEvery(std::string_view name, float first, float interval, std::function<void()> call) {
    world().scheduler().schedule({this, std::string(name), std::move(call), world().time() + first, interval});
}

bool Component::hasCall(std::string_view name) const {
    return world().scheduler().hasCall(*this, name);
}

void Component::cancelCalls(std::string_view name) {
    world().scheduler().cancelCalls(*this, name);
}

void Component::cancelCalls() {
    world().scheduler().cancelCalls(*this, std::nullopt);
}

}  // namespace pertasa
