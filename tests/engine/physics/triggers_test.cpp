#include "TriggerWatcher.h"

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace engine;
using Events = std::vector<std::string>;

namespace {

ColliderDef SphereTrigger(float r) {
    ColliderDef d;
    d.shape = ShapeKind::Sphere;
    d.radius = r;
    d.isTrigger = true;
    return d;
}

ColliderDef StandingCapsule() {
    ColliderDef d;
    d.shape = ShapeKind::Capsule;
    d.radius = 0.5f;
    d.height = 2.f;
    d.center = {0, 1, 0};
    return d;
}

struct Scene : ::testing::Test {
    PhysicsWorld world;
    TriggerWatcher zoneEvents{world};
    TriggerWatcher walkerEvents{world};
    ColliderId zone = world.Add(SphereTrigger(2.f), {0, 0, 0}, 0, &zoneEvents, "Zone");
    ColliderId walker = world.Add(StandingCapsule(), {-5, 0, 0}, 0, &walkerEvents, "Walker");

    void WalkTo(float x) {
        world.SetPose(walker, {x, 0, 0}, 0);
        world.Step();
    }
};

} // namespace

TEST_F(Scene, CapsuleWalkingThroughSphereTriggerGivesEnterStayExitOnBoth) {
    WalkTo(-4);
    EXPECT_TRUE(zoneEvents.Take().empty());
    WalkTo(-2);
    EXPECT_EQ(zoneEvents.Take(), (Events{"enter:Walker", "stay:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"enter:Zone", "stay:Zone"}));
    WalkTo(0);
    WalkTo(2);
    EXPECT_EQ(zoneEvents.Take(), (Events{"stay:Walker", "stay:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"stay:Zone", "stay:Zone"}));
    WalkTo(4);
    EXPECT_EQ(zoneEvents.Take(), (Events{"exit:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"exit:Zone"}));
    WalkTo(5);
    EXPECT_TRUE(zoneEvents.Take().empty());
}

TEST_F(Scene, DisablingOrRemovingMidOverlapGivesExitOnBoth) {
    WalkTo(0);
    zoneEvents.Take();
    walkerEvents.Take();

    world.SetEnabled(walker, false);
    EXPECT_EQ(zoneEvents.Take(), (Events{"exit:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"exit:Zone"}));
    world.Step();
    EXPECT_TRUE(zoneEvents.Take().empty());

    world.SetEnabled(walker, true);
    world.Step();
    EXPECT_EQ(zoneEvents.Take(), (Events{"enter:Walker", "stay:Walker"}));
    walkerEvents.Take();

    world.Remove(zone);
    EXPECT_EQ(zoneEvents.Take(), (Events{"exit:Walker"}));
    EXPECT_EQ(walkerEvents.Take(), (Events{"exit:Zone"}));
    world.Step();
    EXPECT_TRUE(walkerEvents.Take().empty());
    EXPECT_FALSE(world.IsValid(zone));
}

TEST_F(Scene, RadiusChangedAtRunTimeCountsFromTheNextStep) {
    WalkTo(-3);
    EXPECT_TRUE(zoneEvents.Take().empty());
    world.SetRadius(zone, 3.f);
    EXPECT_TRUE(zoneEvents.Take().empty());
    world.Step();
    EXPECT_EQ(zoneEvents.Take(), (Events{"enter:Walker", "stay:Walker"}));
    world.SetRadius(zone, 1.f);
    world.Step();
    EXPECT_EQ(zoneEvents.Take(), (Events{"exit:Walker"}));
}

TEST_F(Scene, SolidPairsGiveNoEvents) {
    world.SetTrigger(zone, false);
    WalkTo(0);
    EXPECT_TRUE(zoneEvents.Take().empty());
    EXPECT_TRUE(walkerEvents.Take().empty());
}

namespace {
// Switches its own collider off on the first stay it sees.
struct SelfDisabler : ITriggerListener {
    PhysicsWorld* world = nullptr;
    std::vector<std::string> seen;
    void OnTriggerEnter(ColliderId, ColliderId) override { seen.push_back("enter"); }
    void OnTriggerStay(ColliderId self, ColliderId) override {
        seen.push_back("stay");
        world->SetEnabled(self, false);
    }
    void OnTriggerExit(ColliderId, ColliderId) override { seen.push_back("exit"); }
};
} // namespace

TEST(PhysicsWorld, ListenerDisablingItsColliderDuringStepGetsExitInTheSameStep) {
    PhysicsWorld world;
    SelfDisabler a;
    a.world = &world;
    TriggerWatcher b(world);
    world.Add(SphereTrigger(1), {0, 0, 0}, 0, &a, "A");
    ColliderId other = world.Add(SphereTrigger(1), {0.5f, 0, 0}, 0, &b, "B");
    world.Add(SphereTrigger(1), {-0.5f, 0, 0}, 0, &b, "C");
    world.Step();
    EXPECT_EQ(a.seen, (std::vector<std::string>{"enter", "enter", "stay", "exit", "exit"}));
    EXPECT_EQ(b.events.back(), "exit:A");
    world.Step();
    EXPECT_TRUE(world.IsValid(other));
}

TEST(PhysicsWorld, GridPairsMatchEveryPairTested) {
    PhysicsWorld world(PhysicsWorldDef{.origin = {-50, -50}, .size = {100, 100}, .cellSize = 4});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-60, 60); // some outside the grid
    std::uniform_real_distribution<float> rad(0.2f, 3.f);
    std::vector<ColliderId> ids;
    for (int i = 0; i < 400; ++i) {
        ColliderDef d = SphereTrigger(rad(rng));
        d.isTrigger = i % 3 != 0;
        if (i % 5 == 0) {
            d.shape = ShapeKind::Box;
            d.size = {rad(rng) * 2, 2, rad(rng) * 2};
        }
        if (i == 17) {
            d.shape = ShapeKind::Box;
            d.size = {80, 2, 80}; // spans many cells
        }
        ids.push_back(world.Add(d, {pos(rng), 0, pos(rng)}, pos(rng)));
    }
    world.Step();
    std::size_t expected = 0;
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            if ((world.Def(ids[i]).isTrigger || world.Def(ids[j]).isTrigger) &&
                shapes::Overlaps(world.Shape(ids[i]), world.Shape(ids[j])))
                ++expected;
    EXPECT_GT(expected, 100u);
    EXPECT_EQ(world.PairCount(), expected);
}

TEST(PhysicsWorld, TwoStaticCollidersNeverPair) {
    PhysicsWorld world;
    TriggerWatcher area(world);
    ColliderDef building = SphereTrigger(3);
    building.isStatic = true;
    ColliderDef ground;
    ground.shape = ShapeKind::Box;
    ground.size = {50, 0.2f, 50};
    ground.isStatic = true;
    world.Add(building, {0, 0, 0}, 0, &area, "Building");
    world.Add(ground, {0, -0.1f, 0}, 0, nullptr, "Ground");
    world.Add(SphereTrigger(1), {30, 0, 0}, 0, nullptr, "Unit");
    world.Step();
    EXPECT_TRUE(area.events.empty());
    EXPECT_EQ(world.PairCount(), 0u);
}
