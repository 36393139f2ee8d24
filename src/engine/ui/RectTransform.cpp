/*
 * Keeps a rectangle's anchored values and its local position in step. Setters store anchored
 * values and run Apply, which writes the local position, flags the subtree, notifies listeners of
 * a new size and re-places child rectangles. A local position set from outside takes the opposite
 * path through OnTransformChanged, and `_applying` keeps the two from feeding each other. Sizes
 * are not stored but computed up the parent chain, so a parent must hold its new values before its
 * children are placed.
 */
#include "engine/ui/RectTransform.h"

#include <glm/mat4x4.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiChanges.h"
#include "engine/ui/UiKind.h"

namespace engine::ui {

RectTransform* RectTransform::ParentRectTransform() const {
    GameObject* p = GetGameObject().Parent();
    if (!p) return nullptr;
    Transform& t = p->GetTransform();
    return UiKindOf(t) & UI_KIND_RECT_TRANSFORM ? static_cast<RectTransform*>(&t) : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = ParentRectTransform();
    return p ? p->GetRect() : Rect{};
}

// In a parent 200 wide, anchors 0.25 and 0.75 with a size delta of -20 give 200 * 0.5 - 20 = 80; a
// pivot of 0.5 then puts the left edge at -40.
Rect RectTransform::GetRect() const {
    const glm::vec2 parentSize = ParentRect().Size();
    const glm::vec2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// The point between the anchors, at the pivot's fraction, in the parent's local space. Anchored
// positions are measured from here.
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (v == _anchorMin) return;
    _anchorMin = v;
    Apply(true);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    Apply(true);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Apply(true);
}
void RectTransform::SetPivot(glm::vec2 v) {
    if (v == _pivot) return;
    _pivot = v;
    Apply(true);
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    Apply(false);
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    Apply(true);
}
// Moves the lower-left corner while the upper-right stays put. With pivot 0.5, size delta 100 and
// position 0, going from -50 to -40 gives size delta 90 and position 5, and OffsetMax is still 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 offset = v - OffsetMin();
    if (offset == glm::vec2(0.f)) return;
    _sizeDelta -= offset;
    _anchoredPosition += offset * (glm::vec2(1.f) - _pivot);
    Apply(true);
}
void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 offset = v - OffsetMax();
    if (offset == glm::vec2(0.f)) return;
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    Apply(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    glm::vec2 delta = _sizeDelta;
    // GetRect solved for the delta: a size of 150 under anchors stretched across a parent of 200
    // needs -50.
    delta[i] = size - ParentRect().Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.f : 0.f;
    glm::vec2 min = _anchorMin, max = _anchorMax, delta = _sizeDelta, pos = _anchoredPosition;
    min[axis] = anchor;
    max[axis] = anchor;
    delta[axis] = size;
    // The position refers to the pivot, so its distance from the edge is included. At the right
    // edge, inset 10, size 40 and pivot 0.5 give -10 - 20 = -30.
    pos[axis] = end ? -inset - size * (1.f - _pivot[axis]) : inset + size * _pivot[axis];
    if (min == _anchorMin && max == _anchorMax && delta == _sizeDelta && pos == _anchoredPosition) return;
    _anchorMin = min;
    _anchorMax = max;
    _sizeDelta = delta;
    _anchoredPosition = pos;
    Apply(true);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.y + r.height, 0), glm::vec3(r.x + r.width, r.y + r.height, 0),
            glm::vec3(r.x + r.width, r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<glm::vec3, 4> c = GetLocalCorners();
    const glm::mat4 m = LocalToWorldMatrix();
    for (auto& p : c) p = glm::vec3(m * glm::vec4(p, 1.f));
    return c;
}

// `geometryChanged` forces child rectangles to be placed again even at an unchanged size; a new
// pivot, for example, shifts this rectangle's local minimum, which the children's anchors are
// measured from.
void RectTransform::Apply(bool geometryChanged) {
    const glm::vec2 xy = AnchorReference(ParentRect()) + _anchoredPosition;
    glm::vec3 local = LocalPosition();
    if (local.x != xy.x || local.y != xy.y) {
        local.x = xy.x;
        local.y = xy.y;
        // Without this flag OnTransformChanged would treat the write as an outside move and
        // recompute the anchored position from it.
        _applying = true;
        Transform::SetLocalPosition(local);
        _applying = false;
    }
    MarkChangedTree();
    UiChanges::Mark();

    const glm::vec2 size = Size();
    const bool sizeChanged = size != _lastSize;
    if (sizeChanged) {
        // Stored before the listeners run, so a listener that re-enters Apply is compared with the
        // new size and is not told of the same change again.
        _lastSize = size;
        GameObject& go = GetGameObject();
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            if (IRectTransformListener* l = AsRectListener(*go.GetComponentAt(i))) l->OnRectTransformDimensionsChange();
        }
    }
    // A pure move carries children along through the transform hierarchy, so their local positions
    // still hold. This also ends the downward recursion at children whose size stayed the same.
    if (!geometryChanged && !sizeChanged) return;
    GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        Transform& t = go.GetChild(i)->GetTransform();
        if (UiKindOf(t) & UI_KIND_RECT_TRANSFORM) static_cast<RectTransform&>(t).ApplyFromParent();
    }
}

void RectTransform::ApplyFromParent() { Apply(false); }

void RectTransform::MarkChangedTree() {
    _hasChanged = true;
    GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        Transform& t = go.GetChild(i)->GetTransform();
        if (UiKindOf(t) & UI_KIND_RECT_TRANSFORM) static_cast<RectTransform&>(t).MarkChangedTree();
    }
}

void RectTransform::OnTransformChanged() {
    if (_applying) return;
    // The local position was set from outside: the anchored position follows it.
    const glm::vec3 local = LocalPosition();
    // Apply's sum solved for the anchored position, with anchors and size left alone.
    _anchoredPosition = glm::vec2(local.x, local.y) - AnchorReference(ParentRect());
    MarkChangedTree();
    UiChanges::Mark();
}

// The parent may be a different one, so the anchored values are kept and the local position is
// worked out again.
void RectTransform::OnHierarchyChanged() { Apply(true); }

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    // Until the first size is known, children are told nothing.
    _lastSize = Size();
}

} // namespace engine::ui
