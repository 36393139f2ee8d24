/*
 * Tests how a map registers its objects, picks the player's start position, reacts to application
 * focus, saves on a timer and shows a target to the player. The registration and position tests
 * build a small scene in a bare engine and call the map directly. The save and target tests start
 * a whole fake game, because they watch its requests, windows and cameras. The clock of the game
 * time and the log of caught units are static state, so a test that sets them must not leave its
 * own values behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/static/tables/Entities.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/records/ServerUser.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/PlayerView.h"
#include "engine/camera/VirtualCamera.h"
#include "support/ClockFake.h"
#include "support/game/GameFakes.h"
#include "support/game/UserMapFake.h"

using game::test::UserMapFake;

namespace {

game::Entity MakeEntity(int id, const char* code) {
    game::Entity e;
    e.Id = id;
    e.ModelId = code;
    return e;
}

// The keys equal the row ids, so a test fetches the home base with `entities.Get(1)` and the
// factory with `entities.Get(2)`. "Zone_Beach" has no row, which makes it the scene's object
// without an entity.
game::IdMap<game::Entity> EntityRows() {
    game::IdMap<game::Entity> rows;
    rows.insert_or_assign(1, MakeEntity(1, "HomeBase"));
    rows.insert_or_assign(2, MakeEntity(2, "Factory_1"));
    return rows;
}

// Counts the start checks instead of running one, so a test can see each time the map decides that
// a check is needed.
struct CountingMap : game::MapBase {
    int checks = 0;
    void CheckOnStart() override { ++checks; }
};

/// A map scene: a root with a spawn point, a zone, and two buildings of the entity table.
struct MapFixture : ::testing::Test {
    // Members are built in the order of their declaration, and the tests rely on it. `Add` uses
    // `engine` and `root`, so both must stand above the map objects. Factory, zone and home are
    // created in that order, which is the scene order the registration tests expect.
    engine::Engine engine;
    game::Entities entities{EntityRows(), nullptr};
    engine::GameObject& root = engine.CreateObject("Map_1");
    game::Map& map = root.AddComponent<game::Map>();
    engine::GameObject& spawn = engine.CreateObject("PlayerSpawn", &root);
    game::MapObjectBase& factory = Add("Factory_1");
    game::MapObjectBase& zone = Add("Zone_Beach");
    game::MapObjectBase& home = Add("HomeBase");
    UserMapFake userMap;

    MapFixture() {
        // The position table expects (5, 0, 7) wherever the saved position is not used, so a
        // change here must be made there too.
        spawn.GetTransform().SetPosition({5.f, 0.f, 7.f});
        map._playerSpawn = &spawn.GetTransform();
    }
    game::MapObjectBase& Add(const char* name) {
        return engine.CreateObject(name, &root).AddComponent<game::MapObjectBase>();
    }
    std::vector<std::string> Registered() const {
        std::vector<std::string> names;
        for (game::MapObjectBase* o : map.MapObjects()) names.push_back(o->GetGameObject().Name());
        return names;
    }
};

} // namespace

TEST_F(MapFixture, ObjectsWithoutEntityComeFirstAndEntitiesOnlyWithTheirRecord) {
    game::test::UserMapObjectFake& homeRecord = userMap.Add(*entities.Get(1));
    map.Init(&userMap, {}, &entities);
    EXPECT_TRUE(map.Inited());

    // Objects without an entity are taken in a first pass and entities with a record in a second.
    // So the zone leads although the factory was placed before it, and the factory, which has a
    // row but no record, does not join.
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Zone_Beach", "HomeBase"}));
    EXPECT_EQ(home.UserMapObject(), &homeRecord);
    EXPECT_EQ(zone.UserMapObject(), nullptr);
    EXPECT_EQ(zone.Map(), &map);
    EXPECT_FALSE(factory.Inited()) << "an entity without a record stays as placed";
    EXPECT_EQ(map.GetMapObjectById("HomeBase"), &home);
    // The lookup by id is case sensitive, and an object that did not join cannot be found by its
    // id either.
    EXPECT_EQ(map.GetMapObjectById("homebase"), nullptr);
    EXPECT_EQ(map.GetMapObjectById("Factory_1"), nullptr);
    EXPECT_EQ(map.GetFirstMapObject<game::MapObjectBase>(), &zone);
}

TEST_F(MapFixture, WithEveryRecordAllObjectsJoinInSceneOrderPerPass) {
    userMap.Add(*entities.Get(1));
    userMap.Add(*entities.Get(2));
    map.Init(&userMap, {}, &entities);
    // Within the entity pass the scene order decides, not the order of the records: the home
    // base's record was added first, yet the factory comes before it.
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Zone_Beach", "Factory_1", "HomeBase"}));
    EXPECT_TRUE(factory.Inited());
}

TEST_F(MapFixture, WithoutRecordsOrStaticDataEveryObjectIsEntityLess) {
    // With no entity table no object counts as an entity, so the first pass takes all three in
    // scene order and the factory now leads the zone.
    map.Init(&userMap, {}, nullptr);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Factory_1", "Zone_Beach", "HomeBase"}));
    EXPECT_EQ(home.UserMapObject(), nullptr);
}

TEST_F(MapFixture, InitialPositionTable) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        bool hasPlayer;
        std::optional<float> x, z;
        bool toxicEntered;
        std::int64_t toxicTimer;
        glm::vec3 expected;
        bool toxicAfter;
    };
    // A saved position is used only when both coordinates are present and finite; otherwise the
    // player starts at the spawn point. The timer matters only to a player who had entered the
    // toxic zone: -1 changes nothing in the first row, but in the fifth it sends the player to the
    // spawn point and clears the entered flag.
    const std::vector<Case> cases = {
        {"saved position", true, 1.f, 2.f, false, -1, {1, 0, 2}, false},
        {"no player record", false, {}, {}, false, 0, {5, 0, 7}, false},
        {"x only", true, 1.f, {}, false, 0, {5, 0, 7}, false},
        {"inside the toxic zone, timer running", true, 1.f, 2.f, true, 100, {1, 0, 2}, true},
        {"inside the toxic zone, timer over", true, 1.f, 2.f, true, -1, {5, 0, 7}, false},
        {"not finite", true, inf, 2.f, false, 0, {5, 0, 7}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::ServerUser user;
        if (c.hasPlayer) {
            user.Player.emplace();
            user.Player->x = c.x;
            user.Player->z = c.z;
        }
        user.ToxicZoneEntered = c.toxicEntered;
        user.ToxicZoneTimer = c.toxicTimer;
        // `Init` is not needed for this call, since the user record and the spawn point are
        // enough. The call can also write to the record: it clears `ToxicZoneEntered` when the
        // timer is over, which the last check of the loop covers.
        const glm::vec3 p = map.GetPlayerInitPosition(&user);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
        EXPECT_EQ(user.ToxicZoneEntered, c.toxicAfter);
    }
}

TEST(MapFocus, OnlyAFocusMoreThanAMinuteAfterTheUnfocusChecksTheStart) {
    engine::Engine engine;
    auto& map = engine.CreateObject("Map_1").AddComponent<CountingMap>();
    game::test::ClockFake clock;
    game::GameTime::SetClock(&clock);
    map.OnApplicationFocus();
    EXPECT_EQ(map.checks, 1) << "the first focus after the start counts";
    map.OnApplicationUnFocus();
    // The clock advances in milliseconds and the limit itself does not count: exactly 60'000 gives
    // no check, 61'000 does.
    clock.Advance(60'000);
    map.OnApplicationFocus();
    EXPECT_EQ(map.checks, 1) << "60 s away";
    map.OnApplicationUnFocus();
    clock.Advance(61'000);
    map.OnApplicationFocus();
    EXPECT_EQ(map.checks, 2) << "61 s away";
    // The clock is a local object behind a static pointer, so it must be unset before the test
    // returns, or later code would read a destroyed clock.
    game::GameTime::SetClock(nullptr);
}

TEST(MapSave, SavesEverySaveDurationWithTheCaughtUnitsLog) {
    game::test::GameFixture f;
    std::vector<std::map<std::int32_t, std::int32_t>> saves;
    f.onRequest = [&saves](game::AbstractOperation& op) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
        if (auto* save = dynamic_cast<game::SaveDataOperation*>(&op)) {
            // The units are copied when the request is made, because the static log they come from
            // is emptied by the save.
            saves.push_back(static_cast<const game::SaveDataRequest*>(save->RequestObject())->Units);
        }
        return std::nullopt;
    };
    f.Make();
    f.Frames(30);
    ASSERT_NE(game::Game::ServiceProvider(), nullptr);
    // Drops any save made while the game was starting, so that the counts below belong to the
    // map's timer alone.
    saves.clear();

    auto& map = f.Engine.CreateObject("Map_1").AddComponent<game::Map>();
    UserMapFake userMap;
    map.Init(&userMap, {});
    game::CharacterDeliveryComponent::LAST_CONSUME_UNITS = {{3, 2}};
    // The default cadence (no static data here): 10 s.
    f.Frames(60 * 9);
    EXPECT_TRUE(saves.empty());
    // Sixty frames make one second. The first 540 stop at 9 s, before the save due at 10 s, and
    // these 120 reach 11 s. The 600 after them reach 21 s, just past the second save at 20 s.
    f.Frames(60 * 2);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0], (std::map<std::int32_t, std::int32_t>{{3, 2}}));
    EXPECT_TRUE(game::CharacterDeliveryComponent::LAST_CONSUME_UNITS.empty());
    f.Frames(60 * 10);
    EXPECT_EQ(saves.size(), 2u);
    EXPECT_TRUE(saves[1].empty());

    // Twenty more seconds would leave room for two saves, so an unchanged count shows that the
    // timer stopped.
    f.Engine.DestroyImmediate(map.GetGameObject());
    f.Frames(60 * 20);
    EXPECT_EQ(saves.size(), 2u) << "the timer ends with the map";
}

namespace {

/// Windows that open only the target window, closed when the test says so.
class TargetWindows : public game::WindowsControllerHeadless {
public:
    using WindowsControllerHeadless::WindowsControllerHeadless;
    std::optional<foundation::Promise<void>> OpenTargetDetectedWindow(const std::string& title, int needLevel) override {
        opened.push_back(title + ":" + std::to_string(needLevel));
        // The request is logged before this check, so a refused window shows up in `opened` too.
        // An empty result means that no window opened. Otherwise the returned promise shares its
        // state with `closed`, and resolving `closed` is what the caller sees as the window
        // closing.
        if (!open) return std::nullopt;
        return closed;
    }
    bool open = true;
    foundation::Promise<void> closed;
    std::vector<std::string> opened;
};

} // namespace

TEST(MapShowTarget, CameraAndControlComeBackWhenTheWindowClosesOrAtOnceWithoutOne) {
    game::test::GameFixture f;
    TargetWindows* windows = nullptr;
    f.Services.Windows = [&windows](engine::GameObject* holder) -> std::unique_ptr<game::IWindowsController> {
        auto w = std::make_unique<TargetWindows>(holder);
        // The game owns the windows object; the test keeps a plain pointer to it, which is usable
        // only while the game fixture lives.
        windows = w.get();
        return w;
    };
    f.Make();
    f.Frames(30);
    ASSERT_NE(windows, nullptr);
    auto camera = [&f](const char* name) {
        return &f.Engine.CreateObject(name).AddComponent<engine::VirtualCamera>();
    };
    // `ShowTarget` is given no camera, so these objects carry the names that `Game` defines for
    // them.
    engine::VirtualCamera* common = camera(game::Game::COMMON_VIRTUAL_CAMERA);
    camera(game::Game::MOVE_VIRTUAL_CAMERA);
    engine::VirtualCamera* target = camera(game::Game::TARGET_VIRTUAL_CAMERA);
    auto& map = f.Engine.CreateObject("Map_1").AddComponent<game::Map>();
    auto& player = f.Engine.CreateObject("Player").AddComponent<game::PlayerView>();
    map.SetPlayer(&player);
    engine::GameObject& totem = f.Engine.CreateObject("EventTotem");

    foundation::Promise<void> shown = map.ShowTarget(&totem.GetTransform(), "totem", 3);
    EXPECT_EQ(windows->opened, (std::vector<std::string>{"totem:3"}));
    EXPECT_FALSE(player.ControlAvailable);
    EXPECT_EQ(target->LookAt(), &totem.GetTransform());
    // The switch of cameras is visible in their priorities: the target camera ranks above the
    // common one while the window is open and below it afterwards.
    EXPECT_GT(target->Priority(), common->Priority());
    EXPECT_TRUE(shown.IsPending());
    windows->closed.Resolve();
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_TRUE(player.ControlAvailable);
    EXPECT_GT(common->Priority(), target->Priority());

    // From here the windows return no promise at all, so `ShowTarget` has nothing to wait for and
    // must undo its changes before it returns.
    windows->open = false;
    foundation::Promise<void> unshown = map.ShowTarget(&totem.GetTransform(), "gate", 5);
    EXPECT_TRUE(unshown.IsResolved()) << "no window: nothing would ever give control back";
    EXPECT_TRUE(player.ControlAvailable);
    EXPECT_GT(common->Priority(), target->Priority());
}
