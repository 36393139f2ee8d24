/*
 * Declares a selectable widget that holds one number within a range and lets a press or drag
 * change it. The public setters for value and limits funnel into the private Set, and pointer
 * input reaches the same place through UpdateDrag, so clamping and notification behave alike for
 * both.
 */
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

/// A value between a minimum and a maximum shown by a fill rectangle and a handle, set
/// by pressing or dragging along it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // The base fields are registered first, then the slider's own. The entries point at the
    // members, so a write through them passes neither Clamp nor the change event.
    static void Describe(auto& d) {
        Selectable::Describe(d);
        d.Field("min_value", &Slider::_min);
        d.Field("max_value", &Slider::_max);
        d.Field("value", &Slider::_value);
        d.Field("whole_numbers", &Slider::_wholeNumbers);
        d.Field("direction", &Slider::_direction);
        d.Field("fill_rect", &Slider::_fill);
        d.Field("handle_rect", &Slider::_handle);
    }

    // Names the way the value grows: with RightToLeft the minimum is at the right end.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return _min; }
    void SetMinValue(float v);
    float MaxValue() const { return _max; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    float Value() const { return _value; }
    /// Clamped (and rounded with whole numbers); tells `OnValueChanged` when it changed.
    void SetValue(float v);
    // Clamps and redraws like SetValue but raises no event, which lets a listener write the value
    // back without being called again.
    void SetValueWithoutNotify(float v);
    /// 0..1 between the minimum and the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d);
    RectTransform* FillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const;
    void SetHandleRect(RectTransform* rect);
    UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // A press already sets the value, so a drag threshold would only leave the handle standing
    // still at the start of the drag.
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    std::string_view TypeName() const override { return "Slider"; }

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    // Either may be empty; the visuals then skip that part, and dragging falls back to another
    // rectangle.
    Handle<Component> _fill, _handle;
    UiEvent<float> _onValueChanged;
};

} // namespace engine::ui
