#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "game/core/util/ILocalizer.h"
#include "game/data/items/Upgrades.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

// Upgrade 1 reaches level 10 in tier 1 and level 20 in tier 2. Its second price, n-3, is there to
// give 0 at low levels.
struct UpgradesFixture : ItemsFixture {
    UpgradesFixture() {
        File("entity", R"({"2":{"id":2,"#id":"Factory_1"}})");
        File("upgrades", R"({
          "1":{"id":1,"#id":"Main_Cargo","entity":2,"max_level":{"1":10,"2":20},"price":[{"id":1,"formula":"100*n"},
               {"id":2,"formula":"n-3"}],"reward":[{"hero":0,"type":1,"operation":0,"formula":"10+3*n"}]},
          "2":{"id":2,"#id":"Bot_Cargo","entity":2,"max_level":{"1":5},"price":[{"id":1,"formula":"item__Money1/2"}],
               "reward":[{"hero":4,"type":1,"operation":2,"formula":"n_tier*10+tier"}]},
          "3":{"id":3,"#id":"Health","max_level":{"1":3},"price":[],"reward":[{"hero":1,"type":6,"operation":1}]}
        })");
        Load();
    }
    const UpgradeData& Up(int id) { return *data->Upgrades().Get(id); }
};

TEST_F(UpgradesFixture, LevelsCountWithinTheEntitysTier) {
    const auto& cargo = Up(1);
    // Levels run on across tiers: level 14 less the 10 of tier 1 is the fourth level of tier 2. A
    // tier the record does not list has a maximum of 0.
    EXPECT_EQ(cargo.GetUpgradeLevelIdInEntityLevel(14, 2), 4);
    EXPECT_EQ(cargo.GetUpgradeLevelIdInEntityLevel(7, 1), 7);
    EXPECT_EQ(cargo.GetMaxLevelByEntityLevel(2), 20);
    EXPECT_EQ(cargo.GetMaxLevelByEntityLevel(3), 0);
    EXPECT_EQ(cargo.MinEntityLevel(), 1);
    EXPECT_EQ(cargo.MaxEntityLevel(), 2);
    EXPECT_EQ(cargo.Entity(), data->Entities().Get(2));
    // n_tier*10+tier at level 4 of tier 1 is 4*10+1 = 41.
    EXPECT_EQ(Up(2).Rewards().front().GetValue(4, 1), 41);
    EXPECT_EQ(cargo.Rewards().front().GetValue(5, 1), 25);
    EXPECT_EQ(Up(3).Rewards().front().GetValue(5, 1), 0);  // no formula
    // The reward points back to its upgrade by address, so it must refer to the record where it
    // sits in the loaded table, not to a temporary used while reading.
    EXPECT_EQ(Up(3).Rewards().front().Upgrade, &Up(3));
}

TEST_F(UpgradesFixture, PricesLeaveOutEmptyEntriesAndAreKeptOnlyWithoutPlayerValues) {
    const auto& cargo = Up(1);
    auto atTwo = cargo.GetPrice(2, 1);
    ASSERT_EQ(atTwo->size(), 1u);  // n-3 gives 0 at level 2
    // 100*2 = 200.
    EXPECT_EQ((*atTwo)[0].Count, 200);
    EXPECT_EQ(cargo.GetPrice(5, 1)->size(), 2u);
    // These compare pointers: a second request returns the same stored list, which is right while
    // the price depends on level and tier alone.
    EXPECT_EQ(cargo.GetPrice(5, 1), cargo.GetPrice(5, 1));
    EXPECT_TRUE(cargo.CachesPrices());

    // A price that reads the player's money follows it.
    const auto& bot = Up(2);
    EXPECT_FALSE(bot.CachesPrices());
    player.Amounts["Money1"] = 100;
    auto first = bot.GetPrice(1, 1);
    player.Amounts["Money1"] = 300;
    auto second = bot.GetPrice(1, 1);
    // A new list is made per request here. The earlier one keeps its 50, half of 100, after the
    // money rises to 300.
    EXPECT_NE(first, second);
    EXPECT_EQ((*first)[0].Count, 50);
    EXPECT_EQ((*second)[0].Count, 150);

    EXPECT_TRUE(Up(3).GetPrice(1, 1)->empty());
}

// Returns "@" and the key when no text is set and joins the arguments with "|", so an expected
// string shows both the key chosen and the values passed.
struct Texts : ILocalizer {
    // The transparent comparison allows a search by string_view without building a string.
    std::map<std::string, std::string, std::less<>> Keys;
    std::string Localize(std::string_view key, std::span<const std::string> args = {}) const override {
        auto it = Keys.find(key);
        std::string text = it == Keys.end() ? "@" + std::string(key) : it->second;
        for (const auto& a : args) text += "|" + a;
        return text;
    }
    bool HasKey(std::string_view key) const override { return Keys.find(key) != Keys.end(); }
};

