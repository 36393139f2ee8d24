/*
 * Runs tweens on a transform in quarter-second frames and compares the transform with values
 * worked out by hand. The tweens live in the shared TweenEngine::Default(), not in the fixture's
 * engine, so one test's tweens would reach the next without the resets. Durations are multiples of
 * the frame, so checks fall exactly on a midpoint or an end.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/tween/TweenEngine.h"

using foundation::Ease;
using foundation::TweenEngine;

namespace {
struct TransformTweens : ::testing::Test {
    TransformTweens() { TweenEngine::Default().Reset(); }
    ~TransformTweens() override { TweenEngine::Default().Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.25);
    }
    // Declaration order matters: object is created by engine and t is taken from object.
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("Icon");
    engine::Transform& t = object.GetTransform();
};
} // namespace

TEST_F(TransformTweens, MoveOneAxisAndKeepTheOthers) {
    t.SetLocalPosition({1.f, 2.f, 3.f});
    engine::DOLocalMoveY(t, 6.f, 1.f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1.f, 4.f, 3.f));
    // The Y tween is only half done, at 4 of 2 to 6. Both now run for 0.5 s, so neither may write
    // back the other's axis.
    engine::DOLocalMoveX(t, 3.f, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(3.f, 6.f, 3.f));
}

TEST_F(TransformTweens, MoveAndScaleReachTheirEnds) {
    engine::GameObject& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetPosition({10.f, 0.f, 0.f});
    object.SetParent(&parent);
    engine::DOMove(t, {0.f, 0.f, 0.f}, 0.5f);
    engine::DOScale(t, 2.f, 0.5f);
    Frames(2);
    EXPECT_EQ(t.Position(), glm::vec3(0.f));
    EXPECT_EQ(t.LocalPosition(), glm::vec3(-10.f, 0.f, 0.f));
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.f));
}

TEST_F(TransformTweens, RotationBeyond360TurnsAFullCircle) {
    engine::GameObject& other = engine.CreateObject("Other");
    engine::Transform& u = other.GetTransform();
    // Half of a full turn is 180 degrees. A path that took 0 and 360 degrees as the same
    // orientation would not move at all.
    engine::DOLocalRotate(t, {0.f, 360.f, 0.f}, 1.f, true).SetEase(Ease::Linear);
    engine::DOLocalRotate(u, {0.f, 90.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(glm::degrees(glm::angle(t.LocalRotation())), 180.f, 1e-2f);
    EXPECT_NEAR(glm::degrees(glm::angle(u.LocalRotation())), 45.f, 1e-2f);
    Frames(2);
    EXPECT_NEAR(glm::degrees(glm::angle(u.LocalRotation())), 90.f, 1e-2f);
}

TEST_F(TransformTweens, DieWithTheirObjectAndAreFoundByTarget) {
    engine::GameObject& other = engine.CreateObject("Other");
    engine::Transform& u = other.GetTransform();
    bool killed = false, completed = false;
    engine::DOScale(t, 3.f, 1.f).OnKill([&] { killed = true; }).OnComplete([&] { completed = true; });
    engine::DOLocalMove(u, glm::vec3(5.f), 1.f);
    engine::DOScale(u, 5.f, 1.f);
    Frames(1);
    engine::Destroy(&object); // takes effect at the end of the next frame
    Frames(2);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    // The move and the scale on u have run 0.75 s of 1 s, so both are still there to be counted.
    EXPECT_EQ(TweenEngine::Default().KillTarget(&u), 2);
    EXPECT_EQ(TweenEngine::Default().TweenCount(), 0);
}
