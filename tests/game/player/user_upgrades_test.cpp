/*
 * Checks the player's upgrades against the static upgrade table and the local profile copy. The
 * fixture picks one priced upgrade, and the tests buy it with a chosen amount of item 1. A
 * successful buy must show in the level, the bound characteristic, both item stores and the
 * recorded saves, while a refused one must leave all of these as they were.
 */
#include <gtest/gtest.h>

#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserUpgrades.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

class UserUpgradesTest : public LocalGameFixture {
public:
    void SetUp() override {
        Load();
        upgrades = Player->Upgrades();
        ASSERT_NE(upgrades, nullptr);
        // Addresses are compared, not contents: the tests below buy through the player's part and
        // then read the level from the local copy, which works because both are one object.
        ASSERT_EQ(&upgrades->Data, &*Local().Upgrades) << "the part works on the profile copy's own section";
        catching = Game::Static().Upgrades().Get(1, false);
        ASSERT_NE(catching, nullptr);
        ASSERT_FALSE(catching->Rewards().empty());
    }
    UserUpgrades* upgrades = nullptr;
    const UpgradeData* catching = nullptr;  // Main_CatchingSpeed, priced in item 1
};

TEST_F(UserUpgradesTest, EveryRewardedPairExistsAtLevelZeroAndAnUnrewardedPairIsZero) {
    const Upgrades& table = Game::Static().Upgrades();
    // Built empty, with no levels bought, so the values it computes from the table are the
    // expected level-zero values.
    const ServerUserUpgrades levelZero;
    int pairs = 0;
    for (const auto& [id, upgrade] : table.All())
        for (const UpgradeReward& reward : upgrade.Rewards()) {
            ++pairs;
            EXPECT_FLOAT_EQ(upgrades->GetCharacteristicValue(reward.Hero, reward.Type).Value(),
                            levelZero.GetCharacteristicValue(table, reward.Hero, reward.Type))
                << upgrade.ModelId;
        }
    // Without this an empty table would pass, as the loop above would compare nothing.
    EXPECT_GT(pairs, 0);
    EXPECT_FLOAT_EQ(upgrades->CatchingSpeed().Value(), 10.0f);
    // No upgrade of the data rewards the first factory's health.
    EXPECT_FLOAT_EQ(upgrades->GetCharacteristicValue(UpgradeHero::FACTORY_1, UpgradeType::HEALTH).Value(), 0.0f);
}

TEST_F(UserUpgradesTest, TwoBuysPayBothStoresRaiseTheLevelAndSaveLevelsOneAndTwo) {
    Give(1, 1000);
    float seen = 0;
    // The lambda writes to a local variable by reference, so the subscription is disposed before
    // the test ends.
    auto subscription = upgrades->CatchingSpeed().Subscribe([&](const float& v) { seen = v; });
    // Kept as a number because GetPrice answers for the current level and gives a different amount
    // after the buy.
    const double firstPrice = catching->GetPrice()->front().Count;
    EXPECT_DOUBLE_EQ(firstPrice, 40);

    ASSERT_TRUE(upgrades->Upgrade(*catching));
    EXPECT_FLOAT_EQ(seen, 12.0f) << "a bound view sees the new value at once";
    const double secondPrice = catching->GetPrice()->front().Count;
    EXPECT_DOUBLE_EQ(secondPrice, 54) << "the price follows the player's level";
    ASSERT_TRUE(upgrades->Upgrade(*catching));

    EXPECT_EQ(Local().Upgrades->Levels->at(1), 2);
    // Both stores must agree on 1000 - 40 - 54 = 906; a payment booked in one alone would fail one
    // of the two checks.
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(1), 1000 - firstPrice - secondPrice);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(1), 1000 - firstPrice - secondPrice);
    const auto saves = Saves("Upgrade");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0]["id"], 1);
    EXPECT_EQ(saves[0]["lvl"], 1);
    EXPECT_EQ(saves[1]["lvl"], 2);
    subscription.Dispose();
}

TEST_F(UserUpgradesTest, ARefusedPriceRemovalLeavesLevelItemsAndSavesAlone) {
    // One short of the first price, 40.
    Give(1, 39);
    int told = 0;
    auto subscription = upgrades->OnUpgrade().Subscribe([&](const UpgradeData*) { ++told; });
    EXPECT_FALSE(upgrades->Upgrade(*catching));
    EXPECT_EQ(Local().Upgrades->GetCurrentLevel(catching), 0);
    EXPECT_FLOAT_EQ(upgrades->CatchingSpeed().Value(), 10.0f);
    EXPECT_DOUBLE_EQ(LocalItems().GetCount(1), 39);
    EXPECT_DOUBLE_EQ(Player->Items()->Get(1), 39);
    EXPECT_TRUE(Saves("Upgrade").empty());
    // Subscribers to OnUpgrade hear of completed upgrades, so a refusal must not reach them.
    EXPECT_EQ(told, 0);
    subscription.Dispose();
}

} // namespace
} // namespace game::test
