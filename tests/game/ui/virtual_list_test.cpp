/*
 * Tests a scrolling list that keeps a cell for each element but gives content views just to the
 * cells in sight, and a row that sticks to the top edge once it is scrolled away. The fixture
 * builds the whole list by hand: a canvas, two switched-off prototypes, a content rectangle with a
 * vertical layout, and the scroll and list components. Tests fill the list, move the content
 * directly, step the engine once and then look at which cells hold views and what those views
 * drew. The registries, the tween engine and the frame pump are shared state; the last two are
 * reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/UiComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ui/RendererExtensions.h"
#include "game/ui/ScrollViewAdvanced.h"
#include "game/ui/StickyScroll.h"
#include "game/ui/UiKitComponents.h"
#include "support/engine/UiFixture.h"

namespace game {
namespace {

// A content view that remembers what it drew.
class NumberView : public ScrollItemViewContent {
public:
    static void Describe(auto&) {}
    // The data pointer carries no type, so each element must really be an int, as Numbers makes
    // them.
    void SetData(const ScrollItemData& data) override {
        Drawn = *static_cast<int*>(data.get());
        ++draws;
    }
    // No element has the value -1, so a view that was never drawn cannot pass for element 0.
    int Drawn = -1;
    int draws = 0;
    std::string_view TypeName() const override { return "NumberView"; }
};

// Element i holds the value i, which lets a view show which element it was drawn for.
std::vector<ScrollItemData> Numbers(int count) {
    std::vector<ScrollItemData> data;
    for (int i = 0; i < count; ++i) data.push_back(std::make_shared<int>(i));
    return data;
}

// A vertical list view 300 x 500 with cells 100 high stacked from the top.
struct VirtualList : ::testing::Test {
    test::UiFixture ui;
    engine::GameObject* root = nullptr;
    engine::GameObject* cellPrototype = nullptr;
    engine::GameObject* viewPrototype = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
    ScrollViewAdvanced* list = nullptr;

    VirtualList() {
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
        // The component types are registered before the prototypes that use them are built.
        engine::RegisterUiComponents();
        RegisterUiKitComponents();
        engine::ComponentRegistry::Register<NumberView>("NumberView");
        root = &ui.MakeCanvas("Canvas").GetGameObject();
        cellPrototype = &ui.Engine.CreateObject("Cell");
        // The prototypes are ordinary scene objects, switched off because they serve as templates
        // and should not take part in the scene.
        cellPrototype->SetActive(false);
        cellPrototype->AddComponent<engine::ui::RectTransform>().SetSizeDelta(glm::vec2(300.f, 100.f));
        cellPrototype->AddComponent<ScrollItemViewAdvanced>();
        viewPrototype = &ui.Engine.CreateObject("View");
        viewPrototype->SetActive(false);
        viewPrototype->AddComponent<engine::ui::RectTransform>();
        viewPrototype->AddComponent<NumberView>();

        auto& rect = test::UiFixture::MakeRect(*root, "List", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                               glm::vec2(0.f), glm::vec2(300.f, 500.f));
        engine::GameObject& go = rect.GetGameObject();
        // Anchors and pivot sit at the middle of the top edge, so an anchored y of 250 means the
        // content has moved up by 250 and the view starts 250 below its top.
        content = &test::UiFixture::MakeRect(go, "Content", glm::vec2(0.5f, 1.f), glm::vec2(0.5f, 1.f),
                                             glm::vec2(0.5f, 1.f), glm::vec2(0.f), glm::vec2(300.f, 0.f));
        auto& layout = content->GetGameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
        // The layout stacks the cells but leaves their height alone, so they keep the 100 of the
        // prototype.
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandHeight(false);
        scroll = &go.AddComponent<engine::ui::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // Without inertia or limits the content stays exactly where a test puts it, with no
        // drifting or springing back between steps.
        scroll->SetInertia(false);
        scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Unrestricted);
        list = &go.AddComponent<ScrollViewAdvanced>();
        list->SetScrollContent(content);
        list->SetTemplates(cellPrototype, viewPrototype);
    }
    ~VirtualList() override {
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
    }

    // Nothing here sizes the content by itself, so it gets 100 for each element before Init places
    // the cells. Init takes a pointer, and the tests keep the vector in a local variable until
    // they end.
    void Fill(const std::vector<ScrollItemData>& data) {
        content->SetSizeDelta(glm::vec2(300.f, 100.f * static_cast<float>(data.size())));
        list->Init(&data);
    }
    // Moves the content without a drag; the step lets the list hand its views to the cells now in
    // sight.
    void ScrollTo(float y) {
        content->SetAnchoredPosition(glm::vec2(0.f, y));
        ui.Engine.Step(0.02);
    }
    // The cells holding a view, each checked to show its own element.
    int CheckedVisibleCells() {
        int holding = 0;
        for (const auto& item : list->Items()) {
            ScrollItemViewAdvanced* cell = item.Get();
            // A handle may be empty, and a cell out of sight has no content; neither counts as
            // holding a view.
            if (!cell || !cell->Content()) continue;
            ++holding;
            auto* view = static_cast<NumberView*>(cell->Content());
            // The view must point at the same element as its cell and must also have drawn it. A
            // reused view that got new data without a redraw would fail the second check.
            EXPECT_EQ(view->Data, cell->Data);
            EXPECT_EQ(view->Drawn, *static_cast<int*>(cell->Data.get()));
        }
        return holding;
    }
};

TEST_F(VirtualList, OnlyCellsInSightHoldViewsAndTheViewsAreReused) {
    const auto data = Numbers(100);
    Fill(data);
    ASSERT_EQ(list->Items().size(), 100u);
    // The view is 500 high and the cells 100, so 5 fit exactly. When the edges cut through cells
    // it is 6: from 250 to 750 cells 2 to 7 show.
    EXPECT_GE(CheckedVisibleCells(), 5);
    EXPECT_LE(CheckedVisibleCells(), 6);
    EXPECT_LE(list->ContentViewsMade(), 6u);

    // Jumps far enough that no cell stays in sight, including to the end (100 cells of 100 less
    // the view's 500 is 9500) and back.
    for (float y : {250.f, 4000.f, 9500.f, 0.f, 120.f}) {
        SCOPED_TRACE(y);
        ScrollTo(y);
        const int holding = CheckedVisibleCells();
        EXPECT_GE(holding, 5);
        EXPECT_LE(holding, 6);
    }
    EXPECT_LE(list->ContentViewsMade(), 6u) << "scrolling to the end and back makes no new views";
}

TEST_F(VirtualList, InitAgainReplacesTheCellsAndMakesNewViewsOnlyForNewNeeds) {
    const auto first = Numbers(20);
    Fill(first);
    // A copy of the handles, since the list replaces its own in the next Init.
    std::vector<engine::Handle<ScrollItemViewAdvanced>> old = list->Items();
    int created = 0;
    // Set after the first fill, so it counts the views made for the second list alone.
    list->OnCreate = [&](ScrollItemViewContent&) { ++created; };
    const auto second = Numbers(3);
    Fill(second);
    ui.Engine.Step(0.02);
    for (const auto& cell : old) EXPECT_FALSE(cell.IsValid()) << "the first cells are gone";
    ASSERT_EQ(list->Items().size(), 3u);
    EXPECT_EQ(CheckedVisibleCells(), 3);
    EXPECT_EQ(created, 3) << "the first views went with the first list";

    // Null data empties the list.
    list->Init(nullptr);
    ui.Engine.Step(0.02);
    EXPECT_TRUE(list->Items().empty());
}

TEST_F(VirtualList, ScrollToItemBringsTheChildToTheTop) {
    const auto data = Numbers(30);
    Fill(data);
    // Item 12 reaches from 1200 to 1300 below the top edge, so its middle is at 1250.
    list->ScrollToItem(12);
    // The child's pivot (its middle) comes to the content's (the top edge).
    EXPECT_NEAR(content->AnchoredPosition().y, 1250.f, 1e-3);
    list->ScrollToItem(99);  // no such child: nothing moves
    EXPECT_NEAR(content->AnchoredPosition().y, 1250.f, 1e-3);
}

TEST_F(VirtualList, RectanglesThatOnlyTouchDoNotOverlap) {
    struct Case {
        float dx, dy;
        bool overlaps;
    };
    // At 100 apart the rectangles share an edge and nothing more, while at 99 they overlap by 1.
    // In the fourth case they meet at a corner.
    const Case cases[] = {{100.f, 0.f, false}, {0.f, -100.f, false}, {99.f, 0.f, true}, {100.f, 100.f, false},
                          {0.f, 0.f, true}};
    auto& a = test::UiFixture::MakeRect(*root, "A");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        auto& b = test::UiFixture::MakeRect(*root, "B", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                            glm::vec2(c.dx, c.dy));
        EXPECT_EQ(RendererExtensions::Overlaps(a, b), c.overlaps);
        ui.Engine.DestroyImmediate(b.GetGameObject());
    }
}

TEST_F(VirtualList, StickyElementIsPinnedToTheTopWhenItLeavesAbove) {
    const auto data = Numbers(10);
    Fill(data);
    // The marked row: the third child of the content.
    auto& row = test::UiFixture::MakeRect(content->GetGameObject(), "Marked", glm::vec2(0.5f), glm::vec2(0.5f),
                                          glm::vec2(0.5f), glm::vec2(0.f), glm::vec2(300.f, 100.f));
    // Index 2 puts the row from 200 to 300 below the top of the content.
    row.GetGameObject().SetSiblingIndex(2);
    auto& marked = row.GetGameObject().AddComponent<StickyScrollElement>();
    // Eleven rows now. The layout is rebuilt at once so that the row has its place before the
    // controller is added.
    content->SetSizeDelta(glm::vec2(300.f, 1100.f));
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    auto& sticky = scroll->GetGameObject().AddComponent<StickyScrollController>();
    ui.Engine.Step(0.02);

    // The view now covers 50 to 550, and the row from 200 to 300 lies wholly inside.
    ScrollTo(50.f);
    sticky.OnScrollValueChanged2(scroll->NormalizedPosition());
    ASSERT_EQ(sticky.Element(), &marked);
    StickyScrollElement* clone = sticky.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(marked.Alpha(), 1.f) << "fully inside";
    EXPECT_FALSE(clone->GetGameObject().ActiveSelf());

    // The view starts at 600, well below the row's lower edge at 300.
    ScrollTo(600.f);  // the row is above the top edge now
    sticky.OnScrollValueChanged2(scroll->NormalizedPosition());
    EXPECT_FLOAT_EQ(marked.Alpha(), 0.f);
    EXPECT_TRUE(clone->GetGameObject().ActiveSelf());
    // Pivot and anchor at the middle of the top edge pin the clone there, whatever the content
    // does.
    EXPECT_EQ(clone->Rect()->Pivot(), glm::vec2(0.5f, 1.f));
    EXPECT_EQ(clone->Rect()->AnchorMin(), glm::vec2(0.5f, 1.f));
    EXPECT_EQ(clone->GetGameObject().Parent(), &scroll->GetGameObject()) << "outside the scrolled content";

    // The scroll position has not changed, so the handler is called again to apply the new
    // setting: with the top ignored the row shows itself and the clone goes.
    sticky.SetIgnoreSides(StickyScrollController::Top);
    sticky.OnScrollValueChanged2(scroll->NormalizedPosition());
    EXPECT_FLOAT_EQ(marked.Alpha(), 1.f);
    EXPECT_FALSE(clone->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace game
