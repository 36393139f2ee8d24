#pragma once

#include <string_view>

#include "foundation/fields/RecordDecl.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

/// Keeps a popup's rectangle at its desired size, but never wider or taller than the
/// screen plus twice the margins, and lifted by the vertical margin. Sizes in pixels.
class BasePopupLayout final : public engine::Component {
public:
    float desiredWithd = 0.f;
    float desiredHeight = 0.f;
    float xMargins = 0.f;
    float yMargins = 0.f;

    static void Describe(auto& d) {
        d.Field("desiredWithd", &BasePopupLayout::desiredWithd);
        d.Field("desiredHeight", &BasePopupLayout::desiredHeight);
        d.Field("xMargins", &BasePopupLayout::xMargins);
        d.Field("yMargins", &BasePopupLayout::yMargins);
    }
    std::string_view TypeName() const override { return "BasePopupLayout"; }

protected:
    void Start() override;
    void Update() override;

private:
    // The object's own rectangle, taken at start; null on an object without one.
    engine::ui::RectTransform* notification = nullptr;
};
FIELDS_RECORD(BasePopupLayout);

} // namespace game
