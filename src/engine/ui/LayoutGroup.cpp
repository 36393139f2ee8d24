/*
 * Turns the sizes children ask for into totals for the parent, then turns the rectangle the group
 * receives into child positions and sizes. `CalculateLayoutInputHorizontal` has to run first,
 * since it fills the `_children` list that the later passes read without refreshing. Rows and
 * columns share one pair of axis routines: `CalcAlongAxis` stores totals and
 * `SetChildrenAlongAxis` uses them to share out the real size. The grid ignores its children's own
 * sizes and works from the cell size and the child count. Setters only store and mark; no child
 * moves until a layout pass runs.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChanges.h"

namespace engine::ui {

// ---- LayoutGroup ----

void LayoutGroup::Changed() { UiChanges::Mark(); }
// Marks a change even if the padding is equal to the old one, unlike the setters of
// `LayoutElement`; the other setters of the groups do the same.
void LayoutGroup::SetPadding(const Padding& padding) {
    _padding = padding;
    Changed();
}
void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    Changed();
}
void LayoutGroup::SetReverseArrangement(bool reverse) {
    _reverseArrangement = reverse;
    Changed();
}
void LayoutGroup::OnEnable() { Changed(); }
void LayoutGroup::OnDisable() { Changed(); }

// The cast is unchecked, so the group's object must have a `RectTransform`. `LayoutRebuilder`
// meets this by collecting only objects of that kind.
RectTransform& LayoutGroup::Self() const { return static_cast<RectTransform&>(GetTransform()); }

// Refills the child list for this pass and the three that follow. Without a `RectTransform` the
// list is emptied, so no children of an earlier pass remain.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    if (auto* self = dynamic_cast<RectTransform*>(&GetTransform())) LayoutUtility::GetLayoutChildren(*self, _children);
    else _children.clear();
    // Every group reads its children from this list, so one reversal serves them all.
    if (_reverseArrangement) std::reverse(_children.begin(), _children.end());
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Distance from the left or top edge to the content. With a width of 200, padding of 10 on both
// sides and content of 100, the surplus is 80; middle alignment gives 10 + 40 = 50. If the content
// is too large the surplus is negative, and any alignment but the near edge moves the start back,
// possibly past the padding.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available = Self().GetRect().Size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}
// Keeps the child's size by passing its current size delta on, so only the place changes; used for
// children whose size the group does not control.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis]);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
    _controlWidth = v;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
    _controlHeight = v;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
    _expandWidth = v;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
    _expandHeight = v;
    Changed();
}

// Both the input pass and the placing pass get child sizes here, so the totals and the shares are
// built from the same numbers. An uncontrolled child counts its current size as both minimum and
// preferred, and so never shrinks in the calculation.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control, bool expand,
                                                 float& min, float& preferred, float& flexible) const {
    if (!control) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        const Axis a = axis == 0 ? Axis::Horizontal : Axis::Vertical;
        min = LayoutUtility::GetMinSize(child, a);
        preferred = LayoutUtility::GetPreferredSize(child, a);
        flexible = LayoutUtility::GetFlexibleSize(child, a);
    }
    // Applies to uncontrolled children too: their cell may grow although the child itself keeps
    // its size. A flexible size above 1 is kept.
    if (expand) flexible = std::max(flexible, 1.f);
}

// Along the group's direction the sizes add up; across it the largest child decides. Two children
// of minimum 50 and preferred 100, with spacing 10 and padding 20 in total, give 20 + 60 + 60 - 10
// = 130 and 20 + 110 + 110 - 10 = 230 along the direction, but 70 and 120 across it.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float padding = axis == 0 ? _padding.Horizontal() : _padding.Vertical();
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when `axis` is not the direction the children follow: the width of a column or the
    // height of a row.
    const bool alongOtherAxis = _vertical ^ (axis == 1);
    for (RectTransform* child : _children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, the last included, so one is taken back. An empty
    // group added none and stays at its padding.
    if (!alongOtherAxis && !_children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred from falling below minimum, which the interpolation in
    // `SetChildrenAlongAxis` needs for a positive divisor.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Reads the totals `CalcAlongAxis` stored for the same axis, so that must have run on the same
// children and settings. The group's own size on this axis must be settled too, which is why
// parents are laid out before children.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = Self().GetRect().Size()[axis];
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = _vertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
        for (RectTransform* child : _children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // Across the direction each child is fitted on its own. With size 200, inner room 180,
            // minimum 50 and preferred 100, a child gets 100, or 180 if it is flexible. With inner
            // room of only 30 it still gets 50 and overflows. The inner `max` keeps the upper
            // bound from dropping below the lower one, which `std::clamp` requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its cell: a child of 100 in a
                // cell of 160 moves by 30 at alignment 0.5.
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? _padding.left : _padding.top;
    float flexibleMultiplier = 0;
    // Room beyond the preferred total goes either to alignment or to growth. With no flexible
    // child the whole run is shifted; otherwise it starts at the padding and the children take up
    // the surplus.
    const float surplus = size - _totalPreferred[axis];
    if (surplus > 0) {
        if (_totalFlexible[axis] == 0) {
            // The stored total already contains the padding and `StartOffset` adds it again, so it
            // is taken off first.
            pos = StartOffset(axis, _totalPreferred[axis] - (axis == 0 ? _padding.Horizontal() : _padding.Vertical()));
        } else if (_totalFlexible[axis] > 0) {
            // Surplus per unit of flexible size: a surplus of 100 with flexible sizes 1 and 3
            // gives 25 per unit, so the children grow by 25 and 75.
            flexibleMultiplier = surplus / _totalFlexible[axis];
        }
    }
    // How far children move from minimum to preferred. With totals 130 and 230 and a size of 180
    // it is 0.5, so children of 50 to 100 become 75. It stays at 0 when the totals are equal,
    // which avoids dividing by zero and loses nothing, as each child's two sizes then normally
    // agree.
    float minMaxLerp = 0;
    if (_totalMin[axis] != _totalPreferred[axis]) {
        minMaxLerp = std::clamp((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]), 0.f, 1.f);
    }
    for (RectTransform* child : _children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Steps by the cell, not by the child's own size, so an uncontrolled child does not pull
        // the next one closer.
        pos += childSize + _spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call comes first because it fills the list that `CalcAlongAxis` sums over.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1); }

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetCellSize(glm::vec2 v) {
    _cellSize = v;
    Changed();
}
void GridLayoutGroup::SetSpacing(glm::vec2 v) {
    _spacing = v;
    Changed();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    _startCorner = c;
    Changed();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    _startAxis = a;
    Changed();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    _constraint = c;
    Changed();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    _constraintCount = std::max(1, n);
    Changed();
}

namespace {
// Rounds up, so a part-filled row counts as a whole one: 7 children in 3 columns need (7 + 2) / 3
// = 3 rows. A divisor of zero or less gives 0.
int CeilDiv(int n, int d) { return d <= 0 ? 0 : (n + d - 1) / d; }
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(_children.size());
    int minColumns, preferredColumns;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        minColumns = 1;
        // Prefers a grid close to square: 10 children have a root of about 3.16, so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // n cells have n - 1 gaps, hence one spacing taken off: 3 cells of 100 with spacing 10 need
    // 330 - 10 = 320. The flexible value -1 reports no opinion.
    SetLayoutInputForAxis(_padding.Horizontal() + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          _padding.Horizontal() + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(_children.size());
    int minRows;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // Uses the width set by the horizontal pass, so the number of rows follows from how many
        // columns really fit.
        const float width = Self().GetRect().width;
        const int cellsX = std::max(
            1, static_cast<int>(std::floor((width - _padding.Horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x))));
        minRows = CeilDiv(count, cellsX);
    }
    const float space = _padding.Vertical() + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
    // Minimum and preferred are equal, since the rows are already decided by the width or the
    // constraint.
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Widths first: every cell gets the cell size; the places follow with the heights.
    for (RectTransform* child : _children) {
        child->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        child->SetSizeDelta(_cellSize);
    }
}

// Sets both x and y, because the column and row counts can depend on the final width and height,
// and the height is known only in this pass.
void GridLayoutGroup::SetLayoutVertical() {
    const int count = static_cast<int>(_children.size());
    if (count == 0) return;
    const glm::vec2 size = Self().GetRect().Size();
    int cellsX = 1, cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = _cellSize.x + _spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - _padding.Horizontal() + _spacing.x + 0.001f) /
                                                               (_cellSize.x + _spacing.x))));
        cellsY = _cellSize.y + _spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - _padding.Vertical() + _spacing.y + 0.001f) /
                                                               (_cellSize.y + _spacing.y))));
    }
    // Splits the corner into a right-hand flag and a lower flag, used below to mirror the cell
    // indices.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    // `perMainAxis` is how many cells are filled before wrapping. `actualX` and `actualY` are the
    // columns and rows in use, so alignment goes by the filled block: 2 children with room for 5
    // columns and 4 rows use 2 by 1.
    int perMainAxis, actualX, actualY;
    if (_startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const glm::vec2 required(actualX * _cellSize.x + (actualX - 1) * _spacing.x,
                             actualY * _cellSize.y + (actualY - 1) * _spacing.y);
    const glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x, y;
        // With 3 cells per line, child 5 lands at column 2, row 1 when filling along rows, and at
        // column 1, row 2 when filling along columns.
        if (_startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the used columns, so column 0 of 3 becomes column 2 and the block as a
        // whole stays where alignment put it.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*_children[i], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
        SetChildAlongAxis(*_children[i], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
    }
}

} // namespace engine::ui
