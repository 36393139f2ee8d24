/*
 * Checks how stored upgrade levels, entity levels and the item tables combine into the numbers the
 * game uses. The fixture loads a small entity table and six upgrades; each test then fills the
 * Levels map of a record and asks it for values. The level of an entity acts as a tier: it limits
 * how far an upgrade can rise and enters the formulas beside the upgrade's own level n.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/data/items/Upgrades.h"
#include "game/net/records/ServerUserUpgrades.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

// Factory_1's own level is upgrade 5; the cargo upgrades of the main hero hang on it.
struct UpgradeLevels : ItemsFixture {
    // Both tables are supplied before Load, which the tests rely on for their data. max_level maps
    // a tier to the highest level in it: Cargo_Add stops at 3 in tier 1 and at 6 in tier 2.
    UpgradeLevels() {
        File("entity", R"({"2":{"id":2,"#id":"Factory_1","upgrade":5}})");
        File("upgrades", R"({
          "1":{"id":1,"#id":"Cargo_Add","entity":2,"default_level":1,"max_level":{"1":3,"2":6},"price":[],
               "reward":[{"hero":0,"type":1,"operation":0,"formula":"n*10+tier"}]},
          "2":{"id":2,"#id":"Cargo_Mul","entity":2,"max_level":{"1":5},"price":[],
               "reward":[{"hero":0,"type":1,"operation":1,"formula":"2"}]},
          "3":{"id":3,"#id":"Cargo_Percent","entity":2,"max_level":{"1":5},"price":[],
               "reward":[{"hero":0,"type":1,"operation":2,"formula":"50"}]},
          "4":{"id":4,"#id":"Health_50","max_level":{"1":5},"price":[],
               "reward":[{"hero":0,"type":6,"operation":2,"formula":"50"}]},
          "6":{"id":6,"#id":"Health_20","max_level":{"1":5},"price":[],
               "reward":[{"hero":0,"type":6,"operation":2,"formula":"20"}]},
          "5":{"id":5,"#id":"Factory_Level","entity":2,"max_level":{"1":1,"2":2,"3":3},"price":[],
               "reward":[{"hero":1,"type":12,"operation":0,"formula":"n"}]}
        })");
        Load();
    }
};

// With nothing stored, Cargo_Add is at level 1 in tier 1: 1*10+1 = 11, doubled to 22, plus 50
// percent is 33. For the next level, a stored 3 stays at 3 in tier 1, giving 31*3 = 93, but may
// rise to 4 in tier 2, giving 42*3 = 126.
TEST_F(UpgradeLevels, CharacteristicCombinesEveryMatchingRewardAtTheRightLevels) {
    struct Case {
        const char* name;
        std::map<std::int32_t, std::int32_t> levels;
        UpgradeHero hero;
        UpgradeType type;
        bool forNext;
        float expected;
    } cases[] = {
        // (n*10 + tier) × 2 × 1.5
        {"default levels", {}, UpgradeHero::MAIN, UpgradeType::CARGO_CAPACITY, false, 33},
        {"stored levels and entity level 2", {{1, 2}, {5, 1}}, UpgradeHero::MAIN, UpgradeType::CARGO_CAPACITY, false, 66},
        {"next level capped by the tier", {{1, 3}}, UpgradeHero::MAIN, UpgradeType::CARGO_CAPACITY, true, 93},
        {"next level in a higher tier", {{1, 3}, {5, 1}}, UpgradeHero::MAIN, UpgradeType::CARGO_CAPACITY, true, 126},
        // The first percent starts from 0 (0.5), the next multiplies: table order counts.
        {"percents in table order", {}, UpgradeHero::MAIN, UpgradeType::HEALTH, false, 0.6f},
        {"building level", {{5, 2}}, UpgradeHero::FACTORY_1, UpgradeType::RATE, false, 2},
        {"nothing rewards it", {}, UpgradeHero::BOT_CATCHER, UpgradeType::CARGO_CAPACITY, false, 0},
    };
    for (const auto& c : cases) {
        ServerUserUpgrades record;
        record.Levels = c.levels;
        EXPECT_FLOAT_EQ(record.GetCharacteristicValue(data->Upgrades(), c.hero, c.type, c.forNext), c.expected)
            << c.name;
    }
    EXPECT_EQ(log.Errors(), 0) << Logged();
}

// The entity level is one more than the stored level of the entity's own upgrade: no entry for
// upgrade 5 gives 1, a stored 1 gives 2. A null entity also counts as level 1, while a null
// upgrade has level 0.
TEST_F(UpgradeLevels, LevelsOfOneUpgradeFollowItsEntity) {
    const UpgradeData& cargo = *data->Upgrades().Get(1);
    ServerUserUpgrades record;
    EXPECT_EQ(record.GetCurrentLevel(nullptr), 0);
    EXPECT_EQ(record.GetCurrentLevel(&cargo), 1);  // its default level
    EXPECT_EQ(record.GetEntityLevel(data->Entities().Get(2)), 1);
    EXPECT_EQ(record.GetEntityLevel(nullptr), 1);
    EXPECT_EQ(record.GetNextLevel(cargo), 2);
    EXPECT_FLOAT_EQ(record.GetCurrentUpgradeValue(cargo), 11);
    EXPECT_FLOAT_EQ(record.GetNextUpgradeValue(cargo), 21);

    record.Levels = {{1, 6}, {5, 1}};
    EXPECT_EQ(record.GetEntityLevel(cargo.Entity()), 2);
    EXPECT_EQ(record.GetNextLevel(cargo), 6);  // at the tier's maximum
    // Level 6 in tier 2 gives 6*10+2 = 62, the same as the current value, because no higher level
    // is left.
    EXPECT_FLOAT_EQ(record.GetNextUpgradeValue(cargo), 62);
}

} // namespace
} // namespace game
