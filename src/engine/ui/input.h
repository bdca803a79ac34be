#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace pertasa {

/// A letter or digit key is its lower-case character: Key('r').
enum class Key { Space = ' ', Back = 256, Enter, Backspace, Delete, Left, Right, Up, Down, Home, End };

/// Positions are on the canvas.
struct Pointer {
    int id = 0;
    Vec2 position;
    Vec2 pressedAt;
    /// Since the last event.
    Vec2 moved;
};

/// For a component that follows a finger. The nearest node at or above the one that was hit gets it, with all of its
/// handlers, and keeps it until it lifts. Meanwhile other fingers on that node are ignored.
class PressHandler {
public:
    virtual ~PressHandler() = default;

    virtual void onPress(const Pointer&) {}
    virtual void onMove(const Pointer&) {}
    /// Follows every press: also when a drag takes the finger over, or the window loses focus.
    virtual void onRelease(const Pointer&) {}
    /// After the release, when the finger lifted on the node and did not drag.
    virtual void onTap(const Pointer&) {}
    /// True keeps a list around this node from taking the finger for scrolling.
    virtual bool keepsPointer() const { return false; }
};

/// For a component that a finger can drag, once it has moved a little.
class DragHandler {
public:
    virtual ~DragHandler() = default;

    /// False passes a drag that starts in this direction on to the nodes above.
    virtual bool takesDrag(Vec2 /*direction*/) const { return true; }
    virtual void onBeginDrag(const Pointer&) {}
    virtual void onDrag(const Pointer&) {}
    virtual void onEndDrag(const Pointer&) {}
    /// Positive notches are away from the user.
    virtual void onWheel(float /*notches*/) {}
};

/// For the component that has the keyboard.
class TypingHandler {
public:
    virtual ~TypingHandler() = default;

    virtual void onType(std::string_view text) = 0;
    virtual void onEditKey(Key key) = 0;
    virtual void onBlur() = 0;
};

/// Fingers and keys. The window or the driver reports them at any time; they take effect at the next frame's start.
class Input : public Service {
public:
    void pointerDown(int id, Vec2 position);
    void pointerMove(int id, Vec2 position);
    void pointerUp(int id);
    void wheel(Vec2 position, float notches);
    /// A key that is already held repeats, which only typing notices.
    void keyDown(Key key);
    void keyUp(Key key);
    void type(std::string text);
    /// Lifts every finger and key without a tap, as when the window loses focus.
    void releaseAll();

    /// While something has the keyboard, it alone gets keys.
    bool isHeld(Key key) const { return held_.contains(key); }
    bool wasPressed(Key key) const { return pressed_.contains(key); }
    bool wasReleased(Key key) const { return released_.contains(key); }

    /// While off, new presses are ignored.
    bool pointersEnabled = true;

    /// The finger that went down while no other was held, wherever it lies: where it is, and whether it went down or
    /// up in this frame.
    struct Primary {
        std::optional<int> id;
        Vec2 position{0};
        bool wentDown = false, wentUp = false;
    };
    const Primary& primary() const { return primary_; }

    /// An empty handle takes the keyboard away. A press elsewhere does so too.
    void giveKeyboard(Ref<Component> handler);
    bool isTyping() const { return typist_ && typist_->isRunning(); }
    bool hasKeyboard(const Component& component) const { return typist_ == &component; }

    void beginFrame() override;
    void onReload() override { pointersEnabled = true; }

private:
    struct Finger {
        Pointer pointer;
        Ref<Node> hit, pressed, dragged;
    };

    void press(int id, Vec2 position);
    void move(Finger& finger, Vec2 position);
    void tryBeginDrag(Finger& finger);
    void lift(int id, bool mayTap);
    void liftPrimary(int id);
    bool isOwned(const Ref<Node>& node) const;

    std::vector<std::function<void()>> queue_;
    std::map<int, Finger> fingers_;
    std::set<Key> held_, pressed_, released_;
    Primary primary_;
    Ref<Component> typist_;
};

inline Input& input() {
    return service<Input>();
}

/// The node that a press on `hit` goes to; empty if there is none.
Ref<Node> pressTargetOf(const Ref<Node>& hit);

}  // namespace pertasa
