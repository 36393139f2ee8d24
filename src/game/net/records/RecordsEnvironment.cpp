#include "game/net/records/RecordsEnvironment.h"

#include <chrono>

namespace game {

namespace {

IRecordsEnvironment* g_current = nullptr;

} // namespace

std::int64_t RecordsEnvironmentHeadless::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double RecordsEnvironmentHeadless::NowMilliseconds() const {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

IRecordsEnvironment& RecordsEnvironment::Current() {
    static RecordsEnvironmentHeadless headless;
    return g_current ? *g_current : headless;
}

void RecordsEnvironment::Set(IRecordsEnvironment* environment) { g_current = environment; }

} // namespace game
