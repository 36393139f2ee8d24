/*
 * Checks the small calculations behind a player's profile records: upgrade characteristics and
 * levels, boost timers, spawner delays, payment facts and the JSON they write. The tests fill a
 * record by hand and question it directly. The spawner takes no clock argument; it reads the fake
 * environment that the base fixture installs before the test body.
 */
#include "RecordsFixture.h"
#include "foundation/fields/Json.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerItemOffers.h"
#include "game/net/records/ServerMaps.h"
#include "game/net/records/ServerPlayer.h"
#include "game/net/records/ServerUserBank.h"
#include "game/net/records/ServerUserUpgrades.h"

namespace game::test {

using Op = CharacteristicOperation;

class ProfilePartsTest : public RecordsTest {};

// Adds are summed first, then multiplied, then raised by the percentage: 10 × 2 is 20, and 50
// percent more is 30. On a zero base a percentage yields its own fraction, so 50 gives 0.5;
// following it with 100 gives 1.0, not the 1.5 of a sum.
TEST_F(ProfilePartsTest, CharacteristicAppliesAddThenMulThenPercent) {
    struct Case {
        const char* name;
        std::vector<CharacteristicReward> rewards;
        float expected;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"add, mul, percent", {{Op::ADD, 10}, {Op::MUL, 2}, {Op::PERCENT, 50}}, 30},
        {"order of the list does not matter", {{Op::PERCENT, 50}, {Op::MUL, 2}, {Op::ADD, 10}}, 30},
        {"percent alone", {{Op::PERCENT, 50}}, 0.5f},
        {"two percents", {{Op::PERCENT, 50}, {Op::PERCENT, 100}}, 1.0f},
        {"mul without add stays 0", {{Op::MUL, 3}}, 0},
        {"adds sum", {{Op::ADD, 1.5f}, {Op::ADD, 2.5f}}, 4},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ServerUserUpgrades::CombineCharacteristic(c.rewards), c.expected) << c.name;
}

TEST_F(ProfilePartsTest, UpgradeLevelFallsBackToTheDefault) {
    ServerUserUpgrades upgrades;
    EXPECT_EQ(upgrades.GetCurrentLevel(5, 2), 2);
    upgrades.Levels = std::map<std::int32_t, std::int32_t>{{5, 7}};
    EXPECT_EQ(upgrades.GetCurrentLevel(5, 2), 7);
    // Id 0 yields level 0 even though the default passed is 2.
    EXPECT_EQ(upgrades.GetCurrentLevel(0, 2), 0);
    EXPECT_EQ(foundation::fields::Dump(ServerUserUpgrades()), R"({"levels":null})");
}

TEST_F(ProfilePartsTest, BoostsRestartRatherThanExtendAndCountDownToZero) {
    ServerMap map;
    EXPECT_FALSE(map.IsSomeBoostUsing());
    map.StartBoostUse(20, 60);
    for (int i = 0; i < 30; ++i) map.OnBoostTimer(20);
    EXPECT_EQ(map.GetBoostTimeLeft(20), 30);
    map.StartBoostUse(20, 60);
    EXPECT_EQ(map.GetBoostTimeLeft(20), 60);
    for (int i = 0; i < 70; ++i) map.OnBoostTimer(20);
    EXPECT_EQ(map.GetBoostTimeLeft(20), 0);
    EXPECT_FALSE(map.IsSomeBoostUsing());
    // A tick for a boost that was never started must not create an entry for it.
    map.OnBoostTimer(21);
    EXPECT_EQ(map.BoostTimers->count(21), 0u);
}

TEST_F(ProfilePartsTest, SpawnerWaitsInMillisecondsForItsZone) {
    IdMap<UnitZone> all;
    UnitZone zone;
    zone.Id = 4;
    zone.SpawnTime = 10;  // seconds
    all.insert_or_assign(4, zone);
    UnitZones zones(std::move(all), nullptr);
    ServerSpawner spawner;
    spawner.UnitZoneId = 4;
    // The spawner holds a moment in milliseconds, while the zone holds a duration in seconds: 10 ×
    // 1000 - 2500 leaves 7500.
    spawner.SpawnTime = env.NowMilliseconds() - 2500;
    EXPECT_DOUBLE_EQ(spawner.TimePast(), 2500);
    EXPECT_DOUBLE_EQ(spawner.TimeLeftToSpawn(zones), 7500);
    spawner.SpawnTime = env.NowMilliseconds() - 60000;
    EXPECT_DOUBLE_EQ(spawner.TimeLeftToSpawn(zones), 0);
}

TEST_F(ProfilePartsTest, MapRecordsWriteTheirKeyedMembers) {
    ServerMap map;
    map.Id = 3;
    // Absent members of a map are written as null, whereas an empty ServerMaps writes no member.
    EXPECT_EQ(foundation::fields::Dump(map), R"({"id":3,"objects":null,"spawners":null,"boost_timers":null})");
    EXPECT_EQ(foundation::fields::Dump(ServerMaps()), "{}");
    EXPECT_EQ(foundation::fields::Dump(ServerPlayer()), R"({"x":null,"z":null,"cargo":0.0,"hp":0.0,"items":null})");
}

TEST_F(ProfilePartsTest, BankComputesPayerFacts) {
    struct Case {
        std::optional<std::int32_t> weight, weightSum, payCount;
        std::int32_t fixedSum;
        bool payer;
        std::int32_t fixedPayCount;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 0, false, 0},
        {5, 3, std::nullopt, 5, true, 1},
        {5, 9, 4, 9, true, 4},
        {0, 2, 0, 2, false, 0},
    };
    // The larger of weight and sum is used, so 5 with 3 gives 5. Being a payer depends on the
    // weight and not on the sum, as weight 0 with sum 2 shows. A payer without a stored count is
    // taken to have paid once.
    for (const Case& c : cases) {
        ServerUserBank bank;
        bank.BuyWeight = c.weight;
        bank.BuyWeightSum = c.weightSum;
        bank.PayCount = c.payCount;
        EXPECT_EQ(bank.FixedBuyWeightSum(), c.fixedSum);
        EXPECT_EQ(bank.IsPayer(), c.payer);
        EXPECT_EQ(bank.FixedPayCount(), c.fixedPayCount);
    }
}

} // namespace game::test
