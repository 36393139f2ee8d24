/*
 * Converts time stamps, scales and divides spans by their tick counts, and maps progress into a
 * band. Both Multiply forms throw rather than return a wrapped span.
 */
#include "game/core/util/UtilsTime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game::Utils {

std::chrono::sys_seconds ConvertToDateTime(int64_t unixSeconds) {
    return std::chrono::sys_seconds{std::chrono::seconds{unixSeconds}};
}

// The division is done in floating point, so a zero b gives infinity or NaN, not a trap.
double Divide(TimeSpan a, TimeSpan b) { return static_cast<double>(a.count()) / static_cast<double>(b.count()); }

TimeSpan Multiply(TimeSpan span, int64_t factor) {
    int64_t ticks = 0;
    if (__builtin_mul_overflow(span.count(), factor, &ticks)) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan{ticks};
}

TimeSpan Multiply(TimeSpan span, double factor) {
    // Tested first, since NaN would fail the range test below and be reported as an overflow.
    if (std::isnan(factor)) throw std::invalid_argument("TimeSpan factor is NaN");
    const double ticks = std::nearbyint(static_cast<double>(span.count()) * factor);
    // 2^63 itself is outside the range; the largest double below it is not.
    if (!(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0))
        throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan{static_cast<int64_t>(ticks)};
}

double GetPercent(double progress, double min, double max) {
    // With min 20 and max 60, progress 0.5 gives 40, and 1.5 gives 80, cut to 60.
    const double v = min + (max - min) * progress;
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

} // namespace game::Utils
