#pragma once

#include <atomic>
#include <cstdint>

namespace pertasa {

/// The time of day. Injected everywhere, so that tests can decide it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since 1970, UTC.
    virtual double now() const = 0;
    /// Seconds since some fixed moment; never goes back, even when the time of day is set.
    virtual double steady() const = 0;
    /// The seconds that local time is ahead of UTC.
    virtual int utcOffset() const = 0;

    std::int64_t unixSeconds() const { return static_cast<std::int64_t>(now()); }
    /// 0 to 23.
    int localHour() const;
};

/// The machine's own clock.
class SystemClock final : public Clock {
public:
    double now() const override;
    double steady() const override;
    int utcOffset() const override;
};

/// A clock in UTC that moves only when told to. Any thread may read it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double unixSeconds) : start_(unixSeconds) {}

    void advance(double seconds) { elapsed_ += seconds; }
    double now() const override { return start_ + elapsed_; }
    double steady() const override { return elapsed_; }
    int utcOffset() const override { return 0; }

private:
    double start_;
    std::atomic<double> elapsed_ = 0;
};

}  // namespace pertasa
