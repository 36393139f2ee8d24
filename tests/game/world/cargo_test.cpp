/*
 * Loads, restores, unloads and shares out the goods a character carries, and checks the stored
 * amounts and the used space after each operation. The two are separate measures: `ItemsInside`
 * lists amounts per item, while `Cargo` holds the space taken, limited by a capacity property.
 * Tests therefore often set the space by hand beside the goods they add. `SetUp` loads the game
 * first, since the upgrades and the item table come from it, and `MakeCargo` then puts a cargo on
 * a plain character as often as a test needs one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerItems.h"
#include "game/net/records/ServerMaps.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserUpgrades.h"
#include "game/world/MapBase.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/units/UnitView.h"
#include "support/game/LocalGameFixture.h"
#include "support/game/UserMapFake.h"

namespace game::test {
namespace {

/// The loaded game, a map and cargos on plain characters (units stand in for bots).
class CargoFixture : public LocalGameFixture {
public:
    void SetUp() override {
        Load();
        upgrades = Player->Upgrades();
        ASSERT_NE(upgrades, nullptr);
        map.Init(&userMap, {}, nullptr);
        items = &Game::Static().Items();
        money1 = items->Money1();
        money2 = items->Money2();
        // Plays the quest item in these tests: unloading and deliveries have to leave it where it
        // is.
        shell = items->Get(20, false);
        ASSERT_TRUE(money1 && money2 && shell);
    }
    // Passes on the address of the capacity, not its value, so the caller's property has to live
    // as long as the cargo. Tests with a local property destroy the cargo's object before the
    // property goes out of scope.
    CharacterDeliveryComponent& MakeCargo(const char* name, foundation::ReactiveProperty<float>& capacity) {
        engine::GameObject& body = Engine.CreateObject(name, &root);
        auto& character = body.AddComponent<UnitView>();
        // The cast picks one of the `Init` overloads, which a bare null pointer could not do.
        character.Init(static_cast<IUserMapObject*>(nullptr), &map);
        auto& cargo = body.AddComponent<CharacterDeliveryComponent>();
        cargo.Init(&character, &capacity);
        return cargo;
    }
    UnitView& MakeUnit(const UnitData& data) {
        auto& unit = Engine.CreateObject("Unit", &root).AddComponent<UnitView>();
        // The unit is given its data and nothing more; it is never set up with a map, as consuming
        // it needs only the data.
        unit.Data = &data;
        return unit;
    }

    UserUpgrades* upgrades = nullptr;
    const Items* items = nullptr;
    const Item* money1 = nullptr;
    const Item* money2 = nullptr;
    const Item* shell = nullptr;
    engine::GameObject& root = Engine.CreateObject("Map_1");
    Map& map = root.AddComponent<Map>();
    SavedMapFake userMap;
    foundation::ReactiveProperty<float> capacity{10.f};
};

// The bonuses multiply: one crab gives 5 * 1.2 * 1.5 = 9 Money1 times the boost's factor, and 3 *
// (1 + 1) = 6 experience. Two crabs therefore bring twice the money into the cargo and 12
// experience straight to the player.
TEST_F(CargoFixture, RewardsCountTheUpgradesAndTheRunningBoostsAndExperienceIsCreditedAtOnce) {
    const UnitData* crab = Game::Static().Units().Get("Crab");  // 5 Money1 and 3 experience, size 1
    ASSERT_NE(crab, nullptr);
    upgrades->UnitCost().SetValue(0.2f);
    upgrades->BonusResources().SetValue(0.5f);
    upgrades->ExpBonus().SetValue(1.f);
    userMap.record.StartBoostUse(items->Money1Boost()->Id, 60);
    const float moneyFactor = Game::Settings()->BoostMoney1Factor;
    // Experience is compared as a difference, so whatever the loaded player already owns does not
    // matter.
    const double xpBefore = LocalItems().GetCount(items->Exp()->Id);
    // The log is static and shared by all cargos, so it is emptied first; otherwise a catch from
    // elsewhere could fail the check at the end.
    CharacterDeliveryComponent::ClearConsumeUnitsLogs();

    CharacterDeliveryComponent& cargo = MakeCargo("Bot", capacity);
    // Leaves room for exactly one crab of size 1: the first fills the cargo to 10 and the second
    // finds it full.
    cargo.Cargo.SetValue(9.f);
    cargo.ConsumeUnit(MakeUnit(*crab));
    EXPECT_FLOAT_EQ(cargo.GetItemsInside(money1), 5.f * 1.2f * 1.5f * moneyFactor);
    EXPECT_FLOAT_EQ(cargo.Cargo.Value(), 10.f);
    cargo.ConsumeUnit(MakeUnit(*crab));
    EXPECT_FLOAT_EQ(cargo.Cargo.Value(), 10.f) << "capped, the rewards still come";
    EXPECT_FLOAT_EQ(cargo.GetItemsInside(money1), 2 * 5.f * 1.2f * 1.5f * moneyFactor);
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(items->Exp()->Id) - xpBefore, 2 * 3 * 2.0)
        << "a bot's catch gives the player experience at once";
    EXPECT_TRUE(CharacterDeliveryComponent::LAST_CONSUME_UNITS.empty()) << "only the player's catches are logged";
}

// The saved space is cut to a whole number and then limited by the capacity: 7.6 with capacity 5
// gives 5, 4.9 with capacity 10 gives 4, and a value that is not a number counts as 0.
TEST_F(CargoFixture, SavedCargoIsRestoredTruncatedAndCappedAndBadEntriesAreSkipped) {
    struct Case {
        const char* name;
        float capacity, saved, restored;
    };
    for (const Case& c : std::vector<Case>{{"above capacity", 5, 7.6f, 5}, {"fraction", 10, 4.9f, 4},
                                           {"not a number", 10, std::numeric_limits<float>::quiet_NaN(), 0}}) {
        SCOPED_TRACE(c.name);
        foundation::ReactiveProperty<float> cap{c.capacity};
        CharacterDeliveryComponent& cargo = MakeCargo("Player", cap);
        // Only the first entry survives. Id 9999 belongs to no item, -4 is not above zero, and the
        // infinite amount of item 20 is dropped as well.
        const std::map<std::int32_t, float> saved{{1, 12.f}, {9999, 3.f}, {2, -4.f}, {20, std::numeric_limits<float>::infinity()}};
        cargo.SetItems(&saved, c.saved);
        EXPECT_FLOAT_EQ(cargo.Cargo.Value(), c.restored);
        ASSERT_EQ(cargo.ItemsInside().size(), 1u) << "unknown ids and amounts not above 0 stay out";
        EXPECT_EQ(cargo.ItemsInside()[0].item, money1);
        // Removes the cargo while `cap` still exists, since the cargo was given its address.
        Engine.DestroyImmediate(cargo.GetGameObject());
    }
    CharacterDeliveryComponent& cargo = MakeCargo("Player", capacity);
    cargo.Cargo.SetValue(3.f);
    // A null map means there is no save to restore, so the 8 passed beside it is ignored too and
    // the space stays at 3.
    cargo.SetItems(nullptr, 8.f);
    EXPECT_FLOAT_EQ(cargo.Cargo.Value(), 3.f) << "no saved items: nothing changes";
}

// The goods leave the cargo for the player's store, 100 + 25 = 125, the space drops to 0, and
// listeners are told once for the whole unloading, not once per item.
TEST_F(CargoFixture, UnloadingCreditsTheGoodsAndKeepsTheQuestItem) {
    CharacterDeliveryComponent& cargo = MakeCargo("Bot", capacity);
    Give(money1->Id, 100);
    cargo.AddItems(money1, 25.f, 0.f);
    cargo.AddItems(shell, 1.f, 0.f);
    cargo.Cargo.SetValue(6.f);
    int told = 0;
    auto subscription = cargo.OnItemsChanged().Subscribe([&told](const foundation::Unit&) { ++told; });
    cargo.CollectToMain();
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(money1->Id), 125);
    // The amount is read from both the local store and the player's own items, because the two
    // have to agree after a credit.
    EXPECT_DOUBLE_EQ(Player->Items()->Get(money1->Id), 125);
    EXPECT_FLOAT_EQ(cargo.Cargo.Value(), 0.f);
    ASSERT_EQ(cargo.ItemsInside().size(), 1u);
    EXPECT_EQ(cargo.ItemsInside()[0].item, shell);
    EXPECT_EQ(told, 1);
    cargo.CollectToMain();
    EXPECT_EQ(told, 1) << "only the quest item is left: nothing more is unloaded";
    // The handler writes to a local variable by reference, so it is detached before that variable
    // ends.
    subscription.Dispose();
}

// The share is the bot's free space over the space the player uses, at most all of it. With 3 free
// and 6 used, half of each item moves: 30 of 60 and 15 of 30, leaving 3 used. With no room nothing
// moves, and a cargo that fits whole leaves no fraction behind.
TEST_F(CargoFixture, ADeliveryBotTakesItsShare) {
    struct Case {
        const char* name;
        float botFree;
        float m1Inside, m2Inside, cargoUsed;
        float m1Moved, m2Moved, cargoLeft;
    };
    const std::vector<Case> cases = {
        {"half of it", 3, 60, 30, 6, 30, 15, 3},
        {"a crumb left behind moves whole", 10, 4.995f, 0, 1, 4.995f, 0, 0},
        {"a full bot takes nothing", 0, 60, 30, 6, 0, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        foundation::ReactiveProperty<float> botCapacity{10.f};
        CharacterDeliveryComponent& player = MakeCargo("Player", capacity);
        CharacterDeliveryComponent& bot = MakeCargo("Delivery", botCapacity);
        // Turns the free space of the case into used space: 3 free of 10 means the bot starts at
        // 7.
        bot.Cargo.SetValue(10.f - c.botFree);
        player.AddItems(money1, c.m1Inside, 0.f);
        if (c.m2Inside > 0) player.AddItems(money2, c.m2Inside, 0.f);
        player.AddItems(shell, 1.f, 0.f);
        player.Cargo.SetValue(c.cargoUsed);
        player.MoveItemsToDelivery(bot);
        EXPECT_NEAR(bot.GetItemsInside(money1), c.m1Moved, 1e-4f);
        EXPECT_NEAR(bot.GetItemsInside(money2), c.m2Moved, 1e-4f);
        EXPECT_NEAR(player.GetItemsInside(money1), c.m1Inside - c.m1Moved, 1e-4f);
        EXPECT_FLOAT_EQ(player.Cargo.Value(), c.cargoLeft);
        // Space given up by the player must turn up at the bot, here 7 + (6 - 3) = 10 in the first
        // case, so none is lost or made up.
        EXPECT_FLOAT_EQ(bot.Cargo.Value(), 10.f - c.botFree + (c.cargoUsed - c.cargoLeft));
        EXPECT_EQ(player.GetItemsInside(shell), 1.f) << "quest items never go to a bot";
        EXPECT_EQ(bot.GetItemsInside(shell), 0.f);
        // Both cargos go at the end of a case, so the next one starts with empty ones and the
        // bot's local capacity is no longer referred to.
        Engine.DestroyImmediate(player.GetGameObject());
        Engine.DestroyImmediate(bot.GetGameObject());
    }
}

// Taking out 7 event items must not lower the space by 7, as an amount says nothing about size.
// The space stays at 5 while other goods remain and is set to 0 only when the last item has gone.
TEST_F(CargoFixture, TheEventsEndTakesItsItemAndKeepsTheSpaceOfWhatStays) {
    const Item* eventItem = items->EventItem1();
    ASSERT_NE(eventItem, nullptr);
    CharacterDeliveryComponent& cargo = MakeCargo("Player", capacity);
    cargo.AddItems(money1, 40.f, 0.f);
    cargo.AddItems(eventItem, 7.f, 0.f);
    cargo.Cargo.SetValue(5.f);
    cargo.HandleEventFinishing(eventItem);
    EXPECT_EQ(cargo.GetItemsInside(eventItem), 0.f);
    EXPECT_EQ(cargo.ItemsInside().size(), 1u);
    EXPECT_FLOAT_EQ(cargo.Cargo.Value(), 5.f) << "item amounts are not unit sizes";
    cargo.HandleEventFinishing(money1);
    EXPECT_FLOAT_EQ(cargo.Cargo.Value(), 0.f) << "with nothing left the cargo is empty";
}

TEST_F(CargoFixture, MovingDeadUnitsWithoutTemplatesFliesNone) {
    CharacterDeliveryComponent& cargo = MakeCargo("Player", capacity);
    // Counted after the cargo has been made, so a difference could come only from the call below.
    const std::size_t before = Engine.ObjectCount();
    cargo.MoveDeadUnits(35);
    EXPECT_EQ(Engine.ObjectCount(), before);
}

// The result must equal the kept entries with the cargo's goods laid over them, whatever the map
// held before. Where both name an id the cargo wins: kept Money1 of 7 becomes 5, the amount
// inside. Ids found in neither are removed.
TEST_F(CargoFixture, TheGoodsAreWrittenOverTheKeptEntriesInPlaceAsOverAFreshCopy) {
    using Saved = std::map<std::int32_t, float>;
    struct Case {
        const char* name;
        Saved before;  // what the record held from the last write
        Saved kept;
    };
    const std::int32_t m1 = money1->Id, m2 = money2->Id, sh = shell->Id;
    const std::vector<Case> cases = {
        {"a first write", {}, {}},
        {"the same ids again", {{m1, 1.f}, {sh, 2.f}}, {}},
        {"an id gone from the cargo", {{m1, 1.f}, {m2, 4.f}, {sh, 2.f}}, {}},
        {"kept entries beside the goods", {{m1, 1.f}}, {{9001, 3.f}, {-5, 0.f}}},
        {"a kept id the cargo also holds", {{9001, 3.f}}, {{m1, 7.f}, {9001, 3.f}}},
        {"stale ids neither kept nor inside", {{777, 1.f}, {9002, 2.f}}, {{9001, 3.f}}},
    };
    CharacterDeliveryComponent& cargo = MakeCargo("Bot", capacity);
    cargo.AddItems(money1, 5.f, 1.f);
    cargo.AddItems(shell, 2.5f, 1.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saved expected = c.kept;
        for (const CharacterDeliveryComponent::Entry& e : cargo.ItemsInside()) expected[e.item->Id] = e.amount;
        Saved saved = c.before;
        // Elements of a `std::map` keep their address while others are added or removed, so an
        // unchanged address serves as the sign that the entry was overwritten in place and not
        // erased and made anew.
        const float* kept = c.before.empty() ? nullptr : &saved.begin()->second;
        const std::int32_t keptId = c.before.empty() ? 0 : saved.begin()->first;
        cargo.WriteItems(saved, c.kept);
        EXPECT_EQ(saved, expected);
        // The address is compared only if the first old id belongs in the result. In the last case
        // it is 777, which has to vanish, so there is nothing to compare.
        if (kept && expected.contains(keptId)) {
            EXPECT_EQ(kept, &saved.at(keptId)) << "an id held already keeps its entry";
        }
    }
}

} // namespace
} // namespace game::test
