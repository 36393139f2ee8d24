/*
 * Checks the two kinds of helper bot on a small map: how many there are, where their state is
 * saved, what they aim for and when they stand still. Upgrade values drive the number of bots, and
 * bots made that way write into the record lists held by Local(). Tests call MakeMap themselves,
 * after preparing any saved lists, and then either raise an upgrade value or make a single bot
 * with a fake navigation agent. CheckNoneState takes one decision on demand, the fake records the
 * route, and Frames runs what happens per engine step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/data/items/Item.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/BotDeliveryPanelView.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserUpgrades.h"
#include "game/world/bots/BotCatcher.h"
#include "game/world/bots/BotDelivery.h"
#include "game/world/buildings/MapObjectMain.h"
#include "game/world/buildings/WindowBuildings.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/harpoons/HarpoonView.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitView.h"
#include "game/world/units/WorldRandom.h"
#include "support/game/NavAgentFake.h"
#include "support/game/UserMapFake.h"
#include "WorldFixture.h"

namespace game::test {
namespace {

using AgentFake = game::test::NavAgentFake;

// The ground is the x-z plane, so HOME's z of -10 is what tests look for in a route that leads to
// the base.
constexpr glm::vec3 HOME{0.f, 0.f, -10.f};
constexpr glm::vec3 MARKET_SPAWN{-3.f, 0.f, 2.f};

/// The loaded game with a map holding the home base and the bot market (both with their
/// records), a spawner of eight crabs, a player with a cargo and the world's draws seeded.
class BotsFixture : public WorldFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadWorld());
        // A fixed seed makes the random draws repeat from run to run, so checks on picked values
        // stay stable.
        WorldRandom().Seed(7);
        upgrades = Player->Upgrades();
        ASSERT_NE(upgrades, nullptr);
        const Entities& entities = Game::Static().Entities();
        // Both records must carry the same model ids as the names MakeMap gives its objects; the
        // map is later asserted to find its base and market.
        ASSERT_TRUE(entities.Get(1, false) && entities.Get(5, false));
        ASSERT_EQ(entities.Get(1, false)->ModelId, "HomeBase");
        ASSERT_EQ(entities.Get(5, false)->ModelId, "BotShop");
        userMap.Add(*entities.Get(1, false));
        userMap.Add(*entities.Get(5, false));
        money1 = Game::Static().Items().Money1();
        ASSERT_NE(money1, nullptr);
        toxicTrigger = &Child(CharacterBase::TOXIC_ZONE_TRIGGER).AddComponent<engine::Collider>();
        toxicTrigger->GetTransform().SetPosition({500.f, 0.f, 500.f});  // touched only by the test
    }

    /// A map scene under its own root; the previous one goes.
    void MakeMap() {
        // A test may call this repeatedly, as the count cases do, so the earlier root goes at
        // once, with all that hangs under it.
        if (mapRoot) Engine.DestroyImmediate(*mapRoot);
        mapRoot = &Child("MapRoot");
        map = &mapRoot->AddComponent<Map>();
        map->SetPlayer(Hero);
        engine::GameObject& homeObject = Child("HomeBase", mapRoot);
        homeObject.GetTransform().SetPosition(HOME);
        // A trigger area of radius 4 around HOME. The idle delivery bot is expected to stay within
        // 3 of the centre, inside this area.
        engine::ColliderDef area;
        area.radius = 4.f;
        area.isTrigger = true;
        homeObject.AddComponent<engine::Collider>(area);
        home = &homeObject.AddComponent<MapObjectMain>();
        engine::GameObject& marketObject = Child("BotShop", mapRoot);
        marketObject.GetTransform().SetPosition({30.f, 0.f, 50.f});
        market = &marketObject.AddComponent<MapObjectBotMarket>();
        engine::GameObject& spawnPoint = Child("SpawnPoint", &marketObject);
        spawnPoint.GetTransform().SetPosition(MARKET_SPAWN);
        // The spawn point is wired, and the spawner added, before Init, because Init is the step
        // after which the map must know its objects, as the two asserts check.
        market->_spawnPoint = &spawnPoint.GetTransform();
        spawner = &Child("Spawner_0_1", mapRoot).AddComponent<MapObjectSpawner>();
        map->Init(&userMap, {});
        ASSERT_EQ(map->Main(), home);
        ASSERT_EQ(map->BotMarket(), market);
    }

    /// The player with a cargo of its own, on the map.
    void MakePlayerCargo() {
        // The component is added before Init so that DeliveryComponent() finds it afterwards.
        // MakeMap has to come first, as the map is passed on here.
        Hero->GetGameObject().AddComponent<CharacterDeliveryComponent>();
        Hero->Init(&playerRecord, map);
        ASSERT_NE(Hero->DeliveryComponent(), nullptr);
    }

    /// A bot made from its template with a fake agent, initialised on the map.
    template <class TBot>
    TBot& MakeBot(const char* path, ServerPlayer* record, AgentFake*& agent) {
        const engine::Template* original = Engine.LoadTemplate(path);
        EXPECT_NE(original, nullptr) << path;
        engine::GameObject* object = Engine.Instantiate(*original, mapRoot);
        TBot* bot = object->GetComponent<TBot>();
        // The bot owns the fake; the caller only gets a plain pointer, good for as long as the bot
        // keeps that agent. It is put in before Init, so what Init asks of an agent lands in the
        // fake.
        auto fake = std::make_unique<AgentFake>();
        agent = fake.get();
        bot->SetAgent(std::move(fake));
        bot->Init(record, map);
        return *bot;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine.Step(1.0 / 60);
    }

    UserUpgrades* upgrades = nullptr;
    UserMapFake userMap;
    const Item* money1 = nullptr;
    engine::Collider* toxicTrigger = nullptr;
    engine::GameObject* mapRoot = nullptr;
    Map* map = nullptr;
    MapObjectMain* home = nullptr;
    MapObjectBotMarket* market = nullptr;
    MapObjectSpawner* spawner = nullptr;
    ServerPlayer playerRecord;
};

float Distance2D(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// --- the map's bot counts ---------------------------------------------------------------

TEST_F(BotsFixture, BotCountsGrowWithTheUpgradeValuesAndKeepTheirRecords) {
    struct Case {
        const char* name;
        bool catchers;
        std::optional<std::vector<ServerPlayer>> saved;
        std::vector<int> counts;  // the upgrade value, one step after the other
        std::size_t bots, records;
    };
    ServerPlayer placed;
    placed.x = 7.f;
    placed.z = 8.f;
    ServerPlayer halfPlaced;
    halfPlaced.x = 1.f;  // no z: starts at the bot market
    // A case runs its counts in order on one map. With {1, 3} and two saved records, the first bot
    // takes record 0 and stands at 7, 8; the second takes record 1, which lacks z, and starts at
    // the market; the third gets an appended record and starts there too. With {3, 1, 0} the three
    // bots made first all remain.
    const std::vector<Case> cases = {
        {"no list: made with empty records", false, std::nullopt, {2}, 2, 2},
        {"an empty list is made anew", true, std::vector<ServerPlayer>{}, {1}, 1, 1},
        {"saved records are reused, missing ones appended", false, std::vector<ServerPlayer>{placed, halfPlaced}, {1, 3}, 3, 3},
        {"going down removes none", true, std::vector<ServerPlayer>{placed}, {3, 1, 0}, 3, 3},
        {"more records than bots stay saved", false, std::vector<ServerPlayer>{placed, halfPlaced, placed}, {1}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& list = c.catchers ? Local().Catchers : Local().Delivers;
        auto& value = c.catchers ? upgrades->CatchersCount() : upgrades->DeliversCount();
        // Both values go back to zero before the new map exists, so no bots carry over from the
        // case before and the step to the first count is a real change.
        upgrades->CatchersCount().SetValue(0.f);
        upgrades->DeliversCount().SetValue(0.f);
        // The saved list has to be in place before MakeMap and before the count rises, since the
        // bots take their records from it.
        list = c.saved;
        ASSERT_NO_FATAL_FAILURE(MakeMap());
        for (int count : c.counts) value.SetValue(static_cast<float>(count));

        std::vector<Bot*> bots;
        if (c.catchers) {
            for (BotCatcher* b : map->GetMapObjects<BotCatcher>()) bots.push_back(b);
            EXPECT_TRUE(map->GetMapObjects<BotDelivery>().empty());
        } else {
            for (BotDelivery* b : map->GetMapObjects<BotDelivery>()) bots.push_back(b);
            EXPECT_TRUE(map->GetMapObjects<BotCatcher>().empty());
        }
        ASSERT_EQ(bots.size(), c.bots);
        ASSERT_TRUE(list.has_value());
        ASSERT_EQ(list->size(), c.records);
        for (std::size_t i = 0; i < bots.size(); ++i) {
            // A record restores a position only with both coordinates. Past the end of the saved
            // list, or with one missing, the bot is expected at the spawn point.
            const bool hadPosition = c.saved && i < c.saved->size() && (*c.saved)[i].x && (*c.saved)[i].z;
            const glm::vec3 expected = hadPosition ? glm::vec3(7.f, 0.f, 8.f) : MARKET_SPAWN;
            EXPECT_FLOAT_EQ(bots[i]->Position().x, expected.x) << "bot " << i;
            EXPECT_FLOAT_EQ(bots[i]->Position().z, expected.z) << "bot " << i;
        }
    }
}

TEST_F(BotsFixture, BuyingABotAtTheBotMarketMakesOne) {
    Local().Delivers.reset();
    Local().Catchers.reset();
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    Give(money1->Id, 10'000);
    // Goes through the purchase instead of setting the value, and the same result must follow: one
    // bot of each kind, though both record lists were absent.
    for (const char* code : {"Bot_DeliversCount", "Bot_CatchersCount"}) {
        const UpgradeData* upgrade = Game::Static().Upgrades().Get(code, false);
        ASSERT_NE(upgrade, nullptr) << code;
        ASSERT_TRUE(upgrades->Upgrade(*upgrade)) << code;
    }
    EXPECT_EQ(map->GetMapObjects<BotDelivery>().size(), 1u);
    EXPECT_EQ(map->GetMapObjects<BotCatcher>().size(), 1u);
}

TEST_F(BotsFixture, ARecordListThatGrowsKeepsEveryBotWritingItsOwnEntry) {
    Local().Delivers.reset();
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    upgrades->DeliversCount().SetValue(1.f);
    auto first = map->GetMapObjects<BotDelivery>();
    ASSERT_EQ(first.size(), 1u);
    // Growing the list moves its entries: the first bot must still write to its own one.
    upgrades->DeliversCount().SetValue(40.f);
    ASSERT_EQ(map->GetMapObjects<BotDelivery>().size(), 40u);
    first.front()->SetPosition({12.f, 0.f, 13.f});
    Frames(2);
    ASSERT_TRUE(Local().Delivers && Local().Delivers->size() == 40u);
    EXPECT_EQ((*Local().Delivers)[0].x, 12.f);
    EXPECT_EQ((*Local().Delivers)[0].z, 13.f);
    // The address is compared after the growth, so ServerData() has to find the entry again; a
    // pointer kept from the time of one entry could dangle.
    EXPECT_EQ(first.front()->ServerData(), &(*Local().Delivers)[0]);

    // The profile replaced under the bots: they write to the new list, not the old memory.
    Local().Delivers = std::vector<ServerPlayer>(1);
    // The new list starts with a blank entry. The bot has not moved, so 12 can only get there if
    // it writes its position again through the new list.
    Frames(2);
    EXPECT_EQ((*Local().Delivers)[0].x, 12.f);
}

TEST_F(BotsFixture, BotCountsEndWithTheMap) {
    Local().Catchers.reset();
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    upgrades->CatchersCount().SetValue(1.f);
    ASSERT_EQ(Local().Catchers->size(), 1u);
    Engine.DestroyImmediate(*mapRoot);
    mapRoot = nullptr;
    // The upgrades outlive the map, so this change arrives with no map left to make bots. The list
    // staying at one entry shows that the map's reaction ended with it.
    upgrades->CatchersCount().SetValue(4.f);
    EXPECT_EQ(Local().Catchers->size(), 1u) << "no bots for a map that is gone";
}

// --- records -----------------------------------------------------------------------------

TEST_F(BotsFixture, ABotRestoresItsSavedCargoAndWritesPositionAndCargoBack) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    upgrades->DeliveryCargoCapacity().SetValue(20.f);
    ServerPlayer record;
    record.cargo = 3.f;
    // The static data has no item for the second id, yet its count has to survive when the items
    // are written back.
    record.items = std::map<std::int32_t, float>{{money1->Id, 40.f}, {987654, 2.f}};
    AgentFake* agent = nullptr;
    BotDelivery& bot = MakeBot<BotDelivery>("Units/BotDelivery", &record, agent);
    ASSERT_EQ(bot.ServerData(), &record);
    EXPECT_FLOAT_EQ(bot.DeliveryComponent()->Cargo.Value(), 3.f);
    EXPECT_FLOAT_EQ(bot.DeliveryComponent()->Money1Inside(), 40.f);
    auto* panel = bot._deliveryPanelView.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Cargo(), bot.DeliveryComponent());
    EXPECT_GE(agent->priority, 1);
    EXPECT_LE(agent->priority, 99);

    bot.SetPosition({4.f, 0.f, 5.f});
    Frames(1);
    EXPECT_EQ(record.x, 4.f);
    EXPECT_EQ(record.z, 5.f);
    EXPECT_EQ(record.hp, 0.f) << "bots write no health";

    // The third argument is the space the goods take: cargo goes from 3 to 5 and the money from 40
    // to 50. Both must be in the record at once, with no frame in between, unlike the position
    // above.
    bot.DeliveryComponent()->AddItems(money1, 10.f, 2.f);
    EXPECT_FLOAT_EQ(record.cargo, 5.f);
    ASSERT_TRUE(record.items.has_value());
    EXPECT_FLOAT_EQ((*record.items)[money1->Id], 50.f);
    EXPECT_FLOAT_EQ((*record.items)[987654], 2.f) << "an id the data lacks is kept, not lost";

    bot.DeliveryComponent()->CollectToMain();
    EXPECT_FLOAT_EQ(record.cargo, 0.f);
    EXPECT_EQ(record.items->count(money1->Id), 0u);
}

// --- the catcher -------------------------------------------------------------------------

struct UnitSpec {
    // The defaults describe a unit the catcher can take: size 1 fits its cargo, and both speeds
    // have to lie below the bot's.
    int size = 1;
    float activeSpeed = 2.f;
    float normalSpeed = 1.f;
    bool questReward = false;
    bool dead = false;
};

TEST_F(BotsFixture, TheCatcherAimsAtOneOfTheNearestQuarterOfTheUnitsItCanReachAndCarry) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    spawner->CreateOnStart();
    const std::vector<UnitView*> units = spawner->Units();
    ASSERT_EQ(units.size(), 8u);
    upgrades->CatcherCargoCapacity().SetValue(3.f);
    AgentFake* agent = nullptr;
    BotCatcher& bot = MakeBot<BotCatcher>("Units/BotCatcher", nullptr, agent);
    bot.SetPosition({0.f, 0.f, 0.f});
    const float botSpeed = Game::Settings()->BotCatcherSpeed;
    ASSERT_FLOAT_EQ(bot.MoveSpeed(), botSpeed);

    const UnitSpec fit;
    const UnitSpec tooBig{.size = 4};
    const UnitSpec exactFit{.size = 3};
    // Equal speed already rules a unit out. The next one is slow when active but faster when calm,
    // so either speed alone is enough to exclude.
    const UnitSpec fast{.activeSpeed = botSpeed};
    const UnitSpec fastWhenCalm{.activeSpeed = 0.f, .normalSpeed = botSpeed + 1.f};
    const UnitSpec quest{.questReward = true};
    const UnitSpec dead{.dead = true};
    struct Case {
        const char* name;
        std::vector<UnitSpec> units;  // nearest first; the rest of the eight never fit
        std::set<std::size_t> allowed;  // empty: no target
    };
    // The pick is among the nearest quarter of the candidates, rounded down but at least one: 7 /
    // 4 gives 1, 8 / 4 gives 2, and 3 / 4 gives 0, raised to 1. Unfit units do not count towards
    // the ranking, so {tooBig, fit} leaves index 1 as the nearest.
    const std::vector<Case> cases = {
        {"seven candidates: the nearest", {fit, fit, fit, fit, fit, fit, fit}, {0}},
        {"eight candidates: one of the two nearest", {fit, fit, fit, fit, fit, fit, fit, fit}, {0, 1}},
        {"three candidates: still one of them", {fit, fit, fit}, {0}},
        {"one candidate", {tooBig, fit}, {1}},
        {"a unit of exactly the free space is a target", {exactFit}, {0}},
        {"fast units are never targets", {fast, fastWhenCalm, fit}, {2}},
        {"quest-reward and dead units are never targets", {quest, dead}, {}},
    };
    // Units hold plain pointers to their data, so the records of each case stay here until the
    // test ends.
    std::vector<std::unique_ptr<UnitData>> records;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < units.size(); ++i) {
            const UnitSpec spec = i < c.units.size() ? c.units[i] : tooBig;
            auto data = std::make_unique<UnitData>();
            data->Id = 1;
            data->Size = spec.size;
            data->ActiveSpeed = spec.activeSpeed;
            data->NormalSpeed = spec.normalSpeed;
            if (spec.questReward) data->QuestReward.push_back(ItemCount(money1, 1.f));
            units[i]->Data = data.get();
            units[i]->IsDead = spec.dead;
            // Farther with the index, scattered around the bot.
            const float r = 2.f * static_cast<float>(i + 1), a = 0.7f * static_cast<float>(i);
            // Distances are 2, 4 and so on up to 16, with a turn of 0.7 radians per index, so a
            // unit's index is also its rank by distance.
            units[i]->SetPosition({r * std::cos(a), 0.f, r * std::sin(a)});
            records.push_back(std::move(data));
        }
        std::set<std::size_t> seen;
        for (int draw = 0; draw < 40; ++draw) {
            // Clearing the target makes the next decision a new pick; forty of them let each
            // allowed unit come up.
            bot.SetTargetUnit(nullptr);
            bot.CheckNoneState();
            UnitView* target = bot.TargetUnit();
            if (c.allowed.empty()) {
                EXPECT_EQ(target, nullptr);
                continue;
            }
            ASSERT_NE(target, nullptr);
            std::size_t index = 0;
            while (units[index] != target) ++index;
            EXPECT_TRUE(c.allowed.count(index)) << "picked unit " << index;
            seen.insert(index);
            EXPECT_FLOAT_EQ(agent->destination.x, target->Position().x) << "it walks to its target";
        }
        if (!c.allowed.empty()) {
            EXPECT_EQ(seen, c.allowed) << "every allowed unit gets picked";
        }
        EXPECT_FALSE(bot.IsGoingHome()) << "an empty cargo has nothing to bring home";
    }
    for (UnitView* u : units) u->IsDead = false;
}

TEST_F(BotsFixture, UnitsAtOneDistanceFromTheCatcherRankInTheOrderTheirSpawnerMadeThem) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    spawner->CreateOnStart();
    const std::vector<UnitView*> units = spawner->Units();
    ASSERT_EQ(units.size(), 8u);
    AgentFake* agent = nullptr;
    BotCatcher& bot = MakeBot<BotCatcher>("Units/BotCatcher", nullptr, agent);
    bot.SetPosition({0.f, 0.f, 0.f});
    UnitData data;
    data.Id = 1;
    data.Size = 1;
    data.ActiveSpeed = 2.f;
    data.NormalSpeed = 1.f;
    // Round the bot at one distance, each a quarter turn on from the last: the nearest
    // quarter of eight is the first two made, whatever their places.
    const glm::vec3 places[] = {{0.f, 0.f, 5.f}, {5.f, 0.f, 0.f}, {0.f, 0.f, -5.f}, {-5.f, 0.f, 0.f}};
    // The places are dealt backwards: unit 0 gets index 7 % 4 = 3 and unit 1 gets 6 % 4 = 2, while
    // units 4 to 7 repeat the same four. With two units on each spot and equal distances
    // throughout, only the creation order can tell them apart.
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i]->Data = &data;
        units[i]->IsDead = false;
        units[i]->SetPosition(places[(units.size() - 1 - i) % 4]);
    }
    std::set<UnitView*> seen;
    for (int draw = 0; draw < 40; ++draw) {
        bot.SetTargetUnit(nullptr);
        bot.CheckNoneState();
        seen.insert(bot.TargetUnit());
    }
    EXPECT_EQ(seen, (std::set<UnitView*>{units[0], units[1]}));
    const std::vector<UnitView*> ranked = bot.TargetCandidates();
    EXPECT_EQ(ranked, units) << "ties keep the creation order";
    // The data lives in this function while the units belong to the map, so their pointers are
    // cleared before it goes out of scope.
    for (UnitView* u : units) u->Data = nullptr;
}

TEST_F(BotsFixture, TheCatcherDropsADeadTargetAndALoadedOneWithNothingToCatchGoesHome) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    spawner->CreateOnStart();
    const std::vector<UnitView*> units = spawner->Units();
    ASSERT_EQ(units.size(), 8u);
    UnitData big;
    big.Size = 9;
    // Size 9 exceeds the capacity of 4 set below, so at first only unit 0 can be a target.
    for (UnitView* u : units) u->Data = &big;
    UnitData small;
    small.Size = 1;
    units[0]->Data = &small;
    units[0]->SetPosition({6.f, 0.f, 0.f});
    upgrades->CatcherCargoCapacity().SetValue(4.f);
    AgentFake* agent = nullptr;
    BotCatcher& bot = MakeBot<BotCatcher>("Units/BotCatcher", nullptr, agent);
    bot.SetPosition({0.f, 0.f, 0.f});

    bot.CheckNoneState();
    ASSERT_EQ(bot.TargetUnit(), units[0]);
    units[0]->IsDead = true;
    // The counter tells how many routes were set from here on, so zero afterwards means the bot
    // got no new one.
    agent->destinations = 0;
    bot.CheckNoneState();
    EXPECT_EQ(bot.TargetUnit(), nullptr) << "a dead target is dropped";
    EXPECT_EQ(agent->destinations, 0) << "an empty bot keeps its course";

    units[0]->IsDead = false;
    bot.CheckNoneState();
    ASSERT_EQ(bot.TargetUnit(), units[0]);
    units[0]->Dispose();
    Frames(1);
    bot.CheckNoneState();
    EXPECT_EQ(bot.TargetUnit(), nullptr) << "a disposed target is dropped";

    bot.DeliveryComponent()->AddItems(money1, 30.f, 4.f);  // full: nothing fits any more
    bot.CheckNoneState();
    EXPECT_TRUE(bot.IsGoingHome());
    EXPECT_FLOAT_EQ(agent->destination.z, HOME.z);
    agent->destinations = 0;
    // Takes away no money but 3 of the space, leaving cargo 1 of 4. Unit 1 now fits, yet the bot
    // must go on home until it is empty.
    bot.DeliveryComponent()->RemoveItems(money1, 0.f, 3.f);  // room again, still loaded
    units[1]->Data = &small;
    bot.CheckNoneState();
    EXPECT_EQ(agent->destinations, 0) << "on the way home while it holds goods";
    bot.DeliveryComponent()->CollectToMain();
    bot.CheckNoneState();
    EXPECT_FALSE(bot.IsGoingHome());
    EXPECT_EQ(bot.TargetUnit(), units[1]) << "unloaded: it hunts again";
}

TEST_F(BotsFixture, UnitsHeldByTheBotAreNotThePlayersAndTheOtherWayRound) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    spawner->CreateOnStart();
    const std::vector<UnitView*> units = spawner->Units();
    ASSERT_GE(units.size(), 3u);
    UnitData small;
    small.Size = 1;
    for (UnitView* u : units) u->Data = &small;
    upgrades->CatcherCargoCapacity().SetValue(5.f);
    AgentFake* agent = nullptr;
    BotCatcher& bot = MakeBot<BotCatcher>("Units/BotCatcher", nullptr, agent);
    HarpoonController* botHarpoons = bot.GetHarpoonController();
    ASSERT_NE(botHarpoons, nullptr);
    ASSERT_EQ(botHarpoons->Harpoons().size(), 1u) << "a catcher has one harpoon";
    EXPECT_EQ(botHarpoons->GetUpgradeHero(), UpgradeHero::BOT_CATCHER);

    upgrades->RodsCount().SetValue(1.f);
    upgrades->RodsGroup().SetValue(1.f);
    const engine::Template* playerTemplate = Engine.LoadTemplate("Units/Player");
    ASSERT_NE(playerTemplate, nullptr);
    auto* player = Engine.Instantiate(*playerTemplate, mapRoot)->GetComponent<PlayerView>();
    ServerPlayer record;
    player->Init(&record, map);
    HarpoonController* playerHarpoons = player->GetHarpoonController();
    ASSERT_NE(playerHarpoons, nullptr);

    // Plays by hand the two trigger events of a unit coming within a harpoon's reach, first
    // entering and then staying, so no physics step is needed.
    auto latch = [](HarpoonController& harpoons, UnitView& unit) {
        engine::Collider& collider = *unit.GetGameObject().GetComponent<engine::Collider>();
        harpoons.OnTriggerEnter(collider);
        harpoons.OnTriggerStay(collider);
    };
    latch(*botHarpoons, *units[0]);
    ASSERT_EQ(units[0]->Harpoons().size(), 1u);
    latch(*playerHarpoons, *units[1]);
    ASSERT_FALSE(units[1]->Harpoons().empty());
    EXPECT_FALSE(playerHarpoons->IsUnitAvailableToCatch(*units[0]));
    EXPECT_FALSE(botHarpoons->IsUnitAvailableToCatch(*units[1]));
    EXPECT_TRUE(botHarpoons->IsUnitAvailableToCatch(*units[2]));
    EXPECT_TRUE(playerHarpoons->IsUnitAvailableToCatch(*units[2]));
    // The same events that caught unit 1 are now aimed at the bot's unit, and must change nothing:
    // each harpoon on it still belongs to the bot.
    latch(*playerHarpoons, *units[0]);
    for (HarpoonView* h : units[0]->Harpoons()) EXPECT_EQ(h->Controller(), botHarpoons) << "the player takes no hold of it";
}

// --- the delivery bot --------------------------------------------------------------------

TEST_F(BotsFixture, TheDeliveryBotChasesMoneyTakesAShareAndGoesBackToTheBase) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    ASSERT_NO_FATAL_FAILURE(MakePlayerCargo());
    upgrades->DeliveryCargoCapacity().SetValue(2.f);
    AgentFake* agent = nullptr;
    BotDelivery& bot = MakeBot<BotDelivery>("Units/BotDelivery", nullptr, agent);
    bot.SetPosition(HOME);
    CharacterDeliveryComponent& theirs = *Hero->DeliveryComponent();
    CharacterDeliveryComponent& mine = *bot.DeliveryComponent();

    Hero->GetTransform().SetPosition({20.f, 0.f, 5.f});
    bot.CheckNoneState();
    EXPECT_LE(Distance2D(agent->destination, HOME), 3.f) << "no money on the player: it idles at the base";

    theirs.AddItems(money1, 40.f, 4.f);
    bot.CheckNoneState();
    EXPECT_FLOAT_EQ(agent->destination.x, 20.f) << "money on the player: it runs there";
    EXPECT_FLOAT_EQ(agent->destination.z, 5.f);

    // The share is the bot's free space over the player's cargo, 2 / 4 = 0.5, so 20 of the 40
    // coins and 2 of the 4 space change hands.
    bot.OnPlayerCollideStay(*Hero);
    EXPECT_FLOAT_EQ(mine.Money1Inside(), 20.f) << "its free space is half the player's cargo";
    EXPECT_FLOAT_EQ(mine.Cargo.Value(), 2.f);
    EXPECT_FLOAT_EQ(theirs.Money1Inside(), 20.f);
    EXPECT_FLOAT_EQ(bot.ServerData()->cargo, 2.f) << "the record follows the space the share took";

    bot.CheckNoneState();
    EXPECT_LE(Distance2D(agent->destination, HOME), 3.f) << "loaded: back to the base";

    // Both cargos are emptied, since money on either one would give the bot something to do: bring
    // it home or run for it.
    mine.CollectToMain();
    theirs.CollectToMain();
    std::set<float> wandered;
    for (int i = 0; i < 5; ++i) {
        bot.CheckNoneState();
        EXPECT_LE(Distance2D(agent->destination, HOME), 3.f);
        wandered.insert(agent->destination.x);
    }
    EXPECT_GT(wandered.size(), 1u) << "idle: between random points of the base";
    agent->remaining = 5.f;  // on its way
    agent->destinations = 0;
    bot.CheckNoneState();
    EXPECT_EQ(agent->destinations, 0) << "a moving idle bot keeps its course";
}

TEST_F(BotsFixture, AFullDeliveryBotTakesNothing) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    ASSERT_NO_FATAL_FAILURE(MakePlayerCargo());
    upgrades->DeliveryCargoCapacity().SetValue(2.f);
    AgentFake* agent = nullptr;
    BotDelivery& bot = MakeBot<BotDelivery>("Units/BotDelivery", nullptr, agent);
    const Item* shell = Game::Static().Items().Get(20, false);
    ASSERT_NE(shell, nullptr);
    // Fills the bot to its capacity of 2, so its share of the player's cargo is 0 / 4 = 0. The
    // shell is an item the bot lacks: handing over a zero share could leave an empty entry for it.
    bot.DeliveryComponent()->AddItems(money1, 5.f, 2.f);
    Hero->DeliveryComponent()->AddItems(money1, 40.f, 2.f);
    Hero->DeliveryComponent()->AddItems(shell, 3.f, 2.f);
    int changes = 0;
    // Subscribed after the loading above, so the count covers just the meeting with the player.
    auto watch = bot.DeliveryComponent()->OnItemsChanged().Subscribe([&changes](const foundation::Unit&) { ++changes; });

    bot.OnPlayerCollideStay(*Hero);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bot.DeliveryComponent()->ItemsInside().size(), 1u) << "no empty entries either";
    EXPECT_FLOAT_EQ(bot.DeliveryComponent()->Money1Inside(), 5.f);
    EXPECT_FLOAT_EQ(Hero->DeliveryComponent()->Money1Inside(), 40.f);
    EXPECT_FLOAT_EQ(Hero->DeliveryComponent()->GetItemsInside(shell), 3.f);
    EXPECT_FLOAT_EQ(Hero->DeliveryComponent()->Cargo.Value(), 4.f);
    // The callback writes to a local by reference, so it is ended before that local goes.
    watch.Dispose();
}

TEST_F(BotsFixture, DeliveryBotsDrawDifferentAvoidancePriorities) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    upgrades->DeliversCount().SetValue(6.f);
    std::set<int> priorities;
    for (BotDelivery* bot : map->GetMapObjects<BotDelivery>()) {
        EXPECT_GE(bot->AvoidancePriority(), 1);
        EXPECT_LE(bot->AvoidancePriority(), 99);
        priorities.insert(bot->AvoidancePriority());
    }
    // Six draws from 1 to 99 may repeat, so the check asks for four different values, not six.
    EXPECT_GE(priorities.size(), 4u);
}

// --- the toxic zone ----------------------------------------------------------------------

TEST_F(BotsFixture, BotsStopInTheClosedToxicZoneButOneLeftInsideWalksOut) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    AgentFake* catcherAgent = nullptr;
    AgentFake* deliveryAgent = nullptr;
    BotCatcher& catcher = MakeBot<BotCatcher>("Units/BotCatcher", nullptr, catcherAgent);
    BotDelivery& delivery = MakeBot<BotDelivery>("Units/BotDelivery", nullptr, deliveryAgent);
    struct Subject {
        const char* name;
        Bot* bot;
        AgentFake* agent;
        // A wrapper, because the loop holds each bot as a Bot while the decision is called on its
        // own type.
        std::function<void()> check;
    };
    const Subject subjects[] = {{"catcher", &catcher, catcherAgent, [&catcher] { catcher.CheckNoneState(); }},
                                {"delivery", &delivery, deliveryAgent, [&delivery] { delivery.CheckNoneState(); }}};
    for (const Subject& s : subjects) {
        SCOPED_TRACE(s.name);
        Local().ToxicZoneTimer = -1;
        // These frames let the bot be seen outside before it enters. That is what separates
        // walking in, which stops it, from being found inside, which does not.
        Frames(3);
        EXPECT_FALSE(s.agent->stopped) << "outside it walks";

        s.bot->OnTriggerEnter(*toxicTrigger);
        Frames(3);
        EXPECT_TRUE(s.agent->stopped) << "walked in while the timer is not running";
        EXPECT_FLOAT_EQ(s.bot->Speed(), 0.f);
        Local().ToxicZoneTimer = 30;
        Frames(1);
        EXPECT_FALSE(s.agent->stopped) << "the timer runs again";

        // The bot was already inside while the timer ran, so the closing zone does not stop it,
        // which would strand it there. Its next decision leads home.
        Local().ToxicZoneTimer = -1;  // the visit ends with the bot inside
        Frames(3);
        EXPECT_FALSE(s.agent->stopped) << "left inside: it may walk out";
        s.agent->destinations = 0;
        s.check();
        EXPECT_GT(s.agent->destinations, 0);
        EXPECT_FLOAT_EQ(s.agent->destination.z, HOME.z) << "out by the way home";
        if (s.bot == &catcher) {
            EXPECT_EQ(catcher.TargetUnit(), nullptr);
        }

        // Leaving ends the permission to walk out, so the entry that follows counts as walking in
        // again and stops the bot. The frames in between let it be outside first.
        s.bot->OnTriggerExit(*toxicTrigger);
        Frames(2);
        s.bot->OnTriggerEnter(*toxicTrigger);
        Frames(1);
        EXPECT_TRUE(s.agent->stopped) << "out once, walking in again stops it";
        s.bot->OnTriggerExit(*toxicTrigger);
        Frames(1);
        EXPECT_FALSE(s.agent->stopped);
    }
}

TEST_F(BotsFixture, ABotPlacedInsideTheClosedToxicZoneWalksOut) {
    ASSERT_NO_FATAL_FAILURE(MakeMap());
    Local().ToxicZoneTimer = -1;
    AgentFake* agent = nullptr;
    BotCatcher& bot = MakeBot<BotCatcher>("Units/BotCatcher", nullptr, agent);
    // No frame has run since the bot was made, so it has never been seen outside. It is therefore
    // treated like one left inside and may walk out, though the zone is closed from the start.
    bot.OnTriggerEnter(*toxicTrigger);  // the first physics step finds it inside
    Frames(3);
    EXPECT_FALSE(agent->stopped);
    bot.CheckNoneState();
    EXPECT_FLOAT_EQ(agent->destination.z, HOME.z);
}

} // namespace
} // namespace game::test
