/*
 * Turns keyed data into values at a given time: cubic Hermite pieces for curves, separate linear
 * blends of colour and alpha for gradients. Setting keys drops those with non-finite times and
 * sorts the rest. Evaluation relies on that order without checking it, and answers times outside
 * the keys with the end values.
 */
#include "foundation/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace foundation {

Curve::Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

Curve Curve::FromPoints(std::initializer_list<std::pair<float, float>> points) {
    std::vector<CurveKey> keys;
    for (const auto& [t, v] : points) keys.push_back({t, v, 0.f, 0.f});
    return Curve(std::move(keys));
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return Curve({{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}});
}

void Curve::SetKeys(std::vector<CurveKey> keys) {
    // Keys that are not numbers would poison every value after them.
    std::erase_if(keys, [](const CurveKey& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); });
    // Stable, so keys of equal time keep the order given, which decides the two sides of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    _keys = std::move(keys);
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0.f;
    if (!(time > _keys.front().time)) return _keys.front().value;  // NaN too
    if (time >= _keys.back().time) return _keys.back().value;
    // The end checks leave `time` strictly between the first and last key, so `next` is neither
    // begin() nor end(). Among keys sharing this exact time, the last becomes `a`.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the piece. Linear(0, 0, 2, 10) at
    // time 1 has s = 0.5 and slope 5: 0 + 1.25 + 5 - 1.25 = 5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

namespace {
// Index of the key at or after `time` among keys sorted by time, and the blend towards it.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float time) {
    // Needs at least one key. A blend of 0 means the returned key alone.
    if (!(time > keys.front().time)) return {0, 0.f};
    if (time >= keys.back().time) return {keys.size() - 1, 0.f};
    std::size_t i = 1;
    while (keys[i].time < time) ++i;
    const float dt = keys[i].time - keys[i - 1].time;
    // Keys at 0 and 4 with time 1 give {1, 0.25}.
    return {i, dt > 0.f ? (time - keys[i - 1].time) / dt : 1.f};
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::erase_if(keys, [](const Key& k) { return !std::isfinite(k.time); });
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
} // namespace

void Gradient::SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
    SortByTime(colors);
    SortByTime(alphas);
    _colors = std::move(colors);
    _alphas = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    Color out{1.f, 1.f, 1.f, 1.f};
    if (!_colors.empty()) {
        const auto [i, f] = Locate(_colors, time);
        const Color& b = _colors[i].color;
        // Index i - 1 is read only when f > 0, because Locate pairs index 0 with blend 0.
        const Color& a = f > 0.f ? _colors[i - 1].color : b;
        const Color c = Color::Lerp(a, b, f > 0.f ? f : 1.f);
        out.r = c.r;
        out.g = c.g;
        out.b = c.b;
    }
    if (!_alphas.empty()) {
        const auto [i, f] = Locate(_alphas, time);
        const float b = _alphas[i].alpha;
        const float a = f > 0.f ? _alphas[i - 1].alpha : b;
        out.a = f > 0.f ? a + (b - a) * f : b;
    }
    return out;
}

} // namespace foundation
