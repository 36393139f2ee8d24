#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

/// Sizes its own rectangle to what its layout elements ask for (a row that grows with
/// its buttons, a label that grows with its text).
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    static void Describe(auto& d) {
        d.Field("horizontal_fit", &ContentSizeFitter::_horizontal);
        d.Field("vertical_fit", &ContentSizeFitter::_vertical);
    }

    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    std::string_view TypeName() const override { return "ContentSizeFitter"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

} // namespace engine::ui
