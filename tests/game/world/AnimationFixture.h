#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonComponent.h"

namespace test {

/// A headless engine stepped in fixed frames, with the tween engine and frame pump
/// reset around each test.
class AnimationFixture : public ::testing::Test {
public:
    AnimationFixture();
    ~AnimationFixture() override;

    void Run(float seconds, float dt = 0.05f);

    /// States "open" (0.5 s), "close" (0.3 s) and "idle" (looping, 1 s), starting in idle.
    static engine::AnimatorControllerDef DoorStates();

    /// Bones root, arm_left, arm_right, armor, head; a slot per bone; skins and
    /// animations "open" (0.5 s) and "idle" (1 s).
    static std::shared_ptr<engine::SkeletonData> Hero();

    engine::Engine engine;
};

} // namespace test
