/*
 * Boots a game with its canvas, hangs a lens camera under a scaled parent and checks the radius
 * the lens writes to its material. The expected value is worked out from the live canvas width, so
 * the test does not depend on a fixed screen size.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/ui/effects/SpawnEffects.h"
#include "support/game/BootCanvas.h"
#include "support/game/GameFakes.h"

using namespace game;
using game::test::GameFixture;

namespace {

class LensWithGame : public ::testing::Test, public GameFixture {
protected:
    void SetUp() override {
        foundation::TweenEngine::Default().Reset();
        Make();
        std::string error;
        canvas = game::test::MakeBootCanvas(Engine, &error);
        ASSERT_NE(canvas, nullptr) << error;
        Frames(1);
    }
    void TearDown() override { foundation::TweenEngine::Default().Reset(); }
    engine::GameObject* canvas = nullptr;
};

} // namespace

TEST_F(LensWithGame, RadiusComesFromTheMainCanvasAndItsScaler) {
    engine::GameObject& rig = Engine.CreateObject("Rig");
    rig.GetTransform().SetLocalScale({2.f, 2.f, 2.f});
    engine::GameObject& camObject = rig.CreateChild("Lens Camera");
    camObject.AddComponent<engine::Camera>();
    auto& lens = camObject.AddComponent<LensEffect>();
    Frames(2);
    ASSERT_NE(Game::MainCanvas(), nullptr);
    // The cast to a reference throws if the canvas carries some other transform, which fails the
    // test at this point.
    const float canvasWidth = dynamic_cast<engine::ui::RectTransform&>(Game::MainCanvas()->GetTransform()).Size().x;
    // The width is a divisor below. At 1920 the radius would be 2 / 1 * 0.037 = 0.074, and at 960
    // twice that.
    ASSERT_GT(canvasWidth, 0.f);
    // Parent scale 2 over (canvas width / the boot scaler's 1920 reference width).
    EXPECT_NEAR(lens.Material()->GetFloat("_Radius"), 2.f / (canvasWidth / 1920.f) * 0.037f, 1e-6f);
}
