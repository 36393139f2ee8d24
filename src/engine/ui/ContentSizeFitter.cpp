/*
 * Resizes an object's own rectangle along one axis to its minimum or preferred layout size;
 * changing a mode, enabling or disabling only marks the interface, and the resizing waits for the
 * SetLayout calls.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChanges.h"

namespace engine::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    _horizontal = mode;
    UiChanges::Mark();
}
void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    _vertical = mode;
    UiChanges::Mark();
}
void ContentSizeFitter::OnEnable() { UiChanges::Mark(); }
void ContentSizeFitter::OnDisable() { UiChanges::Mark(); }

void ContentSizeFitter::Fit(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    const FitMode mode = axis == 0 ? _horizontal : _vertical;
    // Unconstrained leaves the size as it is, and an object whose transform is not a RectTransform
    // has no rectangle to size.
    if (!rect || mode == FitMode::Unconstrained) return;
    const Axis a = axis == 0 ? Axis::Horizontal : Axis::Vertical;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, a) : LayoutUtility::GetPreferredSize(*rect, a);
    rect->SetSizeWithCurrentAnchors(a, size);
}

} // namespace engine::ui
