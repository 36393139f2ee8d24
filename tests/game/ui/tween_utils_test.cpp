/*
 * Drives the colour helpers and the ready-made tweens through a simulated UI scene and compares
 * colours, scales, positions and alphas at chosen moments. The colour tests are plain calls; the
 * tween tests share a fixture that owns the scene and advances it in steps of a hundredth of a
 * second, so no real time passes. Expected values are worked out by hand from the tween's shape at
 * that moment. The default TweenEngine is shared by the whole process, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/rendering/Renderers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ui/ColorUtils.h"
#include "game/ui/TweenUtils.h"
#include "support/engine/UiFixture.h"

using namespace game;
using foundation::Color;
using foundation::TweenEngine;

namespace {

class TweenUtilsTest : public ::testing::Test {
protected:
    TweenUtilsTest() { TweenEngine::Default().Reset(); }
    // The body runs before ui is destroyed, so tweens that still refer to scene objects are
    // dropped while those objects exist.
    ~TweenUtilsTest() override { TweenEngine::Default().Reset(); }

    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. Without it a float product just
        // under a whole number would lose a step. Run(0.05f) makes 5 steps and Run(0.21f) makes
        // 21.
        const int frames = static_cast<int>(seconds * 100.f + 0.5f);
        for (int i = 0; i < frames; ++i) ui.Engine.Step(0.01);
    }

    test::UiFixture ui;
};

// Compares with a tolerance, because the values come from many small time steps and carry rounding
// errors.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

} // namespace

TEST(ColorUtils, HexOfEightBitChannels) {
    struct Case {
        Color color;
        const char* hex;
    };
    // Channels are scaled by 255: 0.5 gives 127.5, which becomes 128 or hex 80, and 0.1 gives
    // 25.5, which becomes 26 or hex 1A. Cutting would give 7F and 19.
    const Case cases[] = {
        {{1, 0, 0, 1}, "FF0000"},
        {{1, 1, 1, 0}, "FFFFFF"},  // alpha left out
        {{0, 128 / 255.f, 1, 1}, "0080FF"},
        {{0.5f, 0.1f, 0.0f, 1}, "801A00"},  // rounded, not cut
        {{2.f, -1.f, 0.f, 1}, "FF0000"},    // out of range clamped
    };
    for (const Case& c : cases) EXPECT_EQ(ColorUtils::ColorToHex(c.color), c.hex);
}

TEST(ColorUtils, SetAndAddTouchOnlyTheGivenChannels) {
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    // An argument of {} keeps the channel, which is not the same as passing 0: SetAlpha below does
    // write its 0.
    EXPECT_EQ(ColorUtils::Set(c, {}, 1.f, {}, {}), (Color{0.1f, 1.f, 0.3f, 0.4f}));
    EXPECT_EQ(ColorUtils::SetAlpha(c, 0.f), (Color{0.1f, 0.2f, 0.3f, 0.f}));
    const Color added = ColorUtils::Add(c, 0.5f, {}, {}, 0.5f);
    EXPECT_FLOAT_EQ(added.r, 0.6f);
    EXPECT_FLOAT_EQ(added.g, 0.2f);
    EXPECT_FLOAT_EQ(added.a, 0.9f);
}

TEST_F(TweenUtilsTest, SelectAnimationEndsAtItsStartScaleAfterTwoTenths) {
    engine::GameObject& go = ui.Engine.CreateObject("Button");
    // Unequal x and y show that the animation works with factors of the start scale. After 0.05 s
    // these are 0.95 and 1.01 (2 to 1.9, 3 to 3.03), after 0.1 s they are 1.05 and 0.9 (2.1 and
    // 2.7).
    go.GetTransform().SetLocalScale({2.f, 3.f, 1.f});
    auto seq = TweenUtils::OnSelectAnimation(go);
    Run(0.05f);
    ExpectVec(go.GetTransform().LocalScale(), {1.9f, 3.03f, 1.f});
    Run(0.05f);
    ExpectVec(go.GetTransform().LocalScale(), {2.1f, 2.7f, 1.f});
    Run(0.1f);
    ExpectVec(go.GetTransform().LocalScale(), {2.f, 3.f, 1.f});
    // The summed steps may fall a hair short of the duration, so one more step takes the sequence
    // past its end before it is asked.
    ui.Engine.Step(0.01);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenUtilsTest, BounceOfMagnitudeZeroKeepsTheScale) {
    engine::GameObject& go = ui.Engine.CreateObject("Icon");
    go.GetTransform().SetLocalScale({1.5f, 0.5f, 2.f});
    auto seq = TweenUtils::BounceSequence(go.GetTransform(), 0.3f, 0.f);
    // Looks at each frame, since a wrong squash in the middle would be gone again by the end.
    for (int i = 0; i < 30; ++i) {
        ui.Engine.Step(0.01);
        ExpectVec(go.GetTransform().LocalScale(), {1.5f, 0.5f, 2.f});
    }
    ui.Engine.Step(0.01);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenUtilsTest, BounceSquashesThenStretches) {
    engine::GameObject& go = ui.Engine.CreateObject("Icon");
    // Magnitude 0.2 means x at 1 + 0.2 and y at 1 - 0.2 after the first third, the two swapped
    // after the second, and the start scale after the last.
    TweenUtils::BounceSequence(go.GetTransform(), 0.3f, 0.2f);
    Run(0.1f);
    ExpectVec(go.GetTransform().LocalScale(), {1.2f, 0.8f, 1.f});
    Run(0.1f);
    ExpectVec(go.GetTransform().LocalScale(), {0.8f, 1.2f, 1.f});
    Run(0.1f);
    ExpectVec(go.GetTransform().LocalScale(), {1.f, 1.f, 1.f});
}

TEST_F(TweenUtilsTest, QuadraticFlightFollowsAMovingTarget) {
    engine::GameObject& item = ui.Engine.CreateObject("Item");
    engine::GameObject& counter = ui.Engine.CreateObject("Counter");
    counter.GetTransform().SetPosition({10.f, 0.f, 0.f});
    TweenUtils::Bezier2TweenTransform(item.GetTransform(), {0.f, 0.f, 0.f}, {5.f, 8.f, 0.f}, &counter.GetTransform(),
                                      0.5f, foundation::Ease::Linear);
    Run(0.25f);
    // Halfway: a quarter of the start, half the control, a quarter of the end read now.
    ExpectVec(item.GetTransform().Position(), {0.25f * 0 + 0.5f * 5 + 0.25f * 10, 4.f, 0.f});
    counter.GetTransform().SetPosition({20.f, -4.f, 0.f});
    // Together with the first 0.25 s this passes the 0.5 s duration, so the item must lie where
    // the counter is now, not where it was at take-off.
    Run(0.3f);
    ExpectVec(item.GetTransform().Position(), {20.f, -4.f, 0.f});
}

TEST_F(TweenUtilsTest, FlightsFromTheCurrentPositionInLocalOrWorldSpace) {
    engine::GameObject& parent = ui.Engine.CreateObject("Parent");
    parent.GetTransform().SetPosition({100.f, 0.f, 0.f});
    engine::GameObject& item = parent.CreateChild("Item");
    item.GetTransform().SetLocalPosition({1.f, 0.f, 0.f});
    // Halfway the four points weigh 1/8, 3/8, 3/8 and 1/8. The start is the item's own local
    // position, so x is (1 + 3 + 12 + 4) / 8 = 2.5 and y is (9 + 9) / 8 = 2.25.
    TweenUtils::Bezier3Tween(item.GetTransform(), {1.f, 3.f, 0.f}, {4.f, 3.f, 0.f}, {4.f, 0.f, 0.f}, 0.2f, false,
                             foundation::Ease::Linear);
    Run(0.1f);
    ExpectVec(item.GetTransform().LocalPosition(), {2.5f, 2.25f, 0.f});
    Run(0.1f);
    ExpectVec(item.GetTransform().LocalPosition(), {4.f, 0.f, 0.f});

    // These points are in world space: local x 4 under a parent at 100 is world x 104, so the
    // control point lies straight above the start.
    TweenUtils::Bezier2Tween(item.GetTransform(), {104.f, 10.f, 0.f}, {110.f, 0.f, 0.f}, 0.2f, true,
                             foundation::Ease::Linear);
    Run(0.2f);
    ExpectVec(item.GetTransform().Position(), {110.f, 0.f, 0.f});
}

TEST_F(TweenUtilsTest, AlphaTweenWithoutGraphicsSwitchesTheObject) {
    engine::GameObject& go = ui.Engine.CreateObject("Empty");
    // With nothing to fade the alpha decides the active state: 0 switches the object off, 1
    // switches it on. The promise is resolved before any step is made.
    auto hidden = TweenUtils::SetAlphaTween(&go, 0.f, 0.5f);
    EXPECT_TRUE(hidden.IsResolved());
    EXPECT_FALSE(go.ActiveSelf());
    auto shown = TweenUtils::SetAlphaTween(&go, 1.f, 0.5f);
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_TRUE(go.ActiveSelf());
    // The cast gives the null pointer a type, so the overload for objects is chosen.
    EXPECT_TRUE(TweenUtils::SetAlphaTween(static_cast<engine::GameObject*>(nullptr), 1.f, 1.f).IsResolved());
}

TEST_F(TweenUtilsTest, AlphaTweenFadesEveryKindAndStaysActiveAtZero) {
    engine::ui::Canvas& canvas = ui.MakeCanvas("Canvas");
    engine::GameObject& root = test::UiFixture::MakeRect(canvas.GetGameObject(), "Root").GetGameObject();
    auto& image = root.AddComponent<engine::ui::Image>();
    auto& sprite = root.CreateChild("Sprite").AddComponent<engine::SpriteRenderer>();
    engine::GameObject& hiddenChild = root.CreateChild("Hidden");
    auto& hiddenSprite = hiddenChild.AddComponent<engine::SpriteRenderer>();
    hiddenChild.SetActive(false);

    auto done = TweenUtils::SetAlphaTween(&root, 0.f, 0.4f);
    // No ease is passed, so halfway the alpha is only known to lie between the ends.
    Run(0.2f);
    EXPECT_GT(image.GetColor().a, 0.f);
    EXPECT_LT(image.GetColor().a, 1.f);
    EXPECT_FALSE(done.IsResolved());
    Run(0.21f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.f);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.f);
    EXPECT_FLOAT_EQ(hiddenSprite.GetColor().a, 1.f);  // inactive children are left alone
    // An object that has graphics stays active at alpha 0, unlike the empty one in the test above.
    EXPECT_TRUE(root.ActiveSelf());
}

TEST_F(TweenUtilsTest, AppearAnimationGrowsAndFadesInAndDiesWithItsObject) {
    engine::ui::Canvas& canvas = ui.MakeCanvas("Canvas");
    engine::GameObject& panel = test::UiFixture::MakeRect(canvas.GetGameObject(), "Panel").GetGameObject();
    auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
    // Linear from scale 0 to 2 over 0.2 s: halfway the scale is 1 and the alpha 0.5.
    auto seq = TweenUtils::AddAppearAnimation(group, 0.f, 2.f, 0.2f, foundation::Ease::Linear, true);
    Run(0.1f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-3);
    ExpectVec(panel.GetTransform().LocalScale(), glm::vec3(1.f));
    // Destroyed in mid-flight: the sequence has to end with its object, though half of its time is
    // left.
    ui.Engine.Destroy(panel);
    Run(0.05f);
    EXPECT_FALSE(seq.IsActive());

    engine::GameObject& other = test::UiFixture::MakeRect(canvas.GetGameObject(), "Other").GetGameObject();
    auto& otherGroup = other.AddComponent<engine::ui::CanvasGroup>();
    // The false keeps the sequence after its end, where the true above lets it go.
    auto kept = TweenUtils::GetScaleFadeAnim(otherGroup, 0.1f, false);
    Run(0.15f);
    EXPECT_FLOAT_EQ(otherGroup.Alpha(), 0.f);
    EXPECT_TRUE(kept.IsActive());  // kept for a replay
    // Restart puts the start alpha back at once; no step is made before the check.
    kept.Restart();
    EXPECT_FLOAT_EQ(otherGroup.Alpha(), 1.f);
}
