#include "game/world/rope/IKUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/math/SmoothDamp.h"

namespace game::IKUtils {

glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.f);
}

std::span<glm::vec3> SolvePointsFB(std::span<glm::vec3> points, std::span<const float> distances,
                                   const glm::vec3& target, std::span<const float> uplift, int iterations) {
    const std::size_t n = points.size();
    // A chain without joints has neither a root nor an end to place.
    if (iterations <= 0 || n == 0) return points;
    const glm::vec3 up(0.f, 1.f, 0.f);
    auto lift = [&uplift](std::size_t i) { return i < uplift.size() ? uplift[i] : 0.f; };
    auto distance = [&distances](std::size_t i) { return i < distances.size() ? distances[i] : 0.f; };
    const glm::vec3 root = points[0];
    // A pair of passes depends on nothing but the points it starts from: once a pair gives
    // back, bit for bit, the points it started from, every later pair would too, and only
    // the passes' parity is left to run. The solve usually settles within a few pairs.
    constexpr std::size_t MOST_COMPARED = 32;
    glm::vec3 before[MOST_COMPARED];
    const bool compare = n <= MOST_COMPARED;
    const std::size_t bytes = n * sizeof(glm::vec3);
    for (int i = 0; i < iterations; ++i) {
        if (compare && i % 2 == 0) {
            if (i >= 2 && std::memcmp(before, points.data(), bytes) == 0) {
                // Settled: the passes left to run are even in number, or an even number
                // and the last forward one.
                i = iterations - (iterations - i) % 2;
                if (i == iterations) break;
            } else {
                std::memcpy(before, points.data(), bytes);
            }
        }
        points[0] = root;
        points[n - 1] = target;
        if (i % 2 == 0) {
            for (std::size_t j = 1; j < n; ++j) {
                const glm::vec3 d = SafeNormalize(points[j] - points[j - 1]);
                points[j] = points[j - 1] + (d + up * lift(j)) * distance(j - 1);
            }
        } else {
            for (std::size_t k = n - 1; k-- > 0;) {
                const glm::vec3 d = SafeNormalize(points[k] - points[k + 1]);
                points[k] = points[k + 1] + (d + up * lift(k)) * distance(k);
            }
        }
    }
    return points;
}

glm::quat QuaternionSmoothDamp(const glm::quat& rotation, const glm::quat& target, glm::vec4& velocity, float time,
                               float deltaTime) {
    if (deltaTime < std::numeric_limits<float>::min()) return rotation;
    const glm::vec4 from(rotation.x, rotation.y, rotation.z, rotation.w);
    glm::vec4 to(target.x, target.y, target.z, target.w);
    if (glm::dot(from, to) <= 0.f) to = -to;
    glm::vec4 result;
    for (int i = 0; i < 4; ++i)
        result[i] = foundation::SmoothDamp(from[i], to[i], velocity[i], time, std::numeric_limits<float>::infinity(),
                                           deltaTime);
    const float length = glm::length(result);
    result = length > 1e-5f ? result / length : glm::vec4(0.f);
    const float self = glm::dot(result, result);
    if (self > 0.f) velocity -= result * (glm::dot(velocity, result) / self);
    return glm::quat(result.w, result.x, result.y, result.z);
}

glm::vec3 LockInRangeVector(const glm::vec3& v, const glm::vec2& rangeX, const glm::vec2& rangeY) {
    return {std::clamp(v.x, rangeX.x, rangeX.y), v.y, std::clamp(v.z, rangeY.x, rangeY.y)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = SafeNormalize(forward);
    if (f == glm::vec3(0.f)) return glm::quat(1.f, 0.f, 0.f, 0.f);
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0.f, 0.f, 1.f), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1.f, 0.f, 0.f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // Columns: right (x), up (y), forward (z): the engine's forward is +z.
    glm::mat3 m(r, u, f);
    return glm::quat_cast(m);
}

} // namespace game::IKUtils
