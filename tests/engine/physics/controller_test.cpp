/*
 * Moves a CharacterMotor through a PhysicsWorld in steps of 0.02 and checks where it stops and how
 * fast it goes. Walk holds the world and a player of radius 0.5 at the origin; its cases add
 * obstacles and walk with Steps. The trigger case builds its own world, since it also needs a
 * TriggerWatcher to record events.
 */
#include "TriggerWatcher.h"

#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

ColliderDef Box(glm::vec3 size, bool trigger = false) {
    ColliderDef d;
    d.shape = ShapeKind::Box;
    d.size = size;
    d.isTrigger = trigger;
    return d;
}

constexpr float DT = 0.02f;

struct Walk : ::testing::Test {
    PhysicsWorld world;
    CharacterMotor player{world, CharacterMotorDef{.radius = 0.5f, .height = 2.f}, {0, 0, 0}};

    // Move takes a displacement, so the velocity is scaled by DT: 5 units a second over 50 steps
    // covers 5 * 0.02 * 50 = 5 units.
    void Steps(glm::vec3 velocity, int n) {
        for (int i = 0; i < n; ++i) player.Move(velocity * DT, DT);
    }
};

} // namespace

TEST_F(Walk, SlidesAlongABoxItRunsIntoAtAnAngle) {
    world.Add(Box({2, 4, 20}), {3, 0, 0}); // wall face at x = 2
    Steps({5, 0, 5}, 50);                  // 5 units each way
    glm::vec3 p = player.Position();
    EXPECT_NEAR(p.x, 1.5f, 0.02f);
    EXPECT_NEAR(p.z, 5.f, 0.05f);
    EXPECT_NEAR(player.Velocity().x, 0.f, 0.1f);
    EXPECT_NEAR(player.Velocity().z, 5.f, 0.1f);
}

TEST_F(Walk, ActiveBlockerStopsThePlayerUntilItIsDeactivated) {
    ColliderId blocker = world.Add(Box({1, 4, 40}), {4, 0, 0});
    Steps({5, 0, 0}, 40);
    // The near face is at 4 - 0.5 = 3.5 and the radius keeps the centre at 3. With the blocker
    // off, 40 steps of 0.1 add 4.
    EXPECT_NEAR(player.Position().x, 3.f, 0.02f);
    EXPECT_NEAR(glm::length(player.Velocity()), 0.f, 1e-3f);
    world.SetEnabled(blocker, false);
    Steps({5, 0, 0}, 40);
    EXPECT_NEAR(player.Position().x, 7.f, 0.05f);
    EXPECT_NEAR(player.Velocity().x, 5.f, 0.01f);
}

TEST(CharacterMotor, PassesThroughTriggersWhichSeeIt) {
    PhysicsWorld world;
    TriggerWatcher area(world);
    world.Add(Box({2, 4, 2}, true), {3, 0, 0}, 0, &area, "Area");
    CharacterMotor player(world);
    world.SetName(player.Collider(), "Player");
    for (int i = 0; i < 20; ++i) player.Move({5 * DT, 0, 0}, DT);
    world.Step();
    EXPECT_NEAR(player.Position().x, 2.f, 1e-3f);
    EXPECT_EQ(area.events, (std::vector<std::string>{"enter:Player", "stay:Player"}));
}

TEST_F(Walk, MapBoundsHoldThePlayerIn) {
    world.SetBounds({-10, -10}, {10, 10});
    Steps({0, 0, -20}, 50);
    EXPECT_NEAR(player.Position().z, -9.5f, 1e-4f);
}

TEST_F(Walk, DisabledControllerStaysButCanBePlaced) {
    player.SetEnabled(false);
    Steps({5, 0, 0}, 10);
    EXPECT_EQ(player.Position(), glm::vec3(0, 0, 0));
    player.SetPosition({30, 0, 30});
    player.SetEnabled(true);
    Steps({5, 0, 0}, 10);
    EXPECT_NEAR(player.Position().x, 31.f, 1e-3f);
    EXPECT_NEAR(player.Position().z, 30.f, 1e-3f);
}

TEST_F(Walk, ThinWallIsNotTunnelledAtHighSpeed) {
    world.Add(Box({0.1f, 4, 20}), {2, 0, 0});
    // A single move of 10 units would end far beyond the wall, which spans 1.95 to 2.05, so
    // checking the end position alone would miss it.
    player.Move({10, 0, 0}, DT);
    EXPECT_LT(player.Position().x, 2.f);
}
