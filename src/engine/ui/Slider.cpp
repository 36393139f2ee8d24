/*
 * Keeps a number within a range, maps pointer positions onto it and shows it by moving anchors.
 * Presses and drags go through UpdateDrag, which turns the screen point into a 0..1 fraction and
 * passes it to SetNormalizedValue. That ends in Set, where the value is clamped, stored, drawn and
 * announced. UpdateVisuals works the other way, from the value to the anchors of the fill and the
 * handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
    // Set returns early when the value is unchanged, yet the new limit still moves its fraction: 5
    // is half of 0..10 but a quarter of 0..20.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

RectTransform* Slider::FillRect() const { return dynamic_cast<RectTransform*>(_fill.Get()); }
void Slider::SetFillRect(RectTransform* rect) {
    _fill = Handle<Component>(rect);
    UpdateVisuals();
}
RectTransform* Slider::HandleRect() const { return dynamic_cast<RectTransform*>(_handle.Get()); }
void Slider::SetHandleRect(RectTransform* rect) {
    _handle = Handle<Component>(rect);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The limits may be given in reverse order, while std::clamp requires low <= high.
    const float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (_max == _min) return 0;
    // Also works for reversed limits: with min 10, max 0 and value 2.5 this is -7.5 / -10 = 0.75.
    return std::clamp((_value - _min) / (_max - _min), 0.f, 1.f);
}
void Slider::SetNormalizedValue(float v) { SetValue(_min + (_max - _min) * v); }

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    // Compares after clamping, so dragging on past an end raises no further events.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    if (notify) _onValueChanged.Invoke(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    const float n = NormalizedValue();
    if (RectTransform* fill = FillRect()) {
        glm::vec2 min(0.f), max(1.f);
        // The fill grows from the end where the minimum lies: at n = 0.25 it spans 0.75..1
        // reversed and 0..0.25 otherwise.
        if (reverse) min[axis] = 1 - n;
        else max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = HandleRect()) {
        glm::vec2 min(0.f), max(1.f);
        // Equal anchors pin the handle to one point along the axis, while it still spans the full
        // 0..1 across it.
        min[axis] = max[axis] = reverse ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The area the handle (or the fill) moves in; the slider itself without either.
    RectTransform* area = nullptr;
    if (RectTransform* h = HandleRect()) area = h->ParentRectTransform();
    if (!area) {
        if (RectTransform* f = FillRect()) area = f->ParentRectTransform();
    }
    if (!area) area = dynamic_cast<RectTransform*>(&GetTransform());
    if (!area) return;
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const ICanvasCamera* camera = nullptr;
    if (canvas) {
        Canvas& root = const_cast<Canvas*>(canvas)->RootCanvas();
        // The camera stays null for an overlay canvas; the other render modes convert the point
        // through the root canvas's camera.
        if (root.GetRenderMode() != RenderMode::ScreenSpaceOverlay) camera = root.WorldCamera();
    }
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, camera, local)) return;
    const int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    const Rect r = area->GetRect();
    const float size = r.Size()[axis];
    if (size == 0) return;
    // With local 30, minimum -50 and size 200 this is 80 / 200 = 0.4, which a reversed direction
    // turns into 0.6.
    float n = std::clamp((local[axis] - r.Min()[axis]) / size, 0.f, 1.f);
    if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base handler may have returned early without telling, so the check is repeated before
    // the value moves.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(data);
}

} // namespace engine::ui
