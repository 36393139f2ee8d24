/*
 * Runs the Animator and the two skeleton components inside a real Engine, where Step moves the
 * time. The first test follows controller parameters to child objects and compares the two ways of
 * disabling an animator. The second compares a running and a frozen skeleton built on the same
 * shared data.
 */
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonComponent.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AnimatorComponent, AdvancesPerFrameAndSwitchesSkinObjects) {
    Engine engine;
    GameObject& player = engine.CreateObject("Player");
    GameObject& skin0 = player.CreateChild("Skin0");
    GameObject& skin1 = player.CreateChild("Skin1");
    AnimatorControllerDef def;
    def.layers.push_back({"Base", {{"idle", 1.f, true, "", ""}, {"catched", 0.5f, false, "", ""}}, "idle"});
    def.parameters = {{"skin_0", AnimatorParameterType::Bool, 1}, {"skin_1", AnimatorParameterType::Bool, 0}};
    def.toggles = {{"skin_0", "Skin0", true}, {"skin_1", "Skin1", true}};
    // The toggles name child objects, which exist before the component is added; the default
    // parameters are applied to them at once, with no frame in between.
    auto& animator = player.AddComponent<Animator>(def);
    EXPECT_TRUE(skin0.ActiveSelf());
    EXPECT_FALSE(skin1.ActiveSelf());
    animator.SetBool(Animator::StringToHash("skin_0"), false);
    animator.SetBool(Animator::StringToHash("skin_1"), true);
    EXPECT_FALSE(skin0.ActiveSelf());
    EXPECT_TRUE(skin1.ActiveSelf());

    animator.Play(Animator::StringToHash("catched"));
    for (int i = 0; i < 10; ++i) engine.Step(0.05);
    // Ten steps of 0.05 s just fill the 0.5 s of catched, so the check leaves room for rounding
    // slightly below 1.
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.99f);
    animator.SetEnabled(false); // rewinds: back to idle and the default parameters
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("idle"));
    EXPECT_TRUE(skin0.ActiveSelf());
    animator.SetKeepStateOnDisable(true);
    animator.SetEnabled(true);
    animator.Play(Animator::StringToHash("catched"));
    animator.SetEnabled(false);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("catched"));
}

TEST(SkeletonComponents, TrackCompletesWithTheFramesAndTheUiFormFreezes) {
    Engine engine;
    SkeletonDataDef d;
    d.bones = {{"root", -1, {0, 0}}};
    d.animations = {{"open", 0.3f}};
    auto data = std::make_shared<SkeletonData>(d);
    auto& world = engine.CreateObject("Gate").AddComponent<SkeletonAnimation>(data);
    auto& ui = engine.CreateObject("Icon").AddComponent<SkeletonGraphic>(data);
    int worldDone = 0, uiDone = 0;
    world.Skeleton().SetAnimation(0, "open", false)->AddCompleteHandler([&](TrackEntry&) { ++worldDone; });
    ui.Skeleton().SetAnimation(0, "open", false)->AddCompleteHandler([&](TrackEntry&) { ++uiDone; });
    ui.SetFreeze(true);
    for (int i = 0; i < 10; ++i) engine.Step(0.05);
    // 0.5 s have passed and open lasts 0.3 s, so the world form has completed, and only once as it
    // does not loop; the frozen one has not finished.
    EXPECT_EQ(worldDone, 1);
    EXPECT_EQ(uiDone, 0);
    ui.SetFreeze(false);
    for (int i = 0; i < 10; ++i) engine.Step(0.05);
    EXPECT_EQ(uiDone, 1);
    std::uint64_t before = world.Skeleton().MeshVersion();
    world.UpdateNow();
    // UpdateNow raises the mesh version by exactly one without a frame passing.
    EXPECT_EQ(world.Skeleton().MeshVersion(), before + 1);
}
