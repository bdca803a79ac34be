/*
 * Moves, scales, scrolls or turns nodes frame by frame. The growing, shrinking, rising and
 * scrolling scripts do their work in routines, which start when the node is enabled or when an
 * action is called. The turning script instead polls the pointer in its update and carries the
 * last pointer position from one frame to the next.
 */
#include "game/frame/effects.h"

#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"

namespace pertasa {

PERTASA_SCRIPT(AnimCode);
PERTASA_SCRIPT(AnimMask);
PERTASA_SCRIPT(UpAnim);
PERTASA_SCRIPT(UiDynamicBackground);
PERTASA_SCRIPT(Rotate3DObject);

Routine AnimCode::anim() {
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        // Runs from 1.1 at the first step to 2 at the tenth; the depth keeps its scale of 1.
        node().localScale = Vec3(Vec2(1 + static_cast<float>(step) / kSteps), 1);
        co_await seconds(0);
    }
}

Routine AnimMask::startAnim() {
    constexpr int kSteps = 15;
    for (int step = 1; step <= kSteps; ++step) {
        // The first step already shows 3.8, and the fifteenth lands exactly on 1.
        node().localScale = Vec3(lerpClamped(4, 1, static_cast<float>(step) / kSteps));
        co_await nextFrame();
    }
}

void UpAnim::bind(Binder& b) {
    b.field("txt", txt);
    b.action("init", &UpAnim::init);
}

void UpAnim::init(int c) {
    txt->setNumber(c);
    startRoutine(anim());
}

Routine UpAnim::anim() {
    constexpr int kSteps = 40;
    constexpr float kRise = 0.5f;
    for (int step = 0; step < kSteps; ++step) {
        Node& label = txt->node();
        // Forty steps of 0.5 lift the label by 20 in all, over at least 0.4 seconds.
        label.setPosition(label.position() + Vec3(0, kRise, 0));
        co_await seconds(0.01f);
    }
    destroyNode();
}

void UiDynamicBackground::bind(Binder& b) {
    b.value("AutoStart", AutoStart);
    b.value("Speed", Speed);
    b.action("StartMoving", &UiDynamicBackground::StartMoving);
}

void UiDynamicBackground::onEnable() {
    if (AutoStart) StartMoving();
}

void UiDynamicBackground::StartMoving() {
    // A second call would otherwise leave two scrolls writing the same offset. The new one begins
    // again at 0.
    stopRoutines();
    startRoutine(scroll());
}

Routine UiDynamicBackground::scroll() {
    const Ref<Image> picture = node().get<Image>();
    // Wrapped at each whole tile, where the picture repeats, to keep its precision.
    for (float offset = 0;; offset = std::fmod(offset + Speed * deltaTime(), 1.0f)) {
        picture->tileOffset = {offset, 0};
        co_await nextFrame();
    }
}

void Rotate3DObject::bind(Binder& b) {
    b.value("sensitivity", _sensitivity);
    b.value("target", target);
}

void Rotate3DObject::update() {
    const Input::Primary& pointer = input().primary();
    // Handled before the press below, so the frame of a press only records its starting point and
    // turns nothing.
    if (_isRotating) {
        const Vec2 _mouseOffset = pointer.position - _mouseReference;
        // With the default 0.4, a move of 10 pixels to the right since the last frame gives -4
        // degrees.
        _rotation.y = -(_mouseOffset.x + _mouseOffset.y) * _sensitivity;
        (target ? *target : node()).rotate(_rotation);
        _mouseReference = pointer.position;
    }
    if (pointer.wentDown) {
        _isRotating = true;
        _mouseReference = pointer.position;
    }
    // Cleared last, so that the movement of the releasing frame still counts.
    if (pointer.wentUp) _isRotating = false;
}

}  // namespace pertasa
