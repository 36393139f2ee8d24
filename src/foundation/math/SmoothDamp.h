#pragma once

#include <limits>

namespace foundation {

/// Critically damped approach of `target` (a spring that never overshoots). `velocity`
/// carries the state between calls; `smoothTime` is roughly the time to reach the target
/// (seconds, at least 1e-4); `maxSpeed` limits the rate (units per second). With no time
/// passed (dt ≤ 0) nothing moves.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed = std::numeric_limits<float>::infinity(), float deltaTime = 0.f);

/// The same for angles in degrees, taking the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed = std::numeric_limits<float>::infinity(), float deltaTime = 0.f);

/// The signed shorter difference from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

} // namespace foundation
