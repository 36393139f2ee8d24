#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// Visibility tests of interface rectangles on the screen and against each other.
/// Main thread only: the corner tests share one array.
class RendererExtensions {
public:
    /// A corner of a rectangle with a parent lies on the screen (through the main camera).
    static bool IsVisible(const engine::ui::RectTransform& rect);
    /// A corner of `rect` lies inside the screen rectangle of `checkTransform`.
    static bool IsVisibleIn(const engine::ui::RectTransform& rect, const engine::ui::RectTransform& checkTransform);
    static engine::ui::Rect ToScreenSpaceRect(const engine::ui::RectTransform& rect);
    /// The world rectangle: size times world scale, around the rectangle's centre.
    static engine::ui::Rect WorldRect2(const engine::ui::RectTransform& rect);
    static engine::ui::Rect WorldRectReal(const engine::ui::RectTransform& rect) { return WorldRect2(rect); }
    /// The same from the size delta.
    static engine::ui::Rect WorldRect(const engine::ui::RectTransform& rect);
    /// Edges that only touch do not overlap.
    static bool Overlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b);
    static bool Overlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b, bool allowInverse);
    /// The world rectangle of a rectangle with this world position (its pivot), world
    /// scale, size and pivot.
    static engine::ui::Rect CentredRect(const glm::vec3& position, const glm::vec3& lossyScale, glm::vec2 size,
                                        glm::vec2 pivot);
    /// Forgets the screen rectangle (taken once otherwise), for a changed screen.
    static void ResetScreenBounds() { _hasScreenBounds = false; }

private:
    static engine::ui::Rect ScreenBounds();
    static glm::vec3 ToScreen(const glm::vec3& world);
    static engine::ui::Rect CentredRect(const engine::ui::RectTransform& rect, glm::vec2 size);

    static inline engine::ui::Rect screenBounds{};
    static inline bool _hasScreenBounds = false;
    static inline std::array<glm::vec3, 4> objectCorners{};
};

} // namespace game
