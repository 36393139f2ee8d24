/*
 * Declares the layout groups that both report a size to their parent and place their own children.
 * The input methods fill `_children` and the per-axis totals, the size getters return those
 * totals, and the `SetLayout` methods then move the children. The base class owns the list,
 * totals, padding and alignment arithmetic, while the subclasses supply the sizing rules. The
 * order is horizontal input, horizontal layout, vertical input, vertical layout, because heights
 * may depend on widths. Getters read before an input pass return the totals of the previous one,
 * or zeros.
 */
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

class RectTransform;

/// Inner margins of a layout group, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

/// Base of the groups that place their children. Reports the room its children need
/// (so a parent group or a size fitter can size it) and sets their rectangles.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    // Subclasses call this first from their own `Describe`, so the shared fields come before the
    // added ones.
    static void Describe(auto& d) {
        d.Field("padding", &LayoutGroup::_padding);
        d.Field("child_alignment", &LayoutGroup::_childAlignment);
        d.Field("reverse_arrangement", &LayoutGroup::_reverseArrangement);
    }

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);
    /// Places the children last first (the last child takes the first place).
    bool ReverseArrangement() const { return _reverseArrangement; }
    void SetReverseArrangement(bool reverse);

    // Overrides in subclasses need to call this before they use `_children`; the vertical input
    // pass has no such step and reuses the list.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin.x; }
    float PreferredWidth() const override { return _totalPreferred.x; }
    float FlexibleWidth() const override { return _totalFlexible.x; }
    float MinHeight() const override { return _totalMin.y; }
    float PreferredHeight() const override { return _totalPreferred.y; }
    float FlexibleHeight() const override { return _totalFlexible.y; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform& Self() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Takes the content size without padding and adds the padding itself; passing a padded total
    // would count it twice.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    void Changed();

    // Children in placing order, already reversed if asked for. It is refreshed by the horizontal
    // input pass, not when children are added or removed.
    LayoutChildren _children;
    Padding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _reverseArrangement = false;
    // Component x holds the width totals and y the height totals, so code can index them by axis 0
    // or 1. The group's own padding is included in minimum and preferred.
    glm::vec2 _totalMin{0.f}, _totalPreferred{0.f}, _totalFlexible{0.f};
};

/// Places its children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(auto& d) {
        LayoutGroup::Describe(d);
        d.Field("spacing", &HorizontalOrVerticalLayoutGroup::_spacing);
        d.Field("child_control_width", &HorizontalOrVerticalLayoutGroup::_controlWidth);
        d.Field("child_control_height", &HorizontalOrVerticalLayoutGroup::_controlHeight);
        d.Field("child_force_expand_width", &HorizontalOrVerticalLayoutGroup::_expandWidth);
        d.Field("child_force_expand_height", &HorizontalOrVerticalLayoutGroup::_expandHeight);
    }

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool v);
    bool ChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool v);
    bool ChildForceExpandWidth() const { return _expandWidth; }
    void SetChildForceExpandWidth(bool v);
    bool ChildForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandHeight(bool v);
    // Fixed by the subclass constructor and without a setter or a described field, so a group
    // cannot change direction during its life.
    bool IsVertical() const { return _vertical; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    // Axis 0 is width and 1 is height. Both must be calculated whatever the direction of the
    // group, as one adds children up and the other takes the largest.
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void ChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                    float& flexible) const;

    float _spacing = 0;
    // When on, the group sets the child's size on that axis from its layout sizes; when off, it
    // keeps the child's size and sets only its place.
    bool _controlWidth = true;
    bool _controlHeight = true;
    // When on, each child counts as having a flexible size of at least 1, so by default the
    // children share all spare room and alignment of the whole run has no effect along the
    // direction.
    bool _expandWidth = true;
    bool _expandHeight = true;
    bool _vertical;
};

// Has the same four bodies as `VerticalLayoutGroup`; only the flag passed to the constructor
// decides which axis adds up and which takes the largest child.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
};

/// Places its children in cells of one size, row by row or column by column.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(auto& d) {
        LayoutGroup::Describe(d);
        d.Field("cell_size", &GridLayoutGroup::_cellSize);
        d.Field("spacing", &GridLayoutGroup::_spacing);
        d.Field("start_corner", &GridLayoutGroup::_startCorner);
        d.Field("start_axis", &GridLayoutGroup::_startAxis);
        d.Field("constraint", &GridLayoutGroup::_constraint);
        d.Field("constraint_count", &GridLayoutGroup::_constraintCount);
    }

    // The order carries meaning: placing takes the value % 2 as right and the value / 2 as lower,
    // so LowerLeft, value 2, gives 0 and 1. Reordering the names would swap corners.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Flexible takes the counts from the group's own size; the fixed kinds hold one count at
    // `_constraintCount` and derive the other from the number of children.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 CellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 v);
    glm::vec2 Spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 v);
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner c);
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis a);
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint c);
    /// Columns or rows of the fixed constraints; at least 1.
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    std::string_view TypeName() const override { return "GridLayoutGroup"; }

private:
    glm::vec2 _cellSize{100.f, 100.f};
    glm::vec2 _spacing{0.f};
    Corner _startCorner = Corner::UpperLeft;
    // Chooses whether children fill a row or a column before wrapping. It is separate from the
    // constraint, so a grid of fixed columns can still fill downwards.
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    // Ignored while the constraint is Flexible.
    int _constraintCount = 2;
};

} // namespace engine::ui
