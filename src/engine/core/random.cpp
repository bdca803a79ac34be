/*
 * Draws integers and floats from one 64-bit state that next() advances, so the order of calls
 * decides the results.
 */
#include "engine/core/random.h"

namespace pertasa {

// SplitMix64: any seed is a good one, so journeys can use 1, 2, 3.
std::uint64_t Random::next() {
    std::uint64_t mixed = state_ += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
}

int Random::range(int from, int to) {
    // Uses up no draw, and keeps the modulo below from dividing by zero.
    if (from == to) return from;
    // 64 bits hold the span of even the widest int bounds. range(5, 2) has span -3 and steps 0 to
    // 2, giving 5, 4 or 3.
    const std::int64_t span = static_cast<std::int64_t>(to) - from;
    const auto steps = static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(span < 0 ? -span : span));
    return static_cast<int>(span < 0 ? from - steps : from + steps);
}

float Random::range(float from, float to) {
    return from + (to - from) * value();
}

float Random::value() {
    constexpr int kFloatBits = 24;
    // A float holds 24 bits exactly, so the result stays below 1.
    return static_cast<float>(next() >> (64 - kFloatBits)) / (1 << kFloatBits);
}

}  // namespace pertasa
