#pragma once

#include "engine/scene/attributes.h"
#include "engine/ui/box.h"
#include "engine/ui/input.h"

namespace pertasa {

/// A window onto content that is larger on one axis. It moves by finger or wheel, and also while the game is paused.
class ScrollView final : public Graphic, public DragHandler {
public:
    /// `axis` is 0 for sideways and 1 for up and down. The content is anchored where it starts.
    ScrollView(Box& content, int axis) : content_(content), axis_(axis) {}

    /// Gets the position, also when code changed it.
    Action changed;
    /// Shows where in a long list the view is.
    const Picture* thumb = nullptr;

    /// The parent of the rows.
    Node& content() const { return content_->node(); }
    /// In 0..1. Vertically 1 is the top; sideways 1 is the right.
    float position() const;
    void setPosition(float position);
    /// Scrolls so that the widget is as near the middle as it can be, or `shift` canvas pixels right of or above it.
    void reveal(const Box& widget, float shift = 0);

    bool takesDrag(Vec2 direction) const override;
    void onBeginDrag(const Pointer&) override;
    void onDrag(const Pointer& pointer) override;
    void onEndDrag(const Pointer&) override { held_ = false; }
    void onWheel(float notches) override;
    void paint(const Painter& painter, const Box& box) override;

private:
    void lateUpdate() override;
    void onDisable() override { speed_ = 0; }

    /// How far the content can move.
    float range() const;
    /// 1 when the content starts at the top or the right, so that scrolling moves it in the positive direction.
    float forward() const { return content_->anchor[axis_] > 0.5f ? 1 : -1; }
    void scrollTo(float offset);

    Ref<Box> content_;
    int axis_;
    /// From the content's start, in canvas pixels.
    float offset_ = 0;
    float offsetLastFrame_ = 0;
    /// Per frame.
    float speed_ = 0;
    bool held_ = false;
};

Tween tweenScroll(ScrollView& view, float position, float seconds);

}  // namespace pertasa
