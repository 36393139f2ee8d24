/*
 * Turns pointer events and setting changes into a tint on a target graphic. Setters and pointer
 * handlers update a stored field and then call ApplyState, which asks CurrentState for the one
 * state that wins and writes its colour. Canvas group permission and the current selection are not
 * cached but queried at each evaluation.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::Awake() {
    // A target set beforehand is kept; otherwise the graphic on the same object is used.
    if (!_target.IsValid()) _target = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    ApplyState();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

Graphic* Selectable::TargetGraphic() const { return _target.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _target = Handle<Graphic>(graphic);
    ApplyState();
}
void Selectable::SetTransition(Transition t) {
    _transition = t;
    ApplyState();
}
void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ApplyState();
}

Selectable::State Selectable::CurrentState() const {
    // The order of the tests is the priority: a widget that is pressed, hovered and selected at
    // once reports Pressed.
    if (!IsInteractable()) return State::Disabled;
    if (_pointerDown) return State::Pressed;
    if (_pointerInside) return State::Highlighted;
    const EventSystem* es = EventSystem::Current();
    if (es && es->CurrentSelectedGameObject() == &GetGameObject()) return State::Selected;
    return State::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = _target.Get();
    if (!g) return;
    if (_transition == Transition::None) {
        // White is neutral for a multiplied tint, so an earlier state colour does not linger.
        g->SetTint({1, 1, 1, 1});
        return;
    }
    switch (CurrentState()) {
    case State::Normal: g->SetTint(_colors.normal); break;
    case State::Highlighted: g->SetTint(_colors.highlighted); break;
    case State::Pressed: g->SetTint(_colors.pressed); break;
    case State::Selected: g->SetTint(_colors.selected); break;
    case State::Disabled: g->SetTint(_colors.disabled); break;
    }
}

void Selectable::OnEnable() { ApplyState(); }
void Selectable::OnDisable() {
    // Without this reset, a widget disabled under the pointer would come back highlighted or
    // pressed when OnEnable applies the state.
    _pointerInside = false;
    _pointerDown = false;
    if (Graphic* g = _target.Get()) g->SetTint({1, 1, 1, 1});
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyState();
}
void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, so a widget disabled during a press does not stay
    // pressed.
    _pointerDown = false;
    ApplyState();
}

} // namespace engine::ui
