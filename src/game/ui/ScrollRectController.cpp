/*
 * Drives scroll lists with previous and next buttons, in two ways. ScrollRectController counts in
 * items and pages: ShowPages derives the current ones from the content's anchored position, and
 * the snaps turn a page, item or coordinate into a target that TweenAxis moves to.
 * ScrollBtnsController is horizontal only and shifts the content by a fixed offset between its two
 * ends. Both keep one tween, killed before a new move and on destruction.
 */
#include "game/ui/ScrollRectController.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/util/Utils.h"

namespace game {

namespace {

// Nearest whole number, ties to the even one.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

// Only stores handles; Awake adds the scroll listener, so the scroll rect must be set before Awake
// to be followed.
void ScrollRectController::Setup(engine::ui::ScrollRect* scroll, BasicButton* left, BasicButton* right) {
    scrollRect = engine::Handle<engine::ui::ScrollRect>(scroll);
    leftBtn = engine::Handle<BasicButton>(left);
    rightBtn = engine::Handle<BasicButton>(right);
}

void ScrollRectController::Awake() {
    if (engine::ui::RectTransform* content = Content()) {
        engine::GameObject& holder = content->GetGameObject();
        engine::ui::LayoutGroup* group = holder.GetComponent<engine::ui::HorizontalOrVerticalLayoutGroup>();
        if (!group) group = holder.GetComponent<engine::ui::GridLayoutGroup>();
        _layoutGroup = engine::Handle<engine::ui::LayoutGroup>(group);
        auto* grid = dynamic_cast<engine::ui::GridLayoutGroup*>(group);
        // A vertical group, or a grid with a fixed column count, which grows downwards, scrolls
        // vertically; everything else, even no layout group, counts as horizontal.
        const bool vertical = dynamic_cast<engine::ui::VerticalLayoutGroup*>(group) != nullptr ||
                              (grid && grid->GetConstraint() == engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
        _type = vertical ? ScrollType::Vertical : ScrollType::Horizontal;
    }
    engine::Handle<ScrollRectController> self(this);
    // The buttons are read a frame later, so ones set in the meantime are still wired; the
    // controller itself may be gone by then.
    Utils::NextFrame(1).Then([self] {
        ScrollRectController* c = self.Get();
        if (!c) return;
        if (BasicButton* left = c->leftBtn.Get()) left->SetOnClick([self] {
            if (ScrollRectController* s = self.Get()) s->prevPage();
        });
        if (BasicButton* right = c->rightBtn.Get()) right->SetOnClick([self] {
            if (ScrollRectController* s = self.Get()) s->nextPage();
        });
    });
    if (engine::ui::ScrollRect* scroll = scrollRect.Get()) {
        // Drops listeners that others added before this point, so they have to subscribe after
        // Awake.
        scroll->OnValueChanged().RemoveAllListeners();
        _valueListener = scroll->OnValueChanged().AddListener([self](glm::vec2 pos) {
            if (ScrollRectController* s = self.Get()) s->ShowPages(pos);
        });
        UpdateScrollBtns();
    }
}

void ScrollRectController::OnDestroy() {
    if (_tween.IsActive()) _tween.Kill();
    if (engine::ui::ScrollRect* scroll = scrollRect.Get()) scroll->OnValueChanged().RemoveListener(_valueListener);
}

void ScrollRectController::OnBeginDrag(engine::ui::PointerEventData&) {
    if (onScrollStart) onScrollStart();
}

void ScrollRectController::OnEndDrag(engine::ui::PointerEventData&) {
    if (onScrollComplete) onScrollComplete();
}

engine::ui::RectTransform* ScrollRectController::Content() const {
    engine::ui::ScrollRect* scroll = scrollRect.Get();
    return scroll ? scroll->Content() : nullptr;
}

int ScrollRectController::PerLine() const {
    // The minimum of 1 keeps ItemTotal from dividing by zero.
    if (auto* grid = dynamic_cast<engine::ui::GridLayoutGroup*>(_layoutGroup.Get()))
        return std::max(1, grid->ConstraintCount());
    return 1;
}

float ScrollRectController::Spacing() const {
    engine::ui::LayoutGroup* group = _layoutGroup.Get();
    if (auto* grid = dynamic_cast<engine::ui::GridLayoutGroup*>(group))
        return _type == ScrollType::Horizontal ? grid->Spacing().x : grid->Spacing().y;
    if (auto* row = dynamic_cast<engine::ui::HorizontalOrVerticalLayoutGroup*>(group)) return row->Spacing();
    return 0.f;
}

float ScrollRectController::ContentSize() const {
    engine::ui::RectTransform* content = Content();
    if (!content) return 0.f;
    return _type == ScrollType::Horizontal ? content->Size().x : content->Size().y;
}

int ScrollRectController::ItemTotal(bool activeOnly) const {
    engine::ui::RectTransform* content = Content();
    if (!content) return 0;
    const engine::GameObject& holder = content->GetGameObject();
    int n = 0;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        const engine::GameObject* child = holder.GetChild(i);
        if (!activeOnly || child->ActiveSelf()) ++n;
    }
    // A partly filled line still takes a whole line.
    const int perLine = PerLine();
    // 7 items at 3 per line give (7 + 2) / 3 = 3 lines, so 9.
    return (n + perLine - 1) / perLine * perLine;
}

void ScrollRectController::UpdateScrollBtns() {
    engine::ui::ScrollRect* scroll = scrollRect.Get();
    ShowPages(scroll ? scroll->NormalizedPosition() : glm::vec2(0.f));
}

// Recomputes the item index, the page index and the last page from where the content stands, then
// sets the buttons. The position comes from the content itself; pos is only handed on to
// onValueChanged.
void ScrollRectController::ShowPages(glm::vec2 pos) {
    engine::ui::RectTransform* content = Content();
    const int total = ItemTotal(true);
    // With 10 items, 3 visible and a step of 3, the last page is (10 - 3) / 3 rounded up, so 3:
    // pages 0 to 3 start at items 0, 3, 6 and 7.
    const int step = PageStep();
    // A list shorter than a page still has its first page as the last one.
    maxPageIndex = std::max(0, static_cast<int>(std::ceil(static_cast<double>(total - (step + itemsVisible) / 2) /
                                                          static_cast<double>(step))));
    // One spacing more than the content makes a whole number of item pitches: 10 items of 100 with
    // spacing 10 take 1090, plus 10 is 1100, or 110 each. A scroll of 330 then gives 10 * 330 /
    // 1100 = item 3.
    const double itemStep = static_cast<double>(Spacing()) + ContentSize();
    double offset = 0;
    // Scrolling on raises y but lowers x, so the horizontal offset changes sign.
    if (content)
        offset = _type == ScrollType::Vertical ? static_cast<double>(total) * content->AnchoredPosition().y
                                               : static_cast<double>(total) * -content->AnchoredPosition().x;
    // An empty or sizeless list stands at its start.
    curItemIndex = itemStep > 0 && total > 0 ? RoundEven(offset / itemStep) : 0;
    curPageIndex = std::clamp(static_cast<int>(std::floor(static_cast<double>(curItemIndex) / step)), 0, maxPageIndex);
    // The last page may start between two steps: at item 7 of 10 with 3 visible, 7 / 3 gives page
    // 2, but the end is reached, so it is page 3.
    if (total <= curItemIndex + itemsVisible) curPageIndex = maxPageIndex;
    if (!hideBtn) return;
    if (BasicButton* right = rightBtn.Get()) right->GetGameObject().SetActive(curPageIndex < maxPageIndex);
    if (BasicButton* left = leftBtn.Get()) left->GetGameObject().SetActive(curItemIndex > 0);
    if (onValueChanged) onValueChanged(pos);
}

// Runs before a snap takes its target: the old tween and the scroll's own movement would work
// against the new one, and the rebuild makes the content size current.
void ScrollRectController::PrepareMove() {
    if (_tween.IsActive()) _tween.Kill();
    if (engine::ui::ScrollRect* scroll = scrollRect.Get()) scroll->StopMovement();
    if (engine::ui::RectTransform* content = Content()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

foundation::Promise<void> ScrollRectController::SnapToPage(int pageIndex, bool immediately, bool needEvents) {
    if (!scrollRect.IsValid() || !Content()) return foundation::Promise<void>::Resolved();
    const int total = ItemTotal(false);
    const int step = PageStep();
    // The cap keeps the last page full: page 3 with step 3 asks for item 9, but 10 - 3 gives 7. A
    // list shorter than the view gives a negative value, which ScrollNormalized clamps to the
    // start.
    int d = std::min(pageIndex * step, total - itemsVisible);
    if (d > 0 && d == curItemIndex) {
        // Already where the clamped end puts it: step past it in the asked direction.
        if (pageIndex == curPageIndex + 1) ++pageIndex;
        else if (pageIndex == curPageIndex - 1) --pageIndex;
        d = pageIndex * step;
    }
    curPageIndex = pageIndex;
    PrepareMove();
    if (total <= 0) {
        curPageIndex = curItemIndex = 0;
        return foundation::Promise<void>::Resolved();
    }
    return ScrollNormalized(static_cast<float>(d) / static_cast<float>(total), immediately, needEvents);
}

// Goes to the page that holds the item: with a step of 3, item 7 is on page 2, which starts at
// item 6.
foundation::Promise<void> ScrollRectController::ScrollToItemIndexPage(int itemIndex, bool immediately, bool needEvents) {
    return SnapToPage(static_cast<int>(std::floor(static_cast<double>(itemIndex) / PageStep())), immediately,
                      needEvents);
}

foundation::Promise<void> ScrollRectController::SnapToItem(int itemIndex, bool immediately, bool needEvents) {
    if (!scrollRect.IsValid() || !Content()) return foundation::Promise<void>::Resolved();
    PrepareMove();
    const int total = ItemTotal(false);
    if (total <= 0) return foundation::Promise<void>::Resolved();
    // Items near the end stop at the last full view instead of coming first in it.
    const int d = std::min(itemIndex, total - itemsVisible);
    return ScrollNormalized(static_cast<float>(d) / static_cast<float>(total), immediately, needEvents);
}

foundation::Promise<void> ScrollRectController::SnapToCoord(float coord, bool immediately, bool needEvents) {
    engine::ui::ScrollRect* scroll = scrollRect.Get();
    engine::ui::RectTransform* content = Content();
    if (!scroll || !content) return foundation::Promise<void>::Resolved();
    PrepareMove();
    const engine::ui::RectTransform* viewport = scroll->Viewport();
    const float viewSize = viewport ? (_type == ScrollType::Horizontal ? viewport->Size().x : viewport->Size().y) : 0.f;
    // The farthest scroll is the part that does not fit: content 1000 in a view of 400 leaves 600,
    // so a coord of 800 becomes 600, or -600 on the horizontal axis.
    const float extent = std::max(0.f, ContentSize() - viewSize);
    const float c = std::clamp(coord, 0.f, extent);
    return TweenAxis(_type == ScrollType::Vertical ? c : -c, immediately, needEvents);
}

// p is a share of the items, not of the scrollable distance: item 7 of 10 gives 0.7, and with
// content 1090 and spacing 10 the target is 1100 * 0.7 = 770, seven pitches of 110. This reverses
// the calculation in ShowPages.
foundation::Promise<void> ScrollRectController::ScrollNormalized(float p, bool immediately, bool needEvents) {
    const float size = ContentSize();
    const float along = (Spacing() + size) * p;
    const float target = _type == ScrollType::Vertical ? std::clamp(along, 0.f, size) : -std::clamp(along, 0.f, size);
    return TweenAxis(target, immediately, needEvents);
}

// Callers must have checked that there is a content and called PrepareMove, as this does neither.
foundation::Promise<void> ScrollRectController::TweenAxis(float target, bool immediately, bool needEvents) {
    if (needEvents && onScrollStart) onScrollStart();
    engine::ui::RectTransform* content = Content();
    foundation::Promise<void> arrived;
    engine::Handle<engine::ui::RectTransform> contentHandle(content);
    engine::Handle<ScrollRectController> self(this);
    const bool vertical = _type == ScrollType::Vertical;
    _tween = foundation::TweenEngine::Default().To<float>(
        [contentHandle, vertical] {
            engine::ui::RectTransform* c = contentHandle.Get();
            if (!c) return 0.f;
            return vertical ? c->AnchoredPosition().y : c->AnchoredPosition().x;
        },
        [contentHandle, vertical](float v) {
            engine::ui::RectTransform* c = contentHandle.Get();
            if (!c) return;
            glm::vec2 pos = c->AnchoredPosition();
            (vertical ? pos.y : pos.x) = v;
            c->SetAnchoredPosition(pos);
        },
        target, immediately ? 0.f : duration);
    // Whichever comes first, completion or kill, settles the promise, and the pending checks keep
    // it from being resolved twice. onScrollComplete is called before the promise resolves.
    _tween.SetLink(GetGameObject().Lifetime())
        .OnComplete([self, arrived, needEvents]() mutable {
            ScrollRectController* s = self.Get();
            if (needEvents && s && s->onScrollComplete) s->onScrollComplete();
            if (arrived.IsPending()) arrived.Resolve();
        })
        // A move cut short (a new snap, destruction) still settles its waiter.
        .OnKill([arrived]() mutable {
            if (arrived.IsPending()) arrived.Resolve();
        });
    return arrived;
}

void ScrollRectController::prevPage() {
    if (!scrollRect.IsValid() || !Content()) return;
    // Between two page starts, back means the nearer one behind: item 4 with step 3 gives 1.33, so
    // page 1 at item 3. Exactly on a start it is the page before.
    const double x = static_cast<double>(curItemIndex) / PageStep();
    const int page = x != std::floor(x) ? static_cast<int>(std::floor(x)) : curPageIndex - 1;
    SnapToPage(std::max(page, 0), false, true);
}

void ScrollRectController::nextPage() {
    if (!scrollRect.IsValid() || !Content()) return;
    const double x = static_cast<double>(curItemIndex) / PageStep();
    // Item 4 with step 3 gives 1.33, rounded up to page 2 at item 6; from item 3, a page start,
    // curPageIndex + 1 is page 2 as well.
    const int page = x != std::floor(x) ? static_cast<int>(std::ceil(x)) : curPageIndex + 1;
    SnapToPage(std::min(page, maxPageIndex), false, true);
}

// --- ScrollBtnsController -----------------------------------------------------------------

void ScrollBtnsController::Setup(engine::ui::ScrollRect* scroll, engine::ui::Button* left, engine::ui::Button* right,
                                 float offsetX) {
    _scrollRect = engine::Handle<engine::ui::ScrollRect>(scroll);
    _btnLeft = engine::Handle<engine::ui::Button>(left);
    _btnRight = engine::Handle<engine::ui::Button>(right);
    _offsetX = offsetX;
    Wire();
}

void ScrollBtnsController::Awake() { Wire(); }

// Setup and Awake both call this, in either order. Without a scroll rect it leaves _wired false,
// so a later call can still wire; after that the flag keeps listeners from being added twice.
void ScrollBtnsController::Wire() {
    if (_wired || !_scrollRect.IsValid()) return;
    _wired = true;
    engine::Handle<ScrollBtnsController> self(this);
    _scrollRect.Get()->OnValueChanged().AddListener([self](glm::vec2 pos) {
        if (ScrollBtnsController* s = self.Get()) s->OnValueChange(pos);
    });
    if (engine::ui::Button* left = _btnLeft.Get()) left->OnClick().AddListener([self] {
        if (ScrollBtnsController* s = self.Get()) s->OnLeftBtnClick();
    });
    if (engine::ui::Button* right = _btnRight.Get()) right->OnClick().AddListener([self] {
        if (ScrollBtnsController* s = self.Get()) s->OnRightBtnClick();
    });
}

void ScrollBtnsController::OnDestroy() {
    if (_tween.IsActive()) _tween.Kill();
}

namespace {
struct Extent {
    float V = 0, W = 0, H = 0, x = 0;
};
// Takes the view width V, the content width W, half of W as H, and the content's x. The list's
// start is at x = H and its end at H - (W - V): with W 1000 and V 400 these are 500 and -100.
Extent Measure(engine::ui::ScrollRect& scroll) {
    Extent e;
    engine::ui::RectTransform* content = scroll.Content();
    engine::ui::RectTransform* viewport = scroll.Viewport();
    e.V = viewport ? viewport->Size().x : 0.f;
    e.W = content ? content->Size().x : 0.f;
    e.H = std::nearbyint(e.W * 0.5f);
    // Rounded so that a position a fraction short of the start counts as the start: 499.6 becomes
    // 500.
    e.x = content ? std::nearbyint(content->AnchoredPosition().x) : 0.f;
    return e;
}
} // namespace

// Each button shows only while there is content left on its side: with W 1000 and V 400, x 500
// shows the right one, -100 the left one and 200 both.
void ScrollBtnsController::OnUpdate(bool isInit) {
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    engine::ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    const Extent e = Measure(*scroll);
    engine::ui::Button* left = _btnLeft.Get();
    engine::ui::Button* right = _btnRight.Get();
    if (e.V < e.W) {
        scroll->SetHorizontal(true);
        if (right) right->GetGameObject().SetActive(e.x > e.H - (e.W - e.V));
        if (left) left->GetGameObject().SetActive(e.x < e.H);
        if (isInit) content->SetAnchoredPosition(glm::vec2(e.H, content->AnchoredPosition().y));
    } else {
        // Content that fits, equal width included, is put at its start and locked there.
        content->SetAnchoredPosition(glm::vec2(e.H, content->AnchoredPosition().y));
        scroll->SetHorizontal(false);
        if (right) right->GetGameObject().SetActive(false);
        if (left) left->GetGameObject().SetActive(false);
    }
}

// Callers pass an x already held between the two ends. The move starts from the current position,
// so a click during a move redirects it.
void ScrollBtnsController::MoveTo(float x) {
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    engine::ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    if (_tween.IsActive()) _tween.Kill();
    engine::Handle<engine::ui::RectTransform> target(content);
    _tween = foundation::TweenEngine::Default().To<float>(
        [target] {
            engine::ui::RectTransform* c = target.Get();
            return c ? c->AnchoredPosition().x : 0.f;
        },
        [target](float v) {
            if (engine::ui::RectTransform* c = target.Get()) c->SetAnchoredPosition(glm::vec2(v, c->AnchoredPosition().y));
        },
        x, 0.3f);
    _tween.SetLink(GetGameObject().Lifetime());
}

void ScrollBtnsController::OnLeftBtnClick() {
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll || !scroll->Content()) return;
    const Extent e = Measure(*scroll);
    MoveTo(std::min(scroll->Content()->AnchoredPosition().x + _offsetX, e.H));
}

void ScrollBtnsController::OnRightBtnClick() {
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll || !scroll->Content()) return;
    const Extent e = Measure(*scroll);
    // Going right lowers x: with W 1000, V 400 and an offset of 300, clicks lead from 500 to 200
    // and then to the end at -100, where the maximum stops it.
    MoveTo(std::max(scroll->Content()->AnchoredPosition().x - _offsetX, e.H - (e.W - e.V)));
}

} // namespace game
