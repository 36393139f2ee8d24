#pragma once

#include <vector>

#include "foundation/math/Color.h"

namespace foundation {

/// One key of a `Curve`: a value at a time, with the slopes on its two sides.
struct CurveKey {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;

    friend bool operator==(const CurveKey&, const CurveKey&) = default;

    static void Describe(auto& d) {
        d.Field("time", &CurveKey::time);
        d.Field("value", &CurveKey::value);
        d.Field("in", &CurveKey::inTangent);
        d.Field("out", &CurveKey::outTangent);
    }
};

/// A key-frame curve: cubic Hermite pieces between keys sorted by time. Before the
/// first key and after the last it holds the end value (it never repeats). No keys
/// evaluate to 0.
class Curve {
public:
    Curve() = default;
    /// Keys in any order; sorted by time.
    explicit Curve(std::vector<CurveKey> keys);
    /// Keys from (time, value) pairs with flat tangents.
    static Curve FromPoints(std::initializer_list<std::pair<float, float>> points);
    /// A straight line from (t0, v0) to (t1, v1), held beyond.
    static Curve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return _keys; }
    void SetKeys(std::vector<CurveKey> keys);
    std::size_t Length() const { return _keys.size(); }

    friend bool operator==(const Curve&, const Curve&) = default;

    static void Describe(auto& d) { d.Field("keys", &Curve::_keys); }
    void OnFieldsRead() { SetKeys(std::move(_keys)); }

private:
    std::vector<CurveKey> _keys;
};

/// A colour gradient: colour keys and alpha keys, each blended linearly between its
/// neighbours and held beyond its ends. Without keys a channel set is white / opaque.
class Gradient {
public:
    struct ColorKey {
        Color color;
        float time = 0.f;
        static void Describe(auto& d) {
            d.Field("color", &ColorKey::color);
            d.Field("time", &ColorKey::time);
        }
    };
    struct AlphaKey {
        float alpha = 1.f;
        float time = 0.f;
        static void Describe(auto& d) {
            d.Field("alpha", &AlphaKey::alpha);
            d.Field("time", &AlphaKey::time);
        }
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) { SetKeys(std::move(colors), std::move(alphas)); }

    /// The colour at `time` (the colour keys' alpha is ignored; alpha comes from the alpha keys).
    Color Evaluate(float time) const;
    void SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    const std::vector<ColorKey>& ColorKeys() const { return _colors; }
    const std::vector<AlphaKey>& AlphaKeys() const { return _alphas; }

    static void Describe(auto& d) {
        d.Field("colors", &Gradient::_colors);
        d.Field("alphas", &Gradient::_alphas);
    }
    void OnFieldsRead() { SetKeys(std::move(_colors), std::move(_alphas)); }

private:
    std::vector<ColorKey> _colors;
    std::vector<AlphaKey> _alphas;
};

} // namespace foundation
