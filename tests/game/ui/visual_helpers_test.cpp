/*
 * Tests the visual helpers: fades, one-shot particle effects, tree lookups, tints and materials,
 * and placing things in scroll views and on screen. Many of the fades and effects return a
 * promise, and the tests check both when it settles and what the scene looks like then, including
 * when the object dies first. Time moves in steps of a hundredth of a second through the fixture.
 * The last test builds a whole game instead, because the disabled look takes its materials from
 * the game's prefabs.
 */
#include <gtest/gtest.h>

#include "engine/WorldComponents.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BasePrefabs.h"
#include "game/ui/UtilsVisual.h"
#include "support/engine/UiFixture.h"
#include "support/game/GameFakes.h"

using namespace game;
using game::test::GameFixture;
using foundation::TweenEngine;

namespace {

class VisualHelpers : public ::testing::Test {
protected:
    VisualHelpers() : canvas(ui.MakeCanvas("Canvas")) { TweenEngine::Default().Reset(); }
    // Runs while ui still exists, so running tweens are dropped before the objects they change.
    ~VisualHelpers() override { TweenEngine::Default().Reset(); }

    engine::GameObject& Rect(engine::GameObject& parent, const std::string& name) {
        // The leading colons are needed: with using namespace game in force, plain test could also
        // mean game::test.
        return ::test::UiFixture::MakeRect(parent, name).GetGameObject();
    }
    // White throughout, so that the images differ in alpha alone.
    engine::ui::Image& ImageAt(engine::GameObject& parent, const std::string& name, float alpha) {
        auto& image = Rect(parent, name).AddComponent<engine::ui::Image>();
        image.SetColor({1, 1, 1, alpha});
        return image;
    }
    void Run(float seconds) {
        // Rounds to whole frames: 0.15 s makes 15 steps, even if the float product falls just
        // below that.
        for (int i = 0, n = static_cast<int>(seconds * 100.f + 0.5f); i < n; ++i) ui.Engine.Step(0.01);
    }

    ::test::UiFixture ui;
    // Has to follow ui, because the constructor makes the canvas from it and members are
    // initialised in declaration order.
    engine::ui::Canvas& canvas;
};

} // namespace

