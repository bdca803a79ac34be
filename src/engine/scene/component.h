#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace pertasa {

class Binder;
class Node;

/// A piece of behaviour or look on a node.
///
/// Methods, replies and answers also reach components that were never active, so every field must be valid from
/// construction. An exception from any callback is logged with the node's path, and the game goes on.
class Component : public Object {
public:
    /// Names the fields, values and actions that a layout file may wire; see binder.h. It may be called many times.
    virtual void bind(Binder&) {}

    Node& node() const { return *node_; }
    /// Shorthands for the node's own switch and its destruction.
    void setActive(bool on);
    void destroyNode();

    bool isEnabled() const { return enabled_; }
    /// A disabled component gets no updates; its routines go on.
    void setEnabled(bool on);
    /// Enabled, on a node that is active in the tree.
    bool isRunning() const { return running_; }

    /// Runs the routine at once up to its first wait. Switching the node off ends it for good, and on an inactive
    /// node this does nothing.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string_view name, Routine routine);
    void stopRoutines(std::string_view name);
    void stopRoutines();

    /// Calls after scaled seconds, also on an inactive node, unless the node is destroyed. Calls of one name stack.
    void callAfter(std::string_view name, float seconds, std::function<void()> call);
    void callAfter(float seconds, std::function<void()> call) { callAfter({}, seconds, std::move(call)); }
    /// Calls after `first` scaled seconds and then at every `interval`, until cancelled.
    void callEvery(std::string_view name, float first, float interval, std::function<void()> call);
    bool hasCall(std::string_view name) const;
    void cancelCalls(std::string_view name);
    void cancelCalls();

    /// Wraps a callback that captures `this`, so that it does nothing once this component is destroyed.
    template <class Callback>
    auto whileAlive(Callback callback) {
        return [self = Ref<Component>(this), callback = std::move(callback)](auto&&... arguments) mutable {
            if (self) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

protected:
    /// Once, inside the call that first makes the node active in the tree. Layout fields are bound by then.
    virtual void onCreate() {}
    virtual void onEnable() {}
    /// Once, before the first update.
    virtual void onStart() {}
    /// The three per-frame callbacks. An override must not call the base version, which stops further calls.
    virtual void update() { wantsUpdate_ = false; }
    virtual void lateUpdate() { wantsLateUpdate_ = false; }
    virtual void fixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void onDisable() {}
    /// Only for a component that was created.
    virtual void onDestroy() {}

private:
    friend class Node;
    friend class World;

    void followNode();
    void finish();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool running_ = false;
    bool created_ = false;
    bool started_ = false;
    bool listed_ = false;
    bool hasRoutines_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
};

}  // namespace pertasa
