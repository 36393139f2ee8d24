#pragma once

#include <cstdint>

namespace foundation {

/// Easing curves of the tween engine. A new tween takes the engine's default ease
/// (`TweenEngine::DefaultEase`, OutQuad unless changed); a new sequence is Linear.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
};

/// Eased progress of t (0..1): exactly 0 at or below 0 and exactly 1 at or above 1;
/// the back eases overshoot in between.
float EaseValue(Ease ease, float t);

} // namespace foundation
