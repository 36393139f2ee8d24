/*
 * Runs map spawners against saved records, static tables and a clock that the tests move by hand.
 * The saved record of a zone holds its unit count and the time its refill clock last restarted.
 * Starting a spawner or ticking its timer turns the time since then into units, and disposing of a
 * unit lowers the count again. The tests read the record and the live units side by side. The last
 * ones cover the order in which a map starts its spawners and the boost unit that follows an
 * advertising offer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/WorldComponents.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/Item.h"
#include "game/data/static/tables/Units.h"
#include "game/ads/IAdvertisingController.h"
#include "game/net/records/ServerMaps.h"
#include "game/player/IUserData.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/WorldComponents.h"
#include "game/world/spawners/MapBoostSpawner.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitView.h"
#include "support/ClockFake.h"
#include "support/game/ItemsFixture.h"
#include "support/game/UserMapFake.h"

namespace {

/// Static data of one ordinary zone ("Spawner_0_1": 5 crabs, 30 s) and one quest-only zone,
/// a map with the spawners, and the clock at a fixed time.
struct SpawnerFixture : game::ItemsFixture {
    // Before the engine: units that go with it still report to their spawner's record.
    game::test::ClockFake clock;
    game::test::SavedMapFake userMap;
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    game::Map* map = nullptr;

    SpawnerFixture() {
        engine::RegisterWorldComponents();
        game::RegisterWorldComponents();
        File("items", R"({"1":{"id":1,"#id":"Money1"},"9":{"id":9,"#id":"offer_boost","type":"map_boost"},
                          "10":{"id":10,"#id":"speed_boost","type":"map_boost"}})");
        // No template is parsed below for the third unit, so its zone, "Haunt", is the case of a
        // unit that cannot be made.
        File("units", R"({"1":{"id":1,"#id":"Crab","behaviour":"normal","health":100,"normal_speed":1,"size":1,
                                "min_catch_time":5,"reward":[{"id":1,"cnt":5}]},
                          "2":{"id":2,"#id":"Driftwood","health":30,"size":2,"only_for_quest":true},
                          "3":{"id":3,"#id":"Ghost","prefab":"../Secret","health":1},
                          "10":{"id":10,"#id":"BoostOffer","health":10}})");
        File("zones", R"({"1":{"id":1,"#id":"Beach","need_level":1}})");
        File("unit_zones", R"({"1":{"id":1,"#id":"Spawner_0_1","zone":1,"unit":1,"unit_count":5,"spawn_time":30},
                               "2":{"id":2,"#id":"Wood","unit":2,"unit_count":2,"spawn_time":10},
                               "3":{"id":3,"#id":"Haunt","unit":3,"unit_count":2,"spawn_time":0}})");
        Load();
        // Set before any map or spawner exists, so that their times all come from the fake clock.
        game::GameTime::SetClock(&clock);
        root = &engine.CreateObject("Map_1");
        map = &root->AddComponent<game::Map>();
        // The boost offer needs its own component type, because the map is later searched for
        // units of that type. The other templates are plain unit views.
        for (const char* name : {"Units/Crab", "Units/Driftwood", "Units/BoostOffer"}) {
            engine.ParseTemplate(std::string(R"({"name":"U","components":[{"type":")") +
                                     (std::string(name) == "Units/BoostOffer" ? "BoostOfferUnit" : "UnitView") + "\"}]}",
                                 name);
        }
        map->Init(&userMap, {}, nullptr);
    }
    // The clock is a member of this fixture, so GameTime has to let go of its address before the
    // members are destroyed.
    ~SpawnerFixture() override { game::GameTime::SetClock(nullptr); }

    // Each call makes a new object, so two spawners can share one zone and its saved record. Init
    // already corrects or adds that record, while units appear only after CreateOnStart.
    game::MapObjectSpawner& Spawner(const char* code) {
        auto& s = engine.CreateObject(code, root).AddComponent<game::MapObjectSpawner>();
        s.Init(nullptr, map, &data->UnitZones());
        return s;
    }
    // Spawners must hold a value before this is called. An absent zone gets a default record
    // through operator[], which the tests use to write one from scratch.
    game::ServerSpawner& Saved(int zone) { return (*userMap.record.Spawners)[zone]; }
    // Saved times count milliseconds, while NowMilli gives seconds, hence the factor.
    double NowMs() const { return game::GameTime::NowMilli() * 1000.0; }
};

} // namespace

TEST_F(SpawnerFixture, RefillAddsWholeIntervalsSinceTheRestart) {
    struct Case {
        const char* name;
        int saved;
        double secondsAgo;
        int expected;
    };
    // 75 / 30 = 2.5 counts as 2 whole intervals, so 2 + 2 = 4. 10,000 / 30 gives 333 intervals,
    // but the count stops at 5. A negative age means that no time was saved and is written as 0.
    const Case cases[] = {
        {"75 s with spawn time 30 adds 2, the half interval is lost", 2, 75, 4},
        {"29 s adds nothing", 2, 29, 2},
        {"never restarted: full at the first tick", 0, -1, 5},
        {"more than full: clamped to the zone's count", 2, 10'000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the records of the previous case, since all cases use zone 1.
        userMap.record.Spawners.emplace();
        Saved(1).UnitZoneId = 1;
        Saved(1).CurrentUnitsCount = c.saved;
        Saved(1).SpawnTime = c.secondsAgo < 0 ? 0 : NowMs() - c.secondsAgo * 1000;
        game::MapObjectSpawner& spawner = Spawner("Spawner_0_1");
        spawner.CreateOnStart();
        EXPECT_EQ(Saved(1).CurrentUnitsCount, c.expected);
        EXPECT_EQ(static_cast<int>(spawner.Units().size()), c.expected);
        if (c.expected != c.saved) {
            EXPECT_DOUBLE_EQ(Saved(1).SpawnTime, NowMs()) << "the clock restarts now";
        }
        for (game::UnitView* u : spawner.Units()) u->Dispose();
        engine.DestroyImmediate(spawner.GetGameObject());
    }
}

TEST_F(SpawnerFixture, SavedCountsAreReadSafely) {
    userMap.record.Spawners.emplace();
    Saved(1).CurrentUnitsCount = 1'000'000;
    Saved(1).SpawnTime = std::numeric_limits<double>::quiet_NaN();
    game::MapObjectSpawner& spawner = Spawner("Spawner_0_1");
    // Checked before CreateOnStart, so the correction has to come from Init.
    EXPECT_EQ(Saved(1).CurrentUnitsCount, 5) << "a saved count above the zone's is clamped";
    EXPECT_EQ(Saved(1).SpawnTime, 0) << "a clock that is not a number counts as absent";
    spawner.CreateOnStart();
    EXPECT_EQ(spawner.Units().size(), 5u);
    for (game::UnitView* u : spawner.Units()) u->Dispose();
    engine.DestroyImmediate(spawner.GetGameObject());

    // Now the whole table is absent, so Init has to create it as well as the zone's entry.
    userMap.record.Spawners.reset();
    game::MapObjectSpawner& fresh = Spawner("Spawner_0_1");
    ASSERT_TRUE(userMap.record.Spawners && userMap.record.Spawners->count(1)) << "a missing record is added";
    EXPECT_EQ(fresh.ServerData()->CurrentUnitsCount, 0);
    EXPECT_EQ(fresh.ServerData()->UnitZoneId, 1);
}

TEST_F(SpawnerFixture, CatchingFromAFullSpawnerRestartsTheClockOnce) {
    game::MapObjectSpawner& spawner = Spawner("Spawner_0_1");
    spawner.CreateOnStart();
    ASSERT_EQ(spawner.Units().size(), 5u);
    // The first catch comes at 3 s and restarts the clock, the second at 13 s does not, and the
    // tick comes at 34 s. That is 31 s after the restart, one interval of 30, so 3 + 1 = 4. Had
    // the second catch restarted the clock, only 21 s would have passed and nothing would have
    // come back.
    clock.Advance(3'000);
    spawner.Units().front()->Dispose();
    EXPECT_DOUBLE_EQ(Saved(1).SpawnTime, NowMs());
    EXPECT_EQ(Saved(1).CurrentUnitsCount, 4);
    const double restarted = Saved(1).SpawnTime;
    clock.Advance(10'000);
    spawner.Units().front()->Dispose();
    EXPECT_DOUBLE_EQ(Saved(1).SpawnTime, restarted) << "not full any more: the clock keeps running";
    EXPECT_EQ(Saved(1).CurrentUnitsCount, 3);
    clock.Advance(21'000);
    spawner.OnTimer();
    EXPECT_EQ(spawner.Units().size(), 4u) << "31 s after the restart one unit is back";
}

TEST_F(SpawnerFixture, QuestOnlyUnitsWaitForTheirQuest) {
    game::MapObjectSpawner& spawner = Spawner("Wood");
    EXPECT_TRUE(spawner.IsSpecial());
    spawner.CreateOnStart();
    // 600 s is sixty spawn intervals for this zone, so lack of time cannot be what keeps it empty.
    clock.Advance(600'000);
    spawner.OnTimer();
    EXPECT_TRUE(spawner.Units().empty());
}

TEST_F(SpawnerFixture, AMissingOrUnsafeTemplateStopsTheRefillUntilTheNextTick) {
    game::MapObjectSpawner& spawner = Spawner("Haunt");
    // Leaves out messages from loading and Init, so the count below covers only the start and one
    // tick.
    log.Clear();
    spawner.CreateOnStart();
    EXPECT_TRUE(spawner.Units().empty());
    // The saved count rises to the zone's 2 even though no unit could be made.
    EXPECT_EQ(spawner.ServerData()->CurrentUnitsCount, 2) << "a zone without a respawn time refills at once";
    spawner.OnTimer();
    int errors = 0;
    for (const auto& [level, text] : log.Lines) errors += text.find("no unit template") != std::string::npos;
    // Two units were due and a tick followed, yet the error may appear only once.
    EXPECT_EQ(errors, 1) << Logged();
}

TEST_F(SpawnerFixture, SpawnersStartSpecialFirstThenNearest) {
    game::MapObjectSpawner& far = Spawner("Spawner_0_1");
    far.GetTransform().SetPosition({50.f, 0.f, 0.f});
    game::MapObjectSpawner& wood = Spawner("Wood");
    wood.GetTransform().SetPosition({100.f, 0.f, 0.f});
    game::MapObjectSpawner& near = Spawner("Spawner_0_1");
    near.GetTransform().SetPosition({5.f, 0.f, 0.f});
    // Added as far, wood, near, so the expected order cannot come from insertion. It cannot come
    // from distance alone either: wood is the farthest at x = 100 and leads only because its unit
    // is for quests.
    for (auto* s : {&far, &wood, &near}) map->AddMapObject(s);
    EXPECT_EQ(map->SpawnersInStartOrder(), (std::vector<game::MapObjectSpawner*>{&wood, &near, &far}));

    map->InitSpawners();
    engine.Step(1.0 / 60);
    EXPECT_FALSE(near.Units().empty()) << "the special one and the nearest ordinary one start at once";
    EXPECT_TRUE(far.Units().empty());
    // 25 steps of 1/60 s are about 0.42 s, enough to cover the gap before the next start.
    for (int i = 0; i < 25; ++i) engine.Step(1.0 / 60);
    EXPECT_FALSE(far.Units().empty()) << "the next one 0.3 s later";
}

TEST_F(SpawnerFixture, TheOfferBoostUnitIsNeverDuplicated) {
    engine::GameObject& boosts = engine.CreateObject("Boosts", root);
    engine::GameObject& area = engine.CreateObject("Area", &boosts);
    auto& nearPoint = engine.CreateObject("P1", &area).AddComponent<game::SpawnPoint>();
    auto& farPoint = engine.CreateObject("P2", &area).AddComponent<game::SpawnPoint>();
    auto& tooClose = engine.CreateObject("P3", &area).AddComponent<game::SpawnPoint>();
    nearPoint.GetTransform().SetPosition({30.f, 0.f, 0.f});
    farPoint.GetTransform().SetPosition({80.f, 0.f, 0.f});
    // At 20 this point is the nearest of all but lies inside the minimum distance, so the choice
    // falls on the one at 30.
    tooClose.GetTransform().SetPosition({20.f, 0.f, 0.f});
    auto& spawner = boosts.AddComponent<game::MapBoostSpawner>();
    game::AdOfferIcon icon;
    spawner.Init(map, &data->Items(), &data->Units(), &icon);
    const game::Item& offer = *data->Items().OfferBoost();
    // Without a current offer there is no unit, even though the points are ready.
    EXPECT_EQ(spawner.BoostOnMap(offer), nullptr);

    // The unit is looked up with no engine step in between, so the spawner has to react while the
    // value is being set.
    icon.CurrentOffer.SetValue(7);
    game::UnitView* first = spawner.BoostOnMap(offer);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Position().x, 30.f) << "the nearest point beyond about 24.5 units";
    icon.CurrentOffer.SetValue(8);
    EXPECT_EQ(spawner.BoostOnMap(offer), first);
    EXPECT_EQ(map->GetMapObjects<game::BoostOfferUnit>().size(), 1u) << "a second offer makes no second unit";

    // Clearing the offer takes the unit off the map at once, again without a step.
    icon.CurrentOffer.SetValue(std::nullopt);
    EXPECT_EQ(spawner.BoostOnMap(offer), nullptr);
    EXPECT_TRUE(map->GetMapObjects<game::BoostOfferUnit>().empty());
}
