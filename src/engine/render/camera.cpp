/*
 * Projects world points to clip space and on to a canvas whose origin is its centre. Canvas
 * positions use the same matrix as toClip gives, for the canvas's own aspect.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/scene/attributes.h"
#include "engine/ui/screen.h"

namespace pertasa {

namespace {

constexpr float kNear = 0.5f, kFar = 150;
constexpr float kNarrowestView = 16.0f / 9;
constexpr float kFarOffScreen = 1e5f;

const LayoutTag cameraTag("camera", [](Node& node, Attributes& a) { a.read("fov", node.add<Camera>().fieldOfView); });

}  // namespace

float Camera::halfHeight(float aspect) const {
    // At 4:3 the factor is 4/3, which keeps the width in view the same as at 16:9.
    return std::tan(fieldOfView * kDegToRad / 2) * std::max(1.0f, kNarrowestView / aspect);
}

Mat4 Camera::toClip(float aspect) const {
    const Quat unturn = glm::conjugate(node().rotation());
    Mat4 view = glm::mat4_cast(unturn);
    // The inverse of the node's pose, without its scale: the offset must be turned back as well.
    view[3] = Vec4(unturn * -node().position(), 1);
    return glm::perspectiveLH_NO(2 * std::atan(halfHeight(aspect)), aspect, kNear, kFar) * view;
}

Vec2 Camera::toCanvas(Vec3 worldPoint) const {
    return CanvasProjection(*this)(worldPoint);
}

CanvasProjection::CanvasProjection(const Camera& camera) {
    const Vec2 canvas = screen().canvasRect().size();
    clip_ = camera.toClip(canvas.x / canvas.y);
    halfCanvas_ = canvas / 2.0f;
}

Vec2 CanvasProjection::operator()(Vec3 worldPoint) const {
    const Vec4 clip = clip_ * Vec4(worldPoint, 1);
    // At or behind the camera's plane, dividing by w would fail or mirror the point into view.
    return clip.w > 0 ? Vec2(clip) / clip.w * halfCanvas_ : Vec2(kFarOffScreen);
}

}  // namespace pertasa
