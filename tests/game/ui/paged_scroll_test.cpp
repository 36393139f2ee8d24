/*
 * Lays out a horizontal scroll view, moves it by page, item or coordinate and checks where the
 * content stops and which arrows remain visible. Make builds the view and its controller, a move
 * is requested, and Settle steps the engine until the tween is over and then refreshes the
 * controller's position. Content x falls as the view moves right, by 100 for each item, so item 3
 * sits at -300. The last test builds its own strip for the other controller, ScrollBtnsController.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ui/ScrollRectController.h"
#include "support/engine/UiFixture.h"

namespace game {
namespace {

// A 300 x 100 horizontal scroll view whose content starts at the viewport's left edge,
// with items 100 wide in a row (or a grid of two rows).
struct PagedScroll : ::testing::Test {
    test::UiFixture ui;
    // These pointers refer to objects in the fixture's scene and own nothing. All but root stay
    // null until Make runs, and a further call to Make replaces them.
    engine::GameObject* root = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
    ScrollRectController* controller = nullptr;
    BasicButton* left = nullptr;
    BasicButton* right = nullptr;

    PagedScroll() {
        // The tween engine and frame pump are shared by the whole process; work left over from
        // another test would otherwise run during this one.
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
        root = &ui.MakeCanvas("Canvas").GetGameObject();
    }
    ~PagedScroll() override {
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
    }

    void Make(int items, int visible, int perPage, bool grid = false) {
        auto& rect = test::UiFixture::MakeRect(*root, "Scroll", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                               glm::vec2(0.f), glm::vec2(300.f, 100.f));
        engine::GameObject& go = rect.GetGameObject();
        // Kept inactive while it is put together, so the controller becomes active only once its
        // scroll view, buttons and page sizes are set.
        go.SetActive(false);
        // A grid of two rows needs half as many columns, rounded up: 7 items take 4 columns, which
        // makes the content 400 wide.
        const int lines = grid ? (items + 1) / 2 : items;
        // Anchor and pivot are both at the left edge, so x is 0 at the start of the list.
        content = &test::UiFixture::MakeRect(go, "Content", glm::vec2(0.f, 0.5f), glm::vec2(0.f, 0.5f),
                                             glm::vec2(0.f, 0.5f), glm::vec2(0.f),
                                             glm::vec2(100.f * static_cast<float>(lines), 100.f));
        if (grid) {
            auto& layout = content->GetGameObject().AddComponent<engine::ui::GridLayoutGroup>();
            layout.SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedRowCount);
            layout.SetConstraintCount(2);
        } else {
            content->GetGameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
        }
        for (int i = 0; i < items; ++i)
            test::UiFixture::MakeRect(content->GetGameObject(), "Item" + std::to_string(i));
        scroll = &go.AddComponent<engine::ui::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetVertical(false);
        // Without inertia the content stops where a move puts it, which lets the tests compare
        // exact positions.
        scroll->SetInertia(false);
        left = &test::UiFixture::MakeRect(*root, "Left").GetGameObject().AddComponent<BasicButton>();
        right = &test::UiFixture::MakeRect(*root, "Right").GetGameObject().AddComponent<BasicButton>();
        controller = &go.AddComponent<ScrollRectController>();
        controller->Setup(scroll, left, right);
        controller->SetItemsVisible(visible);
        controller->SetItemsCountToScroll(perPage);
        go.SetActive(true);
        // The layout has to be done before the controller reads positions and sizes to set the
        // arrows.
        ui.Update();
        controller->UpdateScrollBtns();
    }
    float X() const { return content->AnchoredPosition().x; }
    // Ten steps of 0.05 s give a move half a second to finish. The refresh afterwards brings the
    // current item, page and arrows in line with the final position.
    void Settle() {
        for (int i = 0; i < 10; ++i) ui.Engine.Step(0.05);
        controller->UpdateScrollBtns();
    }
};

TEST_F(PagedScroll, PageTableOfTenItemsThreeVisibleThreePerPage) {
    Make(10, 3, 3);
    // By the formula used for the zero step test, (10 - (3 + 3) / 2) / 3 is 2.33, rounded up to 3.
    EXPECT_EQ(controller->MaxPageIndex(), 3);
    EXPECT_FALSE(left->GetGameObject().ActiveSelf()) << "no earlier items at the start";
    EXPECT_TRUE(right->GetGameObject().ActiveSelf());
    struct Case {
        int page, item;
    };
    // Page 3 would begin at item 9, but with three items in view the content can go no further
    // than item 7. Page 0 comes last to cover a long move back.
    for (const Case c : {Case{1, 3}, Case{2, 6}, Case{3, 7}, Case{0, 0}}) {
        SCOPED_TRACE(c.page);
        auto arrived = controller->SnapToPage(c.page);
        Settle();
        EXPECT_TRUE(arrived.IsResolved());
        EXPECT_FLOAT_EQ(X(), -100.f * static_cast<float>(c.item));
        EXPECT_EQ(controller->CurItemIndex(), c.item);
    }
    controller->SnapToPage(3, true);
    Settle();
    EXPECT_EQ(controller->CurPageIndex(), controller->MaxPageIndex()) << "the end of the list is in view";
    EXPECT_FALSE(right->GetGameObject().ActiveSelf());
    EXPECT_TRUE(left->GetGameObject().ActiveSelf());
}

TEST_F(PagedScroll, NextPageAfterADragGoesToTheNearestBoundaryAhead) {
    Make(10, 3, 3);
    // Item 4 lies inside page 1, which covers items 3 to 5. Forward from there is item 6 and back
    // is item 3, the start of that same page.
    content->SetAnchoredPosition(glm::vec2(-400.f, 0.f));  // a drag left it at item 4
    // The content was moved behind the controller's back, so it has to read the position again
    // before it can tell which page comes next.
    controller->UpdateScrollBtns();
    ASSERT_EQ(controller->CurItemIndex(), 4);
    controller->nextPage();
    Settle();
    EXPECT_EQ(controller->CurItemIndex(), 6) << "page 2, not the page after the current one";

    content->SetAnchoredPosition(glm::vec2(-400.f, 0.f));
    controller->UpdateScrollBtns();
    controller->prevPage();
    Settle();
    EXPECT_EQ(controller->CurItemIndex(), 3);
}

TEST_F(PagedScroll, CoordinatesStayInsideTheScrollableExtent) {
    Make(10, 3, 3);
    struct Case {
        float coord, x;
    };
    // The content is 1000 wide in a view of 300, so offsets run from 0 to 700: 5000 stops at 700
    // and -50 at 0. An offset of 250 is kept as it is, not rounded to an item.
    for (const Case c : {Case{5000.f, -700.f}, Case{-50.f, 0.f}, Case{250.f, -250.f}}) {
        SCOPED_TRACE(c.coord);
        controller->SnapToCoord(c.coord, true);
        Settle();
        EXPECT_FLOAT_EQ(X(), c.x);
    }
}

TEST_F(PagedScroll, AMoveCutShortStillSettlesItsWaiter) {
    Make(10, 3, 3);
    int completes = 0;
    controller->onScrollComplete = [&] { ++completes; };
    auto first = controller->SnapToPage(1, false, true);
    ui.Engine.Step(0.05);
    auto second = controller->SnapToPage(2, false, true);
    // No step has run since the second call, so starting a new move must itself settle the one it
    // replaces; otherwise its waiter would wait forever.
    EXPECT_TRUE(first.IsResolved());
    Settle();
    EXPECT_TRUE(second.IsResolved());
    EXPECT_EQ(completes, 1) << "only the move that arrived completes";
}

TEST_F(PagedScroll, AnEmptyListAndAZeroPageStepStayFinite) {
    // With no items the content has zero width, so page and item arithmetic must not divide by it
    // and leave a NaN position.
    Make(0, 3, 3);
    auto snapped = controller->SnapToPage(1, true);
    auto item = controller->SnapToItem(2, true);
    Settle();
    EXPECT_TRUE(snapped.IsResolved());
    EXPECT_TRUE(item.IsResolved());
    EXPECT_TRUE(std::isfinite(X()));
    EXPECT_FLOAT_EQ(X(), 0.f);
    EXPECT_EQ(controller->CurItemIndex(), 0);
    EXPECT_EQ(controller->CurPageIndex(), 0);
}

TEST_F(PagedScroll, ZeroItemsPerPageCountsAsOne) {
    Make(10, 3, 0);
    // The largest page index may exceed the last reachable start, item 7: it is a count from the
    // formula, not a position.
    EXPECT_EQ(controller->MaxPageIndex(), 8);  // ceil((10 - (1 + 3) / 2) / 1)
    controller->ScrollToItemIndexPage(4, true);
    Settle();
    EXPECT_EQ(controller->CurItemIndex(), 4);
}

TEST_F(PagedScroll, GridLinesAreCountedWhole) {
    struct Case {
        int children, total;
    };
    for (const Case c : {Case{7, 8}, Case{5, 6}, Case{4, 4}}) {
        SCOPED_TRACE(c.children);
        Make(c.children, 3, 3, true);
        // An unfinished column counts as full: 7 children in two rows fill 4 columns, hence 8,
        // while 4 children fill 2 columns exactly.
        EXPECT_EQ(controller->ItemTotal(false), c.total);
        ui.Engine.Destroy(scroll->GetGameObject());
        // A step of zero time lets the engine process the destruction without advancing any
        // animation, before the next case builds its own view.
        ui.Engine.Step(0);
    }
}

TEST_F(PagedScroll, WithoutHideBtnTheArrowsAndListenerStayUntouched) {
    Make(10, 3, 3);
    controller->SetHideBtn(false);
    int told = 0;
    controller->onValueChanged = [&](glm::vec2) { ++told; };
    // The first layout hid this arrow, so it is switched on by hand. At the last page the right
    // one would normally be hidden, so finding both active shows that neither was touched.
    left->GetGameObject().SetActive(true);
    controller->SnapToPage(3, true);
    Settle();
    EXPECT_TRUE(left->GetGameObject().ActiveSelf());
    EXPECT_TRUE(right->GetGameObject().ActiveSelf());
    EXPECT_EQ(told, 0);
}

TEST_F(PagedScroll, ArrowButtonsCentreNarrowContentAndHideBoth) {
    auto& rect = test::UiFixture::MakeRect(*root, "Strip", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                           glm::vec2(0.f), glm::vec2(300.f, 100.f));
    auto& strip = rect.GetGameObject().AddComponent<engine::ui::ScrollRect>();
    // The pivot is in the middle here, unlike in Make, so the content's left edge meets the view's
    // when x is half the content's width.
    auto& inner = test::UiFixture::MakeRect(rect.GetGameObject(), "Content", glm::vec2(0.f, 0.5f), glm::vec2(0.f, 0.5f),
                                            glm::vec2(0.5f), glm::vec2(0.f), glm::vec2(201.f, 100.f));
    strip.SetContent(&inner);
    auto& leftButton = test::UiFixture::MakeRect(*root, "L").GetGameObject().AddComponent<engine::ui::Button>();
    auto& rightButton = test::UiFixture::MakeRect(*root, "R").GetGameObject().AddComponent<engine::ui::Button>();
    auto& arrows = rect.GetGameObject().AddComponent<ScrollBtnsController>();
    arrows.Setup(&strip, &leftButton, &rightButton, 400.f);
    ui.Update();
    arrows.OnUpdate(true);
    // Half of 201 is 100.5, which rounds to the even 100. The content is narrower than the 300
    // wide view, so scrolling is turned off as well.
    EXPECT_FLOAT_EQ(inner.AnchoredPosition().x, 100.f) << "half of 201, rounded to even";
    EXPECT_FALSE(strip.Horizontal());
    EXPECT_FALSE(leftButton.GetGameObject().ActiveSelf());
    EXPECT_FALSE(rightButton.GetGameObject().ActiveSelf());

    // Now wider than the view, so scrolling must come back on and the content go to its start:
    // half of 1000 is 500.
    inner.SetSizeDelta(glm::vec2(1000.f, 100.f));
    ui.Update();
    arrows.OnUpdate(true);
    ui.Engine.Step(0.02);  // the move to the start is told back as a position change
    EXPECT_TRUE(strip.Horizontal());
    EXPECT_FLOAT_EQ(inner.AnchoredPosition().x, 500.f);
    EXPECT_FALSE(leftButton.GetGameObject().ActiveSelf()) << "at the start";
    EXPECT_TRUE(rightButton.GetGameObject().ActiveSelf());
    arrows.OnRightBtnClick();
    for (int i = 0; i < 10; ++i) ui.Engine.Step(0.05);
    // One click moves by the 400 given to Setup: 500 - 400 = 100.
    EXPECT_FLOAT_EQ(inner.AnchoredPosition().x, 100.f);
}

} // namespace
} // namespace game
