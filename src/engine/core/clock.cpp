/*
 * Reads the system's clocks and derives the local hour from UTC and the offset.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace pertasa {

namespace {

template <class Source>
double secondsOf() {
    return std::chrono::duration<double>(Source::now().time_since_epoch()).count();
}

}  // namespace

int Clock::localHour() const {
    // The offset is added before the division: 82800 (23:00 UTC) with 7200 gives 25, which wraps
    // to 1.
    return static_cast<int>((unixSeconds() + utcOffset()) / 3600 % 24);
}

double SystemClock::now() const {
    return secondsOf<std::chrono::system_clock>();
}

double SystemClock::steady() const {
    return secondsOf<std::chrono::steady_clock>();
}

int SystemClock::utcOffset() const {
    const std::time_t moment = unixSeconds();
    std::tm local{};
    localtime_r(&moment, &local);
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace pertasa
