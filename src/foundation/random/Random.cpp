/*
 * Produces repeatable pseudo-random numbers: equal seeds give equal sequences. Seeding spreads one
 * 64-bit number over the state, and each integer or float result is then derived from the
 * top-level 64-bit step, which advances that state.
 */
#include "foundation/random/Random.h"

namespace foundation {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances `seed` by reference, so the words differ and cannot all be zero, a state
    // Next would never leave.
    for (auto& s : _state) s = SplitMix(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    // `max` is exclusive, and an empty range uses up no draw.
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % span);
    std::uint64_t x;
    do x = Next();
    while (x >= limit);
    // For Range(3, 8) the span is 5, so x = 12 gives 3 + 2 = 5.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    constexpr std::uint32_t STEPS = (1u << 24) - 1;
    return static_cast<float>(static_cast<double>(Next() >> 40) / STEPS);
}

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding may step past an end by one unit; keep to the closed range.
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    // Reversed ends work too, since low and high are sorted first.
    return v < low ? low : (v > high ? high : v);
}

} // namespace foundation
