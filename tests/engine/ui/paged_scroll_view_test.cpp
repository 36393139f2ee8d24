/*
 * Checks a paged horizontal scroll view: panels come and go at the back, and the view jumps to a
 * panel or settles on one after a drag. The Pages fixture builds the view, its content row and an
 * inactive prototype panel, and Add fills the row and widens the content to match. The tests read
 * the outcome back through the current panel index and the scroll position, which runs from 0 at
 * the first panel to 1 at the last.
 */
#include <gtest/gtest.h>

#include "engine/UiComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/engine/UiFixture.h"

namespace {

using engine::ui::PagedScrollView;

// A 200-wide horizontal view over a row of 200-wide panels.
struct Pages : ::testing::Test {
    test::UiFixture ui;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
    PagedScrollView* pages = nullptr;
    engine::GameObject* prototype = nullptr;

    Pages() {
        engine::RegisterUiComponents();
        engine::GameObject& root = ui.MakeCanvas("Canvas").GetGameObject();
        auto& rect = test::UiFixture::MakeRect(root, "View", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                               glm::vec2(0.f), glm::vec2(200.f, 100.f));
        content = &test::UiFixture::MakeRect(rect.GetGameObject(), "Content", glm::vec2(0.f, 0.5f),
                                             glm::vec2(0.f, 0.5f), glm::vec2(0.f, 0.5f), glm::vec2(0.f),
                                             glm::vec2(0.f, 100.f));
        // The row neither sets nor stretches the panels' widths, so they keep the 200 units that
        // make one page exactly as wide as the view.
        auto& row = content->GetGameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
        row.SetChildControlWidth(false);
        row.SetChildForceExpandWidth(false);
        scroll = &rect.GetGameObject().AddComponent<engine::ui::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetVertical(false);
        scroll->SetInertia(false);
        pages = &rect.GetGameObject().AddComponent<PagedScrollView>();
        prototype = &ui.Engine.CreateObject("Panel");
        prototype->SetActive(false);
        prototype->AddComponent<engine::ui::RectTransform>().SetSizeDelta(glm::vec2(200.f, 100.f));
    }
    void Add(int n) {
        // A failed ASSERT in this helper returns from Add alone; the calling test carries on.
        for (int i = 0; i < n; ++i) ASSERT_NE(pages->AddPanelToBack(*prototype), nullptr);
        // No component fits the content to its row, so its width is set by hand: 4 panels give
        // 800, which leaves 800 - 200 = 600 to scroll.
        content->SetSizeDelta(glm::vec2(200.f * static_cast<float>(pages->PanelCount()), 100.f));
    }
};

TEST_F(Pages, PanelsComeAndGoAtTheBack) {
    Add(3);
    EXPECT_EQ(pages->PanelCount(), 3u);
    engine::GameObject* second = pages->Panel(1);
    ASSERT_NE(second, nullptr);
    // The prototype is inactive, so an active panel here shows that adding switches it on.
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_TRUE(pages->RemovePanelFromBack());
    EXPECT_EQ(pages->PanelCount(), 2u);
    EXPECT_EQ(pages->Panel(1), second) << "the last one went";
    EXPECT_TRUE(pages->RemovePanelFromBack());
    EXPECT_TRUE(pages->RemovePanelFromBack());
    EXPECT_FALSE(pages->RemovePanelFromBack()) << "nothing left to remove";
    EXPECT_EQ(pages->PanelCount(), 0u);
}

TEST_F(Pages, RestartGoesToTheFirstPanelAndADragSettlesOnTheNearest) {
    Add(4);
    ui.Update();
    pages->GoToPanel(3);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.f, 1e-4);
    pages->Restart();
    EXPECT_EQ(pages->CurrentPanel(), 0u);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.f, 1e-4);

    // A drag left the view a little past the second panel.
    scroll->SetHorizontalNormalizedPosition(0.4f);
    // 0.4 of the 600 scrollable units is 240, or 1.2 panels along, so the nearest is panel 1,
    // resting at 200 / 600.
    scroll->OnDragEnded().Invoke();
    EXPECT_EQ(pages->CurrentPanel(), 1u);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.f / 3.f, 1e-4);
    pages->GoToPanel(99);
    EXPECT_EQ(pages->CurrentPanel(), 3u) << "clamped to the last panel";
}

} // namespace
