#include "engine/core/math.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace pertasa {

namespace {

constexpr float kNoDirection = 1e-5f;

float wrapDegrees(float angle) {
    const float wrapped = angle - std::floor(angle / 360) * 360;
    // A rounding error just below zero should read as 0, not as 360.
    return wrapped > 359.9995f ? 0 : wrapped;
}

}  // namespace

int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

int roundToInt(double value) {
    return truncateToInt(std::nearbyint(value));
}

int ceilToInt(double value) {
    return truncateToInt(std::ceil(value));
}

int floorToInt(double value) {
    return truncateToInt(std::floor(value));
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float lerpClamped(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 lerpClamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

Color lerpClamped(Color a, Color b, float t) {
    return {lerpClamped(a.r, b.r, t), lerpClamped(a.g, b.g, t), lerpClamped(a.b, b.b, t), lerpClamped(a.a, b.a, t)};
}

float moveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0f, to - from) * maxStep;
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance == 0 || distance <= maxStep ? to : from + (to - from) / distance * maxStep;
}

float deltaAngle(float from, float to) {
    const float turn = wrapDegrees(to - from);
    return turn > 180 ? turn - 360 : turn;
}

Vec2 normalized(Vec2 v) {
    return Vec2(normalized(Vec3(v, 0)));
}

Vec3 normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > kNoDirection ? v / length : Vec3(0);
}

float angleBetween(Vec3 a, Vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    return lengths == 0 ? 0 : std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

Quat fromEuler(Vec3 degrees) {
    const Vec3 radians = degrees * kDegToRad;
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 toEuler(Quat rotation) {
    const Vec3 right = rotation * kRight, up = rotation * kUp, forward = rotation * kForward;
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = std::atan2(-forward.y, level);
    // Looking straight up or down, yaw and roll are the same turn; it is all given to yaw.
    const bool vertical = level < 1e-4f;
    const float yaw = vertical ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z);
    const float roll = vertical ? 0 : std::atan2(right.y, up.y);
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg), wrapDegrees(roll * kRadToDeg)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    forward = normalized(forward);
    if (forward == Vec3(0)) return {1, 0, 0, 0};
    Vec3 right = normalized(glm::cross(up, forward));
    if (right == Vec3(0))
        right = normalized(glm::cross(std::abs(forward.y) > 0.5f ? -forward.y * kForward : kUp, forward));
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

Quat slerpClamped(Quat a, Quat b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    unsigned hex = 0;
    const char* last = text.data() + text.size();
    if (std::from_chars(text.data() + 1, last, hex, 16).ptr != last) return std::nullopt;
    return text.size() == 7 ? rgb(hex) : rgb(hex >> 8, static_cast<float>(hex & 255) / 255);
}

}  // namespace pertasa
