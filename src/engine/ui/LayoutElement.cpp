/*
 * Setters store a value and mark a UI change only when it differs from the stored one; enabling
 * and disabling mark without a comparison.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/UiChanges.h"

namespace engine::ui {

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    UiChanges::Mark();
}
void LayoutElement::SetIgnoreLayout(bool value) {
    if (value == _ignoreLayout) return;
    _ignoreLayout = value;
    UiChanges::Mark();
}
void LayoutElement::SetLayoutPriority(int v) {
    if (v == _layoutPriority) return;
    _layoutPriority = v;
    UiChanges::Mark();
}
// Marks because a rebuild gathers only active and enabled components, so these sizes now start or
// stop counting.
void LayoutElement::OnEnable() { UiChanges::Mark(); }
void LayoutElement::OnDisable() { UiChanges::Mark(); }

} // namespace engine::ui
