#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

/// Sets the scale factor of the root canvas on its object from the screen size.
class CanvasScaler : public Component {
public:
    static void Describe(auto& d) {
        d.Field("ui_scale_mode", &CanvasScaler::_mode);
        d.Field("scale_factor", &CanvasScaler::_scaleFactor);
        d.Field("reference_resolution", &CanvasScaler::_reference);
        d.Field("screen_match_mode", &CanvasScaler::_match);
        d.Field("match_width_or_height", &CanvasScaler::_matchWidthOrHeight);
    }

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode);
    /// Used by `ConstantPixelSize`.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    /// Canvas units the layout was made for; used by `ScaleWithScreenSize`.
    glm::vec2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(glm::vec2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return _match; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    /// 0 follows the width, 1 the height, between them a logarithmic blend.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);

    float ComputeScaleFactor(glm::vec2 screen) const;

    std::string_view TypeName() const override { return "CanvasScaler"; }

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.f;
    glm::vec2 _reference{800.f, 600.f};
    ScreenMatchMode _match = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.f;
};

} // namespace engine::ui
