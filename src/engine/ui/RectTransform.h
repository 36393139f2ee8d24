#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

/// A component that wants to hear when its object's rectangle changed size.
class IRectTransformListener {
public:
    virtual ~IRectTransformListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

/// The transform of an interface element: a rectangle placed against its parent's
/// rectangle by two anchors (fractions of the parent, min and max), a pivot (fraction of
/// its own rectangle), an anchored position (pivot relative to the anchor reference
/// point) and a size delta (own size minus the anchors' span). Units are canvas units.
/// The local position's x and y follow from these and the parent's rectangle; setting
/// the local or world position moves the anchored position instead. A parent that is
/// not a rectangle counts as a zero-sized one.
/// Replace an object's transform with `AddComponent<RectTransform>()`.
class RectTransform : public Transform {
public:
    static void Describe(auto& d) {
        d.Field("anchor_min", &RectTransform::_anchorMin);
        d.Field("anchor_max", &RectTransform::_anchorMax);
        d.Field("pivot", &RectTransform::_pivot);
        d.Field("anchored_position", &RectTransform::_anchoredPosition);
        d.Field("size_delta", &RectTransform::_sizeDelta);
    }
    /// After a template or a copy set the anchored values: place the rectangle by them.
    void OnFieldsRead() { Apply(true); }

    enum class Edge { Left, Right, Top, Bottom };

    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 v);
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 v);
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 v);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 v);
    /// Lower-left corner relative to the lower-left anchor.
    glm::vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    void SetOffsetMin(glm::vec2 v);
    /// Upper-right corner relative to the upper-right anchor.
    glm::vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1.f) - _pivot); }
    void SetOffsetMax(glm::vec2 v);

    /// The rectangle in local space (the pivot at the origin).
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    /// Sets the size along one axis without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors the element to one edge of its parent, `inset` away from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Corners in local space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    /// The same corners in world space.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    /// Set by every change of this rectangle or of a rectangle above it; cleared by its
    /// reader (a visibility check clears it once it has looked).
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

    /// The parent's rectangle, zero sized when the parent is not a rectangle.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    std::string_view TypeName() const override { return "RectTransform"; }

protected:
    void OnTransformChanged() override;
    void OnHierarchyChanged() override;
    void CopyFrom(const Transform& other) override;

private:
    glm::vec2 AnchorReference(const Rect& parent) const;
    // Writes the local x, y from the anchored values; then tells children and listeners
    // when the size changed.
    void Apply(bool geometryChanged);
    void ApplyFromParent();
    void MarkChangedTree();

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.f};
    glm::vec2 _sizeDelta{100.f, 100.f};
    glm::vec2 _lastSize{-1.f};
    bool _applying = false;
    bool _hasChanged = true;
};

} // namespace engine::ui
