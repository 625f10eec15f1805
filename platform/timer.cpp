#include "platform/timer.h"

#include <time.h>

#include <cstdint>
#include <limits>

namespace platform {

namespace {

std::int64_t monotonic_microseconds() {
    timespec now;
    // The coarse clock is far finer than a tick and cheaper to read: it is
    // read at every source line end.
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

}  // namespace

TickClock::TickClock() : origin_(monotonic_microseconds()) {}

// 18.2 ticks a second is 91 ticks in 5 seconds.
std::int32_t TickClock::read_ticks() const {
    std::int64_t ticks = (monotonic_microseconds() - origin_) * 91 / 5'000'000;
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(ticks < most ? ticks : most);
}

}  // namespace platform
