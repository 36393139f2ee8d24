/*
 * Steps an engine by hand and checks the two ways the camera moves: following a target at a preset
 * offset and angle, and gliding to a point with a promise that resolves at the end. Glides run on
 * the process-wide default tween engine, so the fixture resets it before and after each test to
 * keep a leftover tween from reaching the next one.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/world/tutorial/CameraControls.h"

namespace {

class CameraControlsTest : public ::testing::Test {
protected:
    CameraControlsTest() {
        foundation::TweenEngine::Default().Reset();
        camera.AddComponent<engine::Camera>();
        controls = &camera.AddComponent<game::CameraControls>();
        controls->presetPos = {0.f, 10.f, -5.f};
        controls->presetRotation = {45.f, 0.f, 0.f};
    }
    ~CameraControlsTest() override { foundation::TweenEngine::Default().Reset(); }
    void Frames(int n) {
        // Each step is 0.05 seconds, so 20 frames make one second.
        for (int i = 0; i < n; ++i) engine.Step(0.05);
    }
    static void Near(const glm::vec3& a, const glm::vec3& b) { EXPECT_LT(glm::length(a - b), 1e-3f) << a.x << "," << a.y << "," << a.z; }

    engine::Engine engine;
    engine::GameObject& camera = engine.CreateObject("Main Camera");
    game::CameraControls* controls = nullptr;
};

} // namespace

TEST_F(CameraControlsTest, FollowsTheTargetAtTheOffsetWithTheFixedAngle) {
    EXPECT_EQ(controls->Camera(), camera.GetComponent<engine::Camera>());
    engine::GameObject& player = engine.CreateObject("Player");
    player.GetTransform().SetPosition({1.f, 0.f, 2.f});
    // Turned sideways first, so the angle check below can pass only if the controls impose the
    // preset rotation.
    camera.GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
    controls->SetTarget(&player.GetTransform());
    Frames(1);
    // The target at (1, 0, 2) plus the offset (0, 10, -5) gives (1, 10, -3).
    Near(camera.GetTransform().Position(), {1.f, 10.f, -3.f});
    Near(camera.GetTransform().LocalEulerAngles(), {45.f, 0.f, 0.f});
    player.GetTransform().SetPosition({4.f, 0.f, 4.f});
    Frames(1);
    Near(camera.GetTransform().Position(), {4.f, 10.f, -1.f});

    controls->SetTarget(nullptr);
    player.GetTransform().SetPosition({9.f, 0.f, 9.f});
    Frames(1);
    Near(camera.GetTransform().Position(), {4.f, 10.f, -1.f});  // no target: the camera stays
}

TEST_F(CameraControlsTest, MoveToGlidesToThePointPlusTheOffsetAndResolvesAtTheEnd) {
    camera.GetTransform().SetPosition({0.f, 10.f, -5.f});
    foundation::Promise<void> moved = controls->MoveTo({2.f, 0.f, 2.f}, 1.f);
    // Ten frames are 0.5 of the 1 second. The 11 that follow bring it to 1.05, one step past the
    // end, so rounding cannot leave the promise pending.
    Frames(10);
    EXPECT_TRUE(moved.IsPending());
    const glm::vec3 half = camera.GetTransform().Position();
    EXPECT_GT(half.x, 0.f);
    EXPECT_LT(half.x, 2.f);
    Frames(11);
    EXPECT_TRUE(moved.IsResolved());
    Near(camera.GetTransform().Position(), {2.f, 10.f, -3.f});

    foundation::Promise<void> cut = controls->MoveTo({8.f, 0.f, 8.f}, 1.f);
    Frames(2);
    // Destroyed after 0.1 of 1 second. The promise must still resolve, or code waiting for the
    // glide would wait forever.
    engine.DestroyImmediate(camera);
    Frames(1);
    EXPECT_TRUE(cut.IsResolved()) << "a move ended by the camera's end still settles";
}
