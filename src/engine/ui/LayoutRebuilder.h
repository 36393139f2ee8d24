#pragma once

namespace engine::ui {

class RectTransform;

/// Runs the layout of a subtree: widths (children's input first, then rectangles from
/// the top down), then heights the same way. The end-of-frame pass does this for every
/// root canvas that changed; call it directly when a result is needed at once.
class LayoutRebuilder {
public:
    static void RebuildSubtree(RectTransform& root);
    /// The same, named as the game's windows call it.
    static void ForceRebuildLayoutImmediate(RectTransform& root) { RebuildSubtree(root); }
};

} // namespace engine::ui
