#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

namespace game {

class ScrollViewAdvanced;

/// One data element of a list; compared by identity.
using ScrollItemData = std::shared_ptr<void>;

/// What a visibility controller watches.
class VisibilityControlTarget {
public:
    virtual ~VisibilityControlTarget() = default;
    virtual bool IsVisible() const = 0;
    virtual void OnVisible() = 0;
    virtual void OnInvisible() = 0;
    virtual engine::ui::RectTransform* Transform() const = 0;
};

/// Tells its target when it comes into or goes out of sight: inside a scroll view at
/// every scroll and whenever the target moved (checked at the fixed step), else on the
/// screen.
class VisibilityController : public engine::Component {
public:
    /// `target` must outlive this component (it is a component of the same object).
    /// Without `followScroll` the owner runs the checks of scroll changes itself.
    void Init(VisibilityControlTarget* target, engine::ui::ScrollRect* scrollRect, bool followScroll = true);
    void Check(glm::vec2 vec = glm::vec2(0.f));
    bool CheckIsVisible() const;
    bool Inited() const { return _inited; }

    std::string_view TypeName() const override { return "VisibilityController"; }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // What the target's own rectangle is made of; its parents' moves come as scroll changes.
    struct LocalState {
        glm::vec3 position{0.f}, scale{1.f};
        glm::vec2 anchorMin{0.f}, anchorMax{0.f}, pivot{0.f}, sizeDelta{0.f};
        friend bool operator==(const LocalState&, const LocalState&) = default;
    };
    LocalState TargetState() const;

    VisibilityControlTarget* _target = nullptr;
    bool _inited = false;
    engine::Handle<engine::ui::ScrollRect> myScroll;
    engine::ui::UiEvent<glm::vec2>::ListenerId _scrollListener = 0;
    LocalState _lastState{};
};

/// The heavy view of one element, shown only while its cell is in sight and reused
/// for other elements afterwards: `SetData` must draw everything from the data.
class ScrollItemViewContent : public engine::Component {
public:
    ScrollItemData Data;
    virtual void SetData(const ScrollItemData& data) = 0;
    /// The owning list, found among the ancestors on first use.
    ScrollViewAdvanced* Scroll();

private:
    engine::Handle<ScrollViewAdvanced> scroll;
};

/// The light cell of one element: holds a content view while visible.
class ScrollItemViewAdvanced : public engine::Component, public VisibilityControlTarget {
public:
    static void Describe(auto& d) { d.Field("container", &ScrollItemViewAdvanced::container); }

    ScrollItemData Data;

    /// `followScroll` false: the list runs the scroll checks for all its cells at once.
    void Init(ScrollViewAdvanced* scroll, ScrollItemData data, bool followScroll = true);
    void Check();
    bool IsVisible() const override { return isVisible; }
    void OnVisible() override;
    void OnInvisible() override;
    /// The content's place; the cell's own rectangle when none is set.
    engine::ui::RectTransform* Transform() const override;
    ScrollItemViewContent* Content() const { return _content.Get(); }
    ScrollViewAdvanced* Scroll() const { return _scroll.Get(); }
    void SetContainer(engine::ui::RectTransform* rect) { container = engine::Handle<engine::ui::RectTransform>(rect); }

    std::string_view TypeName() const override { return "ScrollItemViewAdvanced"; }

private:
    engine::Handle<engine::ui::RectTransform> container;
    engine::Handle<ScrollViewAdvanced> _scroll;
    engine::Handle<ScrollItemViewContent> _content;
    engine::Handle<VisibilityController> _visibility;
    bool isVisible = false;
};

/// A list in a scroll view with one light cell per element and heavy content views only
/// for the cells in sight, pooled and reused. With a paged scroll view on the same object
/// the cells are its panels.
class ScrollViewAdvanced : public engine::Component {
public:
    static void Describe(auto& d) { d.Field("scroll_content", &ScrollViewAdvanced::scrollContent); }

    std::shared_ptr<void> Container;
    /// Called for every newly made content view (not for reused ones).
    std::function<void(ScrollItemViewContent&)> OnCreate;

    /// `containerTemplate` and `contentTemplate` are prototypes (kept inactive) copied per
    /// cell and per view; not owned.
    void SetTemplates(const engine::GameObject* containerTemplate, const engine::GameObject* contentTemplate);
    void SetScrollContent(engine::ui::RectTransform* content) {
        scrollContent = engine::Handle<engine::ui::RectTransform>(content);
    }
    void Init(const std::vector<ScrollItemData>* data, std::shared_ptr<void> container = nullptr);
    void Clear();
    ScrollItemViewContent* CreateContent(engine::ui::RectTransform& container);
    void OnContentBecameInvisible(ScrollItemViewContent& content);
    ScrollItemViewContent* GetFromCache(const ScrollItemData& data) const;
    void ScrollToItem(std::size_t index);
    /// The visibility of every cell against the scroll view, in one pass.
    void CheckCells();

    const std::vector<engine::Handle<ScrollItemViewAdvanced>>& Items() const { return _items; }
    engine::ui::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    const engine::GameObject* ContainerTemplate() const { return _containerTemplate.Get(); }
    const engine::GameObject* ContentTemplate() const { return _contentTemplate.Get(); }
    std::size_t PooledCount() const { return contentPool.size(); }
    /// Content views made so far (pooled or in a cell).
    std::size_t ContentViewsMade() const { return _contentMade; }

    std::string_view TypeName() const override { return "ScrollViewAdvanced"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::ui::RectTransform> scrollContent;
    engine::Handle<engine::GameObject> _containerTemplate;
    engine::Handle<engine::GameObject> _contentTemplate;
    std::deque<engine::Handle<ScrollItemViewContent>> contentPool;
    std::vector<engine::Handle<ScrollItemViewAdvanced>> _items;
    engine::Handle<engine::ui::ScrollRect> _scrollRect;
    std::size_t _contentMade = 0;
    engine::ui::UiEvent<glm::vec2>::ListenerId _scrollListener = 0;
    std::vector<ScrollItemViewAdvanced*> _arriving;  // scratch of one pass, kept for its room
};

} // namespace game
