/*
 * Tells which interface roles a component plays by looking up its dynamic type in a small table,
 * running the dynamic casts only when the type's slot holds something else. The typed accessors
 * use the same lookup, test the kind bit and then add a cached byte offset to the component's
 * address. A returned reference points into the shared table, so it describes the component only
 * until a clashing type takes that slot.
 */
#include "engine/ui/UiKind.h"

#include <typeinfo>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
struct Slot {
    const std::type_info* type = nullptr;
    UiTypeInfo info;
};
// Direct mapped by the address of the type's identity; a clash only costs a recompute.
// Main thread only, like every interface pass.
Slot g_slots[256];

// Zero also stands for a type without this interface, so the kind bit must be tested before the
// offset is used. It can be negative when the interface base lies before Component.
template <class I>
std::ptrdiff_t OffsetOf(const Component* c) {
    const I* i = dynamic_cast<const I*>(c);
    return i ? reinterpret_cast<const char*>(i) - reinterpret_cast<const char*>(c) : 0;
}

template <class I>
I* At(Component& c, std::uint16_t bit, std::ptrdiff_t UiTypeInfo::*offset) {
    const UiTypeInfo& t = UiTypeOf(c);
    if (!(t.kind & bit)) return nullptr;
    return reinterpret_cast<I*>(reinterpret_cast<char*>(&c) + t.*offset);
}
} // namespace

const UiTypeInfo& UiTypeOf(const Component& component) {
    // Called from a base class constructor or destructor, typeid yields that base, so the roles
    // added by derived classes are absent.
    const std::type_info* type = &typeid(component);
    // Drops the low four address bits, then keeps eight: an identity at 0x1230 goes to slot 0x23.
    Slot& slot = g_slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 255];
    if (slot.type == type) return slot.info;
    const Component* c = &component;
    UiTypeInfo info;
    if (dynamic_cast<const RectTransform*>(c)) info.kind |= UI_KIND_RECT_TRANSFORM;
    if (dynamic_cast<const Canvas*>(c)) info.kind |= UI_KIND_CANVAS;
    if (dynamic_cast<const CanvasGroup*>(c)) info.kind |= UI_KIND_CANVAS_GROUP;
    if (dynamic_cast<const RectMask*>(c)) info.kind |= UI_KIND_RECT_MASK;
    if (dynamic_cast<const Graphic*>(c)) info.kind |= UI_KIND_GRAPHIC;
    if (dynamic_cast<const ILayoutElement*>(c)) info.kind |= UI_KIND_LAYOUT_ELEMENT;
    if (dynamic_cast<const ILayoutController*>(c)) info.kind |= UI_KIND_LAYOUT_CONTROLLER;
    if (dynamic_cast<const ILayoutSelfController*>(c)) info.kind |= UI_KIND_LAYOUT_SELF_CONTROLLER;
    if (dynamic_cast<const ILayoutIgnorer*>(c)) info.kind |= UI_KIND_LAYOUT_IGNORER;
    if (dynamic_cast<const IRectTransformListener*>(c)) info.kind |= UI_KIND_RECT_LISTENER;
    info.layoutElement = OffsetOf<ILayoutElement>(c);
    info.layoutController = OffsetOf<ILayoutController>(c);
    info.layoutIgnorer = OffsetOf<ILayoutIgnorer>(c);
    info.rectListener = OffsetOf<IRectTransformListener>(c);
    slot.type = type;
    slot.info = info;
    return slot.info;
}

ILayoutElement* AsLayoutElement(Component& c) {
    return At<ILayoutElement>(c, UI_KIND_LAYOUT_ELEMENT, &UiTypeInfo::layoutElement);
}
ILayoutController* AsLayoutController(Component& c) {
    return At<ILayoutController>(c, UI_KIND_LAYOUT_CONTROLLER, &UiTypeInfo::layoutController);
}
ILayoutIgnorer* AsLayoutIgnorer(Component& c) {
    return At<ILayoutIgnorer>(c, UI_KIND_LAYOUT_IGNORER, &UiTypeInfo::layoutIgnorer);
}
IRectTransformListener* AsRectListener(Component& c) {
    return At<IRectTransformListener>(c, UI_KIND_RECT_LISTENER, &UiTypeInfo::rectListener);
}

} // namespace engine::ui
