#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// Looks along its node's +z. Of the running cameras, the last in the tree draws the scene.
/// In a layout: <camera fov="23" pos="0 15 -25" rot="29 0 0"/>.
class Camera final : public Component {
public:
    /// Vertical, in degrees, on a screen of 16:9 or wider. A narrower one shows as much to the sides, and more above
    /// and below.
    float fieldOfView = 23;

    /// The tangent of half the vertical angle, for a picture of this width over height.
    float halfHeight(float aspect) const;
    /// From the world to clip space, for a picture of this width over height.
    Mat4 toClip(float aspect) const;
    /// Where a point shows on the canvas. One behind the camera lands far off the screen.
    Vec2 toCanvas(Vec3 worldPoint) const;
};

/// Where points show on the canvas through a camera as it stands now, worked out once for many points.
class CanvasProjection {
public:
    explicit CanvasProjection(const Camera& camera);
    /// One behind the camera lands far off the screen.
    Vec2 operator()(Vec3 worldPoint) const;

private:
    Mat4 clip_;
    Vec2 halfCanvas_;
};

}  // namespace pertasa
