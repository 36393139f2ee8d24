/*
 * Works out curve points, limited steps and box scales from plain floats and vectors without
 * keeping state.
 */
#include "game/core/util/MathUtils.h"

#include <cmath>
#include <limits>

namespace game::MathUtils {

namespace {
float Ratio(float bounds, float target) { return target == 0 ? 0.f : bounds / target; }
} // namespace

glm::vec3 Bezier2(const glm::vec3& start, const glm::vec3& middle, const glm::vec3& end, float t) {
    const float u = 1 - t;
    return u * u * start + 2 * t * u * middle + t * t * end;
}

glm::vec3 Bezier3(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

float ClampBetween(float target, float val1, float val2) {
    return Clamp(target, std::min(val1, val2), std::max(val1, val2));
}

// The caller adds the result to `from`: going from 10 towards 4 with max 3 returns -3, and a gap
// of 3 or less is returned whole, so the target is not overshot.
float FloatTowards(float from, float towards, float max) {
    const float diff = towards - from;
    const float limit = std::fabs(max);
    if (std::fabs(diff) <= limit) return diff;
    return diff > 0 ? limit : -limit;
}

bool CloseTo(float a, float b, std::optional<float> maxDist) {
    return std::fabs(a - b) <= maxDist.value_or(std::numeric_limits<float>::denorm_min());
}

glm::vec2 GetScalesToFit(const glm::vec2& targetSize, const glm::vec2& boundsSize, bool keepAspectRatio) {
    glm::vec2 s{Ratio(boundsSize.x, targetSize.x), Ratio(boundsSize.y, targetSize.y)};
    if (keepAspectRatio) s.x = s.y = std::min(s.x, s.y);
    return s;
}

// For sizes that are not negative, an axis whose target is 0 has ratio 0 and drops out of the
// maximum, while in GetScalesToFit it pulls both axes to 0.
glm::vec2 GetScalesToFill(const glm::vec2& targetSize, const glm::vec2& boundsSize, bool keepAspectRatio) {
    glm::vec2 s{Ratio(boundsSize.x, targetSize.x), Ratio(boundsSize.y, targetSize.y)};
    if (keepAspectRatio) s.x = s.y = std::max(s.x, s.y);
    return s;
}

// With bounds 200x200, targetMax 400x400 and targetMin 100x100, fillMax is 0.5 and fitMin is 2, so
// the result is 2, at which targetMin just fits the bounds.
float GetScalesToFillWithMinZone(const glm::vec2& targetMin, const glm::vec2& targetMax, const glm::vec2& bounds) {
    const float fillMax = std::max(Ratio(bounds.x, targetMax.x), Ratio(bounds.y, targetMax.y));
    const float fitMin = std::min(Ratio(bounds.x, targetMin.x), Ratio(bounds.y, targetMin.y));
    return std::max(fillMax, fitMin);
}

bool BetweenUnordered(float target, float val1, float val2) {
    return Between(target, std::min(val1, val2), std::max(val1, val2));
}

} // namespace game::MathUtils
