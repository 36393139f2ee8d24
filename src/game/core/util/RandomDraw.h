#pragma once

#include <cstdint>
#include <limits>
#include <random>

namespace game::RandomDraw {

/// Uniform integer in [min, max): the upper end is never drawn; `min` when the range
/// is empty. A generator with its own `Range` (foundation::Random) draws through it, so
/// the same seed gives the same picks everywhere.
template <std::uniform_random_bit_generator Rng>
int64_t Int(int64_t min, int64_t max, Rng& rng) {
    if (max <= min) return min;
    if constexpr (requires { { rng.Range(0, 1) } -> std::same_as<int>; }) {
        if (min >= std::numeric_limits<int>::min() && max <= std::numeric_limits<int>::max())
            return rng.Range(static_cast<int>(min), static_cast<int>(max));
    }
    return std::uniform_int_distribution<int64_t>(min, max - 1)(rng);
}

/// Uniform real in [0, 1], both ends possible.
template <std::uniform_random_bit_generator Rng>
double Unit(Rng& rng) {
    if constexpr (requires { { rng.Value() } -> std::same_as<float>; }) {
        return static_cast<double>(rng.Value());
    } else {
        const auto span = static_cast<double>(Rng::max() - Rng::min());
        return static_cast<double>(rng() - Rng::min()) / span;
    }
}

} // namespace game::RandomDraw
