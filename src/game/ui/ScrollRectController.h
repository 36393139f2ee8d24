/*
 * Declares two components that move the content of a ScrollRect from a pair of arrow buttons, one
 * in steps of items and pages, the other by a fixed distance. In the first, the ScrollTo calls
 * forward to their SnapTo counterparts, and each such move hands back a promise the caller can
 * wait on. Page and item positions are cached in plain fields that the getters return as they
 * stand. The second reacts to scroll changes through OnValueChange, which ends in OnUpdate. Each
 * component holds a single tween and reaches the scroll view and buttons through handles, so it
 * owns none of them.
 */
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/promise/Promise.h"
#include "foundation/tween/Tween.h"
#include "game/ui/BasicButton.h"

namespace game {

// The underlying type and both values are spelled out, so a stored integer keeps its meaning if
// more members are added.
enum class ScrollType : std::int32_t { Horizontal = 0, Vertical = 1 };

/// Pages a scroll view whose content is laid out in a row or a grid: arrows move by a
/// page of items, the current item and page follow the content position, and the arrows
/// hide at the ends.
class ScrollRectController : public engine::Component,
                             public engine::ui::IBeginDragHandler,
                             public engine::ui::IEndDragHandler {
public:
    // Binds a string key to each configurable field. The parameter is a template, so one list
    // serves any visitor that has a Field method. The member pointers are formed inside the class,
    // which is what lets private fields be listed. Cached indices are left out because they are
    // runtime state.
    static void Describe(auto& d) {
        d.Field("scroll_rect", &ScrollRectController::scrollRect);
        d.Field("left_btn", &ScrollRectController::leftBtn);
        d.Field("right_btn", &ScrollRectController::rightBtn);
        d.Field("items_count_to_scroll", &ScrollRectController::itemsCountToScroll);
        d.Field("items_visible", &ScrollRectController::itemsVisible);
        d.Field("duration", &ScrollRectController::duration);
        d.Field("hide_btn", &ScrollRectController::hideBtn);
    }

    // A std::function holds one callee, so assigning a second replaces the first. An empty one
    // throws when called and has to be tested before use.
    std::function<void(glm::vec2)> onValueChanged;
    std::function<void()> onScrollStart;
    std::function<void()> onScrollComplete;

    /// Every snap settles when the content has arrived or its move was cut short.
    foundation::Promise<void> SnapToPage(int pageIndex, bool immediately = false, bool needEvents = false);
    foundation::Promise<void> ScrollToPage(int page, bool immediately = false, bool needEvents = false) {
        return SnapToPage(page, immediately, needEvents);
    }
    foundation::Promise<void> ScrollToItemIndexPage(int itemIndex, bool immediately = false, bool needEvents = false);
    foundation::Promise<void> SnapToItem(int itemIndex, bool immediately = false, bool needEvents = false);
    foundation::Promise<void> ScrollToItemIndex(int itemIndex, bool immediately = false, bool needEvents = false) {
        return SnapToItem(itemIndex, immediately, needEvents);
    }
    /// To a coordinate along the axis, kept inside the scrollable extent.
    foundation::Promise<void> SnapToCoord(float coord, bool immediately = false, bool needEvents = false);
    void prevPage();
    void nextPage();
    void UpdateScrollBtns();
    void ShowPages(glm::vec2 pos);

    // Only stores the number. The cached page and item indices keep their values until other code
    // works them out again.
    void SetItemsVisible(int count) { itemsVisible = count; }
    int ItemsVisible() const { return itemsVisible; }
    int ItemsCountToScroll() const { return itemsCountToScroll; }
    // Accepts any value, including zero and negatives; PageStep is where those are turned into a
    // usable step.
    void SetItemsCountToScroll(int count) { itemsCountToScroll = count; }
    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds; }
    void SetHideBtn(bool value) { hideBtn = value; }
    void Setup(engine::ui::ScrollRect* scroll, BasicButton* left, BasicButton* right);

    // Returns the cached index without looking at the content's position.
    int CurPageIndex() const { return curPageIndex; }
    int MaxPageIndex() const { return maxPageIndex; }
    int CurItemIndex() const { return curItemIndex; }
    ScrollType Type() const { return _type; }
    /// Children of the content rounded up to whole lines; only active ones when asked.
    int ItemTotal(bool activeOnly) const;

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    std::string_view TypeName() const override { return "ScrollRectController"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ui::RectTransform* Content() const;
    int PerLine() const;
    float Spacing() const;
    float ContentSize() const;
    // Gives a step of at least 1, so it can be used as a divisor or loop increment: 3 stays 3,
    // while 0 or -2 becomes 1.
    int PageStep() const { return itemsCountToScroll > 0 ? itemsCountToScroll : 1; }
    void PrepareMove();
    foundation::Promise<void> ScrollNormalized(float p, bool immediately, bool needEvents);
    foundation::Promise<void> TweenAxis(float target, bool immediately, bool needEvents);

    // Handles instead of raw pointers, because scene objects may be destroyed before this
    // component. Resolve them at each use and test for null.
    engine::Handle<engine::ui::ScrollRect> scrollRect;
    engine::Handle<BasicButton> leftBtn;
    engine::Handle<BasicButton> rightBtn;
    int itemsCountToScroll = 1;
    int itemsVisible = 1;
    float duration = 0.3f;
    bool hideBtn = true;
    int curPageIndex = 0;
    int maxPageIndex = 0;
    int curItemIndex = 0;
    // The one tween slot of this component: a new move takes the place of the one stored here.
    foundation::Tween _tween;
    ScrollType _type = ScrollType::Horizontal;
    engine::Handle<engine::ui::LayoutGroup> _layoutGroup;
    // Kept so that the subscription can be removed again; 0 is the value before one is made.
    engine::ui::UiEvent<glm::vec2>::ListenerId _valueListener = 0;
};

/// Arrows that move a horizontal scroll view by a fixed distance, shown only while the
/// content is wider than the viewport.
class ScrollBtnsController : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("scroll_rect", &ScrollBtnsController::_scrollRect);
        d.Field("btn_left", &ScrollBtnsController::_btnLeft);
        d.Field("btn_right", &ScrollBtnsController::_btnRight);
        d.Field("offset_x", &ScrollBtnsController::_offsetX);
    }

    void OnUpdate(bool isInit);
    void OnLeftBtnClick();
    void OnRightBtnClick();
    // Matches the signature of the scroll event and drops the position. Passing false tells
    // OnUpdate that this is not the initial call.
    void OnValueChange(glm::vec2) { OnUpdate(false); }
    void Setup(engine::ui::ScrollRect* scroll, engine::ui::Button* left, engine::ui::Button* right, float offsetX);

    std::string_view TypeName() const override { return "ScrollBtnsController"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Wire();
    void MoveTo(float x);

    engine::Handle<engine::ui::ScrollRect> _scrollRect;
    engine::Handle<engine::ui::Button> _btnLeft;
    engine::Handle<engine::ui::Button> _btnRight;
    float _offsetX = 400.f;
    foundation::Tween _tween;
    bool _wired = false;
};

} // namespace game
