/*
 * Covers the camera from plain projection maths up to whole frames. The projection tests use
 * CameraProjection alone, without an engine. The virtual camera test steps an engine and reads
 * where the brain has put the main camera, while the visibility test calls Refresh by hand, so no
 * frame runs between moving an object and judging it. In all of them the view looks along +z when
 * unrotated.
 */
#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraProjection.h"
#include "engine/camera/CameraVisibility.h"
#include "engine/rendering/Renderers.h"
#include "engine/camera/VirtualCamera.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;

TEST(CameraProjection, WorldAndScreenPointsRoundTrip) {
    for (bool ortho : {false, true}) {
        CameraProjection c;
        c.orthographic = ortho;
        c.position = {0, 20, -10};
        // The pitch of 50 degrees turns the view down towards the ground. The point lies at (3,
        // -20, 4 + 10) from the camera, so its depth is 20 * sin 50 + 14 * cos 50, about 24.3, and
        // the round trip needs that depth kept in screen.z.
        c.rotation = Transform::FromEulerDegrees({50, 0, 0});
        glm::vec3 world(3, 0, 4);
        glm::vec3 screen = c.WorldToScreenPoint(world);
        glm::vec3 back = c.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0.f, 1e-3f) << ortho;
        EXPECT_GT(screen.z, 0.f);
        // The point straight ahead is in the middle of the screen.
        glm::vec3 ahead = c.position + c.rotation * glm::vec3(0, 0, 7);
        // With the pixel size left at its default, the middle is (640, 360); z is the distance
        // along the view in world units, not a normalised depth.
        glm::vec3 mid = c.WorldToScreenPoint(ahead);
        EXPECT_NEAR(mid.x, 640.f, 1e-2f);
        EXPECT_NEAR(mid.y, 360.f, 1e-2f);
        EXPECT_NEAR(mid.z, 7.f, 1e-4f);
    }
}

TEST(CameraProjection, PerspectiveEdgesFollowTheFieldOfView) {
    CameraProjection c;
    c.fieldOfView = 90.f;
    c.pixelSize = {200, 100};
    // The field of view is the vertical one: half of 90 degrees has a tangent of 1, so at depth 10
    // the top edge is at y = 10. The 200 by 100 screen is twice as wide as high, which puts the
    // right edge at x = 20. Screen y grows upwards.
    glm::vec3 top = c.WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(top.y, 100.f, 1e-3f);
    glm::vec3 right = c.WorldToScreenPoint({20, 0, 10});
    EXPECT_NEAR(right.x, 200.f, 1e-3f);
    EXPECT_TRUE(c.Sees({0, 0, 10}));
    EXPECT_FALSE(c.Sees({0, 0, -10}));
}

