#pragma once

// Vectors, rotations, colours and rectangles, all in single precision.
//
// The world is left-handed with y up: looking along +z puts +x on the right. Angles are degrees. Yaw 0 is +z and
// yaw 90 is +x; pitch is positive downward. Euler angles are (pitch, yaw, roll) and apply roll, then pitch, then yaw.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pertasa {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kForward{0, 0, 1};

/// Cuts toward zero. Unlike a cast it is defined for every value: it saturates, and not-a-number gives 0.
int truncateToInt(double value);
/// The nearest whole number, halves going to the even one; saturates like truncateToInt.
int roundToInt(double value);
int ceilToInt(double value);
int floorToInt(double value);

float clamp01(float value);
/// From `a` to `b`, with `t` held to 0..1.
float lerpClamped(float a, float b, float t);
Vec3 lerpClamped(Vec3 a, Vec3 b, float t);
/// A step of at most `maxStep` that never overshoots.
float moveTowards(float from, float to, float maxStep);
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
/// The shortest turn from one angle to another, in -180..180.
float deltaAngle(float from, float to);

/// Length 1, or zero for a vector too short to have a direction.
Vec2 normalized(Vec2 v);
Vec3 normalized(Vec3 v);
/// The unsigned angle between two directions, in 0..180.
float angleBetween(Vec3 a, Vec3 b);

Quat fromEuler(Vec3 degrees);
/// Each angle reads back in 0..360.
Vec3 toEuler(Quat rotation);
/// The rotation that turns +z to `forward`; no rotation for a zero vector.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// Along the shorter arc, with `t` held to 0..1.
Quat slerpClamped(Quat a, Quat b, float t);

/// Straight (not premultiplied) colour with channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color rgb(unsigned hex, float alpha = 1) {
        return {static_cast<float>(hex >> 16 & 255) / 255, static_cast<float>(hex >> 8 & 255) / 255,
                static_cast<float>(hex & 255) / 255, alpha};
    }
    /// Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> parse(std::string_view text);

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

Color lerpClamped(Color a, Color b, float t);

/// An axis-aligned rectangle.
struct Rect {
    Vec2 min, max;

    static Rect around(Vec2 centre, Vec2 size) { return {centre - size / 2.0f, centre + size / 2.0f}; }

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) / 2.0f; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect intersection(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace pertasa
