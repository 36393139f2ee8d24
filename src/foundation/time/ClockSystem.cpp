#include "foundation/time/ClockSystem.h"

#include <chrono>

namespace foundation {

std::int64_t ClockSystem::NowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace foundation
