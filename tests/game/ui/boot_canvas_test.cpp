/*
 * Checks that the Game accessors find the objects of a boot canvas: the canvas, its event system,
 * the HUD layer and, apart from these, the tagged main camera. The single test runs in stages,
 * from null accessors before the central object exists, through layout and pointer queries, to a
 * camera that is created and destroyed. Each stage builds on the objects left by the one before,
 * so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/IHudController.h"
#include "game/ui/Util.h"
#include "support/game/BootCanvas.h"
#include "support/game/GameFakes.h"

using game::Game;
using game::test::GameFixture;

TEST(BootCanvas, CentralObjectFindsCanvasEventSystemHudLayerAndCamera) {
    GameFixture fixture;
    EXPECT_EQ(Game::MainCanvas(), nullptr);  // no central object yet
    EXPECT_EQ(Game::EventSystem(), nullptr);
    EXPECT_EQ(Game::MainCamera(), nullptr);
    fixture.Make();

    std::string error;
    engine::GameObject* root = game::test::MakeBootCanvas(fixture.Engine, &error);
    ASSERT_NE(root, nullptr) << error;
    fixture.Frames(1);

    ASSERT_NE(Game::MainCanvas(), nullptr);
    EXPECT_EQ(Game::MainCanvas(), root->GetComponent<engine::ui::Canvas>());
    // 800 x 600 against 1920 x 1080, halfway between width and height.
    EXPECT_NEAR(Game::MainCanvas()->ScaleFactor(), std::sqrt((800.f / 1920.f) * (600.f / 1080.f)), 1e-4);
    ASSERT_NE(Game::EventSystem(), nullptr);
    EXPECT_EQ(Game::EventSystem(), root->GetComponent<engine::ui::EventSystem>());
    engine::Transform* top = Game::HUD().HudTopLayer();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(&top->GetGameObject(), root->FindChild("HUD"));
    // The HUD layer covers the canvas.
    auto* hudRect = dynamic_cast<engine::ui::RectTransform*>(top);
    ASSERT_NE(hudRect, nullptr);
    // The scale factor is about 0.481, so the 800 pixel screen is about 1663 canvas units wide,
    // and the HUD must have that width.
    EXPECT_NEAR(hudRect->Size().x, 800.f / Game::MainCanvas()->ScaleFactor(), 1e-2);

    // The event system answers the pointer queries over the HUD.
    EXPECT_FALSE(game::Util::IsPointerOverUIObject(false));
    engine::GameObject& panel = top->GetGameObject().CreateChild("Panel");
    auto& rect = panel.AddComponent<engine::ui::RectTransform>();
    // Anchors from 0 to 1 with no size delta stretch the panel over the whole HUD, so the pointer
    // is over it wherever it stands on the screen.
    rect.SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
    rect.SetSizeDelta(glm::vec2(0.f));
    panel.AddComponent<engine::ui::Image>();
    panel.SetLayer(game::Util::BLOCK_SWIPE_UI_LAYER);
    fixture.Frames(1);
    EXPECT_TRUE(game::Util::IsPointerOverUIObject(true));
    EXPECT_TRUE(game::Util::IsPointerOverBlockSwipeObject());

    // The boot canvas brings no main camera; one is found once a camera object carries the tag.
    EXPECT_EQ(Game::MainCamera(), nullptr);
    engine::GameObject& cameraObject = fixture.Engine.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::MAIN_TAG);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    EXPECT_EQ(Game::MainCamera(), &camera);
    fixture.Engine.Destroy(cameraObject);
    // Destroy takes effect as the engine steps, so a frame must pass before the accessor is read
    // again.
    fixture.Frames(1);
    EXPECT_EQ(Game::MainCamera(), nullptr);
}
