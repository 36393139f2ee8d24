#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {
class Component;
}

namespace engine::ui {

class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class IRectTransformListener;

/// What a component is to the interface passes, as bits. Found once per concrete type
/// and cached, so the per-frame walks do not pay a dynamic cast per component.
enum UiKind : std::uint16_t {
    UI_KIND_NONE = 0,
    UI_KIND_RECT_TRANSFORM = 1 << 0,
    UI_KIND_CANVAS = 1 << 1,
    UI_KIND_CANVAS_GROUP = 1 << 2,
    UI_KIND_RECT_MASK = 1 << 3,
    UI_KIND_GRAPHIC = 1 << 4,
    UI_KIND_LAYOUT_ELEMENT = 1 << 5,
    UI_KIND_LAYOUT_CONTROLLER = 1 << 6,
    UI_KIND_LAYOUT_SELF_CONTROLLER = 1 << 7,
    UI_KIND_LAYOUT_IGNORER = 1 << 8,
    UI_KIND_RECT_LISTENER = 1 << 9,
};

/// The kind bits and, for the interfaces, where they sit inside the object: the offset
/// of a base is fixed for a given most-derived type.
struct UiTypeInfo {
    std::uint16_t kind = UI_KIND_NONE;
    std::ptrdiff_t layoutElement = 0;
    std::ptrdiff_t layoutController = 0;
    std::ptrdiff_t layoutIgnorer = 0;
    std::ptrdiff_t rectListener = 0;
};

const UiTypeInfo& UiTypeOf(const Component& component);
inline std::uint16_t UiKindOf(const Component& component) { return UiTypeOf(component).kind; }

/// The interface of a component whose kind has the matching bit; null otherwise.
ILayoutElement* AsLayoutElement(Component& component);
ILayoutController* AsLayoutController(Component& component);
ILayoutIgnorer* AsLayoutIgnorer(Component& component);
IRectTransformListener* AsRectListener(Component& component);

} // namespace engine::ui
