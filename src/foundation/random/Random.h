#pragma once

#include <cstdint>

namespace foundation {

/// Seedable uniform random source (xoshiro256**, seeded through splitmix64): the same seed
/// gives the same draws on every platform and standard library. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t Next();

    // A standard uniform random bit generator too, for helpers written against one.
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type operator()() { return Next(); }

    /// Integer in [min, max); min when max <= min.
    int Range(int min, int max);
    /// Float in [min, max], both ends possible.
    float Range(float min, float max);
    /// Float in [0, 1], both ends possible.
    float Value();

private:
    std::uint64_t _state[4] = {};
};

} // namespace foundation
