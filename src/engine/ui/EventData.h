#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {

class Canvas;
class Graphic;

/// One interface element under a screen point. Transient: pointers are valid until the
/// tree changes.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the sorting canvas
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// The object's layer (8: does not block the game's controls, 9: blocks swipes).
    int layer = 0;
    glm::vec2 screenPosition{0.f};
    bool IsValid() const { return gameObject != nullptr; }
};

/// The pointer as the handlers see it. Positions in screen pixels.
struct PointerEventData {
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    glm::vec2 pressPosition{0.f};
    glm::vec2 scrollDelta{0.f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;
    /// The object that took the press (its down or click handler).
    Handle<GameObject> pointerPress;
    /// What was hit at the press, handler or not.
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;
    std::vector<Handle<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    /// A drag starts only past the event system's threshold; a potential-drag handler may
    /// switch it off.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    /// A handler may mark the event used; the dispatch goes on regardless.
    bool used = false;
};

/// One frame of pointer state, as the engine's input gives it.
struct PointerFrame {
    glm::vec2 position{0.f};
    bool pressed = false;   // went down this frame
    bool held = false;
    bool released = false;  // went up this frame
    glm::vec2 scrollDelta{0.f};
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
/// The selected object hears typed text and the editing keys.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnBackspace() = 0;
    virtual void OnSubmit() = 0;
};

/// Finding and calling handlers on objects. A handler is a component of the object that
/// is active and enabled and implements the interface.
class ExecuteEvents {
public:
    template <class Handler>
    static bool HasHandler(const GameObject& go) {
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            Component* c = go.GetComponentAt(i);
            if (dynamic_cast<Handler*>(c) && c->IsActiveAndEnabled()) return true;
        }
        return false;
    }
    /// The object or its nearest ancestor with a handler, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* o = go; o; o = o->Parent()) {
            if (HasHandler<Handler>(*o)) return o;
        }
        return nullptr;
    }
    /// Calls every handler on the object; true when there was one.
    template <class Handler, class Call>
    static bool Execute(GameObject* go, Call&& call) {
        if (!go) return false;
        // Handles: a handler may destroy the object or its siblings.
        std::vector<Handle<Component>> targets;
        for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (dynamic_cast<Handler*>(c) && c->IsActiveAndEnabled()) targets.emplace_back(c);
        }
        for (const auto& h : targets) {
            Component* c = h.Get();
            if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
        }
        return !targets.empty();
    }
    /// Calls the handlers of the first object up the chain that has any; that object.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* go, Call&& call) {
        GameObject* target = GetEventHandler<Handler>(go);
        if (target) Execute<Handler>(target, call);
        return target;
    }
};

} // namespace engine::ui
