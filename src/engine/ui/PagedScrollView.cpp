/*
 * Pages through a ScrollRect by turning a panel index into a normalized scroll position and back.
 * The panels are not stored: they are looked up among the content's children on each call, while
 * `_current` remembers the last index gone to. When the ScrollRect reports the end of a drag, the
 * nearest index is computed and handed to the same jump that callers use.
 */
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

// The listener captures a handle instead of `this`, so a call arriving after the view is gone
// finds null and does nothing.
void PagedScrollView::Awake() {
    _scroll = Handle<ScrollRect>(GetGameObject().GetComponent<ScrollRect>());
    if (ScrollRect* scroll = _scroll.Get()) {
        Handle<PagedScrollView> self(this);
        _dragEndListener = scroll->OnDragEnded().AddListener([self] {
            if (PagedScrollView* view = self.Get()) view->SnapToNearest();
        });
    }
}

void PagedScrollView::OnDestroy() {
    if (ScrollRect* scroll = _scroll.Get()) scroll->OnDragEnded().RemoveListener(_dragEndListener);
}

ScrollRect* PagedScrollView::Scroll() const { return _scroll.Get(); }

GameObject* PagedScrollView::AddPanelToBack(const GameObject& prototype) {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return nullptr;
    GameObject& panel = GetEngine().Instantiate(prototype, &content->GetGameObject());
    panel.SetActive(true);
    return &panel;
}

GameObject* PagedScrollView::AddPanelToBack(const Template& prototype) {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return nullptr;
    GameObject* panel = GetEngine().Instantiate(prototype, &content->GetGameObject());
    if (panel) panel->SetActive(true);
    return panel;
}

std::size_t PagedScrollView::PanelCount() const {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return 0;
    // Panels being destroyed are no longer counted.
    std::size_t n = 0;
    const GameObject& holder = content->GetGameObject();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) n += !holder.GetChild(i)->IsDestroying();
    return n;
}

// Skips dying children just as PanelCount does, so indexes from 0 to PanelCount() - 1 all resolve.
GameObject* PagedScrollView::Panel(std::size_t index) const {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return nullptr;
    const GameObject& holder = content->GetGameObject();
    std::size_t n = 0;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        GameObject* child = holder.GetChild(i);
        if (child->IsDestroying()) continue;
        if (n++ == index) return child;
    }
    return nullptr;
}

bool PagedScrollView::RemovePanelFromBack() {
    const std::size_t count = PanelCount();
    if (count == 0) return false;
    GameObject* last = Panel(count - 1);
    // At once, so that a panel added next takes its place in the same frame.
    GetEngine().DestroyImmediate(*last);
    // Keeps `_current` on an existing panel: removing the last of three while on index 2 leaves 1.
    // The content is not scrolled here.
    if (_current >= count - 1 && _current > 0) _current = count - 2;
    return true;
}

void PagedScrollView::Restart() {
    ScrollRect* scroll = Scroll();
    // The scroll range depends on the content's size, so the layout must be up to date before
    // GoToPanel positions anything.
    if (RectTransform* content = scroll ? scroll->Content() : nullptr) LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // Cleared first, so GoToPanel sees no change of index and OnPanelChanged stays silent on a
    // restart.
    _current = 0;
    GoToPanel(0);
}

void PagedScrollView::GoToPanel(std::size_t index) {
    ScrollRect* scroll = Scroll();
    const std::size_t count = PanelCount();
    if (!scroll || count == 0) return;
    index = std::min(index, count - 1);
    // Treats panels as evenly spaced: with four, index 1 sits at 1/3. A single panel uses 0, which
    // also avoids dividing by zero.
    const float p = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.f;
    scroll->StopMovement();
    if (scroll->Horizontal()) scroll->SetHorizontalNormalizedPosition(p);
    // Vertical positions count from the bottom: the first panel is at the top.
    if (scroll->Vertical()) scroll->SetVerticalNormalizedPosition(1.f - p);
    const bool changed = index != _current;
    // Stored before the event, so a listener that reads CurrentPanel gets the new index.
    _current = index;
    if (changed) _onPanelChanged.Invoke(index);
}

void PagedScrollView::SnapToNearest() {
    ScrollRect* scroll = Scroll();
    const std::size_t count = PanelCount();
    if (!scroll || count < 2) return;
    const float p = scroll->Horizontal() ? scroll->HorizontalNormalizedPosition()
                                         : 1.f - scroll->VerticalNormalizedPosition();
    // An elastic drag can end beyond either edge, which would give a position outside 0 to 1.
    const float clamped = std::clamp(p, 0.f, 1.f);
    // With four panels, a position of 0.4 becomes 1.2 and rounds to index 1.
    GoToPanel(static_cast<std::size_t>(std::lround(clamped * static_cast<float>(count - 1))));
}

} // namespace engine::ui
