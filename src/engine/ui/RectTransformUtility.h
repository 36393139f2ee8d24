#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/CanvasCamera.h"

namespace engine::ui {

class RectTransform;

/// Screen points against interface rectangles. A null camera means an overlay canvas,
/// where world x and y are screen pixels. The point is found by intersecting the
/// rectangle's plane, so a rectangle scaled to zero on one axis still has a plane.
class RectTransformUtility {
public:
    /// False when the ray runs parallel to the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, const ICanvasCamera* camera,
                                                   glm::vec3& world);
    /// Local to the rectangle (pivot at the origin); an axis scaled to zero reads 0.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, const ICanvasCamera* camera,
                                                   glm::vec2& local);
    /// Never true for a rectangle scaled to zero on an axis.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const ICanvasCamera* camera);
    static glm::vec2 WorldToScreenPoint(const ICanvasCamera* camera, const glm::vec3& world);
};

} // namespace engine::ui
