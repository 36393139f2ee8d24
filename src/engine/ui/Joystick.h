#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class RectTransform;

/// An on-screen stick: a press on its area and a drag move the handle inside the
/// background and give horizontal and vertical values from -1 to 1. Subclasses may
/// override the pointer steps and `HandleInput` (a stick that comes up under the finger,
/// a tap on the stick).
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    float Horizontal() const { return _axis != AxisOptions::Vertical ? _input.x : 0.f; }
    float Vertical() const { return _axis != AxisOptions::Horizontal ? _input.y : 0.f; }
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
    /// How far the handle may travel, in background radii.
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float range) { _handleRange = range < 0 ? 0 : range; }
    /// Input below this magnitude (0..1) reads as 0.
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float deadZone);
    AxisOptions GetAxisOptions() const { return _axis; }
    void SetAxisOptions(AxisOptions options) { _axis = options; }
    RectTransform* Background() const;
    void SetBackground(RectTransform* background);
    RectTransform* Handle() const;
    void SetHandle(RectTransform* handle);
    /// Input back to zero and the handle centred.
    void ResetInput();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    std::string_view TypeName() const override { return "Joystick"; }

protected:
    /// Applies the dead zone: `input` is the offset in radii, `magnitude` its length.
    virtual void HandleInput(float magnitude, glm::vec2 normalised);

    glm::vec2 _input{0.f};

private:
    float _handleRange = 1.f;
    float _deadZone = 0.f;
    AxisOptions _axis = AxisOptions::Both;
    engine::Handle<Component> _background, _handle;
};

} // namespace engine::ui
