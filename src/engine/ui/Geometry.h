#pragma once

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine::ui {

/// An axis-aligned rectangle: `x`, `y` the minimum corner, sizes may be negative.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges count as inside.
    bool Contains(glm::vec2 p) const {
        const glm::vec2 lo = glm::min(Min(), Max());
        const glm::vec2 hi = glm::max(Min(), Max());
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    /// Edges that only touch do not overlap.
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && x + width > o.x && y < o.y + o.height && y + height > o.y;
    }
    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    /// The common part; zero sized when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const glm::vec2 lo = glm::max(a.Min(), b.Min());
        const glm::vec2 hi = glm::max(lo, glm::min(a.Max(), b.Max()));
        return MinMax(lo, hi);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

/// Where content sits inside a rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// 0, 0.5 or 1 along the axis (x from the left, y from the bottom).
inline float AnchorFraction(TextAnchor a, Axis axis) {
    const int i = static_cast<int>(a);
    if (axis == Axis::Horizontal) return (i % 3) * 0.5f;
    return 1.f - (i / 3) * 0.5f;
}

} // namespace engine::ui
