#pragma once

#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {
struct Padding;
struct Rect;
} // namespace engine::ui

/// Grid-neighbour steps on integer 2D vectors and per-component edits of float vectors.
/// "Up" is +y on the grid.
namespace game::VectorUtils {

/// Left, up, right, down, in this order.
std::array<glm::ivec2, 4> GetNear(const glm::ivec2& p);
glm::ivec2 GetLeft(const glm::ivec2& p);
glm::ivec2 GetUp(const glm::ivec2& p);
glm::ivec2 GetRight(const glm::ivec2& p);
glm::ivec2 GetDown(const glm::ivec2& p);
glm::ivec2 GetDownLeft(const glm::ivec2& p);
glm::ivec2 GetDownRight(const glm::ivec2& p);
glm::ivec2 GetDelta(const glm::ivec2& p, int dx, int dy);
glm::ivec2 GetDelta(const glm::ivec2& p, const glm::ivec2& d);

glm::vec3 toVector3(const glm::vec2& v);
glm::vec3 toVector3(float f);
glm::vec2 toVector2(const glm::vec3& v);
glm::ivec3 ToVector3Int(const glm::ivec2& p, int z);
glm::vec3 ToVector3(const glm::ivec2& p, float z);

glm::vec2 Clamp(const glm::vec2& v, const glm::vec2& min, const glm::vec2& max);
glm::vec3 Clamp(const glm::vec3& v, const glm::vec3& min, const glm::vec3& max);

/// Copies with each given component replaced, added to or multiplied by.
glm::vec2 Set(const glm::vec2& v, std::optional<float> x = {}, std::optional<float> y = {});
glm::vec3 Set(const glm::vec3& v, std::optional<float> x = {}, std::optional<float> y = {},
              std::optional<float> z = {});
glm::vec2 Add(const glm::vec2& v, std::optional<float> x = {}, std::optional<float> y = {});
glm::vec3 Add(const glm::vec3& v, std::optional<float> x = {}, std::optional<float> y = {},
              std::optional<float> z = {});
glm::vec2 MultiplyElementWise(const glm::vec2& v, std::optional<float> x = {}, std::optional<float> y = {});
glm::vec3 MultiplyElementWise(const glm::vec3& v, std::optional<float> x = {}, std::optional<float> y = {},
                              std::optional<float> z = {});

/// A copy of the rectangle offset with each given side replaced.
engine::ui::Padding Set(const engine::ui::Padding& offset, std::optional<float> left = {},
                        std::optional<float> right = {}, std::optional<float> top = {},
                        std::optional<float> bottom = {});

/// Every axis between its own min and max, both included.
bool IsInside(const glm::vec2& v, const glm::vec2& min, const glm::vec2& max);
bool IsInside(const glm::vec3& v, const glm::vec3& min, const glm::vec3& max);
/// x between the rectangle's left and right, y between its bottom and top, edges
/// included; a rectangle of negative size holds nothing.
bool IsInside(const glm::vec2& v, const engine::ui::Rect& rect);

/// 0 <= x <= width and 0 <= y <= height of the screen, in pixels.
bool InScreenRect(const glm::vec2& v, const glm::vec2& screenSize);
bool InScreenRect(const glm::vec3& v, const glm::vec2& screenSize);

/// `MathUtils::CloseTo` on every axis.
bool CloseTo(const glm::vec2& a, const glm::vec2& b, std::optional<float> maxDist = {});
bool CloseTo(const glm::vec3& a, const glm::vec3& b, std::optional<float> maxDist = {});
bool CloseTo(const glm::vec2& a, float c, std::optional<float> maxDist = {});
bool CloseTo(const glm::vec3& a, float c, std::optional<float> maxDist = {});

} // namespace game::VectorUtils
