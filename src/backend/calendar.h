#pragma once

#include <string>

#include "engine/core/clock.h"

namespace pertasa::backend {

inline constexpr int kSecondsPerDay = 86400;

/// One moment in the server's local time. Days and weeks are numbers that follow from the clock alone, so they roll
/// over also while the server is not running.
struct Moment {
    std::int64_t unix;
    std::int64_t local;

    static Moment of(const Clock& clock) {
        const std::int64_t now = clock.unixSeconds();
        return {now, now + clock.utcOffset()};
    }

    int day() const { return static_cast<int>(local / kSecondsPerDay); }
    int secondOfDay() const { return static_cast<int>(local % kSecondsPerDay); }
    /// Monday is 0; day 0 was a Thursday.
    int weekday() const { return (day() + 3) % 7; }
    /// A week starts on Saturday.
    int week() const { return (day() + 5) / 7; }
    /// Like "2026-01-08:12:00:00".
    std::string text() const;
};

}  // namespace pertasa::backend
