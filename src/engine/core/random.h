#pragma once

#include <cstdint>

namespace pertasa {

/// A small generator whose draws are the same on every machine for the same seed. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : state_(seed) {}

    void seed(std::uint64_t seed) { state_ = seed; }
    std::uint64_t next();
    /// From `from` up to but not including `to`. Equal bounds give `from`; reversed bounds count down from it.
    int range(int from, int to);
    /// Between the two bounds, in either order.
    float range(float from, float to);
    /// In 0..1.
    float value();

private:
    std::uint64_t state_;
};

}  // namespace pertasa
