#pragma once

#include <vector>

#include "engine/ui/Geometry.h"
#include "foundation/core/BlockStore.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

/// A group's children, in the block store: a group copied with its bar, or made again
/// after one was destroyed, reuses the room of one gone.
using LayoutChildren = std::vector<RectTransform*, foundation::StoreAllocator<RectTransform*>>;

/// What the layout elements of one object say, combined by priority.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, Axis axis);
    /// At least the min size.
    static float GetPreferredSize(const RectTransform& rect, Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    /// Active children with a rectangle that do not ignore the layout, in order.
    static void GetLayoutChildren(const RectTransform& parent, LayoutChildren& out);
    static bool IgnoresLayout(const GameObject& object);
};

} // namespace engine::ui
