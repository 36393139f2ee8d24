#pragma once

#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game::IKUtils {

/// Normalised, or zero when its length is 1e-5 or less.
glm::vec3 SafeNormalize(const glm::vec3& v);

/// Alternating forward and backward passes over the chain, in place: the root stays and
/// the end reaches for `target`. `distances` has one entry per segment; `uplift` one per
/// point (a lift along world up, not renormalised). Allocates nothing.
std::span<glm::vec3> SolvePointsFB(std::span<glm::vec3> points, std::span<const float> distances,
                                   const glm::vec3& target, std::span<const float> uplift, int iterations);

/// A critically damped turn towards `target`, component-wise on the near side; `velocity`
/// carries the state. `time` is the smoothing time in seconds.
glm::quat QuaternionSmoothDamp(const glm::quat& rotation, const glm::quat& target, glm::vec4& velocity, float time,
                               float deltaTime);

/// (clamp(x, rangeX), y, clamp(z, rangeY)).
glm::vec3 LockInRangeVector(const glm::vec3& v, const glm::vec2& rangeX, const glm::vec2& rangeY);

/// The look rotation along `forward` with `up` (world up by default); identity for zero.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.f, 1.f, 0.f});

} // namespace game::IKUtils