TEST_F(UpgradesFixture, TitlesPreferTheHerosKeyAndIconsFollowTheType) {
    Texts texts;
    texts.Keys["cargo_capacity_title"] = "Cargo";
    EXPECT_EQ(Up(1).Title(texts), "Cargo");
    EXPECT_EQ(Up(2).Title(texts), "Cargo");
    texts.Keys["cargo_capacity_bot_catcher_title"] = "Catcher cargo";
    // Upgrade 1 belongs to hero 0, whose own key is passed over: its title stays "Cargo" even with
    // this text present.
    texts.Keys["cargo_capacity_main_title"] = "never";
    EXPECT_EQ(Up(2).Title(texts), "Catcher cargo");
    EXPECT_EQ(Up(1).Title(texts), "Cargo");
    EXPECT_EQ(Up(3).Title(texts), "@health_title");

    const foundation::Color green{0, 1, 0, 1};
    // The second upgrade's operation adds a percent sign to both values, inside the colour tag for
    // the new one. 12.5 is written with two decimals and 1500 is shortened to 1.5K.
    EXPECT_EQ(Up(1).Desc(texts, 10, 12.5f, green), "@cargo_capacity_desc|10|<color=#00FF00>12.50</color>");
    EXPECT_EQ(Up(2).Desc(texts, 10, 1500, green), "@cargo_capacity_desc|10%|<color=#00FF00>1.5K%</color>");
    // The flag fills the last argument with "MAX". The shorter overload derives its key from the
    // characteristic and leaves that argument empty.
    EXPECT_EQ(Up(1).DescMax(texts, "k", 12.5f, true, green), "@k|<color=#00FF00>12.50</color>|MAX");
    EXPECT_EQ(Up(1).DescMax(texts, 40, green), "@cargo_capacity_desc_max|<color=#00FF00>40</color>|");

    EXPECT_EQ(Up(1).IconPath(), "UpgradeIcons/cargo_capacity");
    EXPECT_EQ(Up(2).IconPath(), "UpgradeIcons/cargo_capacity_catcher");
    EXPECT_EQ(Up(3).IconPath(), "UpgradeIcons/health");
}

TEST_F(UpgradesFixture, PreparingTheFormulasTakesOneUpgradePerFrame) {
    // Every request for a next frame stores a promise here, and resolving the newest one plays
    // that frame.
    std::vector<foundation::Promise<void>> frames;
    std::vector<float> progress;
    auto done = data->Upgrades().ForceCreateExpression([&](float p) { progress.push_back(p); },
                                                       [&] { return frames.emplace_back(); });
    // The first of three records is prepared inside the call itself, before any frame passes,
    // hence a progress of 1/3 and an expression on upgrade 1 but not on upgrade 2.
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3}));
    EXPECT_TRUE(Up(1).Prices[0].HasExpression());
    EXPECT_FALSE(Up(2).Prices[0].HasExpression());
    frames.back().TryResolve();
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_TRUE(Up(2).Prices[0].HasExpression());
    frames.back().TryResolve();
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(done.IsResolved());  // the promise settles on the frame after the last record
    frames.back().TryResolve();
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(frames.size(), 3u);
}

TEST(UpgradesTable, ARunWhoseTableIsDestroyedStopsAtTheNextFrame) {
    IdMap<Json> file;
    for (int id : {1, 2})
        file.insert_or_assign(id, Json::parse(R"({"max_level":{"1":3},"price":[{"id":1,"formula":"10*n"}],)"
                                              R"("reward":[{"hero":0,"type":1,"operation":0,"formula":"n"}]})"));
    // Held by pointer so that the table can be destroyed while its run is waiting for a frame.
    auto table = std::make_unique<Upgrades>(Upgrades::FromJson(file), nullptr);
    std::vector<foundation::Promise<void>> frames;
    int calls = 0;
    auto done = table->ForceCreateExpression([&](float) { ++calls; }, [&] { return frames.emplace_back(); });
    ASSERT_EQ(calls, 1);
    table.reset();
    frames.back().TryResolve();  // used to read the freed second record
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frames.size(), 1u);
    // A run that is cut short neither resolves nor rejects its promise, so code waiting on it gets
    // no signal when the table goes away.
    EXPECT_TRUE(done.IsPending());
}

TEST(UpgradesTable, AnEmptyTableIsPreparedAtOnceAndARecordNeedsItsRewards) {
    Upgrades empty(IdMap<UpgradeData>{}, nullptr);
    int calls = 0;
    // With no records neither callback is needed: the frame function passed is empty, progress is
    // not reported, and the promise is already resolved on return.
    EXPECT_TRUE(empty.ForceCreateExpression([&](float) { ++calls; }, {}).IsResolved());
    EXPECT_EQ(calls, 0);
    IdMap<Json> file;
    file.insert_or_assign(1, Json::parse(R"({"id":1,"#id":"A","max_level":{"1":1}})"));
    // The record has neither "price" nor "reward", and reading throws rather than producing an
    // upgrade without them.
    EXPECT_THROW(Upgrades::FromJson(file), std::exception);
}

} // namespace
} // namespace game
