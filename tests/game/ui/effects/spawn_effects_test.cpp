/*
 * Runs components that create copies of objects or materials, and a camera effect, in a small
 * engine advanced by hand. The tests check how many copies appear, where they are placed and when
 * they go away, and that a copied material is independent of its source. Time passes only through
 * engine steps, so lifetimes are measured by counting steps of 0.01 seconds. The tween engine is
 * shared by the whole process and is therefore reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/WorldComponents.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ui/effects/EffectComponents.h"
#include "game/ui/effects/SpawnEffects.h"
#include "support/engine/UiFixture.h"
#include "support/game/LogCapture.h"

using namespace game;

namespace {

class SpawnEffects : public ::testing::Test {
protected:
    SpawnEffects() {
        // Tweens left by an earlier test would otherwise go on running in this one.
        foundation::TweenEngine::Default().Reset();
        engine::RegisterWorldComponents();
        RegisterEffectComponents();
    }
    // The destructor body runs before ui is destroyed, so the tweens are dropped while the scene
    // objects still exist.
    ~SpawnEffects() override { foundation::TweenEngine::Default().Reset(); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest step count; a product just under 35 would otherwise be
        // cut to 34.
        for (int i = 0, n = static_cast<int>(seconds * 100.f + 0.5f); i < n; ++i) ui.Engine.Step(0.01);
    }
    test::UiFixture ui;
};

} // namespace

TEST_F(SpawnEffects, RotatingInstantiatorLaysCopiesOutInACircle) {
    engine::GameObject& root = ui.Engine.CreateObject("root");
    engine::GameObject& ray = root.CreateChild("Ray");
    ray.GetTransform().SetLocalEulerAngles({0.f, 0.f, 10.f});
    auto& spin = ray.AddComponent<RotatingInstantiator>();
    EXPECT_TRUE(spin.CreateClones().empty());  // one object: itself only

    // Four objects in all means three copies, 360 / 4 = 90 degrees apart. Counted from the
    // original's 10 degrees they stand at 100, 190 and 280.
    spin.totalObjects = 4;
    const auto copies = spin.CreateClones();
    ASSERT_EQ(copies.size(), 3u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i]->Name(), "Ray" + std::to_string(i + 1));
        EXPECT_EQ(copies[i]->Parent(), &root);
        // The copies carry the component too, yet the child count below stays at four, so they do
        // not go on to make copies of their own.
        EXPECT_NE(copies[i]->GetComponent<RotatingInstantiator>(), nullptr);
        // An angle may be reported as -80 instead of 280, and fmod keeps the sign, so negative
        // results are moved up by a full turn before comparing.
        float z = std::fmod(copies[i]->GetTransform().LocalEulerAngles().z, 360.f);
        if (z < 0.f) z += 360.f;
        EXPECT_NEAR(z, 10.f + 90.f * static_cast<float>(i + 1), 1e-3f);
    }
    EXPECT_NEAR(ray.GetTransform().LocalEulerAngles().z, 10.f, 1e-3f);
    EXPECT_EQ(root.ChildCount(), 4u);
}

TEST_F(SpawnEffects, TimedInstantiatorKeepsItsCopyWithoutATimerAndLetsParticlesRunOut) {
    engine::GameObject& plain = ui.Engine.CreateObject("plain");
    plain.SetActive(false);
    engine::GameObject& sparks = ui.Engine.CreateObject("sparks");
    sparks.SetActive(false);
    auto& ps = sparks.CreateChild("ps").AddComponent<engine::ParticleSystem>(1.f, true);
    // The curve runs from 0.2 to 0.5. The log line checked below shows these two values, and 0.5
    // bounds how long a particle can live.
    ps.SetStartLifetime(foundation::Curve::Linear(0.f, 0.2f, 1.f, 0.5f));
    engine::GameObject& holder = ui.Engine.CreateObject("holder");

    auto& forever = ui.Engine.CreateObject("a").AddComponent<RandomTemplateTimedInstantiator>();
    forever.templates = {&plain};
    forever.parent = &holder.GetTransform();
    forever.setScale = 2.f;
    // The fields are set after AddComponent, so the copy is made during a step and not on adding.
    ui.Engine.Step(0.01);
    ASSERT_NE(forever.Copy(), nullptr);
    EXPECT_EQ(forever.Copy()->Parent(), &holder);
    EXPECT_EQ(forever.Copy()->GetTransform().LocalScale(), glm::vec3(2.f));
    Run(5.f);
    EXPECT_NE(forever.Copy(), nullptr);

    game::LogCapture logs;
    auto& timed = ui.Engine.CreateObject("b").AddComponent<RandomTemplateTimedInstantiator>();
    timed.templates = {&sparks};
    timed.timerToDestroy = 0.3f;
    ui.Engine.Step(0.01);
    engine::GameObject* copy = timed.Copy();
    ASSERT_NE(copy, nullptr);
    auto* copyPs = copy->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(copyPs, nullptr);
    // After 0.35 seconds the 0.3 second timer has run out, so the system no longer plays, but the
    // copy must outlive it until its particles are gone.
    Run(0.35f);
    EXPECT_FALSE(copyPs->IsPlaying());
    EXPECT_TRUE(logs.Contains("ANIM CURVE 0.2 0.5"));
    EXPECT_NE(timed.Copy(), nullptr);  // the particles still run
    // This brings the total to 0.95 seconds, past the 0.3 of the timer plus the longest lifetime
    // of 0.5, so the copy must be gone.
    Run(0.6f);
    EXPECT_EQ(timed.Copy(), nullptr);

    auto& empty = ui.Engine.CreateObject("c").AddComponent<RandomTemplateTimedInstantiator>();
    // With no templates there is nothing to choose from, and the step must pass without making a
    // copy.
    ui.Engine.Step(0.01);
    EXPECT_EQ(empty.Copy(), nullptr);
}

TEST_F(SpawnEffects, UiMaterialClonerCopiesTheMaterialOnce) {
    engine::ui::Canvas& canvas = ui.MakeCanvas("Canvas");
    auto& image = test::UiFixture::MakeRect(canvas.GetGameObject(), "img").GetGameObject().AddComponent<engine::ui::Image>();
    auto shared = std::make_shared<engine::ui::Material>("UI/Flash");
    shared->SetFloat("_Flash", 0.3f);
    image.SetMaterial(shared);
    auto& cloner = image.GetGameObject().AddComponent<UiMaterialCloner>();
    // The clone is already in place right after AddComponent, without a step.
    const auto own = image.GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_FLOAT_EQ(own->GetFloat("_Flash"), 0.3f);
    EXPECT_EQ(own->Shader(), "UI/Flash");
    // A second Init must keep the existing clone; cloning again would replace the material that
    // own refers to.
    cloner.Init();
    EXPECT_EQ(image.GetMaterial(), own);
    own->SetFloat("_Flash", 1.f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Flash"), 0.3f);
}

TEST_F(SpawnEffects, LensEffectSetsItsParametersEachFrameAndSkipsTheRadiusWithoutACanvas) {
    engine::GameObject& camObject = ui.Engine.CreateObject("Main Camera");
    camObject.SetTag(engine::Camera::MAIN_TAG);
    auto& cam = camObject.AddComponent<engine::Camera>();
    auto& lens = camObject.AddComponent<LensEffect>();
    lens.Shader = "Hidden/Lens";
    // One step is enough for the effect to make its material, set the parameters and draw the
    // camera image through it in a single pass.
    ui.Engine.Step(0.01);
    auto material = lens.Material();
    EXPECT_EQ(material->Shader(), "Hidden/Lens");
    EXPECT_FLOAT_EQ(material->GetFloat("_Power"), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Aspect"), 800.f / 600.f);
    EXPECT_TRUE(material->HasProperty("_LensX"));
    EXPECT_FALSE(material->HasProperty("_Radius"));  // no central object, so no main canvas
    EXPECT_EQ(cam.LastImage().material, material);
    EXPECT_EQ(cam.LastImage().passes, 1);

    lens.SetEnabled(false);
    lens.SetEnabled(true);
    EXPECT_NE(lens.Material(), material);  // disabling dropped the material
}
