/*
 * Spawns floating texts from the asset template on an 800 x 600 overlay canvas and follows them
 * frame by frame. The rising kind is moved inside the canvas edges, drifts up, fades and destroys
 * itself; the still kind stays in place until it is killed. Positions are compared in screen
 * pixels. The fixture has to build the game, then the canvas, then the template before a test can
 * spawn anything.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/tween/TweenEngine.h"
#include "game/hud/IHudController.h"
#include "game/ui/FloatingText.h"
#include "game/ui/UtilsVisual.h"
#include "support/game/BootCanvas.h"
#include "support/game/GameFakes.h"

using game::FloatingText;
using game::Game;
using game::test::GameFixture;

namespace {

// The central object, the boot canvas and the floating-text template of the assets.
class FloatingTextTest : public ::testing::Test, public GameFixture {
protected:
    void SetUp() override {
        foundation::TweenEngine::Default().Reset();
        Make();
        std::string error;
        canvas = game::test::MakeBootCanvas(Engine, &error);
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use canvas and
        // tmpl without checking for null.
        ASSERT_NE(canvas, nullptr) << error;
        tmpl = Engine.ParseTemplate(game::test::AssetText("UI/FloatingText.json"), "UI/FloatingText", &error);
        ASSERT_NE(tmpl, nullptr) << error;
        Frames(1);
    }
    void TearDown() override { foundation::TweenEngine::Default().Reset(); }

    // The text's left and right edges in screen pixels (the boot canvas is an overlay).
    static std::pair<float, float> Edges(FloatingText& text) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&text.GetTransform());
        // The start values lie far outside the screen, so the first corner replaces both.
        float left = 1e9f, right = -1e9f;
        for (const glm::vec3& c : rect->GetWorldCorners()) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
        }
        return {left, right};
    }

    engine::GameObject* canvas = nullptr;
    const engine::Template* tmpl = nullptr;
};

} // namespace

TEST_F(FloatingTextTest, KeptInsideTheCanvasEdges) {
    struct Case {
        float x;
        float expectedRight;  // negative: the left edge is checked at 0
    };
    // The text is over 100 wide, so centred on 790 it would reach past 840, and centred on 5 it
    // would start below 0. Both must be shifted back to the edge.
    const Case cases[] = {{790.f, 800.f}, {5.f, -1.f}};
    for (const Case& c : cases) {
        FloatingText* text = FloatingText::SpawnFloatingText({c.x, 300.f, 0.f}, std::string("+10"), tmpl);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(&text->GetTransform().Parent()->GetGameObject(), canvas->FindChild("HUD"));
        Frames(1);  // it starts
        const auto [left, right] = Edges(*text);
        if (c.expectedRight > 0) EXPECT_NEAR(right, c.expectedRight, 1e-2) << c.x;
        else EXPECT_NEAR(left, 0.f, 1e-2) << c.x;
        // The width must survive, which shows that the text was moved inside and not squeezed.
        EXPECT_GT(right - left, 100.f);
    }
    // Well inside: left where it was.
    FloatingText* middle = FloatingText::SpawnFloatingText({400.f, 300.f, 0.f}, std::string("+1"), tmpl);
    Frames(1);
    EXPECT_NEAR((Edges(*middle).first + Edges(*middle).second) / 2.f, 400.f, 1e-2);
}

TEST_F(FloatingTextTest, RisesFadesAndDestroysItself) {
    FloatingText* text = FloatingText::SpawnFloatingText({400.f, 300.f, 0.f}, std::nullopt, tmpl);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), Game::Localize(FloatingText::DEFAULT_TEXT_KEY));
    // The handle turns null once the object is destroyed, whereas the plain text pointer would
    // dangle. That is why the last check goes through the handle.
    engine::Handle<engine::GameObject> object(&text->GetGameObject());
    const float startY = text->GetTransform().Position().y;
    // After 60 frames the text is still alive, higher and partly faded; after 130 in all it must
    // be gone.
    Frames(60);
    ASSERT_NE(object.Get(), nullptr);
    EXPECT_GT(text->GetTransform().Position().y, startY);
    EXPECT_LT(text->CanvasGroup()->Alpha(), 1.f);
    Frames(70);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(FloatingTextTest, FadeInFirstAndStillTextsStay) {
    game::Utils::ShowFloatingText(&canvas->FindChild("HUD")->GetTransform(), std::string("hi"), true);
    FloatingText* faded = canvas->FindChild("HUD/FloatingText")->GetComponent<FloatingText>();
    ASSERT_NE(faded, nullptr);
    EXPECT_TRUE(faded->FadeIn);
    EXPECT_EQ(faded->Text(), "hi");
    Frames(1);
    // A text that fades in starts near 0, so one frame later its alpha is still small.
    EXPECT_LT(faded->CanvasGroup()->Alpha(), 0.2f);  // from 0 up
    Frames(20);
    EXPECT_GT(faded->CanvasGroup()->Alpha(), 0.5f);

    // The viewport y of 2 is limited to 1, which gives 1 * 600 = 600, while x is 0.5 * 800 = 400.
    FloatingText* still = FloatingText::SpawnFloatingStillText(0.5f, 2.f, std::string("still"), tmpl);
    ASSERT_NE(still, nullptr);
    // The viewport point clamped to the top edge of an 800 x 600 overlay screen.
    EXPECT_NEAR(still->GetTransform().Position().x, 400.f, 1e-2);
    EXPECT_NEAR(still->GetTransform().Position().y, 600.f, 1e-2);
    engine::Handle<engine::GameObject> object(&still->GetGameObject());
    still->SetTextSize(300.f, 40.f);
    EXPECT_FALSE(still->FixPosition());
    const glm::vec3 at = still->GetTransform().Position();
    // 300 frames are more than twice the 130 after which a rising text is gone, so a still text
    // has no lifetime of its own here.
    Frames(300);
    ASSERT_NE(object.Get(), nullptr);
    EXPECT_EQ(still->GetTransform().Position(), at);
    EXPECT_NEAR(still->CanvasGroup()->Alpha(), 1.f, 1e-3);
    still->Kill();
    Frames(1);
    EXPECT_EQ(object.Get(), nullptr);
}
