// The time-of-day clock: 18.2 ticks a second, from a monotonic clock.
#pragma once

#include <cstdint>

namespace platform {

constexpr double ticks_per_second = 18.2;

// Ticks counted from the clock's making, so that every run that owns one
// starts from the same count and the count fits 32 bits for years.
class TickClock {
public:
    TickClock();
    // Never decreases.
    std::int32_t read_ticks() const;

private:
    std::int64_t origin_;  // microseconds of the monotonic clock
};

}  // namespace platform
