// The time-of-day clock: 18.2 ticks a second, from a monotonic clock.
#pragma once

#include <cstdint>

namespace platform {

constexpr double ticks_per_second = 18.2;

// Ticks since an arbitrary fixed point; never decreases.
std::int32_t read_ticks();

}  // namespace platform
