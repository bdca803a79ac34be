/*
 * Queues what the window or driver reports and plays it back in order at the start of a frame. A
 * press finds the widget under the finger and the nearest press handler above it; moves go to that
 * node until a drag handler takes over, and lifting ends both and may make a tap. The finger table
 * changes only inside queued events, so references into it hold while handlers run. The primary
 * finger is tracked apart from this, even when a press is ignored.
 */
#include "engine/ui/input.h"

#include <algorithm>

#include "engine/ui/screen.h"

namespace pertasa {

namespace {

constexpr float kDragThreshold = 10;

template <class Handler>
void tell(const Ref<Node>& node, void (Handler::*event)(const Pointer&), const Pointer& pointer) {
    // Lets callers pass the empty handles of a finger that has no press or no drag.
    if (!node) return;
    for (const auto& handler : node->getAll<Handler>()) guarded(node.get(), [&] { (*handler.*event)(pointer); });
}

template <class Handler, class Accepts>
Ref<Node> nearestWith(Ref<Node> node, Accepts accepts) {
    while (node && !std::ranges::any_of(node->getAll<Handler>(), accepts)) node = node->parent();
    return node;
}

bool isLive(const Ref<Node>& node) {
    return node && node->isActiveInTree() && !node->isDoomed();
}

TypingHandler& typingOf(const Ref<Component>& component) {
    // Throws std::bad_cast if the component is not a TypingHandler, so only such components may be
    // given the keyboard.
    return dynamic_cast<TypingHandler&>(*component);
}

}  // namespace

Ref<Node> pressTargetOf(const Ref<Node>& hit) {
    return nearestWith<PressHandler>(hit, [](const auto&) { return true; });
}

void Input::pointerDown(int id, Vec2 position) {
    queue_.emplace_back([=, this] {
        // Keeps wentUp, since another finger may have lifted earlier in the same frame.
        if (!primary_.id) primary_ = {id, position, true, primary_.wentUp};
        press(id, position);
    });
}

void Input::pointerMove(int id, Vec2 position) {
    queue_.emplace_back([=, this] {
        if (primary_.id == id) primary_.position = position;
        if (const auto finger = fingers_.find(id); finger != fingers_.end()) move(finger->second, position);
    });
}

void Input::pointerUp(int id) {
    queue_.emplace_back([=, this] {
        liftPrimary(id);
        lift(id, true);
    });
}

void Input::liftPrimary(int id) {
    if (primary_.id != id) return;
    primary_.id.reset();
    primary_.wentUp = true;
}

void Input::wheel(Vec2 position, float notches) {
    queue_.emplace_back([=] {
        const auto hit = screen().widgetAt(position);
        if (const auto handler = hit ? hit->getAbove<DragHandler>() : nullptr) handler->onWheel(notches);
    });
}

void Input::keyDown(Key key) {
    queue_.emplace_back([=, this] {
        if (isTyping()) return typingOf(typist_).onEditKey(key);
        // The insertion fails for a key already held, so repeats do not count as pressed again.
        if (held_.insert(key).second) pressed_.insert(key);
    });
}

void Input::keyUp(Key key) {
    queue_.emplace_back([=, this] {
        // A key that went down while something was typing was not recorded as held, so letting it
        // go is not reported either.
        if (held_.erase(key)) released_.insert(key);
    });
}

void Input::type(std::string text) {
    queue_.emplace_back([this, text = std::move(text)] {
        if (isTyping()) typingOf(typist_).onType(text);
    });
}

void Input::releaseAll() {
    queue_.emplace_back([this] {
        while (!fingers_.empty()) lift(fingers_.begin()->first, false);
        if (primary_.id) liftPrimary(*primary_.id);
        // Every held key counts as released in this frame.
        released_.merge(std::exchange(held_, {}));
    });
}

void Input::giveKeyboard(Ref<Component> handler) {
    if (handler == typist_) return;
    // The new holder is in place before onBlur runs, so the former one no longer sees itself as
    // having the keyboard.
    if (const auto previous = std::exchange(typist_, std::move(handler))) typingOf(previous).onBlur();
}

void Input::beginFrame() {
    pressed_.clear();
    released_.clear();
    primary_.wentDown = primary_.wentUp = false;
    // The queue is emptied first: events that a handler reports wait for the next frame and do not
    // disturb this loop.
    for (const auto& event : std::exchange(queue_, {})) guarded(nullptr, event);
}

bool Input::isOwned(const Ref<Node>& node) const {
    return node && std::ranges::any_of(fingers_, [&](const auto& entry) {
               return entry.second.pressed == node || entry.second.dragged == node;
           });
}

void Input::press(int id, Vec2 position) {
    // A second press with the same id, without a lift between, ends the first one without a tap.
    lift(id, false);
    if (!pointersEnabled) return;
    const Ref<Node> hit = screen().widgetAt(position);
    const Ref<Node> target = pressTargetOf(hit);
    if (isOwned(target)) return;
    if (typist_ && target != &typist_->node()) giveKeyboard({});

    // Stored even without a press target, because a drag handler at or above the hit node may
    // still take the finger.
    const Finger& finger = fingers_[id] = {{id, position, position}, hit, target};
    tell(target, &PressHandler::onPress, finger.pointer);
}

void Input::move(Finger& finger, Vec2 position) {
    finger.pointer.moved = position - std::exchange(finger.pointer.position, position);
    // Measured from where the press began, not from the last event: a shift of (6, 8) is exactly
    // 10 and not yet enough. A refused drag is tried again at the next move, when its direction
    // may differ.
    if (!finger.dragged && glm::distance(position, finger.pointer.pressedAt) > kDragThreshold) tryBeginDrag(finger);
    if (isLive(finger.pressed)) tell(finger.pressed, &PressHandler::onMove, finger.pointer);
    if (isLive(finger.dragged)) tell(finger.dragged, &DragHandler::onDrag, finger.pointer);
}

void Input::tryBeginDrag(Finger& finger) {
    const auto keeps = [](const auto& handler) { return handler->keepsPointer(); };
    if (finger.pressed && std::ranges::any_of(finger.pressed->getAll<PressHandler>(), keeps)) return;
    const Vec2 direction = finger.pointer.position - finger.pointer.pressedAt;
    const auto target = nearestWith<DragHandler>(finger.hit, [&](const auto& h) { return h->takesDrag(direction); });
    // The finger's own pressed node would count as owned, so it is exempt: one node may have both
    // the press and the drag.
    if (!isLive(target) || (target != finger.pressed && isOwned(target))) return;

    finger.dragged = target;
    // Emptying the pressed handle ends the moves to that node, and its release comes before the
    // drag begins.
    if (target != finger.pressed) tell(std::exchange(finger.pressed, {}), &PressHandler::onRelease, finger.pointer);
    tell(target, &DragHandler::onBeginDrag, finger.pointer);
}

void Input::lift(int id, bool mayTap) {
    const auto entry = fingers_.extract(id);
    if (!entry) return;
    const Finger& finger = entry.mapped();
    // Decided before onRelease, whose handlers may change the tree. Pressing on one child of a
    // button and lifting on another still taps, because both lead up to the same node.
    const bool taps = mayTap && !finger.dragged && isLive(finger.pressed) &&
                      pressTargetOf(screen().widgetAt(finger.pointer.position)) == finger.pressed;
    // Sent without the isLive check that moves have, so that a node deactivated while held still
    // gets its release.
    tell(finger.pressed, &PressHandler::onRelease, finger.pointer);
    if (taps) tell(finger.pressed, &PressHandler::onTap, finger.pointer);
    tell(finger.dragged, &DragHandler::onEndDrag, finger.pointer);
}

}  // namespace pertasa
