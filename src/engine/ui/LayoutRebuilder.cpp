#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine::ui {

namespace {

struct Node {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;  // self controllers first
};

void Collect(GameObject& go, std::vector<Node>& out) {
    if (!go.ActiveInHierarchy()) return;
    if (!(UiKindOf(go.GetTransform()) & UI_KIND_RECT_TRANSFORM)) return;
    Node node;
    std::size_t selfControllers = 0;
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        const std::uint16_t kind = UiKindOf(*c);
        if (!(kind & (UI_KIND_LAYOUT_ELEMENT | UI_KIND_LAYOUT_CONTROLLER)) || !c->IsActiveAndEnabled()) continue;
        if (ILayoutElement* e = AsLayoutElement(*c)) node.elements.push_back(e);
        if (ILayoutController* ctl = AsLayoutController(*c)) {
            if (kind & UI_KIND_LAYOUT_SELF_CONTROLLER) node.controllers.insert(node.controllers.begin() + selfControllers++, ctl);
            else node.controllers.push_back(ctl);
        }
    }
    const bool any = !node.elements.empty() || !node.controllers.empty();
    if (any) out.push_back(std::move(node));
    for (std::size_t i = 0; i < go.ChildCount(); ++i) Collect(*go.GetChild(i), out);
}

} // namespace

void LayoutRebuilder::RebuildSubtree(RectTransform& root) {
    // Parents come before children in `nodes`; the input pass walks it backwards.
    std::vector<Node> nodes;
    Collect(root.GetGameObject(), nodes);
    if (nodes.empty()) return;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (ILayoutElement* e : it->elements) e->CalculateLayoutInputHorizontal();
    }
    for (Node& n : nodes) {
        for (ILayoutController* c : n.controllers) c->SetLayoutHorizontal();
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (ILayoutElement* e : it->elements) e->CalculateLayoutInputVertical();
    }
    for (Node& n : nodes) {
        for (ILayoutController* c : n.controllers) c->SetLayoutVertical();
    }
}

} // namespace engine::ui
