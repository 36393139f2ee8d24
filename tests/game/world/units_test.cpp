/*
 * Checks the sea units of a map: how fast harpoons drain them, how they heal, flee, attack and
 * rest off-screen, and how they keep the list of harpoons holding them. MakeUnit places a unit on
 * the map with a fake navigation agent, and the tests read the agent's speed, velocity and
 * destination to see what the unit decided. All units of a test share the fixture's data record by
 * pointer, so a test changes the record before it makes the unit. Time passes only through Frame,
 * one sixtieth of a second per call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/WorldComponents.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraVisibility.h"
#include "engine/rendering/Renderers.h"
#include "game/data/static/tables/Units.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/WorldComponents.h"
#include "game/world/harpoons/HarpoonView.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitView.h"
#include "support/game/NavAgentFake.h"

namespace {

using AgentFake = game::test::NavAgentFake;

// The numbers are chosen to make results easy to tell apart: 100 health over 5 s gives a drain of
// 20 per second, and the normal speed 2 differs from the active speed 4.
game::UnitData Record(const char* behaviour) {
    game::UnitData d;
    d.Id = 1;
    d.ModelId = "Crab";
    d.Behaviour = behaviour;
    d.Health = 100;
    d.MinCatchTime = 5;
    d.NormalSpeed = 2;
    d.ActiveSpeed = 4;
    d.DetectionRadius = 6;
    d.Damage = 5;
    d.DamageDelay = 2;
    return d;
}

struct UnitFixture : ::testing::Test {
    // Units keep a pointer to this record. Being declared before the engine, it is destroyed after
    // it and outlives them.
    game::UnitData data = Record(game::UnitBehaviour::NORMAL);
    engine::Engine engine;
    engine::GameObject& root = engine.CreateObject("Map_1");
    game::Map& map = root.AddComponent<game::Map>();
    game::PlayerView& player = engine.CreateObject("Player", &root).AddComponent<game::PlayerView>();

    UnitFixture() { map.SetPlayer(&player); }

    // The unit owns the agent; the caller gets a plain pointer that is valid only while the unit
    // keeps it. Agent, data and position are all set before Init, so that Init finds them in
    // place.
    game::UnitView& MakeUnit(AgentFake*& agent, const glm::vec3& at = {0.f, 0.f, 0.f}) {
        auto& unit = engine.CreateObject("Unit", &root).AddComponent<game::UnitView>();
        auto fake = std::make_unique<AgentFake>();
        agent = fake.get();
        unit.SetAgent(std::move(fake));
        unit.Data = &data;
        unit.GetTransform().SetPosition(at);
        // The cast gives the null a definite type, which a bare nullptr would not have when Init
        // is resolved. These units have no spawner.
        unit.Init(static_cast<game::MapObjectSpawner*>(nullptr), &map);
        return unit;
    }
    void Frame() { engine.Step(1.0 / 60); }
};

} // namespace

TEST_F(UnitFixture, OneHarpoonNeedsTheLeastCatchTimeAndTwoHalfOfIt) {
    for (int harpoons : {1, 2}) {
        SCOPED_TRACE(harpoons);
        AgentFake* agent = nullptr;
        game::UnitView& unit = MakeUnit(agent);
        Frame();  // one frame of 1/60 s: the frame time each harpoon's pull is capped by
        int frames = 0;
        // The engine does not step in this loop, so no healing gets in between and the frame time
        // stays at 1/60 s. The bound of 1000 ends the test if the unit never dies.
        while (!unit.IsDead && frames < 1000) {
            // Asks for 50 but is capped at 20 / 60, a third of a point per call. One harpoon thus
            // needs 300 rounds for 100 health, two need 150; the tolerance of 2 absorbs float
            // rounding.
            for (int h = 0; h < harpoons; ++h) unit.Attack(50.f);
            ++frames;
        }
        EXPECT_NEAR(frames, 300 / harpoons, 2) << "100 health at most 20 per second and harpoon";
        EXPECT_FALSE(agent->enabled) << "a dead unit's agent stops";
    }
}

TEST_F(UnitFixture, AReleasedUnitRefillsInSixtyFrames) {
    AgentFake* agent = nullptr;
    game::UnitView& unit = MakeUnit(agent);
    // Healing adds 100 / 60, about 1.67, per frame: 20 frames bring 40 up to roughly 73, and 60
    // frames would pass 100, where the health must stop.
    unit.Health = 40;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_LT(unit.Health, 100.f) << "a sixtieth of the health per frame";
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FLOAT_EQ(unit.Health, 100.f);
}

TEST_F(UnitFixture, AnEscaperFleesAwayFromThePlayer) {
    // Replaced before MakeUnit, so the unit is initialised with the new behaviour.
    data = Record(game::UnitBehaviour::ESCAPER);
    AgentFake* agent = nullptr;
    game::UnitView& unit = MakeUnit(agent, {0.f, 0.f, 0.f});
    player.GetTransform().SetPosition({3.f, 0.f, 0.f});
    unit.SetPlayerNear(true);
    EXPECT_TRUE(unit.IsPlayerNear);
    EXPECT_FLOAT_EQ(agent->speed, 4.f) << "the alarmed speed";
    // During a turn the velocity need not be the full flight speed yet, so the exact values are
    // checked only outside one. The sign below has to hold in both cases.
    if (!unit.IsTurning()) {
        EXPECT_FLOAT_EQ(agent->velocity.x, -4.f);
        EXPECT_FLOAT_EQ(agent->velocity.z, 0.f);
    }
    EXPECT_LT(agent->velocity.x, 0.f) << "away from the player";

    // Makes the fake agent refuse velocities, which forces the unit onto its second way of moving,
    // a destination.
    agent->acceptVelocity = false;
    agent->velocity = glm::vec3(0.f);
    unit.MoveOutOfPlayer();
    ASSERT_TRUE(agent->destinationSet);
    EXPECT_LT(agent->destination.x, 0.f) << "the fallback flees one second away, not to the origin";
    // One second at speed 4 from the origin ends about 4 units away, so more than 3 leaves some
    // room.
    EXPECT_GT(glm::length(agent->destination), 3.f);
}

TEST_F(UnitFixture, AnAttackerRunsAtThePlayerAndBitesAtMostOncePerCalmTime) {
    data = Record(game::UnitBehaviour::ATTACKER);
    AgentFake* agent = nullptr;
    game::UnitView& unit = MakeUnit(agent, {0.f, 0.f, 0.f});
    player.GetTransform().SetPosition({0.f, 0.f, 4.f});
    unit.SetPlayerNear(true);
    EXPECT_FLOAT_EQ(agent->velocity.z, 4.f) << "towards the player at the alarmed speed";
    EXPECT_TRUE(unit.IsAttackAvailable());
    unit.OnPlayerCollideStay(player);
    EXPECT_FALSE(unit.IsAttackAvailable()) << "a bite starts the calm time";

    // The agent refuses velocities again, and the unit has to fall back on the player's position
    // as its destination.
    agent->acceptVelocity = false;
    agent->velocity = glm::vec3(0.f);
    unit.MoveToPlayer();
    ASSERT_TRUE(agent->destinationSet);
    EXPECT_FLOAT_EQ(agent->destination.z, 4.f) << "the fallback goes to the player";
    // The record's delay is 2 s, which is 120 frames; one more makes sure it has fully passed.
    for (int i = 0; i < 121; ++i) Frame();
    EXPECT_TRUE(unit.IsAttackAvailable());
}

TEST_F(UnitFixture, OffScreenUnitsRestUnlessTheirZoneKeepsThemMoving) {
    AgentFake* agent = nullptr;
    game::UnitView& unit = MakeUnit(agent, {0.f, 0.f, 0.f});
    auto& renderer = unit.GetGameObject().AddComponent<engine::SpriteRenderer>();
    engine::GameObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetPixelSize({800.f, 600.f});
    auto& pass = cameraObject.AddComponent<engine::CameraVisibility>();
    // Visibility is worked out by this pass, so it is run by hand after each move of the unit.
    pass.Refresh();
    EXPECT_TRUE(renderer.IsVisible());
    EXPECT_TRUE(unit.IsVisible);

    unit.GetTransform().SetPosition({0.f, 0.f, -50.f});  // behind the camera
    pass.Refresh();
    EXPECT_FALSE(unit.IsVisible);
    unit.Health = 40;
    // Sixty frames are enough to heal a visible unit completely, so an unchanged 40 shows that
    // healing really stops.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(unit.Health, 40.f) << "no regeneration off-screen";
    EXPECT_EQ(agent->paths, 0) << "no decisions off-screen";
}

TEST_F(UnitFixture, AlarmedSpeedFollowsTheSlowDownUpgrade) {
    // Zero means the record has no active speed. The unit then keeps to the normal speed of 2
    // instead of standing still.
    data.ActiveSpeed = 0;
    AgentFake* agent = nullptr;
    game::UnitView& unit = MakeUnit(agent);
    unit.SetActiveSpeed();
    EXPECT_FLOAT_EQ(agent->speed, 2.f) << "no active speed: the normal one";
}

TEST_F(UnitFixture, TheHarpoonsHeldKeepTheirLatchOrderThroughAddsAndRemovalsOfAnyNumber) {
    // Past a handful the list lives elsewhere: counts round that room, removals from its
    // front, middle and back, and coming back under it.
    std::vector<game::HarpoonView*> pool;
    // One pool serves all rows. It has seven harpoons so that a row can pass the room of four by
    // three and can also name one that was never added.
    for (int i = 0; i < 7; ++i) pool.push_back(&engine.CreateObject("Harpoon").AddComponent<game::HarpoonView>());
    struct Case {
        const char* what;
        int added;
        std::vector<int> removed;  // indices into the pool, in removal order
    };
    // In the fifth row, taking 0, 1 and 2 out of seven leaves 3, 4, 5, 6, exactly the room; taking
    // 6 then leaves 3, 4, 5. In the last row harpoon 6 is not held, and removing it must change
    // nothing.
    const Case cases[] = {
        {"none", 0, {}},
        {"a few", 3, {1}},
        {"the room exactly", 4, {0, 3}},
        {"one past the room", 5, {4}},
        {"past the room, back under it from the front", 7, {0, 1, 2, 6}},
        {"past the room, the middle out", 6, {3, 2, 5, 0, 1, 4}},
        {"a harpoon not held", 5, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AgentFake* agent = nullptr;
        game::UnitView& unit = MakeUnit(agent);
        std::vector<game::HarpoonView*> expected;
        for (int i = 0; i < c.added; ++i) {
            unit.AddHarpoon(pool[static_cast<std::size_t>(i)]);
            unit.AddHarpoon(pool[static_cast<std::size_t>(i)]);  // held once however often given
            expected.push_back(pool[static_cast<std::size_t>(i)]);
        }
        // A null harpoon is ignored and takes no place in the list.
        unit.AddHarpoon(nullptr);
        EXPECT_EQ(std::vector<game::HarpoonView*>(unit.Harpoons().begin(), unit.Harpoons().end()), expected);
        for (int r : c.removed) {
            unit.RemoveHarpoon(pool[static_cast<std::size_t>(r)]);
            std::erase(expected, pool[static_cast<std::size_t>(r)]);
            // Compared after each removal, so a broken order is reported at the step that caused
            // it.
            ASSERT_EQ(std::vector<game::HarpoonView*>(unit.Harpoons().begin(), unit.Harpoons().end()), expected)
                << "after removing " << r;
        }
        EXPECT_EQ(unit.IsUnderAttack(), !expected.empty());
        // Filled again after the removals, then let go of all at once.
        for (game::HarpoonView* h : pool) unit.AddHarpoon(h);
        // Harpoons still held keep their places and the others follow in pool order. After the
        // second row, which leaves 0 and 2, the list becomes 0, 2, 1, 3, 4, 5, 6.
        std::vector<game::HarpoonView*> refilled = expected;
        for (game::HarpoonView* h : pool)
            if (std::find(refilled.begin(), refilled.end(), h) == refilled.end()) refilled.push_back(h);
        EXPECT_EQ(std::vector<game::HarpoonView*>(unit.Harpoons().begin(), unit.Harpoons().end()), refilled);
        unit.Dispose();
        EXPECT_TRUE(unit.Harpoons().empty());
        EXPECT_FALSE(unit.IsUnderAttack());
    }
}
