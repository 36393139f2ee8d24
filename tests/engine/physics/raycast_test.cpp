/*
 * Casts rays into a PhysicsWorld and compares the hits with points and distances worked out by
 * hand. Ground puts a floor and a wall on layer 0, and some cases add a trigger, a farther wall or
 * a disc. A hit is asserted before it is read, so a miss ends the case instead of reading an empty
 * result.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

ColliderDef Box(glm::vec3 size, int layer = 0) {
    ColliderDef d;
    d.shape = ShapeKind::Box;
    d.size = size;
    d.layer = layer;
    return d;
}

struct Ground : ::testing::Test {
    // Declared first because the initialisers of floor and wall call Add on it.
    PhysicsWorld world;
    // Water bottom: its top face is at height -0.2.
    ColliderId floor = world.Add(Box({10, 0.4f, 10}), {0, -0.4f, 0}, 0, nullptr, "WaterFloor");
    ColliderId wall = world.Add(Box({1, 4, 10}), {20, 0, 0}, 0, nullptr, "Wall");
};

} // namespace

TEST_F(Ground, DownwardProbeOnDefaultLayerFindsTheFloor) {
    auto hit = world.Raycast({2, 0.5f, 3}, {0, -1, 0}, 1.3f, DEFAULT_LAYER_MASK);
    ASSERT_TRUE(hit);
    EXPECT_NE(hit->name.find("Floor"), std::string::npos);
    EXPECT_EQ(hit->collider, floor);
    EXPECT_NEAR(hit->distance, 0.7f, 1e-5f);
    EXPECT_NEAR(hit->point.y, -0.2f, 1e-5f);
    EXPECT_EQ(hit->normal, glm::vec3(0, 1, 0));
}

TEST_F(Ground, DownwardProbeMissesOnAnotherLayerBeyondItsLengthAndOffTheFloor) {
    // The floor lies 0.7 below the origin and ends at x = 5. The probes miss because of the layer
    // mask, a length of 0.6 and a start at x = 8, in that order.
    EXPECT_FALSE(world.Raycast({2, 0.5f, 3}, {0, -1, 0}, 1.3f, 1u << 4));
    EXPECT_FALSE(world.Raycast({2, 0.5f, 3}, {0, -1, 0}, 0.6f, DEFAULT_LAYER_MASK));
    EXPECT_FALSE(world.Raycast({8, 0.5f, 3}, {0, -1, 0}, 1.3f, DEFAULT_LAYER_MASK));
}

TEST_F(Ground, ForwardProbeHitsTheWallFaceWithItsNormal) {
    // The wall's face at 20 - 0.5 = 19.5 is 9.5 away, so a length of 12 reaches it and 9 does not.
    auto hit = world.Raycast({10, 1, 1}, {1, 0, 0}, 12.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "Wall");
    EXPECT_NEAR(hit->point.x, 19.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-5f);
    EXPECT_FALSE(world.Raycast({10, 1, 1}, {1, 0, 0}, 9.f));
    // Over the wall's top.
    EXPECT_FALSE(world.Raycast({10, 2.5f, 1}, {1, 0, 0}, 12.f));
}

TEST_F(Ground, UnlimitedRayFindsTheClosestOfSeveralAndSkipsOneHoldingItsOrigin) {
    world.Add(Box({1, 4, 10}), {60, 0, 0}, 0, nullptr, "FarWall");
    ColliderDef trigger;
    trigger.radius = 3;
    trigger.isTrigger = true;
    world.Add(trigger, {-30, 0, 0}, 0, nullptr, "Trigger");
    auto hit = world.Raycast({-30, 0.5f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "Wall"); // the trigger around the origin is not hit
    hit = world.Raycast({-30, 0.5f, 1}, {1, 0, 0}, INFINITY, ALL_LAYERS, TriggerQuery::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "Wall");
    hit = world.Raycast({-40, 0.5f, 0}, {1, 0, 0}, INFINITY, ALL_LAYERS, TriggerQuery::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "Trigger");
    // Seen from the other end, FarWall's face at 60.5 comes before Wall's at 20.5.
    hit = world.Raycast({100, 1, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "FarWall");
}

TEST_F(Ground, SlantedRayEntersThroughTheTopOrTheSide) {
    auto hit = world.Raycast({0, 1, 0}, {1, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor);
    // Falling from 1 to -0.2 takes 1.2 units, and the ray moves as far along x, well inside the
    // floor's edge at 5.
    EXPECT_NEAR(hit->point.x, 1.2f, 1e-4f);
    EXPECT_EQ(hit->normal, glm::vec3(0, 1, 0));
    ColliderDef disc;
    disc.shape = ShapeKind::Circle;
    disc.radius = 1;
    disc.minY = -1;
    disc.maxY = 1;
    world.Add(disc, {0, 0, -30}, 0, nullptr, "Post");
    hit = world.Raycast({0, 0, -40}, {0, 0, 1}, 20.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "Post");
    EXPECT_NEAR(hit->point.z, -31.f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-5f);
}
