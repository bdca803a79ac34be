#pragma once

// Flat things in the 3D scene: sprites, shadows and trails. Each takes src and color in a layout.

#include <deque>

#include "engine/render/sketch.h"

namespace pertasa {

/// A sprite on the `floor` lies in its node's x-z plane, with the top of its picture toward +z.
PERTASA_ENUM(Facing, camera, floor);

/// A picture that takes its node's place and scale.
/// <sprite src="stage/ring" size="1.2" facing="floor" spin="90" pulse="0.1" additive="true"/>
class Sprite final : public Visual {
public:
    const Picture* picture = nullptr;
    Color color;
    Vec2 size{1};
    Facing facing = Facing::camera;
    bool additive = false;
    /// Degrees a second.
    float spin = 0;
    /// How far the size swells and shrinks, as a fraction.
    float pulse = 0;

    void draw(Sketch& sketch) override;
};

/// A soft patch on the floor (y = 0) straight below its node, which fades as the node rises.
/// <floor-shadow src="stage/shadow" size="1" fade-height="4"/>
class Shadow final : public Visual {
public:
    const Picture* picture = nullptr;
    Color color;
    float size = 1;
    /// The height at which it is half as dark.
    float fadeHeight = 4;

    void draw(Sketch& sketch) override;
};

/// Where a node has been of late. A jump that no flight could make starts it anew.
class Wake {
public:
    struct Point {
        double time;
        Vec3 position;
    };

    /// Notes the present place, and forgets what is older than `seconds`.
    void note(Vec3 position, float seconds);
    void clear() { points_.clear(); }
    /// The newest first.
    const std::deque<Point>& points() const { return points_; }
    /// Held to the oldest and newest points. There must be one.
    Vec3 placeAt(double time) const;

private:
    std::deque<Point> points_;
};

/// A ribbon behind a moving node that narrows and fades. Its picture runs from the head, at the left, to the tail.
/// <trail src="stage/streak" width="0.3" seconds="0.4" color="#ffe066" tail-color="#d92643" additive="true"/>
class Trail final : public Visual {
public:
    const Picture* picture = nullptr;
    Color color, tailColor;
    float width = 0.2f;
    float seconds = 0.3f;
    bool additive = false;

    void draw(Sketch& sketch) override;

private:
    void lateUpdate() override;
    void onDisable() override { wake_.clear(); }

    Wake wake_;
};

}  // namespace pertasa
