/*
 * Sizes and places a popup's rectangle anew at every update, so a changed screen size or field
 * takes effect at the next one.
 */
#include "game/core/util/BasePopupLayout.h"

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "foundation/fields/Json.h"

namespace game {

void BasePopupLayout::Start() { notification = GetComponent<engine::ui::RectTransform>(); }

void BasePopupLayout::Update() {
    if (notification == nullptr) return;
    const auto& screen = GetEngine().GetScreen();
    // Margins are added, so negative ones shrink the limit: a 1080 wide screen with xMargins -40
    // allows 1000, and a desired 1200 becomes 1000.
    const float maxWidth = static_cast<float>(screen.Width()) + 2.f * xMargins;
    const float maxHeight = static_cast<float>(screen.Height()) + 2.f * yMargins;
    const float width = desiredWithd < maxWidth ? desiredWithd : maxWidth;
    const float height = desiredHeight < maxHeight ? desiredHeight : maxHeight;
    notification->SetSizeDelta({width, height});
    notification->SetAnchoredPosition({0.f, yMargins});
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(BasePopupLayout)

} // namespace game
