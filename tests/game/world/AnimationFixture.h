#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonComponent.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"

namespace test {

/// A headless engine stepped in fixed frames, with the tween engine and frame pump
/// reset around each test.
class AnimationFixture : public ::testing::Test {
public:
    AnimationFixture() {
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
    }
    ~AnimationFixture() override {
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
    }

    void Run(float seconds, float dt = 0.05f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) engine.Step(dt);
    }

    /// States "open" (0.5 s), "close" (0.3 s) and "idle" (looping, 1 s), starting in idle.
    static engine::AnimatorControllerDef DoorStates() {
        engine::AnimatorControllerDef def;
        def.layers.push_back({"Base",
                              {{"idle", 1.f, true, "", ""}, {"open", 0.5f, false, "", "door_open"},
                               {"close", 0.3f, false, "", "door_close"}},
                              "idle"});
        def.parameters = {{"walk", engine::AnimatorParameterType::Bool, 0}};
        return def;
    }

    /// Bones root, arm_left, arm_right, armor, head; a slot per bone; skins and
    /// animations "open" (0.5 s) and "idle" (1 s).
    static std::shared_ptr<engine::SkeletonData> Hero() {
        engine::SkeletonDataDef d;
        d.bones = {{"root", -1, {0, 0}}, {"arm_left", 0, {-1, 2}}, {"arm_right", 0, {1, 2}},
                   {"armor", 0, {0, 1}}, {"head", 0, {0, 3}}};
        for (int i = 0; i < 5; ++i) d.slots.push_back({d.bones[i].name + "_slot", i, {1, 1, 1, 1}, d.bones[i].name});
        engine::Skin red("red"), hat("hat"), blue("blue");
        red.SetAttachment("armor_slot", "armor_red");
        hat.SetAttachment("head_slot", "head_hat");
        blue.SetAttachment("armor_slot", "armor_blue");
        d.skins = {red, hat, blue};
        d.animations = {{"open", 0.5f}, {"idle", 1.f}};
        return std::make_shared<engine::SkeletonData>(d);
    }

    engine::Engine engine;
};

} // namespace test
