#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "game/world/rope/IKBody.h"
#include "game/world/rope/IKManager_Freeform.h"

namespace {

/// An unanchored one-joint tail whose joint turns with smoothing, so every extra solve in a
/// frame shows in its rotation.
game::IKManager_Freeform& Tail(engine::Engine& engine, const char* name, engine::Transform& target) {
    auto& tail = engine.CreateObject(name).AddComponent<game::IKManager_Freeform>();
    tail.isAnchored = false;
    tail.unanchoredRotationDamp = 20.f;
    tail.target = &target;
    tail.joints.emplace_back(&engine.CreateObject(std::string(name) + "Joint").GetTransform());
    tail.Init();
    return tail;
}

} // namespace

TEST(IKBodyTails, ABodyDrivenTailIsSolvedOncePerFrame) {
    engine::Engine engine;
    // The tail comes first, so its own step runs before the body's in a frame.
    engine::GameObject& tip = engine.CreateObject("Tip");
    game::IKManager_Freeform& driven = Tail(engine, "Tail", tip.GetTransform());
    engine::GameObject& body = engine.CreateObject("Body");
    auto& ik = body.AddComponent<game::IKBody>();
    ik.enableBodyTilt = false;
    ik.tails.emplace_back(&driven);
    tip.GetTransform().SetParent(&body.GetTransform());
    tip.GetTransform().SetLocalPosition({2.f, 0.f, 0.f});

    // The same tail, solved by hand exactly once.
    engine::GameObject& refTip = engine.CreateObject("RefTip");
    refTip.GetTransform().SetPosition({2.f, 0.f, 0.f});
    game::IKManager_Freeform& reference = Tail(engine, "Reference", refTip.GetTransform());

    engine.Step(1.0 / 60);
    ASSERT_TRUE(driven.IsDrivenByBody());
    driven.SetIsVisible(true);

    body.GetTransform().SetPosition({0.f, 0.f, 1.f});
    refTip.GetTransform().SetPosition({2.f, 0.f, 1.f});
    engine.Step(1.0 / 60);
    reference.ManualUpdate();

    const glm::quat got = driven.joints[0]->Rotation();
    const glm::quat want = reference.joints[0]->Rotation();
    EXPECT_NE(want, glm::quat(1.f, 0.f, 0.f, 0.f)) << "the frame turned the joint";
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.f, 1e-6f) << "turned by one solve, not two";
    EXPECT_LT(glm::distance(driven.joints[0]->Position(), tip.GetTransform().Position()), 1e-5f);

    // A frame in which the body stays put leaves its tail alone.
    const glm::quat before = driven.joints[0]->Rotation();
    engine.Step(1.0 / 60);
    EXPECT_EQ(driven.joints[0]->Rotation(), before);
}
