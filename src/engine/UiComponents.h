#pragma once

namespace engine {

/// Registers the interface components for scene and template files: "RectTransform",
/// "Canvas", "CanvasScaler", "CanvasGroup", "Image", "Text", "Button", "Toggle",
/// "ToggleGroup", "Slider", "ScrollRect", "PagedScrollView", "InputField", "RectMask", "LayoutElement",
/// "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
/// "ContentSizeFitter", "EventSystem". Call once at start-up; calling again is harmless.
void RegisterUiComponents();

} // namespace engine
