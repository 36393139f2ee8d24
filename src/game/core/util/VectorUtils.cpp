/*
 * Steps between grid cells, converts between vector types, and edits or tests vectors one
 * component at a time. The functions hold no state, and the editing ones return a new value and
 * leave their argument as it was. Range and closeness tests hand each axis to MathUtils and pass
 * only when all axes do; InScreenRect makes its comparisons itself.
 */
#include "game/core/util/VectorUtils.h"

#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/util/MathUtils.h"

namespace game::VectorUtils {

// Only the four cells that share an edge, no diagonals. The cells are not checked against a grid,
// so at a border some may lie outside it: (0, 0) gives (-1, 0) first.
std::array<glm::ivec2, 4> GetNear(const glm::ivec2& p) { return {GetLeft(p), GetUp(p), GetRight(p), GetDown(p)}; }
glm::ivec2 GetLeft(const glm::ivec2& p) { return {p.x - 1, p.y}; }
glm::ivec2 GetUp(const glm::ivec2& p) { return {p.x, p.y + 1}; }
glm::ivec2 GetRight(const glm::ivec2& p) { return {p.x + 1, p.y}; }
glm::ivec2 GetDown(const glm::ivec2& p) { return {p.x, p.y - 1}; }
glm::ivec2 GetDownLeft(const glm::ivec2& p) { return {p.x - 1, p.y - 1}; }
glm::ivec2 GetDownRight(const glm::ivec2& p) { return {p.x + 1, p.y - 1}; }
glm::ivec2 GetDelta(const glm::ivec2& p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
glm::ivec2 GetDelta(const glm::ivec2& p, const glm::ivec2& d) { return p + d; }

// z becomes 0, and toVector2 drops z again, so a 2D vector survives the trip there and back.
glm::vec3 toVector3(const glm::vec2& v) { return {v.x, v.y, 0.f}; }
glm::vec3 toVector3(float f) { return {f, f, f}; }
glm::vec2 toVector2(const glm::vec3& v) { return {v.x, v.y}; }
glm::ivec3 ToVector3Int(const glm::ivec2& p, int z) { return {p.x, p.y, z}; }
// A float holds integers exactly up to 16777216; larger coordinates may be rounded.
glm::vec3 ToVector3(const glm::ivec2& p, float z) { return {static_cast<float>(p.x), static_cast<float>(p.y), z}; }

glm::vec2 Clamp(const glm::vec2& v, const glm::vec2& min, const glm::vec2& max) {
    return {MathUtils::Clamp(v.x, min.x, max.x), MathUtils::Clamp(v.y, min.y, max.y)};
}
glm::vec3 Clamp(const glm::vec3& v, const glm::vec3& min, const glm::vec3& max) {
    return {MathUtils::Clamp(v.x, min.x, max.x), MathUtils::Clamp(v.y, min.y, max.y),
            MathUtils::Clamp(v.z, min.z, max.z)};
}

// A component that is not given keeps its value, while a given 0 is a real value: (3, 4) with only
// y set to 0 becomes (3, 0).
glm::vec2 Set(const glm::vec2& v, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(v.x), y.value_or(v.y)};
}
glm::vec3 Set(const glm::vec3& v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}
glm::vec2 Add(const glm::vec2& v, std::optional<float> x, std::optional<float> y) {
    return {v.x + x.value_or(0.f), v.y + y.value_or(0.f)};
}
glm::vec3 Add(const glm::vec3& v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {v.x + x.value_or(0.f), v.y + y.value_or(0.f), v.z + z.value_or(0.f)};
}
// A missing factor counts as 1, not 0 as in Add, so that the component stays as it is.
glm::vec2 MultiplyElementWise(const glm::vec2& v, std::optional<float> x, std::optional<float> y) {
    return {v.x * x.value_or(1.f), v.y * y.value_or(1.f)};
}
glm::vec3 MultiplyElementWise(const glm::vec3& v, std::optional<float> x, std::optional<float> y,
                              std::optional<float> z) {
    return {v.x * x.value_or(1.f), v.y * y.value_or(1.f), v.z * z.value_or(1.f)};
}

engine::ui::Padding Set(const engine::ui::Padding& offset, std::optional<float> left, std::optional<float> right,
                        std::optional<float> top, std::optional<float> bottom) {
    // The values fill Padding by position, so left, right, top, bottom has to match the order in
    // which it takes them.
    return {left.value_or(offset.left), right.value_or(offset.right), top.value_or(offset.top),
            bottom.value_or(offset.bottom)};
}

bool IsInside(const glm::vec2& v, const engine::ui::Rect& rect) {
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    return MathUtils::Between(v.x, min.x, max.x) && MathUtils::Between(v.y, min.y, max.y);
}

bool IsInside(const glm::vec2& v, const glm::vec2& min, const glm::vec2& max) {
    return MathUtils::Between(v.x, min.x, max.x) && MathUtils::Between(v.y, min.y, max.y);
}
bool IsInside(const glm::vec3& v, const glm::vec3& min, const glm::vec3& max) {
    return MathUtils::Between(v.x, min.x, max.x) && MathUtils::Between(v.y, min.y, max.y) &&
           MathUtils::Between(v.z, min.z, max.z);
}

// Both edges count as inside: on a 1920 x 1080 screen (1920, 1080) passes and (1921, 1080) does
// not.
bool InScreenRect(const glm::vec2& v, const glm::vec2& screenSize) {
    return v.x >= 0 && v.x <= screenSize.x && v.y >= 0 && v.y <= screenSize.y;
}
// z is dropped before the test, so a point passes on x and y alone, even with a negative z.
bool InScreenRect(const glm::vec3& v, const glm::vec2& screenSize) { return InScreenRect(toVector2(v), screenSize); }

// Each axis is tested on its own with the same d; no straight-line distance is computed. An absent
// d is handed on as it is.
bool CloseTo(const glm::vec2& a, const glm::vec2& b, std::optional<float> d) {
    return MathUtils::CloseTo(a.x, b.x, d) && MathUtils::CloseTo(a.y, b.y, d);
}
bool CloseTo(const glm::vec3& a, const glm::vec3& b, std::optional<float> d) {
    return MathUtils::CloseTo(a.x, b.x, d) && MathUtils::CloseTo(a.y, b.y, d) && MathUtils::CloseTo(a.z, b.z, d);
}
// The single number is spread over the components, so this tests closeness to the point (c, c).
bool CloseTo(const glm::vec2& a, float c, std::optional<float> d) { return CloseTo(a, glm::vec2(c), d); }
bool CloseTo(const glm::vec3& a, float c, std::optional<float> d) { return CloseTo(a, glm::vec3(c), d); }

} // namespace game::VectorUtils