TEST(VirtualCameras, TheActiveOneMovesTheMainCamera) {
    Engine engine;
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag(Camera::MAIN_TAG);
    cam.AddComponent<Camera>();
    cam.AddComponent<CameraBrain>();
    GameObject& player = engine.CreateObject("Player");
    player.GetTransform().SetPosition({5, 0, 5});
    GameObject& target = engine.CreateObject("Gate");
    target.GetTransform().SetPosition({-20, 0, 30});

    auto& common = engine.CreateObject("Common").AddComponent<VirtualCamera>();
    common.SetFollow(&player.GetTransform());
    common.SetFollowOffset({0, 15, -10});
    GameObject& targetObject = engine.CreateObject("Target");
    auto& targetCam = targetObject.AddComponent<VirtualCamera>();
    targetCam.SetFollow(&target.GetTransform());
    targetCam.SetLookAt(&target.GetTransform());
    targetCam.SetFollowOffset({0, 10, -10});
    // Switched off before the first step, so that the common camera is the only active candidate
    // until the test turns this one on.
    targetObject.SetActive(false);

    EXPECT_EQ(Camera::Main(), cam.GetComponent<Camera>());
    engine.Step(0.02);
    // Player (5, 0, 5) plus offset (0, 15, -10). The equality is exact: the follow arrives within
    // one step, with no smoothing.
    EXPECT_EQ(cam.GetTransform().Position(), glm::vec3(5, 15, -5));
    player.GetTransform().SetPosition({6, 0, 5});
    engine.Step(0.02);
    EXPECT_EQ(cam.GetTransform().Position(), glm::vec3(6, 15, -5));

    targetObject.SetActive(true); // enabled last: takes over
    engine.Step(0.02);
    EXPECT_EQ(cam.GetComponent<CameraBrain>()->ActiveCamera(), &targetCam);
    EXPECT_EQ(cam.GetTransform().Position(), glm::vec3(-20, 10, 20));
    glm::vec3 forward = cam.GetTransform().Forward();
    // The camera sits at the offset (0, 10, -10) from the gate, so looking at it means facing the
    // opposite way.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(0, -10, 10))), 1.f, 1e-4f);
    // The gate is seen in the middle of the screen.
    glm::vec3 s = cam.GetComponent<Camera>()->WorldToScreenPoint(target.GetTransform().Position());
    EXPECT_NEAR(s.x, cam.GetComponent<Camera>()->PixelSize().x / 2, 1e-2f);

    targetObject.SetActive(false);
    engine.Step(0.02);
    // With the newer one inactive the common camera takes over again, at the player's latest
    // position.
    EXPECT_EQ(cam.GetTransform().Position(), glm::vec3(6, 15, -5));
}

namespace {
// Once seen, takes the camera far along its view, behind everything else.
struct CameraMoverWhenSeen : Component, IVisibilityHandler {
    // Not owned, and used without a null check, so it must be set before the renderer is first
    // seen.
    GameObject* camera = nullptr;
    void OnBecameVisible() override { camera->GetTransform().SetPosition({0.f, 0.f, 100.f}); }
};
} // namespace

TEST(CameraVisibility, RenderersAfterAHandlerThatMovedTheCameraAreJudgedFromWhereItWentTo) {
    Engine engine;
    GameObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<Camera>().SetPixelSize({800.f, 600.f});
    auto& pass = cameraObject.AddComponent<CameraVisibility>();
    GameObject& first = engine.CreateObject("First");
    first.AddComponent<SpriteRenderer>();
    first.AddComponent<CameraMoverWhenSeen>().camera = &cameraObject;
    GameObject& second = engine.CreateObject("Second");
    second.AddComponent<SpriteRenderer>();
    GameObject& third = engine.CreateObject("Third");
    third.AddComponent<SpriteRenderer>();
    // Behind the camera: all unseen.
    for (GameObject* o : {&first, &second, &third}) o->GetTransform().SetPosition({0.f, 0.f, -20.f});
    // Settles the three as unseen, so that the next refresh is a change to visible for the first
    // and fires its handler.
    pass.Refresh();
    for (GameObject* o : {&first, &second, &third}) ASSERT_FALSE(o->GetComponent<SpriteRenderer>()->IsVisible());

    // In front of it; the first, seen, sends the camera past the others.
    first.GetTransform().SetPosition({0.f, 0.f, 0.f});
    second.GetTransform().SetPosition({0.f, 0.f, 5.f});
    third.GetTransform().SetPosition({0.f, 0.f, 120.f});
    // The first is 10 ahead of the camera at z = -10, and its handler moves the camera to z = 100.
    // From there the second, at 5, is 95 behind, and the third, at 120, is 20 ahead. A view worked
    // out once before the loop would give the second as visible.
    pass.Refresh();
    EXPECT_TRUE(first.GetComponent<SpriteRenderer>()->IsVisible());
    EXPECT_FALSE(second.GetComponent<SpriteRenderer>()->IsVisible()) << "behind the camera once it moved";
    EXPECT_TRUE(third.GetComponent<SpriteRenderer>()->IsVisible()) << "ahead of the camera where it went";
    EXPECT_TRUE(CameraVisibility::IsInView(*cameraObject.GetComponent<Camera>(), *third.GetComponent<SpriteRenderer>(), 0.f));
}
