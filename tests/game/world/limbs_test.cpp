/*
 * Checks leg stepping and a simple mover by stepping a real engine at 60 frames a second. A body
 * sorts its legs into groups, lets one group step at a time and drives the legs itself, so the
 * tests read whose turn it is and how long a step lasts. The mover is judged by the distance it
 * covers with a wall ahead or no ground below.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/world/rope/IKBody.h"
#include "game/world/rope/IKManager_Step.h"
#include "game/world/rope/SimpleMover.h"

namespace {

/// A flat static ground of 100 x 100 with its top at y 0.
engine::GameObject& Ground(engine::Engine& engine) {
    engine::GameObject& ground = engine.CreateObject("Ground");
    // The box is 1 high and centred on its object, so it spans y -1 to 0.
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    engine::ColliderDef def;
    def.shape = engine::ShapeKind::Box;
    def.size = {100.f, 1.f, 100.f};
    def.isStatic = true;
    ground.AddComponent<engine::Collider>(def);
    return ground;
}

} // namespace

TEST(IKBodyGroups, LegsStepByGroupLowestFirstInArrayOrder) {
    engine::Engine engine;
    engine::GameObject& body = engine.CreateObject("Body");
    auto& ik = body.AddComponent<game::IKBody>();
    std::vector<game::IKManager_Step*> legs;
    for (int group : {2, 0, 0, 5}) {
        auto& leg = engine.CreateObject("Leg", &body).AddComponent<game::IKManager_Step>();
        leg.legGroup = group;
        legs.push_back(&leg);
        ik.legs.emplace_back(&leg);
    }
    // The groups are read after one frame has run with the legs already added.
    engine.Step(1.0 / 60);
    using Groups = std::vector<std::vector<std::size_t>>;
    // Entries are indices into the legs, and group numbers merely set the order. Groups 2, 0, 0, 5
    // give legs 1 and 2 first, then leg 0, then leg 3 at position 2, not 5.
    EXPECT_EQ(ik.GroupBind(), (Groups{{1, 2}, {0}, {3}}));
    std::vector<bool> may;
    for (auto* leg : legs) may.push_back(leg->CanStepNow());
    EXPECT_EQ(may, (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(legs[0]->IsDrivenByBody());

    ik.UpdateSteppers(legs[3]);
    EXPECT_EQ(ik.CurrentAllowedSteppers(), 0u) << "a leg out of turn changes nothing";
    // One leg's report is enough to pass the turn on, although leg 1 of the same group has not
    // reported.
    ik.UpdateSteppers(legs[2]);
    EXPECT_EQ(ik.CurrentAllowedSteppers(), 1u);
    EXPECT_TRUE(legs[0]->CanStepNow());
    EXPECT_FALSE(legs[1]->CanStepNow());
    ik.UpdateSteppers(legs[0]);
    ik.UpdateSteppers(legs[3]);
    EXPECT_EQ(ik.CurrentAllowedSteppers(), 0u) << "after the last group the first comes again";
}

TEST(IKBodyGroups, ADrivenLegStepsOncePerFrame) {
    engine::Engine engine;
    Ground(engine);
    engine::GameObject& body = engine.CreateObject("Body");
    body.GetTransform().SetPosition({0.f, 1.f, 0.f});
    auto& ik = body.AddComponent<game::IKBody>();
    ik.enableBodyTilt = false;
    engine::GameObject& legObject = engine.CreateObject("Leg", &body);
    auto& leg = legObject.AddComponent<game::IKManager_Step>();
    leg.footBodyDistance = 0.01f;
    leg.thresholdStep = 0.1f;
    leg.stepAnimationSpeed = 1.f;  // a step of one second
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& joint = engine.CreateObject("Joint", &legObject);
        // Heights 1.0, 0.4 and -0.2: the chain is long enough to reach the ground at 0.
        joint.GetTransform().SetPosition({0.f, 1.f - 0.6f * static_cast<float>(i), 0.f});
        leg.joints.emplace_back(&joint.GetTransform());
    }
    ik.legs.emplace_back(&leg);
    int steps = 0;
    auto subscription = leg.hasStepped().Subscribe([&steps](const foundation::Unit&) { ++steps; });
    engine.Step(1.0 / 60);
    // Each frame the body moves, so it drives the leg; the step lasts 60 frames, not 30.
    for (int frame = 0; frame < 45; ++frame) {
        body.GetTransform().SetPosition(body.GetTransform().Position() + glm::vec3(0.05f, 0.f, 0.f));
        engine.Step(1.0 / 60);
    }
    EXPECT_EQ(steps, 0);
    for (int frame = 0; frame < 30; ++frame) {
        body.GetTransform().SetPosition(body.GetTransform().Position() + glm::vec3(0.05f, 0.f, 0.f));
        engine.Step(1.0 / 60);
    }
    EXPECT_GE(steps, 1);
    subscription.Dispose();
}

TEST(SimpleMoverChecks, StopsAtANearWallAndAtAnEdge) {
    struct Case {
        const char* name;
        float wallAt;  // z of a wall ahead; 0: none
        // Compared with 0 alone: any positive value gives the same ground, whose half size is 50.
        float groundUpTo;  // the ground's half size
        bool walksOn;
    };
    for (const Case& c : std::vector<Case>{{"open ground", 0, 50, true},
                                           {"a wall nearer than the check distance", 1.5f, 50, false},
                                           {"nothing below", 0, 0, false}}) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so no wall or ground carries over to the next.
        engine::Engine engine;
        if (c.groundUpTo > 0) Ground(engine);
        if (c.wallAt > 0) {
            engine::GameObject& wall = engine.CreateObject("Wall");
            // Centred at height 1 and 4 high, the wall covers the mover's height; at 0.2 thick its
            // near face is at z 1.4.
            wall.GetTransform().SetPosition({0.f, 1.f, c.wallAt});
            engine::ColliderDef def;
            def.shape = engine::ShapeKind::Box;
            def.size = {10.f, 4.f, 0.2f};
            def.isStatic = true;
            wall.AddComponent<engine::Collider>(def);
        }
        engine::GameObject& mover = engine.CreateObject("Mover");
        mover.GetTransform().SetPosition({0.f, 1.f, 0.f});
        auto& m = mover.AddComponent<game::SimpleMoverTarget>();
        m.speedMov = 2.f;
        // The first frames let the mover settle before its position is noted. The next 30 are half
        // a second, so 2 units a second would cover about 1, and 0.5 separates walking from
        // standing with room on both sides.
        for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
        const float z = mover.GetTransform().Position().z;
        for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
        EXPECT_EQ(mover.GetTransform().Position().z > z + 0.5f, c.walksOn);
    }
}
