#pragma once

#include <vector>

#include "engine/ui/Geometry.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

/// What the layout elements of one object say, combined by priority.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, Axis axis);
    /// At least the min size.
    static float GetPreferredSize(const RectTransform& rect, Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    /// Active children with a rectangle that do not ignore the layout, in order.
    static void GetLayoutChildren(const RectTransform& parent, std::vector<RectTransform*>& out);
    static bool IgnoresLayout(const GameObject& object);
};

} // namespace engine::ui
