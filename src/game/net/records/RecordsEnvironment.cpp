/*
 * Keeps the process-wide pointer to the installed environment and supplies the device-clock
 * fallback that answers while that pointer is null.
 */
#include "game/net/records/RecordsEnvironment.h"
#include "foundation/time/ClockSystem.h"

#include <chrono>

namespace game {

namespace {

IRecordsEnvironment* g_current = nullptr;

} // namespace

std::int64_t RecordsEnvironmentHeadless::Now() const {
    const std::int64_t ms = foundation::DeviceClock().NowMilliseconds();
    // Rounds down where plain division truncates toward zero: -1500 ms gives -1 - 1 = -2, while
    // -2000 stays -2.
    return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
}

double RecordsEnvironmentHeadless::NowMilliseconds() const {
    return static_cast<double>(foundation::DeviceClock().NowMilliseconds());
}

IRecordsEnvironment& RecordsEnvironment::Current() {
    static RecordsEnvironmentHeadless headless;
    return g_current ? *g_current : headless;
}

void RecordsEnvironment::Set(IRecordsEnvironment* environment) { g_current = environment; }

} // namespace game
