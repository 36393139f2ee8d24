#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/threading/MainThreadQueue.h"
#include "game/core/util/TimeSpan.h"

/// Unix time stamps, span arithmetic and percent conversions.
namespace game::Utils {

/// Whole seconds since 1970-01-01 00:00:00 UTC, truncated toward zero. Takes UTC
/// time points only, so a local time can never be counted as UTC.
template <typename Duration>
int64_t ConvertToTimeStamp(std::chrono::sys_time<Duration> utc) {
    return std::chrono::duration_cast<std::chrono::seconds>(utc.time_since_epoch()).count();
}

std::chrono::sys_seconds ConvertToDateTime(int64_t unixSeconds);

double Divide(TimeSpan a, TimeSpan b);
/// Throws std::overflow_error beyond the tick range.
TimeSpan Multiply(TimeSpan span, int64_t factor);
/// Rounded to the nearest tick, halves to the even one. Throws std::invalid_argument
/// for NaN and std::overflow_error beyond the tick range.
TimeSpan Multiply(TimeSpan span, double factor);

inline double Percent(double value) { return value / 100; }
inline double ToPercent(double value) { return value * 100; }
/// min + (max - min) x progress, clamped to min..max: a step's progress mapped into a
/// band of the preloader.
double GetPercent(double progress, double min, double max);

inline glm::vec2 WithoutY2(const glm::vec3& v) { return {v.x, v.z}; }
/// The vector on the ground plane: y cleared, x and z kept.
inline glm::vec3 WithoutY(const glm::vec3& v) { return {v.x, 0.f, v.z}; }

/// Whether the thread is the game's main thread.
inline bool IsMain(std::thread::id thread, const engine::MainThreadQueue& mainThread) {
    return thread == mainThread.MainThreadId();
}

} // namespace game::Utils
