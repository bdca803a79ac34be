/*
 * Moves the content by a single offset, counted from the content's start. Drags, wheel notches,
 * set positions and glides all end in scrollTo, which clamps the offset, shifts the content and
 * reports the change. A drag leaves a speed behind, and lateUpdate carries it on after release
 * until it dies away.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/ui/painter.h"

namespace pertasa {

namespace {

constexpr float kWheelStep = 60;
/// Of the speed, from one frame to the next.
constexpr float kGlide = 0.9f;
constexpr float kThumbWidth = 6, kShortestThumb = 32;

}  // namespace

float ScrollView::range() const {
    return std::max(0.0f, content_->size()[axis_] - box().size()[axis_]);
}

float ScrollView::position() const {
    const float travelled = range() > 0 ? offset_ / range() : 0;
    // With content that starts at the top, offset 0 gives 1; 150 of a range of 600 gives 0.75.
    return forward() > 0 ? 1 - travelled : travelled;
}

void ScrollView::setPosition(float position) {
    speed_ = 0;
    scrollTo((forward() > 0 ? 1 - position : position) * range());
}

void ScrollView::reveal(const Box& widget, float shift) {
    speed_ = 0;
    const Vec3 centre = node().toLocal(Vec3(widget.canvasRect().centre(), 0));
    // A widget 100 below the middle of a vertical list that starts at the top adds 100 to the
    // offset.
    scrollTo(offset_ + (box().rect().centre()[axis_] + shift - centre[axis_]) * forward());
}

void ScrollView::scrollTo(float offset) {
    offset = std::isnan(offset) ? 0 : std::clamp(offset, 0.0f, range());
    // An unchanged offset ends here, so lateUpdate can call this each frame without firing
    // `changed`.
    if (std::exchange(offset_, offset) == offset) return;
    content().localPosition[axis_] = offset * forward();
    changed(position());
}

bool ScrollView::takesDrag(Vec2 direction) const {
    return isEnabled() && range() > 0 && std::abs(direction[axis_]) >= std::abs(direction[1 - axis_]);
}

void ScrollView::onBeginDrag(const Pointer&) {
    held_ = true;
    speed_ = 0;
}

void ScrollView::onDrag(const Pointer& pointer) {
    scrollTo(offset_ + pointer.moved[axis_] * forward());
}

void ScrollView::onWheel(float notches) {
    speed_ = 0;
    scrollTo(offset_ - notches * kWheelStep);
}

void ScrollView::lateUpdate() {
    if (held_) {
        // Averages in this frame's movement, which evens out jerks: from rest, two frames of 20
        // give 10, then 15.
        speed_ = (speed_ + offset_ - offsetLastFrame_) / 2;
    } else {
        speed_ = std::abs(speed_) < 0.5f ? 0 : speed_ * kGlide;
        // Also at rest: the content may have become shorter.
        scrollTo(offset_ + speed_);
    }
    offsetLastFrame_ = offset_;
}

void ScrollView::paint(const Painter& painter, const Box& box) {
    if (!thumb || axis_ != 1 || range() <= 0) return;
    const Rect view = box.rect();
    // A view of 400 over content of 1000 gets a thumb of 160.
    const float length = std::max(kShortestThumb, view.size().y * view.size().y / content_->size().y);
    const float bottom = view.min.y + (view.size().y - length) * position();
    painter.picture(*thumb, {{view.min.x, bottom}, {view.min.x + kThumbWidth, bottom + length}}, color);
}

Tween tweenScroll(ScrollView& view, float position, float seconds) {
    return tween(
        view.node(), [&view] { return Vec3(view.position()); }, [&view](Vec3 next) { view.setPosition(next.x); },
        Vec3(position), seconds);
}

}  // namespace pertasa
