/*
 * Maps linear progress to eased progress with one formula per curve. Input outside 0..1 is settled
 * before the switch, so the formulas only see values strictly between 0 and 1. `u` is the distance
 * left to the end, which lets the Out curves mirror the In ones.
 */
#include "foundation/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace foundation {

namespace {
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float HALF_PI = std::numbers::pi_v<float> / 2.f;
} // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.f)) return 0.f; // also NaN
    if (t >= 1.f) return 1.f;
    const float u = 1.f - t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * HALF_PI);
    case Ease::OutSine: return std::sin(t * HALF_PI);
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1.f) / 2.f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * u * u * u;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.f - u * u * u * u;
    case Ease::InOutQuart: return t < 0.5f ? 8.f * t * t * t * t : 1.f - 8.f * u * u * u * u;
    case Ease::InBack: return (BACK + 1.f) * t * t * t - BACK * t * t;
    case Ease::OutBack: return 1.f - ((BACK + 1.f) * u * u * u - BACK * u * u);
    // Each half is a back curve at double speed: t = 0.25 gives s = 0.5 and about -0.1, below the
    // start, and t = 0.75 gives s = -0.5 and about 1.1, past the end.
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float s = 2.f * t;
            return s * s * ((BACK_IN_OUT + 1.f) * s - BACK_IN_OUT) / 2.f;
        }
        const float s = 2.f * t - 2.f;
        return (s * s * ((BACK_IN_OUT + 1.f) * s + BACK_IN_OUT) + 2.f) / 2.f;
    }
    }
    return t;
}

} // namespace foundation
