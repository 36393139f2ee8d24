/*
 * Turns one frame of pointer state into handler calls on interface objects. Update builds a
 * PointerFrame from touch or mouse; ProcessPointer ray-casts it and runs hover, press, release,
 * drag and scroll in that order, all sharing the one _pointer record. A press stores its targets
 * there for Drag and Release, and Release compares them with what then lies under the pointer to
 * decide on a click. Handlers may destroy objects, so the record keeps handles, and several steps
 * read them again after a call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// Enabled systems in the order they were enabled, not owned. When the last one is disabled, the
// one enabled before it becomes current.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Inside or on the edge of a convex quad of either winding; false for a flat one.
bool InQuad(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        // The sign tells on which side of the edge p lies; inside, all four agree. For the square
        // (0,0), (0,2), (2,2), (2,0), the point (1,1) gives -2 at each edge, while (3,1) gives -6
        // at the first and 2 at the third and is rejected.
        const float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        if (c == 0) continue;
        if (sign == 0) sign = c;
        else if ((c > 0) != (sign > 0)) return false;
    }
    const float area = Cross(q[2] - q[0], q[3] - q[1]);
    return sign != 0 && area != 0;
}

// Nearest object that is, or is an ancestor of, both a and b; null when they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->Parent()) {
        for (GameObject* y = b; y; y = y->Parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

} // namespace

EventSystem* EventSystem::Current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }
void EventSystem::OnDisable() { std::erase(Systems(), this); }

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    Canvas::SortingCanvases(GetEngine(), _canvases);
    for (Canvas* canvas : _canvases) {
        const auto& entries = canvas->HitEntries();
        // Entries lie in drawing order, so walking them backwards puts the topmost graphic first.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const CanvasHitEntry& e = *it;
            if (!e.blocksRaycasts || !e.graphic->RaycastTarget() || !e.graphic->IsActiveAndEnabled()) continue;
            if (e.clipped && !e.clip.Contains(screen)) continue;
            if (!InQuad(e.screenCorners, screen)) continue;
            RaycastResult r;
            r.gameObject = &e.graphic->GetGameObject();
            r.graphic = e.graphic;
            r.canvas = canvas;
            r.depth = e.depth;
            r.sortingLayer = canvas->SortingLayerValue();
            r.sortingOrder = canvas->SortingOrder();
            r.layer = r.gameObject->Layer();
            r.screenPosition = screen;
            out.push_back(r);
        }
    }
}

bool EventSystem::IsPointerOverUi(glm::vec2 screen) const {
    RaycastAll(screen, _scratch);
    return !_scratch.empty();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (go == _selected.Get()) return;
    GameObject* old = _selected.Get();
    // The new selection is stored before either callback, so a handler that asks for the selected
    // object gets the new one, and selecting it again does nothing.
    _selected = Handle<GameObject>(go);
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SendText(std::string_view utf8) {
    ExecuteEvents::Execute<ITextInputHandler>(_selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::Update() {
    const Input& input = GetEngine().GetInput();
    PointerFrame frame;
    if (input.TouchCount() > 0) {
        const Touch t = input.GetTouch(0);
        frame.position = t.position;
        frame.pressed = t.phase == TouchPhase::Began;
        frame.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        frame.held = !frame.released;
    } else {
        frame.position = input.PointerPosition();
        frame.pressed = input.GetPointerButtonDown(0);
        frame.held = input.GetPointerButton(0);
        frame.released = input.GetPointerButtonUp(0);
    }
    frame.scrollDelta = input.MouseScrollDelta();
    ProcessPointer(frame);
    if (GameObject* selected = _selected.Get()) {
        if (input.GetKeyDown(KeyCode::Backspace)) {
            ExecuteEvents::Execute<ITextInputHandler>(selected, [](ITextInputHandler& h) { h.OnBackspace(); });
        }
        if (input.GetKeyDown(KeyCode::Return)) {
            ExecuteEvents::Execute<ITextInputHandler>(_selected.Get(), [](ITextInputHandler& h) { h.OnSubmit(); });
        }
    }
}

void EventSystem::ProcessPointer(const PointerFrame& frame) {
    PointerEventData& d = _pointer;
    d.delta = _hadPointer ? frame.position - d.position : glm::vec2(0.f);
    d.position = frame.position;
    d.scrollDelta = frame.scrollDelta;
    _hadPointer = true;
    RaycastAll(frame.position, _scratch);
    // Copied out of _scratch before any handler runs, since a handler that calls IsPointerOverUi
    // overwrites it.
    d.pointerCurrentRaycast = _scratch.empty() ? RaycastResult{} : _scratch.front();
    GameObject* current = d.pointerCurrentRaycast.gameObject;

    HandleEnterExit(current);
    // Press comes before Release, so a tap that goes down and up within one frame can still give
    // its click.
    if (frame.pressed) Press(current);
    if (frame.released) Release(current);
    if (frame.held && !frame.released) Drag();
    if (frame.scrollDelta != glm::vec2(0.f)) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(current, [&](IScrollHandler& h) { h.OnScroll(d); });
    }
}

void EventSystem::Press(GameObject* current) {
    PointerEventData& d = _pointer;
    d.eligibleForClick = true;
    d.delta = glm::vec2(0.f);
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.used = false;

    // A press elsewhere than on the selected object deselects it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(current) != _selected.Get()) SetSelectedGameObject(nullptr);

    // The nearest down handler owns the press; a click handler does so only when there is none.
    // Hence a child that handles down but not click keeps its parent from being clicked.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    const double now = GetEngine().GetTime().UnscaledSeconds();
    if (pressed && pressed == d.pointerPress.Get() && now - d.clickTime < 0.3) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = Handle<GameObject>(pressed);
    d.rawPointerPress = Handle<GameObject>(current);
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    d.pointerDrag = Handle<GameObject>(drag);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Release(GameObject* current) {
    PointerEventData& d = _pointer;
    GameObject* pressed = d.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // OnPointerUp may have destroyed the object, so the handle is read again. The click goes out
    // only if the pointer is still over the object that took the press.
    pressed = d.pointerPress.Get();
    if (pressed && pressed == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.dragging = false;
    d.pointerDrag.Reset();
}

void EventSystem::Drag() {
    PointerEventData& d = _pointer;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    bool began = false;
    if (!d.dragging) {
        const glm::vec2 moved = d.position - d.pressPosition;
        // Both sides are squared, which spares a root: with a threshold of 10, a move of (6, 8)
        // gives 100 and starts the drag.
        const bool past = !d.useDragThreshold || glm::dot(moved, moved) >= _dragThreshold * _dragThreshold;
        if (!past) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        began = true;
    }
    // A drag takes over the press: the pressed object hears up and gives no click.
    GameObject* pressed = d.pointerPress.Get();
    // An object that takes both press and drag keeps the press, so letting go over it can still
    // click.
    if (pressed && pressed != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // The frame that begins a drag sends OnDrag even with the pointer at rest; later frames send
    // it only when the pointer moved.
    if (began || d.delta != glm::vec2(0.f)) {
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::HandleEnterExit(GameObject* newEnter) {
    PointerEventData& d = _pointer;
    GameObject* oldEnter = d.pointerEnter.Get();
    // With both null the method goes on: the old object may have been destroyed, and what is left
    // in hovered must still hear the exit.
    if (oldEnter == newEnter && newEnter) return;
    // When the pointer moves from a button to its sibling, their parent is the root and hears
    // neither exit nor enter. With one side null, the walk runs to the top of the tree.
    GameObject* root = (oldEnter && newEnter) ? CommonRoot(oldEnter, newEnter) : nullptr;
    for (GameObject* t = oldEnter; t && t != root; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        std::erase(d.hovered, Handle<GameObject>(t));
    }
    if (!newEnter) {
        // Leaving the interface: everything still hovered hears the exit.
        for (const auto& h : std::vector<Handle<GameObject>>(d.hovered)) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& e) { e.OnPointerExit(d); });
        }
        d.hovered.clear();
    }
    // Set between the two rounds, so exit handlers still find the old object here and enter
    // handlers the new one.
    d.pointerEnter = Handle<GameObject>(newEnter);
    for (GameObject* t = newEnter; t && t != root; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
        d.hovered.emplace_back(t);
    }
}

} // namespace engine::ui
