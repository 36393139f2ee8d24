/*
 * Scrolls a content rectangle behind a viewport by changing its anchored position. Pointer
 * handlers move it directly during a drag or wheel step, while LateUpdate springs it back, lets it
 * coast and reports changes. Both rely on UpdateBounds to measure view and content in the
 * viewport's local space, and on CalculateOffset for the correction that closes a gap at an edge.
 * `_velocity` links the phases: it is sampled while dragging and spent after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {
// Turns an overshoot into a smaller visible stretch that approaches `viewSize` but does not reach
// it. An overshoot of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5; the sign is
// kept.
float RubberDelta(float over, float viewSize) {
    if (viewSize == 0) return 0;
    return (1 - (1 / ((std::abs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.f : 1.f);
}

// Critically damped spring step; the polynomial in `e` approximates exponential decay, which keeps
// long frames stable. `velocity` carries the state from one call to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float originalTo = target;
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // The step reached or passed the target, so it ends there, at rest, instead of swinging back.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0 ? (output - originalTo) / dt : 0;
    }
    return output;
}
} // namespace

RectTransform* ScrollRect::Content() const { return dynamic_cast<RectTransform*>(_content.Get()); }
void ScrollRect::SetContent(RectTransform* content) { _content = Handle<Component>(content); }
// Without a usable viewport the scroll view's own rectangle serves as one.
RectTransform* ScrollRect::Viewport() const {
    if (auto* v = dynamic_cast<RectTransform*>(_viewport.Get())) return v;
    return dynamic_cast<RectTransform*>(&GetTransform());
}
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = Handle<Component>(viewport); }

void ScrollRect::UpdateBounds(Bounds& view, Bounds& content) const {
    RectTransform* viewport = Viewport();
    RectTransform* c = Content();
    view = {};
    content = {};
    if (!viewport) return;
    const Rect vr = viewport->GetRect();
    view = {vr.Min(), vr.Max()};
    if (!c) return;
    const glm::mat4 toView = viewport->WorldToLocalMatrix();
    // Inverted extremes, so the first corner replaces both. Taking all four corners yields an
    // axis-aligned box even for rotated content.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& w : c->GetWorldCorners()) {
        const glm::vec2 p(toView * glm::vec4(w, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    content = {lo, hi};
    // Content smaller than the view counts as the view's size, placed by its pivot.
    glm::vec2 size = content.Size();
    glm::vec2 centre = (content.min + content.max) * 0.5f;
    const glm::vec2 excess = view.Size() - size;
    for (int i = 0; i < 2; ++i) {
        if (excess[i] > 0) {
            // With a view of 100, content of 60 and a pivot at 1, the centre drops by 40 * 0.5 =
            // 20; after growing to 100 the top edge is where it was.
            centre[i] -= excess[i] * (c->Pivot()[i] - 0.5f);
            size[i] = view.Size()[i];
        }
    }
    content = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the shift that closes a gap once the content has moved by `delta`. For a view of 0 to
// 100 and content at 10 to 210, the left gap gives -10. UpdateBounds makes content at least as
// large as the view, so beyond rounding two opposite edges cannot both show a gap.
glm::vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& content, glm::vec2 delta) const {
    glm::vec2 offset(0.f);
    if (_movement == MovementType::Unrestricted) return offset;
    const glm::vec2 min = content.min + delta;
    const glm::vec2 max = content.max + delta;
    if (_horizontal) {
        const float maxOffset = view.max.x - max.x;
        const float minOffset = view.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (_vertical) {
        const float maxOffset = view.max.y - max.y;
        const float minOffset = view.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its present coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = Content();
    if (!c) return;
    const glm::vec2 now = c->AnchoredPosition();
    if (!_horizontal) position.x = now.x;
    if (!_vertical) position.y = now.y;
    c->SetAnchoredPosition(position);
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    Bounds view, content;
    UpdateBounds(view, content);
    glm::vec2 out(0.f);
    for (int i = 0; i < 2; ++i) {
        const float hidden = content.Size()[i] - view.Size()[i];
        // With nothing to scroll the ratio would divide by about zero, so the result is just one
        // end or the other.
        if (hidden <= 0.0001f) out[i] = view.min[i] > content.min[i] ? 1.f : 0.f;
        else out[i] = (view.min[i] - content.min[i]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = Content();
    if (!c) return;
    Bounds view, content;
    UpdateBounds(view, content);
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's minimum 50 before
    // the view's. Values outside 0 to 1 are not clamped.
    const float wantedMin = view.min[axis] - value * hidden;
    const float delta = wantedMin - content.min[axis];
    if (std::abs(delta) <= 0.01f) return;
    glm::vec2 p = c->AnchoredPosition();
    p[axis] += delta;
    c->SetAnchoredPosition(p);
    _velocity[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

bool ScrollRect::LocalCursor(const PointerEventData& data, glm::vec2& local) const {
    RectTransform* viewport = Viewport();
    if (!viewport) return false;
    const ICanvasCamera* camera = nullptr;
    if (Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>()) {
        Canvas& root = canvas->RootCanvas();
        // An overlay canvas keeps the null camera, which RectTransformUtility reads as world units
        // being pixels.
        if (root.GetRenderMode() != RenderMode::ScreenSpaceOverlay) camera = root.WorldCamera();
    }
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, data.position, camera, local);
}

// Pressing down stops a coasting view even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = glm::vec2(0.f); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !Content()) return;
    // Fills `_pointerStart`; if the pointer cannot be placed, the drag does not begin and later
    // OnDrag calls are ignored.
    if (!LocalCursor(data, _pointerStart)) return;
    _contentStart = Content()->AnchoredPosition();
    _dragging = true;
    _onDragBegan.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !IsActiveAndEnabled() || !Content()) return;
    glm::vec2 local;
    if (!LocalCursor(data, local)) return;
    Bounds view, content;
    UpdateBounds(view, content);
    // Measured from the drag's start, not the last event, so edge corrections do not pile up.
    glm::vec2 position = _contentStart + (local - _pointerStart);
    const glm::vec2 offset = CalculateOffset(view, content, position - Content()->AnchoredPosition());
    position += offset;
    if (_movement == MovementType::Elastic) {
        // The full offset has just put the content at the edge; this lets part of the overshoot
        // back. An offset of -100 in a view of 100 leaves it about 35.5 beyond.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!_dragging) return;
    // Cleared before the event, so listeners act on a view that is no longer being dragged.
    _dragging = false;
    _onDragEnded.Invoke();
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !Content()) return;
    glm::vec2 delta = data.scrollDelta;
    // Wheel down is positive; content up is positive.
    delta.y *= -1;
    if (_vertical && !_horizontal) {
        // A one-axis view follows the stronger wheel direction, so a sideways wheel can still
        // scroll a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Bounds view, content;
    UpdateBounds(view, content);
    glm::vec2 position = Content()->AnchoredPosition() + delta * _scrollSensitivity;
    // Elastic views may overshoot here; LateUpdate pulls them back.
    if (_movement == MovementType::Clamped) position += CalculateOffset(view, content, position - Content()->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = glm::vec2(0.f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = Content();
    if (!c) return;
    Bounds view, content;
    UpdateBounds(view, content);
    // Unscaled, so scrolling does not follow the game's time scale.
    const float dt = GetTime().UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(view, content, glm::vec2(0.f));
    if (!_dragging && (offset != glm::vec2(0.f) || _velocity != glm::vec2(0.f)) && dt > 0) {
        glm::vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (_movement == MovementType::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
                // Speeds below one unit per second count as rest, so the motion ends instead of
                // creeping on.
                if (std::abs(speed) < 1) speed = 0;
                _velocity[axis] = speed;
            } else if (_inertia) {
                // Raising to `dt` makes the decay independent of frame rate: a factor of 0.25
                // leaves half the speed after half a second.
                _velocity[axis] *= std::pow(_deceleration, dt);
                if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (_movement == MovementType::Clamped) {
            UpdateBounds(view, content);
            position += CalculateOffset(view, content, position - c->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && dt > 0) {
        // Needs `_prevPosition` from the previous pass, so this must run before it is refreshed
        // below.
        const glm::vec2 newVelocity = (c->AnchoredPosition() - _prevPosition) / dt;
        // Blends towards the latest speed to even out jitter: a frame of 0.02 s weighs 0.2, and
        // from 0.1 s on the new speed is taken whole.
        _velocity = _velocity + (newVelocity - _velocity) * std::min(1.f, dt * 10);
    }
    // Measured again because the content may have moved above.
    UpdateBounds(view, content);
    if (!_hasPrev || view != _prevView || content != _prevContent || c->AnchoredPosition() != _prevPosition) {
        _prevView = view;
        _prevContent = content;
        _prevPosition = c->AnchoredPosition();
        // The snapshot is complete before listeners run, so content they move shows up as a new
        // change on the next pass.
        _hasPrev = true;
        _onValueChanged.Invoke(NormalizedPosition());
    }
}

} // namespace engine::ui
