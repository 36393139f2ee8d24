/*
 * Tests the base behaviour of map objects: counted locks, Init, trigger calls and leaving the
 * map's registry. A small Building subclass records the virtual calls the base makes, and a Part
 * on a child object counts how often Init reaches it. The fixture builds the map, building, player
 * and a stray unit but leaves Init, SetPlayer and registration to the tests, because some of them
 * check the state before those calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/MapObjectComponentBase.h"
#include "game/world/MapObjectTrigger.h"
#include "game/world/PlayerView.h"

namespace {

struct Building : game::MapObjectBase {
    int updates = 0;
    std::vector<std::string> hooks;
    void UpdateByUserMapObject() override { ++updates; }
    void OnPlayerCollideEnter(game::PlayerView&) override { hooks.push_back("enter"); }
    void OnPlayerCollideStay(game::PlayerView&) override { hooks.push_back("stay"); }
    void OnPlayerCollideExit(game::PlayerView&) override { hooks.push_back("exit"); }
    // An empty lock key is turned into this name, so the lock cases rely on the literal.
    std::string_view TypeName() const override { return "Building"; }
};

struct Part : game::MapObjectComponentBase {
    int inits = 0;
    void Init(game::MapObjectBase* owner) override {
        ++inits;
        MapObjectComponentBase::Init(owner);
    }
};

struct MapObjectFixture : ::testing::Test {
    engine::Engine engine;
    game::Map& map = engine.CreateObject("Map_1").AddComponent<game::Map>();
    engine::GameObject& buildingObject = engine.CreateObject("HomeBase", &map.GetGameObject());
    Building& building = buildingObject.AddComponent<Building>();
    // The part hangs on a child object, so Init has to look below the building's own object to
    // find it.
    Part& part = engine.CreateObject("Roof", &buildingObject).AddComponent<Part>();
    game::PlayerView& player = engine.CreateObject("Player", &map.GetGameObject()).AddComponent<game::PlayerView>();
    engine::Collider& playerCollider = player.GetGameObject().AddComponent<engine::Collider>();
    engine::Collider& unitCollider = engine.CreateObject("Unit").AddComponent<engine::Collider>();
};

} // namespace

// Locks are counted per key: "tour" locked twice and unlocked once is still held once, and a
// second unlock frees it. An empty key is taken as "Building" when locking, unlocking and asking,
// so either spelling can undo the other; unlocking a key that was not locked leaves the others
// alone.
TEST_F(MapObjectFixture, LockKeysCountAndTheEmptyKeyStandsForTheClassName) {
    struct Case {
        const char* name;
        std::vector<std::string> locks;
        std::vector<std::string> unlocks;
        std::string asked;
        bool lockedByKey;
        bool locked;
    };
    const std::vector<Case> cases = {
        {"empty key is the class name both ways", {""}, {}, "", true, true},
        {"empty key found under the class name", {""}, {}, "Building", true, true},
        {"twice locked, once unlocked", {"tour", "tour"}, {"tour"}, "tour", true, true},
        {"unlocked as often as locked", {"tour", "tour"}, {"tour", "tour"}, "tour", false, false},
        {"empty unlock frees the class-name lock", {"Building"}, {""}, "Building", false, false},
        {"other key untouched", {"a"}, {"b"}, "a", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        building.ClearAllLocks();
        for (const auto& k : c.locks) building.Lock(k);
        for (const auto& k : c.unlocks) building.Unlock(k);
        EXPECT_EQ(building.IsLockedByKey(c.asked), c.lockedByKey);
        EXPECT_EQ(building.IsLocked(), c.locked);
    }
    building.ClearAllLocks();
    EXPECT_FALSE(building.IsLocked());
}

// The first Init passes itself on to the part and resolves OnInit; the second runs the update hook
// again without touching the part, so updates reach 2 while its count stays at 1.
TEST_F(MapObjectFixture, ASecondInitRefreshesButLeavesTheComponentsAlone) {
    EXPECT_FALSE(building.Inited());
    building.Init(nullptr, &map);
    EXPECT_TRUE(building.Inited());
    EXPECT_EQ(part.inits, 1);
    EXPECT_EQ(part.MapObject(), &building);
    EXPECT_EQ(building.updates, 1);
    EXPECT_FALSE(building.IsAvailableOnZone()) << "no saved record";

    building.Init(nullptr, &map);
    EXPECT_EQ(part.inits, 1);
    EXPECT_EQ(building.updates, 2);
    EXPECT_TRUE(building.OnInit.IsResolved());
}

// Two conditions guard the hooks: the object has been initialised, and the collider belongs to the
// player set on the map. The first enter is dropped, not kept for later: after Init the list holds
// only calls made since.
TEST_F(MapObjectFixture, OnlyThePlayersColliderReachesThePlayerHooksAndOnlyAfterInit) {
    map.SetPlayer(&player);
    building.OnTriggerEnter(playerCollider);
    EXPECT_TRUE(building.hooks.empty()) << "inert before Init";

    building.Init(nullptr, &map);
    building.OnTriggerEnter(unitCollider);
    building.OnTriggerStay(unitCollider);
    building.OnTriggerExit(unitCollider);
    EXPECT_TRUE(building.hooks.empty()) << "units never reach the player hooks";

    building.OnTriggerEnter(playerCollider);
    building.OnTriggerStay(playerCollider);
    building.OnTriggerExit(playerCollider);
    EXPECT_EQ(building.hooks, (std::vector<std::string>{"enter", "stay", "exit"}));
}

TEST_F(MapObjectFixture, TriggerObjectTellsThePlayerEnteringAndLeaving) {
    auto& trigger = engine.CreateObject("ToxicZoneTrigger", &map.GetGameObject()).AddComponent<game::MapObjectTrigger>();
    map.SetPlayer(&player);
    trigger.Init(nullptr, &map);
    std::vector<std::string> heard;
    auto a = trigger.OnPlayerEntered.Subscribe([&](const foundation::Unit&) { heard.push_back("in"); });
    auto b = trigger.OnPlayerExited.Subscribe([&](const foundation::Unit&) { heard.push_back("out"); });
    // The unit enters first, so a single "in" shows that it was not mistaken for the player.
    trigger.OnTriggerEnter(unitCollider);
    trigger.OnTriggerEnter(playerCollider);
    trigger.OnTriggerExit(playerCollider);
    EXPECT_EQ(heard, (std::vector<std::string>{"in", "out"}));
}

TEST_F(MapObjectFixture, DisposeLeavesTheRegistryAndDestroysTheObject) {
    building.Init(nullptr, &map);
    map.AddMapObject(&building);
    ASSERT_EQ(map.MapObjects().size(), 1u);
    // The registry entry goes at once, while the engine object is looked for only after a step has
    // passed.
    building.Dispose();
    EXPECT_TRUE(map.MapObjects().empty());
    engine.Step(0.02);
    EXPECT_EQ(engine.Find("HomeBase"), nullptr);
}

// The registry is given a plain pointer, so an object destroyed without Dispose must still be
// taken off it, or the map would go on handing out a dead one.
TEST_F(MapObjectFixture, AnObjectDestroyedWithoutDisposeDoesNotStayRegistered) {
    building.Init(nullptr, &map);
    map.AddMapObject(&building);
    engine.DestroyImmediate(buildingObject);
    EXPECT_TRUE(map.MapObjects().empty());
    EXPECT_EQ(map.GetMapObjectById("HomeBase"), nullptr);
}
