/*
 * Answers layout questions about one object by polling its components afresh on each call; nothing
 * is cached here. The three size queries run the same priority scan with a different getter, and
 * the preferred size is built on top of the minimum. Collecting children goes through the ignore
 * check, so the list a group receives already leaves out objects that opted out.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine::ui {

namespace {
// The highest priority wins, and among equals the larger value wins. Elements with priority 0
// saying 80, then priority 1 saying 30 and 40, give 40. `fallback` survives if no enabled element
// offers a value of zero or more.
template <class Get>
float LayoutProperty(const RectTransform& rect, Get get, float fallback) {
    const GameObject& go = rect.GetGameObject();
    float value = fallback;
    int maxPriority = INT_MIN;
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        ILayoutElement* e = AsLayoutElement(*c);
        if (!e || !c->IsActiveAndEnabled()) continue;
        const int priority = e->LayoutPriority();
        if (priority < maxPriority) continue;
        const float v = get(*e);
        // A negative value abstains. It must be skipped before `maxPriority` rises, or it would
        // silence lower-priority elements that do have a value.
        if (v < 0) continue;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    if (axis == Axis::Horizontal) return LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0);
    return LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    const float min = GetMinSize(rect, axis);
    const float pref = axis == Axis::Horizontal
                           ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                           : LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // The two scans may be decided by different components, so a preferred size below the minimum
    // is possible until raised here.
    return std::max(min, pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    if (axis == Axis::Horizontal) return LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0);
    return LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        ILayoutIgnorer* ignorer = AsLayoutIgnorer(*c);
        if (ignorer && c->IsActiveAndEnabled() && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

void LayoutUtility::GetLayoutChildren(const RectTransform& parent, LayoutChildren& out) {
    out.clear();
    const GameObject& go = parent.GetGameObject();
    // At most every child: one allocation for a new group's list, not one per doubling.
    out.reserve(go.ChildCount());
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        GameObject* child = go.GetChild(i);
        if (!child->ActiveInHierarchy()) continue;
        Transform& t = child->GetTransform();
        // The kind bit vouches for the `static_cast` below; a child with a plain transform is left
        // out.
        if (!(UiKindOf(t) & UI_KIND_RECT_TRANSFORM) || IgnoresLayout(*child)) continue;
        out.push_back(static_cast<RectTransform*>(&t));
    }
}

} // namespace engine::ui
