/*
 * Reads the system clock as milliseconds since the Unix epoch, and lets an installed clock take
 * its place for callers of `DeviceClock`.
 */
#include "foundation/time/ClockSystem.h"

#include <chrono>

namespace foundation {

std::int64_t ClockSystem::NowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
const IClock* g_deviceClock = nullptr;
}

const IClock& DeviceClock() {
    static const ClockSystem system;
    return g_deviceClock ? *g_deviceClock : system;
}

void SetDeviceClock(const IClock* clock) { g_deviceClock = clock; }

} // namespace foundation
