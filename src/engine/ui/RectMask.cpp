/*
 * Derives the clip rectangle from the object's own rectangle on demand, and marks the UI changed
 * when the padding or enabled state changes.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChanges.h"

namespace engine::ui {

void RectMask::SetPadding(glm::vec4 padding) {
    if (padding == _padding) return;
    _padding = padding;
    UiChanges::Mark();
}

Rect RectMask::ClipRectLocal() const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (!rect) return {};
    const Rect r = rect->GetRect();
    const glm::vec2 min = r.Min() + glm::vec2(_padding.x, _padding.y);
    // Insets larger than the rectangle collapse it to zero size at `min` instead of inverting it.
    const glm::vec2 max = glm::max(min, r.Max() - glm::vec2(_padding.z, _padding.w));
    return Rect::MinMax(min, max);
}

void RectMask::OnEnable() { UiChanges::Mark(); }
void RectMask::OnDisable() { UiChanges::Mark(); }

} // namespace engine::ui
