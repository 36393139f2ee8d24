/*
 * Flies birds and boost units frame by frame and checks their speed, targets and end. The first
 * fixture writes its own small unit and zone tables, so speeds and distances can be worked out by
 * hand, and steers a locked bird by explicit calls. The second loads the full world with real
 * templates, a boost spawner and a working harpoon, and follows a unit from spawning to
 * collection. In both, movement comes only from stepping the engine, so each check depends on the
 * number of frames run before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/WorldComponents.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Units.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/WorldComponents.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/harpoons/HarpoonView.h"
#include "game/world/spawners/MapBoostSpawner.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitViewFlying.h"
#include "game/world/units/WorldRandom.h"
#include "support/game/ItemsFixture.h"
#include "WorldFixture.h"

namespace {

// One frame at 60 per second; a flier at speed 2 covers 2 / 60, about 0.033 units, in it.
constexpr float DT = 1.f / 60;

/// A seagull zone around the origin and one flier of it; the unit is locked so that its
/// own periodic decision does not pick new targets while a test steers it.
struct FlyingFixture : game::ItemsFixture {
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    game::Map* map = nullptr;
    game::PlayerView* player = nullptr;
    game::MapObjectSpawner* spawner = nullptr;

    FlyingFixture() {
        // The two birds share their normal speed and acceleration. Only the Seagull is an escaper
        // with a detection radius, an alarmed speed of 5 and a gain of 0.5 per second, so the Gull
        // serves as the calm counterpart.
        File("units", R"({"4":{"id":4,"#id":"Seagull","behaviour":"escaper","health":25,"normal_speed":2,
                                "normal_acceleration":4,"active_speed":5,"additional_speed_per_second":0.5,
                                "size":1,"min_catch_time":1,"detection_radius":30},
                          "5":{"id":5,"#id":"Gull","behaviour":"normal","health":25,"normal_speed":2,
                                "normal_acceleration":4,"size":1,"min_catch_time":1}})");
        File("unit_zones", R"({"4":{"id":4,"#id":"Reef_Seagull","unit":4,"unit_count":1,"spawn_time":8},
                               "5":{"id":5,"#id":"Reef_Gull","unit":5,"unit_count":1,"spawn_time":8}})");
        // Reads the tables written above, so both files have to be in place before it.
        Load();
        // A fixed seed gives the same random choices on each run.
        game::WorldRandom().Seed(7);
        root = &engine.CreateObject("Map_1");
        map = &root->AddComponent<game::Map>();
        player = &engine.CreateObject("Player", root).AddComponent<game::PlayerView>();
        map->SetPlayer(player);
        // Well beyond the detection radius of 30, so no bird takes alarm until a test brings the
        // player closer.
        player->GetTransform().SetPosition({0.f, 0.f, 100.f});  // far away
    }

    // The zone's name doubles as the object name, by which the spawner finds its row and with it
    // the unit. The spawner is set up before the bird, which receives it in its own `Init`, and is
    // kept in a member so that a test can destroy it too.
    game::UnitViewFlying& Flier(const char* zone) {
        spawner = &engine.CreateObject(zone, root).AddComponent<game::MapObjectSpawner>();
        spawner->Init(nullptr, map, &data->UnitZones());
        auto& unit = engine.CreateObject("Bird", root).AddComponent<game::UnitViewFlying>();
        unit.Init(spawner, map);
        unit.Lock("test");
        return unit;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(DT);
    }
};

} // namespace

// The speed jumps from 0 to 2 in the first moving frame; a build-up at acceleration 4 would reach
// only about 0.07 by then. After that each frame covers the same distance until the bird is within
// one unit of its target.
TEST_F(FlyingFixture, AFlierGathersSpeedOnItsFirstFrameFliesToTheTargetAndStops) {
    game::UnitViewFlying& bird = Flier("Reef_Gull");
    EXPECT_FALSE(bird.IsMoving()) << "no target yet";
    // A flier moves its transform itself and has no navigation agent.
    EXPECT_EQ(bird.Agent(), nullptr);
    EXPECT_FLOAT_EQ(bird.Speed(), 0.f) << "the normal speed is not set at spawn";

    bird.TryToMoveToDestination({6.f, 0.f, 0.f});
    ASSERT_TRUE(bird.IsMoving());
    Frames(1);
    EXPECT_FLOAT_EQ(bird.Speed(), 2.f) << "the first moving frame lifts it to the normal speed";
    for (int i = 0; i < 30; ++i) {
        const glm::vec3 before = bird.Position();
        Frames(1);
        EXPECT_NEAR(glm::distance(before, bird.Position()), 2.f * DT, 1e-4f) << "frame " << i;
    }
    // Six units at speed 2 take about 180 frames, so 600 leave ample time to arrive.
    Frames(600);
    EXPECT_FALSE(bird.IsMoving());
    EXPECT_LE(glm::distance(bird.Position(), glm::vec3(6.f, 0.f, 0.f)), 1.f) << "within a unit of the target";
    const glm::vec3 stopped = bird.Position();
    Frames(30);
    EXPECT_EQ(bird.Position(), stopped) << "a flier at its target hovers";
}

TEST_F(FlyingFixture, SpeedGrowsWithoutLimitWhileThePlayerIsNearAndFallsBackToNormalAfter) {
    game::UnitViewFlying& bird = Flier("Reef_Seagull");
    // Puts the player 3 units along x from the bird at the origin, so straight away from the
    // player is the negative x direction.
    player->GetTransform().SetPosition({3.f, 0.f, 0.f});
    Frames(1);
    ASSERT_TRUE(bird.IsPlayerNear) << "inside the detection radius";
    EXPECT_TRUE(bird.IsMoving()) << "an escaper takes off at once";
    const glm::vec3 target = bird.TargetDestination();
    EXPECT_NEAR(target.x, -10.f, 1e-4f) << "ten units away from the player";
    EXPECT_NEAR(target.z, 0.f, 1e-4f);

    // The alarmed speed, then 0.5 more per second for as long as the player stays near.
    Frames(60);
    // After 60 frames, one second, the speed is 5 + 0.5 = 5.5; the tolerance covers a frame more
    // or less of gain.
    EXPECT_NEAR(bird.Speed(), 5.f + 0.5f * 60 * DT, 0.02f);

    player->GetTransform().SetPosition({0.f, 0.f, 100.f});
    // Asks for a further move, so that the bird is still flying while its speed falls.
    bird.TryToMoveToDestination({-40.f, 0.f, 0.f});
    Frames(1);
    ASSERT_FALSE(bird.IsPlayerNear);
    const float fast = bird.Speed();
    Frames(15);
    // Fifteen frames are a quarter of a second, so the speed drops by 4 * 0.25 = 1.
    EXPECT_NEAR(bird.Speed(), fast - 4.f * 15 * DT, 0.02f) << "slowing at the normal acceleration";
    Frames(120);
    EXPECT_FLOAT_EQ(bird.Speed(), 2.f) << "but never below the normal speed";
}

// A flight counts as recent for 5 seconds, and a move asked for in that time is turned into
// another flight. One second after fleeing the request is replaced, after 5.5 seconds it is taken
// as given, and a bird that is no escaper always follows it. The case that never fled has to stay
// first: with the clock still below 5, a last flight time of zero would look recent.
TEST_F(FlyingFixture, AnEscaperKeepsFleeingForFiveSecondsAfterItLastFledAndOtherwisePatrols) {
    struct Case {
        const char* zone;
        bool fled;
        float secondsAfterFlight;
        bool fleesInstead;
    };
    const std::vector<Case> cases = {
        {"Reef_Seagull", false, 0.5f, false},  // first, while the game clock is below 5 s
        {"Reef_Seagull", true, 1.f, true},
        {"Reef_Seagull", true, 5.5f, false},
        {"Reef_Gull", true, 1.f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + (c.fled ? " fled " : " never fled ") + std::to_string(c.secondsAfterFlight));
        game::UnitViewFlying& bird = Flier(c.zone);
        // The player stands at z = -2, so fleeing leads towards positive z, to 10.
        player->GetTransform().SetPosition({0.f, 0.f, -2.f});
        if (c.fled) {
            bird.MoveOutOfPlayer();
            EXPECT_NEAR(bird.TargetDestination().z, 10.f, 1e-4f);
        }
        // Moving the player to the far side reverses the direction: a bird that flees now must
        // head for a smaller z than its own, so an old target cannot pass for a new one.
        player->GetTransform().SetPosition({0.f, 0.f, 200.f});
        Frames(static_cast<int>(c.secondsAfterFlight * 60));
        const glm::vec3 patrol{30.f, 0.f, 30.f};
        bird.TryToMoveToDestination(patrol);
        EXPECT_EQ(bird.TargetDestination() != patrol, c.fleesInstead);
        if (c.fleesInstead) {
            EXPECT_LT(bird.TargetDestination().z, bird.Position().z) << "away from the player";
        }
        // Both objects are destroyed and one frame is run before the next case makes its own pair
        // under the same names.
        engine.Destroy(bird.GetGameObject());
        engine.Destroy(spawner->GetGameObject());
        Frames(1);
    }
}

TEST_F(FlyingFixture, ACaughtFlierStopsFlying) {
    game::UnitViewFlying& bird = Flier("Reef_Gull");
    bird.TryToMoveToDestination({20.f, 0.f, 0.f});
    // Five frames cover well under one of the 20 units, so the bird dies in mid-flight with its
    // target still far off.
    Frames(5);
    bird.Die();
    const glm::vec3 at = bird.Position();
    Frames(30);
    EXPECT_EQ(bird.Position(), at) << "the harpoon moves a dead unit, not its wings";
}

namespace game::test {
namespace {

/// Records the boost purchase windows the world opens.
class BoostWindowsFake : public WorldWindowsFake {
public:
    using WorldWindowsFake::WorldWindowsFake;
    // Notes the boost's code and returns no promise, so the caller has no window to wait for.
    std::optional<foundation::Promise<void>> OpenBoostBuyWindow(const Item* boost) override {
        opened.push_back(std::string("boost ") + (boost ? boost->ModelId : "none"));
        return std::nullopt;
    }
};

/// The loaded game with the real unit templates, a boost spawner with one far spawn
/// point, and the player with a cargo and one harpoon.
class BoostUnitFixture : public WorldFixture {
public:
    // The factory is set in the constructor because `SetUp` loads the world, which asks for the
    // windows then. `World` only points at the fake; the returned pointer hands ownership to the
    // game.
    BoostUnitFixture() {
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<BoostWindowsFake>(holder);
            World = windows.get();
            return windows;
        };
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadWorld());
        // Both registrations come before a template is turned into objects, as the components in
        // it have to be known by then.
        engine::RegisterWorldComponents();
        game::RegisterWorldComponents();
        engine::GameObject& points = Child("BoostSpawnPoints");
        spawner = &points.AddComponent<MapBoostSpawner>();
        // The only spawn point, added before the spawner's `Init`, so a generated unit can appear
        // nowhere but at (0, 2, 40).
        Child("Far", &points).AddComponent<SpawnPoint>().GetTransform().SetPosition({0.f, 2.f, 40.f});
        spawner->Init(TheMap);

        cargo = &Hero->GetGameObject().AddComponent<CharacterDeliveryComponent>();
        cargo->Init(Hero, &capacity);
        engine::GameObject& sphere = Child("Harpoons", &Hero->GetGameObject());
        engine::ColliderDef def;
        def.radius = 10.f;
        def.isTrigger = true;
        controller = &sphere.AddComponent<HarpoonController>();
        controller->_collider = &sphere.AddComponent<engine::Collider>(def);
        controller->_harpoonTemplate = &Child("Harpoon", &sphere).AddComponent<HarpoonView>();
        controller->_deliveryComponent = cargo;
        // Called last, once the collider, the harpoon template and the cargo are in their fields.
        controller->Init(UpgradeHero::MAIN, &radius, &rods, &group);
    }
    /// Latches the harpoon, kills the unit and lets the harpoon collect it.
    void Catch(UnitView& unit) {
        engine::Collider& body = *unit.GetGameObject().GetComponent<engine::Collider>();
        controller->OnTriggerEnter(body);
        controller->OnTriggerStay(body);
        ASSERT_TRUE(unit.IsUnderAttack());
        unit.Die();
        Frames(240);
    }

    MapBoostSpawner* spawner = nullptr;
    CharacterDeliveryComponent* cargo = nullptr;
    HarpoonController* controller = nullptr;
    // Passed to the cargo and the controller by address. The value 1 for `rods` gives the player a
    // single harpoon.
    foundation::ReactiveProperty<float> capacity{10.f}, radius{10.f}, rods{1.f}, group{1.f};
};

} // namespace
} // namespace game::test

using game::test::BoostUnitFixture;

TEST_F(BoostUnitFixture, TheSpeedBoostMakesAFlyingBoostUnitThatStaysAtItsSpawnPoint) {
    const game::StaticData& data = game::Game::Static();
    const game::Item* speedBoost = data.Items().SpeedBoost();
    ASSERT_NE(speedBoost, nullptr);
    game::UnitView* made = spawner->Generate(*speedBoost);
    auto* unit = dynamic_cast<game::BoostSpeedUnit*>(made);
    ASSERT_NE(unit, nullptr) << "the template's unit is the speed boost unit";
    EXPECT_EQ(unit->Data, data.Units().BoostSpeed());
    EXPECT_EQ(unit->Zone(), data.UnitZones().BoostSpeedZone());
    // The boost spawner does not register as the unit's spawner, so the data and zone checked
    // above cannot have come through one.
    EXPECT_EQ(unit->Spawner(), nullptr);
    EXPECT_EQ(unit->GetGameObject().GetComponent<engine::NavMeshAgent>(), nullptr) << "a flier has no agent";
    EXPECT_EQ(unit->Position(), glm::vec3(0.f, 2.f, 40.f));
    // The patrol position equals the unit's own, which is why 120 frames of free running leave it
    // in place.
    EXPECT_EQ(unit->GetRandomPatrolPosition(), unit->Position());

    Frames(120);
    EXPECT_EQ(unit->Position(), glm::vec3(0.f, 2.f, 40.f)) << "its patrol point is where it is";
    EXPECT_FALSE(unit->IsPlayerNear) << "without a spawner it never takes alarm";
}

// Both units take the same path through the harpoon and the cargo, so the difference in opened
// windows can come only from the kind of unit.
TEST_F(BoostUnitFixture, CatchingTheSpeedBoostUnitOpensTheBoostWindowOnceAndAPlainUnitNone) {
    const game::StaticData& data = game::Game::Static();
    struct Case {
        const char* name;
        bool boost;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {"speed boost unit", true, {"boost speed_boost"}},
        {"crab without any content", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of windows is shared by the cases and has to start empty in each.
        World->opened.clear();
        game::UnitView* unit = nullptr;
        if (c.boost) {
            unit = spawner->Generate(*data.Items().SpeedBoost());
        } else {
            // The crab does not come from the boost spawner, so it is built from its template here
            // and given its data before `Init`. The null spawner is cast to pick the overload.
            const engine::Template* t = Engine.LoadTemplate(data.Units().Get("Crab")->TemplatePath());
            ASSERT_NE(t, nullptr);
            unit = Engine.Instantiate(*t, Root)->GetComponent<game::UnitView>();
            unit->Data = data.Units().Get("Crab");
            unit->Init(static_cast<game::MapObjectSpawner*>(nullptr), TheMap);
        }
        ASSERT_NE(unit, nullptr);
        // Brings both units to the same place; the boost unit would otherwise be at its spawn
        // point, 40 units out.
        unit->GetTransform().SetPosition({0.f, 0.f, 3.f});
        // The raw pointer dangles once the unit is destroyed, while the handle can still be asked
        // whether it is valid.
        engine::Handle<game::UnitView> held(unit);
        ASSERT_NO_FATAL_FAILURE(Catch(*unit));
        EXPECT_FALSE(held.IsValid()) << "collected and gone";
        EXPECT_EQ(World->opened, c.opened);
    }
}

// The first timer step makes the speed boost unit at once. The second must find it on the map and
// return the same pointer, not make another.
TEST_F(BoostUnitFixture, TheCountdownBringsTheSpeedBoostUnitOnlyWhileTheBoostIsOff) {
    const game::Items& items = game::Game::Static().Items();
    spawner->OnTimer();
    game::UnitView* unit = spawner->BoostOnMap(*items.SpeedBoost());
    ASSERT_NE(unit, nullptr) << "no spawn time in the data: the first step brings it";
    EXPECT_EQ(spawner->BoostOnMap(*items.OfferBoost()), nullptr) << "the offer boost waits for an advert offer";
    spawner->OnTimer();
    EXPECT_EQ(spawner->BoostOnMap(*items.SpeedBoost()), unit) << "one unit per boost";
}
