#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/core/util/RandomDraw.h"

/// Small numeric helpers: curves, clamps and range tests in either order of bounds,
/// box scales and random picks. Random picks take the generator: integer ranges
/// exclude their upper end, real ranges include both ends.
namespace game::MathUtils {

glm::vec3 Bezier2(const glm::vec3& start, const glm::vec3& middle, const glm::vec3& end, float t);
glm::vec3 Bezier3(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);

/// Target clamped to the range between the two values, whichever is larger.
float ClampBetween(float target, float val1, float val2);

/// The signed step from `from` toward `towards`, at most |max| long (not the new value).
float FloatTowards(float from, float towards, float max);

/// |a - b| <= maxDist; without it, practically exact equality.
bool CloseTo(float a, float b, std::optional<float> maxDist = std::nullopt);

/// Per axis bounds / target (0 where the target is 0); keepAspectRatio takes the
/// smaller of the two on both axes.
glm::vec2 GetScalesToFit(const glm::vec2& targetSize, const glm::vec2& boundsSize, bool keepAspectRatio);
/// As `GetScalesToFit`, keeping the larger axis.
glm::vec2 GetScalesToFill(const glm::vec2& targetSize, const glm::vec2& boundsSize, bool keepAspectRatio);
/// One scale for both axes: fills `targetMax` while never leaving `targetMin` uncovered.
float GetScalesToFillWithMinZone(const glm::vec2& targetMin, const glm::vec2& targetMax, const glm::vec2& bounds);

bool BetweenUnordered(float target, float val1, float val2);

template <typename T>
bool Between(const T& target, const T& min, const T& max) {
    return !(target < min) && !(max < target);
}

template <typename T>
T Clamp(const T& target, const T& min, const T& max) {
    if (target < min) return min;
    if (max < target) return max;
    return target;
}

template <std::uniform_random_bit_generator Rng>
float RandomBetween(float a, float b, Rng& rng) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    return lo + (hi - lo) * static_cast<float>(RandomDraw::Unit(rng));
}

template <std::uniform_random_bit_generator Rng>
int RandomBetween(int a, int b, Rng& rng) {
    return static_cast<int>(RandomDraw::Int(std::min(a, b), std::max(a, b), rng));
}

namespace detail {

template <typename W, std::uniform_random_bit_generator Rng>
size_t WeightedIndex(size_t count, std::span<const W> weights, Rng& rng) {
    if (count == 0) throw std::invalid_argument("trying to get random element out of empty or null array");
    // Weights beyond the list have no element to pick.
    if (weights.size() > count) weights = weights.first(count);
    bool allZero = true;
    for (W w : weights) {
        if (w < 0) throw std::invalid_argument("Negative chances are not allowed");
        if (w > 0) allZero = false;
    }
    if (weights.size() == count && allZero)
        throw std::invalid_argument("Trying to get a random element with 0 chances");

    // Missing weights count 1.
    auto weightAt = [&](size_t i) { return i < weights.size() ? weights[i] : W(1); };
    double total = 0;
    for (size_t i = 0; i < count; ++i) total += static_cast<double>(weightAt(i));

    double sum = 0;
    if constexpr (std::is_integral_v<W>) {
        const auto r = static_cast<double>(RandomDraw::Int(0, static_cast<int64_t>(total), rng));
        for (size_t i = 0; i < count; ++i) {
            sum += static_cast<double>(weightAt(i));
            if (weightAt(i) > 0 && sum > r) return i;
        }
    } else {
        const double r = total * RandomDraw::Unit(rng);
        for (size_t i = 0; i < count; ++i) {
            sum += static_cast<double>(weightAt(i));
            if (weightAt(i) > 0 && sum >= r) return i;
        }
    }
    throw std::runtime_error("Something went wrong with calc");
}

} // namespace detail

/// Index picked by weight; only elements with a weight above 0 can be picked, missing
/// weights count 1, weights beyond the list are ignored. Throws std::invalid_argument
/// for an empty list, a negative weight or all weights 0.
template <typename T, std::uniform_random_bit_generator Rng>
size_t GetRandomWeightedElementIndex(const std::vector<T>& list, std::span<const int> weights, Rng& rng) {
    return detail::WeightedIndex<int>(list.size(), weights, rng);
}
template <typename T, std::uniform_random_bit_generator Rng>
size_t GetRandomWeightedElementIndex(const std::vector<T>& list, std::span<const float> weights, Rng& rng) {
    return detail::WeightedIndex<float>(list.size(), weights, rng);
}

template <typename T, std::uniform_random_bit_generator Rng>
const T& GetRandomWeightedElement(const std::vector<T>& list, std::span<const int> weights, Rng& rng) {
    return list[GetRandomWeightedElementIndex(list, weights, rng)];
}
template <typename T, std::uniform_random_bit_generator Rng>
const T& GetRandomWeightedElement(const std::vector<T>& list, std::span<const float> weights, Rng& rng) {
    return list[GetRandomWeightedElementIndex(list, weights, rng)];
}

/// A uniformly random element; none for an empty list.
template <typename T, std::uniform_random_bit_generator Rng>
std::optional<T> RandomFromCollection(const std::vector<T>& list, Rng& rng) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(RandomDraw::Int(0, static_cast<int64_t>(list.size()), rng))];
}

} // namespace game::MathUtils
