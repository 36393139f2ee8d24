/*
 * Builds a small native advert panel on the boot canvas and checks how its view reacts to what
 * lies in front of it. Covering elements are added and removed, frames are run so that the view
 * can notice, and the tests read the overlap flag, the click collider and the log lines. The last
 * test is apart from this and checks which camera the game reports for its interface when the
 * canvas changes its render mode.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdsGameFixture.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CameraCanvasAdapter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/views/NativeAdView.h"
#include "game/core/logging/GameLogger.h"
#include "support/game/BootCanvas.h"

using game::NativeAdView;
using game::test::AdsGame;

namespace {

class NativeView : public AdsGame {
protected:
    // Builds the panel from the top down and initialises the view last, when the headline and the
    // click area exist and adHeadline is set.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load());
        std::string error;
        engine::GameObject* root = game::test::MakeBootCanvas(Engine, &error);
        ASSERT_NE(root, nullptr) << error;
        Hud = root->FindChild("HUD");
        ASSERT_NE(Hud, nullptr);
        engine::GameObject& panel = Hud->CreateChild("NativePanel");
        auto& rect = panel.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta(glm::vec2(300.f, 150.f));
        panel.AddComponent<engine::ui::Image>();
        engine::GameObject& headline = panel.CreateChild("Headline");
        headline.AddComponent<engine::ui::RectTransform>();
        Headline = &headline.AddComponent<engine::ui::Text>();
        engine::GameObject& click = panel.CreateChild("ClickArea");
        click.AddComponent<engine::ui::RectTransform>();
        Click = &click.AddComponent<engine::Collider>();
        View = &panel.AddComponent<NativeAdView>();
        View->adHeadline = engine::Handle<engine::ui::Text>(Headline);
        // A wrapper around null still fills the panel: the first test finds "Test headline" in the
        // text.
        View->Init(game::NativeAdWrapper(nullptr));
        Frames(2);
    }

    /// A full-screen element in front of the panel, on `layer`.
    engine::GameObject& Cover(int layer) {
        engine::GameObject& window = Hud->CreateChild("Window");
        auto& rect = window.AddComponent<engine::ui::RectTransform>();
        // Anchors from 0 to 1 with a zero size delta stretch the window over the whole HUD,
        // whatever its size, so it surely reaches the panel.
        rect.SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
        rect.SetSizeDelta(glm::vec2(0.f));
        window.AddComponent<engine::ui::Image>();
        window.SetLayer(layer);
        return window;
    }

    // Counts exact matches over the whole log. Earlier lines stay counted, so a test can tell that
    // a message was not repeated.
    int Lines(const std::string& text) const {
        int n = 0;
        for (const game::GameLogMessage& m : game::Game::GameLogger()->Messages()) n += m.Message == text;
        return n;
    }

    // These point into the engine's object tree, which owns the objects.
    engine::GameObject* Hud = nullptr;
    engine::ui::Text* Headline = nullptr;
    engine::Collider* Click = nullptr;
    NativeAdView* View = nullptr;
};

TEST_F(NativeView, ACoveringWindowTurnsTheCollidersOffOnceAndOnAgainWhenItCloses) {
    EXPECT_TRUE(View->IsInited());
    EXPECT_EQ(Headline->GetText(), "Test headline");
    EXPECT_FALSE(View->LastOverlaps()) << "the panel's own elements counted as covering";
    EXPECT_TRUE(Click->Enabled());

    // Layer 0 is an ordinary layer here, in contrast to NON_COVERING_LAYER below.
    engine::GameObject& window = Cover(0);
    Frames(5);
    EXPECT_TRUE(View->LastOverlaps());
    EXPECT_FALSE(Click->Enabled());
    // Five frames passed under the window but one line is expected: the view logs the change, not
    // the condition.
    EXPECT_EQ(Lines("!!!перекрыт"), 1);

    Engine.Destroy(window);
    Frames(5);
    EXPECT_FALSE(View->LastOverlaps());
    EXPECT_TRUE(Click->Enabled());
    EXPECT_EQ(Lines("!!!не перекрыт"), 1);
    // Closing the window must not log the covering a second time, so the total is still 1.
    EXPECT_EQ(Lines("!!!перекрыт"), 1);
}

TEST_F(NativeView, ElementsOnTheNonCoveringLayerDoNotCover) {
    // The same full-screen window as in the test above. Only its layer differs, so the layer alone
    // decides that it does not cover.
    Cover(NativeAdView::NON_COVERING_LAYER);
    Frames(5);
    EXPECT_FALSE(View->LastOverlaps());
    EXPECT_TRUE(Click->Enabled());
    EXPECT_EQ(Lines("!!!перекрыт"), 0);
}

TEST_F(NativeView, ASecondInitChangesNothing) {
    // A marker text: a repeated initialisation would replace it with the advert's headline.
    Headline->SetText("kept");
    View->Init(game::NativeAdWrapper(nullptr));
    EXPECT_EQ(Headline->GetText(), "kept");
    // Collecting the colliders again would list the single click area twice.
    EXPECT_EQ(View->Colliders().size(), 1u);
}

TEST_F(NativeView, TheInterfaceCameraIsTheMainCanvasCameraAndNoneForAnOverlay) {
    engine::ui::Canvas* canvas = game::Game::MainCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(game::Game::GuiCamera(), nullptr);
    auto& camera = Engine.CreateObject("UiCamera").AddComponent<engine::Camera>();
    engine::ui::CameraCanvasAdapter adapter(&camera);
    // The camera is set before the mode changes, so the canvas is never in camera mode without
    // one.
    canvas->SetWorldCamera(&adapter);
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(game::Game::GuiCamera(), &adapter);
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    // The adapter is a local object, so the canvas has to let go of its address before the test
    // returns.
    canvas->SetWorldCamera(nullptr);
}

} // namespace
