#pragma once

#include <cstdint>
#include <random>

namespace game::RandomDraw {

/// Uniform integer in [min, max): the upper end is never drawn; `min` when the range
/// is empty.
template <std::uniform_random_bit_generator Rng>
int64_t Int(int64_t min, int64_t max, Rng& rng) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int64_t>(min, max - 1)(rng);
}

/// Uniform real in [0, 1], both ends possible.
template <std::uniform_random_bit_generator Rng>
double Unit(Rng& rng) {
    const auto span = static_cast<double>(Rng::max() - Rng::min());
    return static_cast<double>(rng() - Rng::min()) / span;
}

} // namespace game::RandomDraw
