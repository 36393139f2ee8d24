/*
 * Declares a component that moves a content rectangle within a viewport, driven by drag and scroll
 * events and by a per-frame LateUpdate. The pointer handlers and LateUpdate belong to one object,
 * so a drag flag, a velocity and remembered positions and bounds can carry over from one call to
 * the next. Settings are plain stored values with inline accessors, while content position is read
 * and set in normalized form. Listeners attach through three events owned by the component.
 */
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

/// A content rectangle dragged (or scrolled) inside a viewport, with inertia and
/// elastic or clamped edges. Positions are normalized 0..1 per axis: 0 shows the left
/// or bottom end of the content, 1 the right or top end.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // Each entry pairs a name with a pointer to the member itself, so a write through it lands in
    // the field without running the matching setter.
    static void Describe(auto& d) {
        d.Field("content", &ScrollRect::_content);
        d.Field("viewport", &ScrollRect::_viewport);
        d.Field("horizontal", &ScrollRect::_horizontal);
        d.Field("vertical", &ScrollRect::_vertical);
        d.Field("movement_type", &ScrollRect::_movement);
        d.Field("elasticity", &ScrollRect::_elasticity);
        d.Field("inertia", &ScrollRect::_inertia);
        d.Field("deceleration_rate", &ScrollRect::_deceleration);
        d.Field("scroll_sensitivity", &ScrollRect::_scrollSensitivity);
    }

    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    /// The own rectangle unless set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    // Like the other inline setters below, it only stores the value: nothing is moved, recomputed
    // or announced by the call.
    void SetHorizontal(bool v) { _horizontal = v; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType GetMovementType() const { return _movement; }
    void SetMovementType(MovementType m) { _movement = m; }
    /// Seconds the elastic edge takes to spring back.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float v) { _elasticity = v; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    /// Fraction of the velocity kept per second.
    float DecelerationRate() const { return _deceleration; }
    void SetDecelerationRate(float v) { _deceleration = v; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float v) { _scrollSensitivity = v; }
    /// Canvas units per second.
    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 v) { _velocity = v; }
    // Clears the velocity alone; the drag flag and the place of the content stay as they are.
    void StopMovement() { _velocity = glm::vec2(0.f); }
    bool IsDragging() const { return _dragging; }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    // Computes the position for both axes and drops one, as its vertical twin does. A caller that
    // needs both should call NormalizedPosition once.
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    /// Told the normalized position whenever the content moved, resized or the viewport
    /// changed (checked after the frame's updates).
    UiEvent<glm::vec2>& OnValueChanged() { return _onValueChanged; }
    // Returned by reference so that listeners register with the component's own event; a copy
    // taken by the caller would be a separate object.
    UiEvent<>& OnDragBegan() { return _onDragBegan; }
    UiEvent<>& OnDragEnded() { return _onDragEnded; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    std::string_view TypeName() const override { return "ScrollRect"; }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    // An axis-aligned box held as two corners: min (10, 20) and max (110, 70) give a Size of (100,
    // 50). Equality compares the floats exactly, so the smallest change makes two boxes differ.
    struct Bounds {
        glm::vec2 min{0.f}, max{0.f};
        glm::vec2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };
    // Const, so the results leave through the two references and the remembered bounds below stay
    // untouched.
    void UpdateBounds(Bounds& view, Bounds& content) const;
    glm::vec2 CalculateOffset(const Bounds& view, const Bounds& content, glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalized(float value, int axis);
    bool LocalCursor(const PointerEventData& data, glm::vec2& local) const;

    // Held as handles to the Component base, so Content() and Viewport() have to convert back to
    // RectTransform.
    Handle<Component> _content, _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;
    float _scrollSensitivity = 1.f;
    // From here on the fields are run-time state that Describe does not register; the settings
    // above are all listed there.
    glm::vec2 _velocity{0.f};
    bool _dragging = false;
    glm::vec2 _pointerStart{0.f};
    glm::vec2 _contentStart{0.f};
    glm::vec2 _prevPosition{0.f};
    Bounds _prevView, _prevContent;
    // A default Bounds is itself a valid empty box at the origin, so it cannot stand for "nothing
    // remembered yet"; that takes a flag of its own.
    bool _hasPrev = false;
    UiEvent<glm::vec2> _onValueChanged;
    UiEvent<> _onDragBegan, _onDragEnded;
};

} // namespace engine::ui
