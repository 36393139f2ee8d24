/*
 * Gives each data element a light cell and lends heavy content views only to the cells in sight.
 * Init builds the cells and subscribes to the scroll view; each scroll change then runs
 * CheckCells, which calls OnInvisible or OnVisible on the cells. Those call back into the list,
 * where OnContentBecameInvisible fills contentPool and CreateContent draws from it.
 * VisibilityController is the second route to the same two calls, for cells whose own rectangle
 * changes without a scroll. Templates and scroll content must be set before Init, which otherwise
 * makes no cells.
 */
#include "game/ui/ScrollViewAdvanced.h"

#include "engine/Engine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PagedScrollView.h"
#include "game/ui/RendererExtensions.h"

namespace game {

// --- VisibilityController -----------------------------------------------------------------

void VisibilityController::Init(VisibilityControlTarget* target, engine::ui::ScrollRect* scrollRect,
                                bool followScroll) {
    // On a repeated Init the old subscription goes first, or the former scroll view would keep
    // triggering checks here.
    if (engine::ui::ScrollRect* old = myScroll.Get()) old->OnValueChanged().RemoveListener(_scrollListener);
    _scrollListener = 0;
    _target = target;
    myScroll = engine::Handle<engine::ui::ScrollRect>(scrollRect);
    _inited = true;
    // Takes the present layout as the baseline, so the next FixedUpdate does not mistake it for a
    // move. No check runs here; the caller starts the first one.
    _lastState = TargetState();
    if (scrollRect && followScroll) {
        // The callback holds a handle, not this, so a scroll event arriving after the component is
        // gone finds null and does nothing.
        engine::Handle<VisibilityController> self(this);
        _scrollListener = scrollRect->OnValueChanged().AddListener([self](glm::vec2 pos) {
            if (VisibilityController* c = self.Get()) c->Check(pos);
        });
    }
}

void VisibilityController::OnDestroy() {
    if (engine::ui::ScrollRect* scroll = myScroll.Get()) scroll->OnValueChanged().RemoveListener(_scrollListener);
    // With no target, Check and FixedUpdate both return at once.
    _target = nullptr;
}

// Reads local values only. Scrolling moves the content and leaves these unchanged, so a cell at
// rest costs FixedUpdate one comparison and no overlap test. Without a rectangle the default state
// is returned, which still compares normally.
VisibilityController::LocalState VisibilityController::TargetState() const {
    engine::ui::RectTransform* rect = _target ? _target->Transform() : nullptr;
    if (!rect) return {};
    return {rect->LocalPosition(), rect->LocalScale(), rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(),
            rect->SizeDelta()};
}

// Tests the scroll view's own rectangle against the target's. If either is missing, or the scroll
// view has no RectTransform, the answer is false.
bool VisibilityController::CheckIsVisible() const {
    engine::ui::ScrollRect* scroll = myScroll.Get();
    engine::ui::RectTransform* rect = _target ? _target->Transform() : nullptr;
    auto* own = scroll ? dynamic_cast<engine::ui::RectTransform*>(&scroll->GetTransform()) : nullptr;
    return own && rect && RendererExtensions::Overlaps(*own, *rect);
}

// The position is ignored; the parameter exists to fit the scroll event. On an inactive object
// nothing is reported, so the target keeps its last state until a later check.
void VisibilityController::Check(glm::vec2) {
    if (!_inited || !_target || !IsAlive() || !GetGameObject().ActiveInHierarchy()) return;
    if (myScroll.IsValid()) {
        // Both are told every time; the target ignores repeats.
        if (CheckIsVisible()) _target->OnVisible();
        else _target->OnInvisible();
        return;
    }
    // Reached without a live scroll view, including one destroyed since Init; the screen then
    // decides. Here only changes are reported, judged by the target's own IsVisible.
    engine::ui::RectTransform* rect = _target->Transform();
    const bool visible = rect && RendererExtensions::IsVisible(*rect);
    if (visible == _target->IsVisible()) return;
    if (visible) _target->OnVisible();
    else _target->OnInvisible();
}

void VisibilityController::FixedUpdate() {
    if (!_inited || !_target) return;
    const LocalState now = TargetState();
    // An exact comparison of floats, so even the smallest change of position, scale, anchors,
    // pivot or size leads to a check.
    if (now == _lastState) return;
    _lastState = now;
    Check();
}

// --- cells and content views --------------------------------------------------------------

ScrollViewAdvanced* ScrollItemViewContent::Scroll() {
    // The search starts at the parent and stops at the nearest list. A hit is cached, while a miss
    // is searched for again on the next call. Pooling does not spoil the cached result, because
    // idle views are parented under the same list.
    if (!scroll.IsValid()) {
        for (engine::GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
            if (auto* list = o->GetComponent<ScrollViewAdvanced>()) {
                scroll = engine::Handle<ScrollViewAdvanced>(list);
                break;
            }
        }
    }
    return scroll.Get();
}

engine::ui::RectTransform* ScrollItemViewAdvanced::Transform() const {
    if (engine::ui::RectTransform* rect = container.Get()) return rect;
    return dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
}

void ScrollItemViewAdvanced::Init(ScrollViewAdvanced* scroll, ScrollItemData data, bool followScroll) {
    Data = std::move(data);
    _scroll = engine::Handle<ScrollViewAdvanced>(scroll);
    // A second Init reuses the controller made by the first, so a cell never gathers several.
    VisibilityController* controller = _visibility.Get();
    if (!controller) {
        controller = &GetGameObject().AddComponent<VisibilityController>();
        _visibility = engine::Handle<VisibilityController>(controller);
    }
    controller->Init(this, scroll ? scroll->ScrollRect() : nullptr, followScroll);
    // Checks at once, so a cell that starts in sight gets its view without waiting for a scroll.
    // Its position must therefore be final before Init is called.
    Check();
}

void ScrollItemViewAdvanced::Check() {
    if (VisibilityController* controller = _visibility.Get()) controller->Check();
}

void ScrollItemViewAdvanced::OnVisible() {
    if (isVisible) return;
    ScrollViewAdvanced* list = _scroll.Get();
    engine::ui::RectTransform* place = Transform();
    // A view is requested only if the cell has none. CreateContent may return null; the cell still
    // counts as visible then, and the next request comes after it has left sight and returned.
    if (!_content.IsValid() && list && place) _content = engine::Handle<ScrollItemViewContent>(list->CreateContent(*place));
    if (ScrollItemViewContent* content = _content.Get()) {
        // Data is also stored on the view because GetFromCache compares it while the view lies in
        // the pool.
        content->Data = Data;
        content->SetData(Data);
    }
    isVisible = true;
}

void ScrollItemViewAdvanced::OnInvisible() {
    if (!isVisible) return;
    ScrollViewAdvanced* list = _scroll.Get();
    // The view goes back to the list before the handle is dropped. Clearing the handle matters,
    // since the same view may soon serve another cell and this one must not touch it.
    if (ScrollItemViewContent* content = _content.Get(); content && list) list->OnContentBecameInvisible(*content);
    _content = engine::Handle<ScrollItemViewContent>();
    isVisible = false;
}

// --- the list -----------------------------------------------------------------------------

void ScrollViewAdvanced::SetTemplates(const engine::GameObject* containerTemplate,
                                      const engine::GameObject* contentTemplate) {
    // The const is cast away only because the handle type is non-const; the getters return the
    // prototypes as const again.
    _containerTemplate = engine::Handle<engine::GameObject>(const_cast<engine::GameObject*>(containerTemplate));
    _contentTemplate = engine::Handle<engine::GameObject>(const_cast<engine::GameObject*>(contentTemplate));
}

void ScrollViewAdvanced::Awake() {
    _scrollRect = engine::Handle<engine::ui::ScrollRect>(GetGameObject().GetComponent<engine::ui::ScrollRect>());
}

// Checks are skipped while the object is inactive, so scrolls or moves from that time were missed
// and are caught up here.
void ScrollViewAdvanced::OnEnable() {
    for (auto& item : _items)
        if (ScrollItemViewAdvanced* cell = item.Get()) cell->Check();
}

void ScrollViewAdvanced::OnDestroy() { Clear(); }

void ScrollViewAdvanced::Init(const std::vector<ScrollItemData>* data, std::shared_ptr<void> container) {
    Container = std::move(container);
    // Runs before the null test, so Init(nullptr) empties the list. It also removes the previous
    // scroll listener, which keeps repeated calls from stacking subscriptions.
    Clear();
    if (!data) return;
    const engine::GameObject* prototype = _containerTemplate.Get();
    engine::ui::RectTransform* content = scrollContent.Get();
    if (!prototype || !content) return;
    auto* pages = GetGameObject().GetComponent<engine::ui::PagedScrollView>();
    _items.reserve(data->size());
    for (std::size_t i = 0; i < data->size(); ++i) {
        engine::GameObject* cellObject = pages ? pages->AddPanelToBack(*prototype)
                                               : &GetEngine().Instantiate(*prototype, &content->GetGameObject());
        if (!cellObject) continue;
        cellObject->SetActive(true);
        // An object lacking the cell component still takes a slot, as an empty handle, so the
        // cells after it keep their place against the data.
        _items.emplace_back(cellObject->GetComponent<ScrollItemViewAdvanced>());
    }
    // Must come before the cells' Init, which tests overlap at once. With stale positions the
    // wrong cells would be given views.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    if (pages) pages->Restart();
    for (std::size_t i = 0; i < _items.size() && i < data->size(); ++i)
        if (ScrollItemViewAdvanced* cell = _items[i].Get()) cell->Init(this, (*data)[i], false);
    // One pass per scroll change for all cells: a list of thousands must scroll cheaply.
    if (engine::ui::ScrollRect* scroll = _scrollRect.Get()) {
        engine::Handle<ScrollViewAdvanced> self(this);
        _scrollListener = scroll->OnValueChanged().AddListener([self](glm::vec2) {
            if (ScrollViewAdvanced* list = self.Get()) list->CheckCells();
        });
    }
}

void ScrollViewAdvanced::CheckCells() {
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    engine::ui::RectTransform* content = scrollContent.Get();
    auto* own = scroll ? dynamic_cast<engine::ui::RectTransform*>(&scroll->GetTransform()) : nullptr;
    if (!own || !content || !GetGameObject().ActiveInHierarchy()) return;
    const engine::ui::Rect view = RendererExtensions::WorldRect2(*own);
    // The cells' world rectangles through the content's matrix, taken once.
    const glm::mat4 toWorld = content->LocalToWorldMatrix();
    const glm::vec3 contentScale = content->LossyScale();
    const glm::vec2 contentSize = content->Size();
    // Cells leaving give their views back before cells arriving take one, so that a jump
    // across the list reuses the views instead of making new ones.
    _arriving.clear();
    for (const auto& item : _items) {
        ScrollItemViewAdvanced* cell = item.Get();
        engine::ui::RectTransform* rect = cell ? cell->Transform() : nullptr;
        if (!rect || !cell->GetGameObject().ActiveInHierarchy()) continue;
        engine::ui::Rect world;
        // The shortcut holds only for direct children, since it uses the content's size and matrix
        // as those of the parent. Others go through the full computation below.
        if (rect->Parent() == content) {
            // Size is the anchored share of the parent plus sizeDelta. With a content width of
            // 1000, anchors 0 to 0 and sizeDelta 100 give 100; anchors 0 to 1 and sizeDelta -20
            // give 980.
            const glm::vec2 size = contentSize * (rect->AnchorMax() - rect->AnchorMin()) + rect->SizeDelta();
            // The fourth component of 1 makes the matrix's translation apply, as needed for a
            // point.
            const glm::vec3 position(toWorld * glm::vec4(rect->LocalPosition(), 1.f));
            world = RendererExtensions::CentredRect(position, contentScale * rect->LocalScale(), size, rect->Pivot());
        } else {
            world = RendererExtensions::WorldRect2(*rect);
        }
        if (view.Overlaps(world)) _arriving.push_back(cell);
        else cell->OnInvisible();
    }
    // SetData and OnCreate run inside this loop. Neither may call CheckCells, Init or Clear on
    // this list, because the raw cell pointers in _arriving must stay valid and the vector
    // unchanged until the loop ends.
    for (ScrollItemViewAdvanced* cell : _arriving) cell->OnVisible();
    _arriving.clear();
}

void ScrollViewAdvanced::Clear() {
    if (engine::ui::ScrollRect* scroll = _scrollRect.Get()) scroll->OnValueChanged().RemoveListener(_scrollListener);
    _scrollListener = 0;
    // Panels are removed until the call reports that none is left. Cells removed this way can
    // already be on their way out, which is why the loops below test IsDestroying.
    if (auto* pages = GetGameObject().GetComponent<engine::ui::PagedScrollView>())
        while (pages->RemovePanelFromBack()) {
        }
    // Switched off at once: a list filled again in the same frame lays out only its new cells.
    for (auto& pooled : contentPool)
        if (ScrollItemViewContent* view = pooled.Get(); view && !view->GetGameObject().IsDestroying()) {
            view->GetGameObject().SetActive(false);
            GetEngine().Destroy(view->GetGameObject());
        }
    for (auto& item : _items)
        if (ScrollItemViewAdvanced* cell = item.Get(); cell && !cell->GetGameObject().IsDestroying()) {
            cell->GetGameObject().SetActive(false);
            GetEngine().Destroy(cell->GetGameObject());
        }
    // Emptied together with the cells, so no later CreateContent meets views of the old list.
    // _contentMade is not reset: 8 views made, a Clear and 8 more give 16.
    contentPool.clear();
    _items.clear();
}

// Takes the view that has been idle longest, and instantiates the prototype only when the pool
// yields none. A reused view still carries its former element's data until the caller sets new
// data. Null means that there is no usable prototype.
ScrollItemViewContent* ScrollViewAdvanced::CreateContent(engine::ui::RectTransform& container) {
    while (!contentPool.empty()) {
        ScrollItemViewContent* view = contentPool.front().Get();
        contentPool.pop_front();
        // Dead entries are dropped as they are met, and the search goes on with the next one.
        if (!view || view->GetGameObject().IsDestroying()) continue;
        engine::GameObject& go = view->GetGameObject();
        go.GetTransform().SetParent(&container, false);
        go.SetActive(true);
        // Undoes whatever position and scale the view had in its last use; new views keep those of
        // the prototype.
        go.GetTransform().SetLocalPosition(glm::vec3(0.f));
        go.GetTransform().SetLocalScale(glm::vec3(1.f));
        return view;
    }
    const engine::GameObject* prototype = _contentTemplate.Get();
    if (!prototype) return nullptr;
    engine::GameObject& go = GetEngine().Instantiate(*prototype, &container.GetGameObject());
    go.SetActive(true);
    auto* view = go.GetComponent<ScrollItemViewContent>();
    if (!view) return nullptr;
    ++_contentMade;
    // Runs before the cell assigns Data, so the callback can prepare the view but cannot yet read
    // its element.
    if (OnCreate) OnCreate(*view);
    return view;
}

void ScrollViewAdvanced::OnContentBecameInvisible(ScrollItemViewContent& content) {
    engine::GameObject& go = content.GetGameObject();
    // Kept under the list while idle, so that it is destroyed with it.
    go.GetTransform().SetParent(&GetTransform(), false);
    go.SetActive(false);
    // Joins the back of the queue with its Data intact.
    contentPool.emplace_back(&content);
}

// Finds an idle view that last showed this very element, by pointer identity. The view stays in
// the pool, so CreateContent may still hand it to another cell.
ScrollItemViewContent* ScrollViewAdvanced::GetFromCache(const ScrollItemData& data) const {
    for (const auto& pooled : contentPool)
        if (ScrollItemViewContent* view = pooled.Get(); view && view->Data == data) return view;
    return nullptr;
}

void ScrollViewAdvanced::ScrollToItem(std::size_t index) {
    engine::ui::RectTransform* content = scrollContent.Get();
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    // The index counts children of the content object, and one past the end is ignored.
    if (!content || !scroll || index >= content->GetGameObject().ChildCount()) return;
    engine::GameObject* child = content->GetGameObject().GetChild(index);
    engine::Transform& view = scroll->GetTransform();
    // Both points are brought into the scroll view's space, so their difference is the child's
    // offset within the content. With the content at x 50 and the child at 350, pos.x becomes
    // -300, shifting the content left. Vertically, 0 and -400 give 400, shifting it up. An axis
    // that does not scroll keeps its position.
    const glm::vec3 a = view.InverseTransformPoint(content->Position());
    const glm::vec3 b = view.InverseTransformPoint(child->GetTransform().Position());
    glm::vec2 pos = content->AnchoredPosition();
    if (scroll->Horizontal()) pos.x = a.x - b.x;
    if (scroll->Vertical()) pos.y = a.y - b.y;
    content->SetAnchoredPosition(pos);
}

} // namespace game