TEST_F(VisualHelpers, FadeOfEqualAlphasToThemResolvesAtOnceWithoutATween) {
    engine::ui::Image& root = ImageAt(canvas.GetGameObject(), "Root", 1.f);
    ImageAt(root.GetGameObject(), "Child", 1.f);
    // The engine's count before the call, so that a tween started without need would show up as a
    // difference.
    const int before = TweenEngine::Default().TweenCount();
    auto done = Utils::Fade(&root.GetGameObject(), 1.f, 0.5f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(TweenEngine::Default().TweenCount(), before);
    // An object without any graphic has nothing to fade, so its promise is resolved on return.
    EXPECT_TRUE(Utils::Fade(&Rect(canvas.GetGameObject(), "Empty"), 0.f, 0.5f).IsResolved());
}

TEST_F(VisualHelpers, FadeStartsEveryGraphicFromTheObjectsOwnAlpha) {
    engine::ui::Image& root = ImageAt(canvas.GetGameObject(), "Root", 1.f);
    engine::ui::Image& child = ImageAt(root.GetGameObject(), "Child", 0.2f);
    auto& text = Rect(child.GetGameObject(), "Label").AddComponent<engine::ui::Text>();
    text.SetColor({1, 1, 1, 0.5f});
    auto done = Utils::Fade(&root.GetGameObject(), 0.f, 1.f);
    // A thousandth of the one-second fade: the root has hardly left 1, so the child must have
    // jumped up from 0.2 to join it.
    ui.Engine.Step(0.001);
    EXPECT_GT(child.GetColor().a, 0.9f);  // from 1, not from its own 0.2
    EXPECT_FLOAT_EQ(child.GetColor().a, root.GetColor().a);
    EXPECT_FLOAT_EQ(text.GetColor().a, root.GetColor().a);
    Run(1.01f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FLOAT_EQ(child.GetColor().a, 0.f);
    EXPECT_FLOAT_EQ(text.GetColor().a, 0.f);
}

TEST_F(VisualHelpers, FadeWithDurationZeroAppliesBeforeReturning) {
    engine::ui::Image& root = ImageAt(canvas.GetGameObject(), "Root", 1.f);
    auto& sprite = root.GetGameObject().CreateChild("Sprite").AddComponent<engine::SpriteRenderer>();
    // No step is made before the checks, so the alpha has to be written inside the call.
    auto done = Utils::Fade(&root.GetGameObject(), 0.3f, 0.f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FLOAT_EQ(root.GetColor().a, 0.3f);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.3f);
}

TEST_F(VisualHelpers, PromisesOfObjectsThatDieMidwaySettle) {
    engine::ui::Image& faded = ImageAt(canvas.GetGameObject(), "Faded", 1.f);
    auto fade = Utils::Fade(&faded.GetGameObject(), 0.f, 1.f);
    auto& label = Rect(canvas.GetGameObject(), "Label").AddComponent<engine::ui::Text>();
    auto alpha = Utils::AlphaTween(&label, 0.f, 1.f);
    engine::GameObject& panel = Rect(canvas.GetGameObject(), "Panel");
    // Starts inactive, because showing a panel that is already active does nothing and returns a
    // resolved promise.
    panel.SetActive(false);
    // The last true lets the helper add the canvas group this panel lacks.
    auto shown = Utils::FadeAndDisable(&panel, true, 1.f, true);
    Run(0.2f);
    EXPECT_TRUE(panel.ActiveSelf());
    // A fifth of the way through all three are still running, so it is the destruction below that
    // settles them.
    EXPECT_TRUE(fade.IsPending());
    EXPECT_TRUE(alpha.IsPending());
    EXPECT_TRUE(shown.IsPending());
    ui.Engine.Destroy(faded.GetGameObject());
    ui.Engine.Destroy(label.GetGameObject());
    ui.Engine.Destroy(panel);
    Run(0.05f);
    // The promises resolve even though the tweens never reached their end; code waiting on them
    // would otherwise hang.
    EXPECT_TRUE(fade.IsResolved());
    EXPECT_TRUE(alpha.IsResolved());
    EXPECT_TRUE(shown.IsResolved());
}

TEST_F(VisualHelpers, FadeAndDisable) {
    engine::GameObject& bare = Rect(canvas.GetGameObject(), "Bare");
    bare.SetActive(false);
    auto untouched = Utils::FadeAndDisable(&bare, true, 0.3f, false);
    EXPECT_TRUE(untouched.IsResolved());
    EXPECT_FALSE(bare.ActiveSelf());  // no canvas group and none to be made
    EXPECT_EQ(bare.GetComponent<engine::ui::CanvasGroup>(), nullptr);

    engine::GameObject& panel = Rect(canvas.GetGameObject(), "Panel");
    auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
    EXPECT_TRUE(Utils::FadeAndDisable(&panel, true, 0.3f, false).IsResolved());  // already active
    auto hidden = Utils::FadeAndDisable(&panel, false, 0.3f, false);
    // Input is switched off as soon as hiding starts, so a fading panel takes no clicks. It is
    // switched on again at the end, or the panel would stay dead when shown next.
    EXPECT_FALSE(group.Interactable());
    Run(0.15f);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_LT(group.Alpha(), 1.f);
    // 0.15 and 0.2 together pass the 0.3 s of the fade.
    Run(0.2f);
    EXPECT_TRUE(hidden.IsResolved());
    EXPECT_FALSE(panel.ActiveSelf());
    // The group stays at 0 while the panel is off.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.f);
    EXPECT_TRUE(group.Interactable());
}

TEST_F(VisualHelpers, ParticleEffectLivesItsOwnDurationForZero) {
    // The template below names ParticleSystem as a type, so the world components are registered
    // before it is parsed.
    engine::RegisterWorldComponents();
    std::string error;
    // Stores the template under the path by which the helper asks for it.
    ASSERT_NE(ui.Engine.ParseTemplate(R"({"name": "Boom", "components": [{"type": "ParticleSystem", "duration": 0.3}]})",
                                      "Effects/Boom", &error),
              nullptr)
        << error;
    engine::GameObject& parent = ui.Engine.CreateObject("Parent");
    // With duration 0 the effect's own 0.3 s counts: the promise is pending after 0.25 s and
    // resolved after 0.35 s, when the effect object is gone as well.
    auto done = Utils::PlayParticleAnimation("Effects/Boom", &parent.GetTransform(), {1, 2, 3}, 0.f, glm::vec3(0.f));
    ASSERT_EQ(parent.ChildCount(), 1u);
    engine::GameObject* boom = parent.GetChild(0);
    EXPECT_EQ(boom->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(boom->GetTransform().LocalScale(), glm::vec3(1.f));  // a zero scale leaves it
    Run(0.25f);
    EXPECT_TRUE(done.IsPending());
    Run(0.1f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(parent.ChildCount(), 0u);

    // The given 5 s would outlast the effect's own 0.3 s, but the parent's end takes the child
    // with it and settles the promise early.
    auto cut = Utils::PlayParticleAnimation("Effects/Boom", &parent.GetTransform(), {}, 5.f, glm::vec3(2.f));
    EXPECT_EQ(parent.GetChild(0)->GetTransform().LocalScale(), glm::vec3(2.f));
    ui.Engine.Destroy(parent);
    Run(0.02f);
    EXPECT_TRUE(cut.IsResolved());
    // A missing effect gives a resolved promise, not an error.
    EXPECT_TRUE(Utils::PlayParticleAnimation("Effects/Missing", nullptr, {}, 1.f, {}).IsResolved());
}

TEST_F(VisualHelpers, TreeListsAndDictionaries) {
    engine::GameObject& root = ui.Engine.CreateObject("root");
    engine::GameObject& a = root.CreateChild("btn_a");
    a.CreateChild("icon");
    root.CreateChild("btn_b");
    std::vector<std::string> names;
    // The root itself is left out, and each parent comes before its children.
    for (auto* go : Utils::GetAllObjectsInTransformList(&root.GetTransform())) names.push_back(go->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"btn_a", "icon", "btn_b"}));
    const auto buttons = Utils::GetAllObjectsInTransform(&root.GetTransform(), std::string("btn_"));
    EXPECT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons.at("btn_a"), &a);
    // A second icon elsewhere in the tree. The result is keyed by name, so without a filter the
    // repeated name throws; the list above has no such limit.
    root.CreateChild("icon");
    EXPECT_THROW(Utils::GetAllObjectsInTransform(&root.GetTransform()), std::invalid_argument);

    Utils::RemoveAllChilds(&root);
    EXPECT_EQ(root.ChildCount(), 0u);  // at once, before the end of the frame
}

TEST_F(VisualHelpers, ColourTintAndMaskOverATree) {
    // Red is in the highest of the three bytes: 0xFF8000 gives 255, 128 and 0. Alpha is 1 in both
    // cases, even for black.
    EXPECT_EQ(Utils::GetColorFromRGB(0xFF8000), (foundation::Color{1.f, 128.f / 255.f, 0.f, 1.f}));
    EXPECT_EQ(Utils::GetColorFromRGB(0x000000), (foundation::Color{0.f, 0.f, 0.f, 1.f}));

    engine::ui::Image& root = ImageAt(canvas.GetGameObject(), "Root", 1.f);
    auto& sprite = root.GetGameObject().CreateChild("Sprite").AddComponent<engine::SpriteRenderer>();
    Utils::SetColor(&root.GetGameObject(), {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(sprite.GetColor(), (foundation::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // Replaces the alpha and keeps the other channels, so red is still 0.5.
    Utils::SetAlpha(&root.GetGameObject(), 0.25f);
    EXPECT_FLOAT_EQ(root.GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(root.GetColor().r, 0.5f);
    Utils::SetMaskInteraction(&root.GetGameObject(), engine::SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(sprite.MaskInteraction(), engine::SpriteMaskInteraction::VisibleOutsideMask);
}

TEST_F(VisualHelpers, LayoutHelpersLeaveZeroSizedAxesAlone) {
    engine::GameObject& scrollObject = Rect(canvas.GetGameObject(), "Scroll");
    // A cast to a reference throws if the object has no rectangle transform, so a wrong setup
    // stops the test here.
    auto& scrollRect = dynamic_cast<engine::ui::RectTransform&>(scrollObject.GetTransform());
    scrollRect.SetSizeDelta({100, 100});
    auto& content = ::test::UiFixture::MakeRect(scrollObject, "Content", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 400});
    // Anchored to the top left with its pivot in the middle, so the item's centre is 250 below the
    // top of the content.
    auto& item = ::test::UiFixture::MakeRect(content.GetGameObject(), "Item", {0, 1}, {0, 1}, {0.5f, 0.5f},
                                           {50, -250}, {100, 100});
    auto& scroll = scrollObject.AddComponent<engine::ui::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    // Positions and sizes have to be up to date before the helper measures them.
    ui.Update();
    const glm::vec2 before = scroll.NormalizedPosition();
    Utils::CenterToItem(item, scroll);
    // The view is 100 high, so its centre is 50 below its top and the content moves 250 - 50 =
    // 200. The normalized y is 1 at the top, hence 1 - 200 / 300.
    const glm::vec2 after = scroll.NormalizedPosition();
    EXPECT_EQ(after.x, before.x);  // content as wide as the view: nothing to divide by
    EXPECT_FALSE(std::isnan(after.x));
    // 250 below the top of a 400-high content, so 200 of its 300 of travel from the top.
    EXPECT_NEAR(after.y, 1.f / 3.f, 1e-3);
    ui.Update();
    EXPECT_NEAR(Utils::GetWidgetWorldPoint(item).y, Utils::GetWidgetWorldPoint(scrollRect).y, 1e-2);

    engine::GameObject& camObject = ui.Engine.CreateObject("Cam");
    auto& cam = camObject.AddComponent<engine::Camera>();
    cam.SetOrthographic(true);
    // The size is half the height of the view, so the camera sees 10 units from bottom to top.
    cam.SetOrthographicSize(5.f);
    cam.SetPixelSize({800, 600});
    auto& sprite = ui.Engine.CreateObject("Back").AddComponent<engine::SpriteRenderer>();
    // The last two numbers divide the width and the height. For y that is 10 units of view, over a
    // sprite height of 2, over 2, which makes 2.5.
    Utils::ResizeSpriteToScreen(sprite, {0.f, 2.f}, cam, 1, 2);
    const glm::vec3 scale = sprite.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 1.f);         // zero width: unchanged
    EXPECT_FLOAT_EQ(scale.y, 10.f / 2.f / 2.f);  // half of a 10-unit-high view
    EXPECT_FLOAT_EQ(scale.z, 1.f);
    // The view is 10 / 600 * 800, about 13.33 units wide, so x becomes 13.33 / 4 / 2. A divisor of
    // 0 gives y a scale of 1, not the 2.5 from the call before: the helper starts from 1 each
    // time.
    Utils::ResizeSpriteToScreen(sprite, {4.f, 2.f}, cam, 2, 0);
    EXPECT_FLOAT_EQ(sprite.GetTransform().LocalScale().x, (10.f / 600.f * 800.f) / 4.f / 2.f);
    EXPECT_FLOAT_EQ(sprite.GetTransform().LocalScale().y, 1.f);
}

TEST_F(VisualHelpers, SetPivotKeepsTheRectangleInPlace) {
    auto& rect = ::test::UiFixture::MakeRect(canvas.GetGameObject(), "R", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {10, 20}, {100, 50});
    // The stretched x matters: moving the pivot from the middle to the left edge must shift the
    // position by 50 * 2 = 100, not 50. A correction that forgot the scale would fail.
    rect.SetLocalScale({2.f, 1.f, 1.f});
    ui.Update();
    const auto corners = rect.GetWorldCorners();
    Utils::SetPivot(rect, {0.f, 1.f});
    ui.Update();
    const auto moved = rect.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(moved[i].x, corners[i].x, 1e-3);
        EXPECT_NEAR(moved[i].y, corners[i].y, 1e-3);
    }
}

TEST(VisualHelpersGame, DisabledLookAndMouseWorldPoint) {
    GameFixture fixture;
    // The game must be made before its prefabs can be found.
    fixture.Make();
    BasePrefabs* prefabs = Game::FindBasePrefabs();
    ASSERT_NE(prefabs, nullptr);
    engine::GameObject& root = fixture.Engine.CreateObject("Button");
    auto& image = root.AddComponent<engine::ui::Image>();
    auto& button = root.AddComponent<engine::ui::Button>();
    engine::GameObject& hidden = root.CreateChild("Hidden");
    auto& hiddenSprite = hidden.AddComponent<engine::SpriteRenderer>();
    hidden.SetActive(false);

    Utils::SetEnabled(&button, false);
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(image.GetMaterial(), prefabs->DisableMaterial.Ui);
    EXPECT_EQ(hiddenSprite.GetMaterial(), nullptr);  // inactive ones only when asked
    // Now with the alpha variant and with inactive children included, so the hidden sprite changes
    // too.
    Utils::SetDisabled(&root, true, true);
    EXPECT_EQ(image.GetMaterial(), prefabs->DisableMaterialAlpha.Ui);
    EXPECT_EQ(hiddenSprite.GetMaterial(), prefabs->DisableMaterialAlpha.Renderer);
    // Each kind returns to its own normal state: the image to no material, the sprite to the
    // default sprite material. The inactive child is restored as well, or it would still look
    // disabled when shown.
    Utils::SetEnabled(&root, true);
    EXPECT_EQ(image.GetMaterial(), nullptr);
    EXPECT_EQ(hiddenSprite.GetMaterial(), prefabs->DefaultSpriteMaterial.Renderer);

    engine::GameObject& camObject = fixture.Engine.CreateObject("Main Camera");
    // GetMouseWorldPoint takes no camera, so the scene needs one with the main tag.
    camObject.SetTag(engine::Camera::MAIN_TAG);
    auto& cam = camObject.AddComponent<engine::Camera>();
    cam.SetOrthographic(true);
    cam.SetPixelSize({800, 600});
    struct Case {
        glm::vec2 mouse;
        bool inside;
    };
    // The screen is 800 by 600, so x runs from 0 to 799 and y from 0 to 599. A mouse at 800 or at
    // 600 is already outside and gives the zero vector.
    const Case cases[] = {{{800, 300}, false}, {{-1, 300}, false}, {{400, 600}, false}, {{799, 599}, true}, {{0, 0}, true}};
    for (const Case& c : cases) {
        fixture.Input->MovePointer(c.mouse);
        // The frame lets the input take over the new mouse position before it is asked for.
        fixture.Frames(1);
        const glm::vec3 expected = c.inside ? cam.ScreenToWorldPoint({c.mouse.x, c.mouse.y, 0.f}) : glm::vec3(0.f);
        EXPECT_EQ(Utils::GetMouseWorldPoint(), expected) << c.mouse.x << "," << c.mouse.y;
    }
}
