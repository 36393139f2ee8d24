/*
 * Turns a screen size into one scale factor for the canvas; the setters store a setting and mark
 * the interface as changed, even when the value stays the same.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiChanges.h"

namespace engine::ui {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    _mode = mode;
    UiChanges::Mark();
}
void CanvasScaler::SetScaleFactor(float factor) {
    _scaleFactor = factor;
    UiChanges::Mark();
}
void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
    _reference = resolution;
    UiChanges::Mark();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _match = mode;
    UiChanges::Mark();
}
void CanvasScaler::SetMatchWidthOrHeight(float value) {
    _matchWidthOrHeight = std::clamp(value, 0.f, 1.f);
    UiChanges::Mark();
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor > 0 ? _scaleFactor : 1.f;
    // A zero reference or screen would divide by zero or take log of zero: keep 1.
    if (_reference.x <= 0 || _reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    const float wx = screen.x / _reference.x;
    const float wy = screen.y / _reference.y;
    switch (_match) {
    case ScreenMatchMode::Expand: return std::min(wx, wy);
    case ScreenMatchMode::Shrink: return std::max(wx, wy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending the logarithms makes doubling and halving equal and opposite steps. With reference
    // 800x600 and screen 1600x600, wx is 2 and wy is 1: a match of 0.5 gives 2^0.5, about 1.41,
    // where Expand gives 1 and Shrink 2.
    const float log = std::log2(wx) + (std::log2(wy) - std::log2(wx)) * _matchWidthOrHeight;
    return std::exp2(log);
}

} // namespace engine::ui
