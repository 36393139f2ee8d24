#pragma once

#include <chrono>
#include <cstdint>

namespace game {

/// A span of time in ticks of 100 nanoseconds, the unit the server's records and the
/// span arithmetic use.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

} // namespace game
