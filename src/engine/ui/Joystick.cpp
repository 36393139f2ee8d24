/*
 * Turns a pointer position over the background into a stick vector measured in background radii,
 * and moves the handle to match. A press runs the same code as a drag, HandleInput applies the
 * dead zone and the outer limit, and release sets input and handle back to the centre.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {
const ICanvasCamera* CameraOf(const Component& c) {
    Canvas* canvas = c.GetGameObject().GetComponentInParent<Canvas>();
    if (!canvas) return nullptr;
    Canvas& root = canvas->RootCanvas();
    return root.GetRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : root.WorldCamera();
}
} // namespace

void Joystick::SetDeadZone(float deadZone) { _deadZone = std::clamp(deadZone, 0.f, 1.f); }

RectTransform* Joystick::Background() const { return dynamic_cast<RectTransform*>(_background.Get()); }
// The namespace is spelled out because inside the class the plain name means the Handle method.
void Joystick::SetBackground(RectTransform* background) { _background = engine::Handle<Component>(background); }
RectTransform* Joystick::Handle() const { return dynamic_cast<RectTransform*>(_handle.Get()); }
void Joystick::SetHandle(RectTransform* handle) { _handle = engine::Handle<Component>(handle); }

void Joystick::ResetInput() {
    _input = glm::vec2(0.f);
    if (RectTransform* h = Handle()) h->SetAnchoredPosition(glm::vec2(0.f));
}

void Joystick::OnPointerDown(PointerEventData& data) { OnDrag(data); }

void Joystick::OnDrag(PointerEventData& data) {
    RectTransform* bg = Background();
    if (!bg) return;
    glm::vec2 local;
    // A failed conversion leaves the previous input and handle position as they were.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*bg, data.position, CameraOf(*this), local)) return;
    const glm::vec2 radius = bg->Size() * 0.5f;
    // Guards the division by the radius below.
    if (radius.x <= 0 || radius.y <= 0) return;
    // From the background's centre, in radii.
    const Rect r = bg->GetRect();
    glm::vec2 offset = (local - r.Center()) / radius;
    // The unused axis is dropped before the length is taken, so movement along it cannot get past
    // the dead zone.
    if (_axis == AxisOptions::Horizontal) offset.y = 0;
    if (_axis == AxisOptions::Vertical) offset.x = 0;
    const float magnitude = glm::length(offset);
    _input = offset;
    HandleInput(magnitude, magnitude > 0 ? offset / magnitude : glm::vec2(0.f));
    // Uses the input after HandleInput has limited it. With a radius of 100, a pointer 200 to the
    // right gives an offset of 2, an input of 1 and a handle at 100 times the range.
    if (RectTransform* h = Handle()) h->SetAnchoredPosition(_input * radius * _handleRange);
}

void Joystick::HandleInput(float magnitude, glm::vec2 normalised) {
    // Between the dead zone and 1 the offset passes through unscaled: with a dead zone of 0.2, a
    // length of 0.3 stays 0.3.
    if (magnitude <= _deadZone) _input = glm::vec2(0.f);
    else if (magnitude > 1) _input = normalised;
}

void Joystick::OnPointerUp(PointerEventData&) { ResetInput(); }

} // namespace engine::ui
