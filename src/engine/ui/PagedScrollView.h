#pragma once

#include <cstddef>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class Template;
}

namespace engine::ui {

class ScrollRect;

/// Pages of a scroll view: panels kept as the children of its content, added and removed
/// at the back, with the view settling on the nearest panel when a drag ends. Sits on the
/// scroll view's object. Main thread only.
class PagedScrollView : public Component {
public:
    /// A copy of `prototype` as the last panel; null without a content to hold it.
    GameObject* AddPanelToBack(const GameObject& prototype);
    GameObject* AddPanelToBack(const Template& prototype);
    /// Destroys the last panel; false when there is none.
    bool RemovePanelFromBack();
    std::size_t PanelCount() const;
    GameObject* Panel(std::size_t index) const;
    /// Takes the panels as they are now (layout rebuilt) and goes back to the first one.
    void Restart();
    /// Moves the content so that panel `index` (clamped) is in view.
    void GoToPanel(std::size_t index);
    std::size_t CurrentPanel() const { return _current; }
    UiEvent<std::size_t>& OnPanelChanged() { return _onPanelChanged; }

    std::string_view TypeName() const override { return "PagedScrollView"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ScrollRect* Scroll() const;
    void SnapToNearest();

    Handle<ScrollRect> _scroll;
    std::size_t _current = 0;
    UiEvent<>::ListenerId _dragEndListener = 0;
    UiEvent<std::size_t> _onPanelChanged;
};

} // namespace engine::ui
