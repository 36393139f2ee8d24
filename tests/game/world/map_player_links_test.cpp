/*
 * Checks the links between a loaded game, the map and the map's player: the tutorial and
 * first-catch alarm that follow the cargo, the quest arrows that follow announced units, quest
 * givers that take items from the cargo, and settings that end with the game. SetUp loads the game
 * and looks up the items and the quest entity; the tests then build what they need. Where a map is
 * used, the order is map.Init, then MakePlayer, then the tutor or the units, because the later
 * ones reach the earlier ones through the map.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/hud/DirectionIndicator.h"
#include "game/net/records/ServerPlayer.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserSettings.h"
#include "game/player/UserUpgrades.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/tutorial/TutorController.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitView.h"
#include "game/data/static/tables/Units.h"
#include "support/game/LocalGameFixture.h"
#include "support/game/UserMapFake.h"

namespace game::test {
namespace {

/// The loaded game and a map whose player carries a cargo and the quest arrows.
class MapPlayerLinks : public LocalGameFixture {
public:
    void SetUp() override {
        Load();
        ASSERT_NE(Player->Upgrades(), nullptr);
        Player->Upgrades()->CargoCapacity().SetValue(10.f);
        const Items& items = Game::Static().Items();
        money1 = items.Money1();
        shell = items.Get(20, false);  // a quest item, wanted by a quest of Quester_Main
        giverEntity = Game::Static().Entities().Get(7);
        ASSERT_TRUE(money1 && shell && giverEntity);
        ASSERT_EQ(giverEntity->ModelId, "Quester_Main");
    }
    // The cargo and the arrows are attached and the player is set on the map before player.Init,
    // so that it finds them all in place.
    PlayerView& MakePlayer() {
        engine::GameObject& body = Engine.CreateObject("Player", &root);
        body.AddComponent<CharacterDeliveryComponent>();
        auto& player = body.AddComponent<PlayerView>();
        player._questsIndicators = &Engine.CreateObject("Quests", &body).AddComponent<QuestsIndicatorsController>();
        map.SetPlayer(&player);
        player.Init(&record, &map);
        return player;
    }
    UnitView& MakeUnit() { return Engine.CreateObject("Unit", &root).AddComponent<UnitView>(); }

    const Item* money1 = nullptr;
    const Item* shell = nullptr;
    const Entity* giverEntity = nullptr;
    ServerPlayer record;
    UserMapFake userMap;
    engine::GameObject& root = Engine.CreateObject("Map_1");
    Map& map = root.AddComponent<Map>();
};

/// A unit of the first-catch spawner's zone.
class FirstCatchUnit : public UnitView {
public:
    // The zone is asked for through this virtual call, which lets a unit made without a spawner
    // still count as one of the first-catch zone.
    const UnitZone* Zone() const override { return &zone; }
    UnitZone zone = [] {
        UnitZone z;
        z.ModelId = "Spawner_0_1";
        return z;
    }();
};

} // namespace

// With step 0 and 100 money, Init pushes the step to at least TUTOR_FIRST_CLAIM_MONEY1 although
// nothing is caught yet. An alarm tied to the step number would vanish there, so it depends on the
// catch itself and shows until the cargo reaches 4. Starting from a saved step 1 it does not show
// at all.
TEST_F(MapPlayerLinks, TheFirstCatchAlarmFollowsTheCatchNotTheMoneyStep) {
    map.Init(&userMap, {}, nullptr);
    PlayerView& player = MakePlayer();
    CharacterDeliveryComponent& cargo = *player.DeliveryComponent();
    auto unit = [this]() -> UnitView& {
        auto& u = Engine.CreateObject("Crab", &root).AddComponent<FirstCatchUnit>();
        u.Init(static_cast<MapObjectSpawner*>(nullptr), &map);
        return u;
    };
    const struct {
        int savedStep;
        bool alarm;
        const char* why;
    } cases[] = {
        {0, true, "a new player with money in stock: the money step is saved at once, the catch is still ahead"},
        {1, false, "the catch was done in an earlier play"},
    };
    for (const auto& c : cases) {
        cargo.Cargo.SetValue(0.f);
        Player->Settings()->SetTutorStep(c.savedStep);
        Player->Items()->Set(money1, 100);
        auto& tutor = Engine.CreateObject("Tutor", &root).AddComponent<TutorController>();
        // Units reach the tutor through the map, so it is put there before the first unit is made.
        map._tutor = &tutor;
        tutor.Init(&map);
        EXPECT_GE(Player->Settings()->TutorStep(), TutorController::TUTOR_FIRST_CLAIM_MONEY1);
        EXPECT_EQ(unit().HasAlarm(), c.alarm) << c.why;
        if (!c.alarm) continue;
        cargo.Cargo.SetValue(4.f);
        // The helper makes a new unit at each call, so this looks at one created after the catch,
        // not at the one from before.
        EXPECT_FALSE(unit().HasAlarm()) << "caught four: the marker is no longer needed";
    }
}

// The tutorial must follow the very property the player's cargo changes, hence the comparison of
// addresses. The threshold is 4: a cargo of 3 leaves the step at 0, and 4 moves it to
// TUTOR_EAT_FIRST.
TEST_F(MapPlayerLinks, TheTutorialFollowsTheCargoOfTheMapsPlayer) {
    EXPECT_EQ(map.PlayerCargo(), nullptr) << "no player yet";
    map.Init(&userMap, {}, nullptr);
    PlayerView& player = MakePlayer();
    CharacterDeliveryComponent* cargo = player.DeliveryComponent();
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(map.PlayerCargo(), &cargo->Cargo);

    Player->Settings()->SetTutorStep(0);
    // With money in stock the tutor could leave step 0 before any cargo is caught.
    Player->Items()->Set(money1, 0);
    auto& tutor = Engine.CreateObject("Tutor", &root).AddComponent<TutorController>();
    tutor.Init(&map);
    cargo->Cargo.SetValue(3.f);
    EXPECT_EQ(Player->Settings()->TutorStep(), 0);
    cargo->Cargo.SetValue(4.f);
    EXPECT_EQ(Player->Settings()->TutorStep(), TutorController::TUTOR_EAT_FIRST);
    EXPECT_TRUE(tutor.IsTutorEatFirstFinished.Value());
}

// The settings and LAST_CONSUME_UNITS are static and would outlast the game object, so destroying
// the game has to bring the former back to their defaults and empty the latter. They are read
// through the static Get, as no player is left to ask.
TEST_F(MapPlayerLinks, ThePlayersProcessWideStateGoesWithTheGame) {
    Player->Settings()->SetTutorStep(TutorController::TUTOR_EAT_FIRST);
    CharacterDeliveryComponent::LAST_CONSUME_UNITS[3] = 2;
    Engine.DestroyImmediate(Game::Instance()->GetGameObject());
    Player = nullptr;
    ASSERT_EQ(Game::Instance(), nullptr);
    EXPECT_EQ(UserSettings::Get<std::int32_t>(UserSettings::TUTOR_STEP), 0) << "the next game would start past it";
    EXPECT_EQ(UserSettings::Get<std::int32_t>(UserSettings::SOUND), 1) << "back at the defaults";
    EXPECT_TRUE(CharacterDeliveryComponent::LAST_CONSUME_UNITS.empty());
}

TEST_F(MapPlayerLinks, TheBuiltInUpgradesLetTheFirstHarpoonHoldAUnit) {
    // A unit may hold no more harpoons than the group allows: a group of 0 catches nothing.
    UserUpgrades& upgrades = *Player->Upgrades();
    // SetUp overrides only the cargo capacity, so these values are the ones the loaded game starts
    // with.
    EXPECT_GE(upgrades.RodsCount().Value(), 1.f);
    EXPECT_GE(upgrades.RodsGroup().Value(), 1.f);
    EXPECT_GT(upgrades.CatchingRadius().Value(), 0.f);
}

TEST_F(MapPlayerLinks, TheQuestArrowsKeepTheUnitsTheMapAnnouncesUntilTheyDie) {
    map.Init(&userMap, {}, nullptr);
    PlayerView& player = MakePlayer();
    QuestsIndicatorsController* arrows = player.QuestsIndicators();
    ASSERT_NE(arrows, nullptr);
    std::vector<UnitView*> announced;
    auto subscription = map.OnUnitCreatedEvent().Subscribe([&announced](UnitView* const& u) { announced.push_back(u); });
    UnitView& crab = MakeUnit();
    UnitView& fish = MakeUnit();
    UnitView& eel = MakeUnit();
    map.OnUnitCreated(crab);
    map.OnUnitCreated(fish);
    map.OnUnitCreated(eel);
    map.OnUnitCreated(crab);
    EXPECT_EQ(announced.size(), 4u) << "the map's listeners still hear every unit";
    // Told again, the crab moves to the end: crab, fish, eel becomes fish, eel, crab. The event
    // still fires 4 times, as repeats are dropped by the arrows and not by the map.
    EXPECT_EQ(arrows->Units(), (std::vector<UnitView*>{&fish, &eel, &crab})) << "a unit told twice is kept once";
    map.OnUnitDied(fish);
    EXPECT_EQ(arrows->Units(), (std::vector<UnitView*>{&eel, &crab}));
    // No death is announced for the eel, so its destruction alone has to take it off the list.
    Engine.Destroy(eel.GetGameObject());
    Frames(1);
    EXPECT_EQ(arrows->Units(), (std::vector<UnitView*>{&crab})) << "a destroyed unit is not handed out";
    subscription.Dispose();
}

TEST_F(MapPlayerLinks, AQuestGiverTakesOnlyTheQuestItemsOfItsQuests) {
    auto& giver = Engine.CreateObject("Quester_Main", &root).AddComponent<MapObjectQuest>();
    auto& stranger = Engine.CreateObject("Quester_Other", &root).AddComponent<MapObjectQuest>();
    // The record belongs to the object named like its model, Quester_Main, and is on the user map
    // before Init runs. Quester_Other gets no record and therefore takes nothing.
    userMap.Add(*giverEntity);
    map.Init(&userMap, {}, &Game::Static().Entities());
    PlayerView& player = MakePlayer();
    CharacterDeliveryComponent& cargo = *player.DeliveryComponent();
    cargo.AddItems(money1, 25.f, 0.f);
    cargo.AddItems(shell, 2.f, 0.f);
    cargo.Cargo.SetValue(6.f);
    int told = 0;
    auto subscription = cargo.OnItemsChanged().Subscribe([&told](const foundation::Unit&) { ++told; });

    stranger.OnPlayerCollideEnter(player);
    EXPECT_EQ(cargo.ItemsInside().size(), 2u) << "a giver without its record takes nothing";
    ASSERT_NE(giver.Quest(), nullptr);
    giver.OnPlayerCollideEnter(player);
    ASSERT_EQ(cargo.ItemsInside().size(), 1u);
    EXPECT_EQ(cargo.ItemsInside()[0].item, money1) << "the goods stay for the home base";
    EXPECT_FLOAT_EQ(cargo.GetItemsInside(shell), 0.f);
    EXPECT_FLOAT_EQ(cargo.Cargo.Value(), 6.f) << "handing quest items over frees no space";
    EXPECT_EQ(told, 1);
    // The shells went with the first visit, so a second one finds nothing to take and must not
    // raise the change event again.
    giver.OnPlayerCollideEnter(player);
    EXPECT_EQ(told, 1) << "nothing left to hand over";
    subscription.Dispose();
}

} // namespace game::test
