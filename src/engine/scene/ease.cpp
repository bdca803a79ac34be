#include <cmath>

#include "engine/scene/tween.h"

namespace pertasa {

namespace {

/// In the order of Ease, where each has three entries after Linear: in, out, and in then out.
enum class Curve { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };

/// A ball dropped from 0 to the floor at 1: four parabolas, each lower than the one before.
float bounceOut(float t) {
    constexpr float kSpeed = 2.75f;
    const float x = t * kSpeed;
    const auto arc = [x](float top, float halfWidth) { return (x - top) * (x - top) + 1 - halfWidth * halfWidth; };
    if (x < 1) return arc(0, 1);
    if (x < 2) return arc(1.5f, 0.5f);
    return x < 2.5f ? arc(2.25f, 0.25f) : arc(2.625f, 0.125f);
}

float easeIn(Curve curve, float t) {
    constexpr float kTenPercentOvershoot = 1.70158f;
    constexpr float kElasticPeriod = 0.3f;
    switch (curve) {
        case Curve::Sine: return 1 - std::cos(t * kPi / 2);
        case Curve::Quad: return t * t;
        case Curve::Cubic: return t * t * t;
        case Curve::Quart: return t * t * t * t;
        case Curve::Quint: return t * t * t * t * t;
        case Curve::Expo: return std::exp2(10 * (t - 1));
        case Curve::Circ: return 1 - std::sqrt(1 - t * t);
        case Curve::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kElasticPeriod);
        case Curve::Back: return t * t * ((kTenPercentOvershoot + 1) * t - kTenPercentOvershoot);
        case Curve::Bounce: return 1 - bounceOut(1 - t);
    }
    return t;
}

}  // namespace

float applyEase(Ease ease, float t) {
    if (ease == Ease::Linear || t <= 0 || t >= 1) return clamp01(t);
    const int entry = static_cast<int>(ease) - 1;
    const auto curve = static_cast<Curve>(entry / 3);
    if (entry % 3 == 0) return easeIn(curve, t);
    if (entry % 3 == 1) return 1 - easeIn(curve, 1 - t);
    return t < 0.5f ? easeIn(curve, 2 * t) / 2 : 1 - easeIn(curve, 2 - 2 * t) / 2;
}

}  // namespace pertasa
