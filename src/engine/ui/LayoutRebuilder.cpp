/*
 * Flattens a subtree into lists of layout components and then calls them in four passes: width
 * input, width placing, height input, height placing. Input runs from the last node to the first,
 * so children have their sizes ready when a parent adds them up. Placing runs forwards, so a
 * group's own rectangle is set before it divides it among its children. The lists are gathered
 * once, so an object enabled by a callback is not picked up until a later rebuild.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/NestedLists.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine::ui {

namespace {

// One node's layout components, as ranges of the flat lists.
struct Node {
    // Half-open index ranges, not pointers, so they stay valid when the lists grow during
    // collection.
    std::uint32_t elementsBegin, elementsEnd;
    std::uint32_t controllersBegin, controllersEnd;  // self controllers first
};

// The lists are kept between rebuilds, so that a frame's rebuilds allocate nothing; a
// rebuild started from a layout callback takes the next set.
struct Scratch {
    std::vector<Node> nodes;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;
    void Clear() {
        nodes.clear();
        elements.clear();
        controllers.clear();
    }
};

// Adds a node before its children. An inactive object or one without a rectangle ends the walk
// there, and its whole subtree is left out.
void Collect(GameObject& go, Scratch& out) {
    if (!go.ActiveInHierarchy()) return;
    if (!(UiKindOf(go.GetTransform()) & UI_KIND_RECT_TRANSFORM)) return;
    Node node{static_cast<std::uint32_t>(out.elements.size()), 0, static_cast<std::uint32_t>(out.controllers.size()), 0};
    std::size_t selfControllers = 0;
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        const std::uint16_t kind = UiKindOf(*c);
        if (!(kind & (UI_KIND_LAYOUT_ELEMENT | UI_KIND_LAYOUT_CONTROLLER)) || !c->IsActiveAndEnabled()) continue;
        if (ILayoutElement* e = AsLayoutElement(*c)) out.elements.push_back(e);
        if (ILayoutController* ctl = AsLayoutController(*c)) {
            // Inserts after the self controllers already found, which keeps their component order.
            // For a plain controller A followed by self controllers B and C, the range goes from A
            // to B A to B C A.
            if (kind & UI_KIND_LAYOUT_SELF_CONTROLLER)
                out.controllers.insert(out.controllers.begin() + static_cast<std::ptrdiff_t>(node.controllersBegin + selfControllers++), ctl);
            else out.controllers.push_back(ctl);
        }
    }
    // The ranges are closed before the recursion below, because children append to the same lists.
    node.elementsEnd = static_cast<std::uint32_t>(out.elements.size());
    node.controllersEnd = static_cast<std::uint32_t>(out.controllers.size());
    // An object without layout components gets no node, but its children are still visited.
    if (node.elementsEnd != node.elementsBegin || node.controllersEnd != node.controllersBegin) out.nodes.push_back(node);
    for (std::size_t i = 0; i < go.ChildCount(); ++i) Collect(*go.GetChild(i), out);
}

detail::NestedLists<Scratch>& KeptScratches() {
    static detail::NestedLists<Scratch> lists;
    return lists;
}

} // namespace

void LayoutRebuilder::RebuildSubtree(RectTransform& root) {
    // The lease must live until the end of the function, since `s` refers to the lists it holds.
    auto lease = KeptScratches().Take();
    Scratch& s = *lease;
    // Parents come before children in `nodes`; the input pass walks it backwards.
    Collect(root.GetGameObject(), s);
    if (s.nodes.empty()) return;
    for (auto it = s.nodes.rbegin(); it != s.nodes.rend(); ++it) {
        for (std::uint32_t i = it->elementsBegin; i < it->elementsEnd; ++i) s.elements[i]->CalculateLayoutInputHorizontal();
    }
    for (const Node& n : s.nodes) {
        for (std::uint32_t i = n.controllersBegin; i < n.controllersEnd; ++i) s.controllers[i]->SetLayoutHorizontal();
    }
    for (auto it = s.nodes.rbegin(); it != s.nodes.rend(); ++it) {
        for (std::uint32_t i = it->elementsBegin; i < it->elementsEnd; ++i) s.elements[i]->CalculateLayoutInputVertical();
    }
    for (const Node& n : s.nodes) {
        for (std::uint32_t i = n.controllersBegin; i < n.controllersEnd; ++i) s.controllers[i]->SetLayoutVertical();
    }
}

} // namespace engine::ui
