/*
 * Walks the map's buildings through set-up and player visits and checks which roles they get, when
 * their windows open and where bots start. The fixture builds an object tree by name and wires the
 * panels in by hand, but leaves `InitMap` to each test, because a test may first rename an object
 * or attach a view that set-up has to see. Visits are plain enter, stay and exit calls with no
 * physics involved, and the panels count clicks instead of opening windows. The last two tests
 * stand apart from the fixture and check a duration formula and random positions around a home
 * base.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include <cmath>
#include "game/data/static/tables/Entities.h"
#include "game/hud/MapObjectPanels.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/buildings/MapObjectMain.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/buildings/WindowBuildings.h"
#include "support/game/UserMapFake.h"

using game::test::UserMapFake;

namespace {

/// A panel that counts the windows it would open.
template <class TPanel>
struct CountingPanel : TPanel {
    int clicks = 0;
    // Replaces the panel's own click handling without calling it, so a test sees that a window was
    // asked for and nothing else happens.
    void OnClick() override { ++clicks; }
};

game::Entity MakeEntity(int id, const char* code) {
    game::Entity e;
    e.Id = id;
    e.ModelId = code;
    return e;
}

// The codes equal the object names used in the fixture, which is how a building finds its record.
// The ids run from 1 to 4 without a gap because the fixture's constructor walks that range and
// dereferences each result.
game::IdMap<game::Entity> EntityRows() {
    game::IdMap<game::Entity> rows;
    rows.insert_or_assign(1, MakeEntity(1, "HomeBase"));
    rows.insert_or_assign(2, MakeEntity(2, "Factory_1"));
    rows.insert_or_assign(3, MakeEntity(3, "BotMarket"));
    rows.insert_or_assign(4, MakeEntity(4, "QuestGiver_1"));
    return rows;
}

/// A player whose harpoons the test holds or frees.
struct CatchingPlayer : game::PlayerView {
    // Starts as true, so the first stay call is held back until the test clears the flag.
    bool catching = true;
    // Fixed to standing still, which leaves catching as the one condition that can delay a window.
    bool IsMoving() const override { return false; }
    bool IsCatching() const override { return catching; }
};

/// A map with a home base, a factory, a bot market and a quest giver, each with its record.
struct BuildingsFixture : ::testing::Test {
    // Members are built in declaration order and the ones below take references to objects made by
    // those above. The engine therefore comes first, then the root, the buildings and their child
    // panels; moving a member above what it uses would read an unbuilt reference.
    engine::Engine engine;
    game::Entities entities{EntityRows(), nullptr};
    engine::GameObject& root = engine.CreateObject("Map_1");
    game::Map& map = root.AddComponent<game::Map>();
    engine::GameObject& spawn = engine.CreateObject("PlayerSpawn", &root);
    game::MapObjectMain& home = engine.CreateObject("HomeBase", &root).AddComponent<game::MapObjectMain>();
    game::MapObjectFactory& factory = engine.CreateObject("Factory_1", &root).AddComponent<game::MapObjectFactory>();
    game::MapObjectBotMarket& market = engine.CreateObject("BotMarket", &root).AddComponent<game::MapObjectBotMarket>();
    game::MapObjectQuest& giver = engine.CreateObject("QuestGiver_1", &root).AddComponent<game::MapObjectQuest>();
    engine::GameObject& factoryBar = engine.CreateObject("Bar", &factory.GetGameObject());
    engine::GameObject& factoryBottom = engine.CreateObject("Bottom", &factory.GetGameObject());
    engine::GameObject& marketPanel = engine.CreateObject("Panel", &market.GetGameObject());
    CountingPanel<game::FactoryBarView>& bar = factoryBar.AddComponent<CountingPanel<game::FactoryBarView>>();
    game::FactoryBottomBarView& bottom = factoryBottom.AddComponent<game::FactoryBottomBarView>();
    CountingPanel<game::UpgradePanelView>& upgrades = marketPanel.AddComponent<CountingPanel<game::UpgradePanelView>>();
    game::PlayerView& player = engine.CreateObject("Player", &root).AddComponent<game::PlayerView>();
    UserMapFake userMap;

    // Fills the fields that link objects together before `Init` runs, since set-up works on the
    // panels it finds in them.
    BuildingsFixture() {
        spawn.GetTransform().SetPosition({5.f, 0.f, 7.f});
        map._playerSpawn = &spawn.GetTransform();
        factory._factoryBarView = &bar;
        factory._factoryBottomBarView = &bottom;
        market._panel = &upgrades;
        for (int id = 1; id <= 4; ++id) userMap.Add(*entities.Get(id));
    }
    // The player is handed over only after `Init`, so the map's set-up runs here with no player
    // known.
    void InitMap() {
        map.Init(&userMap, {}, &entities);
        map.SetPlayer(&player);
    }
};

} // namespace

TEST_F(BuildingsFixture, RolesAreFoundAndPanelsSetUpHidden) {
    InitMap();
    EXPECT_EQ(map.Main(), &home);
    EXPECT_EQ(map.BotMarket(), &market);
    // The quest giver on this map holds no quest and does not count as the main one, and there is
    // no ship object, so both lookups give null instead of failing.
    EXPECT_EQ(map.MainQuest(), nullptr);
    EXPECT_EQ(map.Ship(), nullptr);
    EXPECT_TRUE(bar.Inited());
    EXPECT_FALSE(factoryBar.ActiveSelf()) << "the panel is hidden after set-up";
    EXPECT_TRUE(bottom.Inited());
    EXPECT_TRUE(factoryBottom.ActiveSelf()) << "the bottom bar stays";
    EXPECT_EQ(upgrades.Owner(), &market);
    engine::GameObject& point = engine.CreateObject("BotSpawn", &root);
    point.GetTransform().SetPosition({-3.f, 0.f, 2.f});
    // Assigned after `InitMap` and still picked up by the next call, so the map asks the market
    // for its point at the time of the query and keeps no earlier copy.
    market._spawnPoint = &point.GetTransform();
    EXPECT_FLOAT_EQ(map.BotSpawnPosition().x, -3.f);
}

// Opening is tied to a flag that lasts for the visit: the first stay opens the window and sets it,
// later stays see it and do nothing, and the exit clears it. Two visits with three stays between
// them thus give two clicks.
TEST_F(BuildingsFixture, TheWindowOpensOncePerVisit) {
    InitMap();
    factory.OnPlayerCollideEnter(player);
    factory.OnPlayerCollideStay(player);
    factory.OnPlayerCollideStay(player);
    EXPECT_EQ(bar.clicks, 1) << "standing on does not open it again";
    factory.OnPlayerCollideExit(player);
    EXPECT_FALSE(factory.WasWindowOpened());
    factory.OnPlayerCollideEnter(player);
    factory.OnPlayerCollideStay(player);
    EXPECT_EQ(bar.clicks, 2) << "a new visit opens it again";
    // The market gets a stay without an enter before it, which shows that the stay call alone
    // opens the window.
    market.OnPlayerCollideStay(player);
    EXPECT_EQ(upgrades.clicks, 1);
}

TEST_F(BuildingsFixture, AWindowWaitsWhileAHarpoonStillHoldsAUnit) {
    InitMap();
    CatchingPlayer& catcher = engine.CreateObject("Catcher", &root).AddComponent<CatchingPlayer>();
    const struct {
        const char* name;
        game::MapObjectWindowBuilding& building;
        // A reference to the panel's counter, so the checks below read the live number; a copy
        // would stay at 0.
        const int& clicks;
    } cases[] = {{"factory", factory, bar.clicks}, {"bot market", market, upgrades.clicks}};
    for (const auto& c : cases) {
        catcher.catching = true;
        c.building.OnPlayerCollideEnter(catcher);
        c.building.OnPlayerCollideStay(catcher);
        EXPECT_EQ(c.clicks, 0) << c.name << ": standing still while catching";
        // The held-back stay must not use up the visit's one opening. If the flag were set here,
        // the stay after the harpoon comes free would open nothing.
        EXPECT_FALSE(c.building.WasWindowOpened()) << c.name;
        catcher.catching = false;
        c.building.OnPlayerCollideStay(catcher);
        EXPECT_EQ(c.clicks, 1) << c.name << ": the harpoon is free";
        c.building.OnPlayerCollideStay(catcher);
        EXPECT_EQ(c.clicks, 1) << c.name << ": once per visit";
    }
}

TEST_F(BuildingsFixture, WithoutMainOrBotMarketBotsStartAtThePlayerSpawn) {
    // Both names have to change before `InitMap`, because the roles are settled there from the
    // records found by name.
    market.GetGameObject().SetName("Unknown");  // no entity: no bot market role
    home.GetGameObject().SetName("Unknown2");
    InitMap();
    EXPECT_EQ(map.Main(), nullptr);
    EXPECT_EQ(map.BotMarket(), nullptr);
    // With neither building known, both queries fall back to the player spawn, which the fixture
    // puts at (5, 0, 7).
    for (const glm::vec3& p : {map.BotSpawnPosition(), map.HomePosition()}) {
        EXPECT_FLOAT_EQ(p.x, 5.f);
        EXPECT_FLOAT_EQ(p.z, 7.f);
    }
}

// A giver with no quest has to accept visits and even a null quest update without opening its
// icon's window or hiding itself.
TEST_F(BuildingsFixture, AQuestGiverWithoutAQuestStaysIdle) {
    engine::GameObject& icon = engine.CreateObject("Icon", &giver.GetGameObject());
    auto& view = icon.AddComponent<CountingPanel<game::QuestIconView>>();
    // Attached before `InitMap`, so the giver already has its view when set-up runs.
    giver._questView = &view;
    InitMap();
    EXPECT_EQ(giver.Quest(), nullptr);
    giver.OnPlayerCollideEnter(player);
    giver.OnPlayerCollideStay(player);
    giver.OnQuestUpdate(nullptr);
    EXPECT_EQ(view.clicks, 0);
    EXPECT_TRUE(giver.GetGameObject().ActiveSelf());
}

TEST(CloudMove, TakesAtLeastThreeSecondsAndOneHundredthOfASecondPerUnit) {
    const struct {
        float distance, seconds;
    } cases[] = {{0.f, 3.f}, {250.f, 3.f}, {300.f, 3.f}, {500.f, 5.f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(game::CloudMove::Duration(c.distance), c.seconds) << c.distance;
}

TEST(HomeBase, StayPositionsLieInsideTheTriggerLessOne) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("HomeBase");
    object.GetTransform().SetPosition({10.f, 0.f, -4.f});
    engine::ColliderDef def;
    def.shape = engine::ShapeKind::Sphere;
    def.radius = 5.f;
    def.isTrigger = true;
    object.AddComponent<engine::Collider>(def);
    auto& home = object.AddComponent<game::MapObjectMain>();
    // Both arguments are null, so the stay positions have to come from the collider and the
    // transform alone.
    home.Init(nullptr, nullptr);
    // The positions are random, so many are drawn to make a stray one likely to show.
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 p = home.GetRandomStayPosition();
        // The trigger's radius 5 less 1 leaves 4 around the centre (10, -4), hence `p.z + 4`. The
        // small tolerance absorbs rounding for points on the rim.
        EXPECT_LE(std::hypot(p.x - 10.f, p.z + 4.f), 4.f + 1e-4f);
        EXPECT_FLOAT_EQ(p.y, 0.f);
    }
}
