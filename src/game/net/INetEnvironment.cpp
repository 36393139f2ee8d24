/*
 * Holds the process-wide environment slot and the headless fallback that answers from device
 * clocks and ServerLogs while the slot is null.
 */
#include "game/net/INetEnvironment.h"

#include <chrono>

#include "game/net/logs/ServerLogs.h"
#include "foundation/time/ClockSystem.h"

namespace game {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

INetEnvironment* g_current = nullptr;

} // namespace

NetEnvironmentHeadless::NetEnvironmentHeadless() : _startSeconds(SteadySeconds()) {}

std::int64_t NetEnvironmentHeadless::DeviceTime() const {
    const std::int64_t ms = foundation::DeviceClock().NowMilliseconds();
    // Division truncates toward zero, so a negative remainder takes one more second off to round
    // down: -1500 ms gives -1 - 1 = -2.
    return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
}

std::string NetEnvironmentHeadless::LastWindow() const { return ServerLogs::GetLastWindow().value_or(""); }

void NetEnvironmentHeadless::SendServerLog(const std::string& event, const nlohmann::ordered_json& data) {
    ServerLogs::SendLog(event, data);
}

// Subtracting as doubles before narrowing keeps fractions that a float of the raw clock could
// lose.
float NetEnvironmentHeadless::EngineTime() const { return static_cast<float>(SteadySeconds() - _startSeconds); }

INetEnvironment& NetEnvironment::Current() {
    // Built on the first call, which is when its engine time starts.
    static NetEnvironmentHeadless headless;
    return g_current ? *g_current : headless;
}

void NetEnvironment::Set(INetEnvironment* environment) { g_current = environment; }

} // namespace game
