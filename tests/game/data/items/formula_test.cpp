/*
 * Checks that amounts written as formulas are computed from call arguments and from the player's
 * state. The fixture loads items, an entity and upgrades whose formulas refer to the player, to
 * each other or to themselves. Tests set fields on the shared player, build an ItemCountFormula
 * and compare GetCount, then look at the log, since a bad name or a cycle yields 0 plus an error
 * instead of an exception. The log is cleared between steps where errors are counted again. The
 * last test reads a record from JSON and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/fields/Json.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/items/UserFormula.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

// Items 11 and 12 refer to each other, item 13 to itself, and item 14 has no formula. Upgrade 2
// reads the same characteristic that it rewards, which makes a cycle through the upgrades.
struct Formula : ItemsFixture {
    Formula() {
        File("items", R"({"1":{"id":1,"#id":"Money1"},"5":{"id":5,"#id":"Shell"},
                          "10":{"id":10,"#id":"gps_5","formula":"2*level"},
                          "11":{"id":11,"#id":"gps_a","formula":"gps_b+1"},
                          "12":{"id":12,"#id":"gps_b","formula":"gps_a+1"},
                          "13":{"id":13,"#id":"gps_self","formula":"gps_self*2"},
                          "14":{"id":14,"#id":"gps_plain"}})");
        File("entity", R"({"2":{"id":2,"#id":"Upgrades"}})");
        File("upgrades", R"({"1":{"id":1,"#id":"Main_Cargo","entity":2,"max_level":{"1":10},"price":[],
                               "reward":[{"hero":0,"type":1,"operation":0,"formula":"10*n"}]},
                          "2":{"id":2,"#id":"Main_Health","entity":2,"max_level":{"1":10},"price":[],
                               "reward":[{"hero":0,"type":6,"operation":0,"formula":"main__health+5+n"}]}})");
        Load();
    }
};

TEST_F(Formula, ComputesWithTheLevelArgumentsAndThePlayersValues) {
    player.Amounts["Money1"] = 300;
    player.PlayerLevel = 6;
    player.SinceRegistration = 90;
    // Upgrade 1 at level 4 gives 10*4 = 40 cargo capacity. The case that adds it twice in
    // different letter case expects 80, so case does not matter in these names.
    player.Upgrades.Levels = std::map<std::int32_t, std::int32_t>{{1, 4}};
    struct Case {
        const char* formula;
        // The level passed to GetCount feeds "n", whereas "level" in a formula is the player's own
        // level: 6 gives 6*10+90 = 150, and gps_5+1 gives 2*6+1 = 13.
        int level, tier, nTier;
        float expected;
    } cases[] = {
        {"100*n", 3, 0, 0, 300},
        {"100*n", 0, 0, 0, 0},
        {"n-10", 4, 0, 0, 0},
        {"item__Money1/2", 0, 0, 0, 150},
        {"10*tier+n_tier", 7, 2, 3, 23},
        {"level*10+time", 0, 0, 0, 150},
        {"main__cargo_capacity+Main__Cargo_Capacity", 0, 0, 0, 80},
        {"gps_5+1", 0, 0, 0, 13},
        {"floor(2.7)+ceil(0.2)+round(1.5)+mod(7,4)+pow(2,3)", 0, 0, 0, 16},
        {"1.5*n", 1, 0, 0, 1.5f},
        {"1/0", 1, 0, 0, 0},
        {"-1/0", 1, 0, 0, 0},
        {"sqrt(-1)", 1, 0, 0, 0},
    };
    // Negative, infinite and undefined results all come out as 0, for instance n-10 at level 4,
    // and the check after the loop shows that none of them is logged. Fractions are kept: 1.5*1
    // stays 1.5.
    for (const auto& c : cases) {
        ItemCountFormula f(5, c.formula);
        EXPECT_FLOAT_EQ(f.GetCount(c.level, c.tier, c.nTier), c.expected) << c.formula;
    }
    EXPECT_EQ(log.Errors(), 0) << Logged();
}

TEST_F(Formula, TheSameRecordGivesEachCallItsOwnResult) {
    ItemCountFormula f(5, "100*n+item__Shell");
    // The player holds no Shell yet, so the result is 100*1+0. With 7 of them the same object
    // gives 100*2+7 = 207, so a player value must not be frozen at the first call.
    EXPECT_EQ(f.GetCount(1), 100);
    player.Amounts["Shell"] = 7;
    EXPECT_EQ(f.GetCount(2), 207);
    // Just the names that depend on the player are listed; tier and n_tier arrive with the call
    // and are left out.
    EXPECT_EQ(f.PlayerArguments(), std::vector<std::string>{"item__Shell"});
    EXPECT_TRUE(ItemCountFormula(5, "10*tier+n_tier").PlayerArguments().empty());
}

TEST_F(Formula, AFixedCountIsNotFlooredAndAnEmptyAmountGivesNoItemCount) {
    EXPECT_EQ(ItemCountFormula(5, 5.0f).GetCount(9, 9, 9), 5);
    // The floor at 0 applies to formula results. A fixed amount is returned as it stands, negative
    // or not.
    EXPECT_EQ(ItemCountFormula(5, -2.0f).GetCount(), -2);
    ItemCountFormula hundred(5, "100*n");
    EXPECT_FALSE(hundred.GetItemCount(0, 0, 0));
    auto three = hundred.GetItemCount(3, 0, 0);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->ItemId, 5);
    EXPECT_EQ(three->Count, 300);
    // Item id 0 yields no count even though the formula gives 300.
    EXPECT_FALSE(ItemCountFormula(0, "100*n").GetItemCount(3, 0, 0));
}

TEST_F(Formula, AFormulaThatDoesNotBuildIsLoggedOnceAndGivesZero) {
    // The first three texts do not build. The empty one means there is no formula, so the fixed
    // Count of 4 is used and nothing is logged. The second GetCount adds no further error.
    for (const char* text : {"2*(n", "a,b", "n 2", ""}) {
        log.Clear();
        ItemCountFormula f(5, text);
        f.Count = 4;
        const float expected = *text ? 0.0f : 4.0f;
        EXPECT_EQ(f.GetCount(3), expected) << text;
        EXPECT_EQ(f.GetCount(4), expected) << text;
        EXPECT_EQ(log.Errors(), *text ? 1 : 0) << text;
    }
}

TEST_F(Formula, AnUnknownNameIsZeroWithItsLog) {
    ItemCountFormula f(5, "5+whatever");
    EXPECT_EQ(f.GetCount(), 5);
    EXPECT_TRUE(log.Contains("Cant parse formula argument whatever"));
    log.Clear();
    // An item that exists without a formula is reported just like one that does not exist.
    EXPECT_EQ(ItemCountFormula(5, "gps_plain+1").GetCount(), 1);
    EXPECT_TRUE(log.Contains("Cant parse formula argument gps_plain"));
    EXPECT_EQ(ItemCountFormula(5, "gps_missing+2").GetCount(), 2);
    EXPECT_TRUE(log.Contains("Cant parse formula argument gps_missing"));
    // In turn: an unknown owner before the double underscore, an unknown characteristic after it,
    // and a single underscore where two are needed.
    for (const char* name : {"nobody__cargo_capacity", "main__weight", "main_cargo_capacity"}) {
        log.Clear();
        EXPECT_EQ(ItemCountFormula(5, std::string("3+") + name).GetCount(), 3) << name;
        EXPECT_TRUE(log.Contains(std::string("Cant parse formula argument ") + name)) << name;
    }
    // A known pair no upgrade rewards is worth 0, without an error.
    log.Clear();
    EXPECT_EQ(ItemCountFormula(5, "3+bot_deliver__health").GetCount(), 3);
    EXPECT_EQ(log.Errors(), 0) << Logged();
}

TEST_F(Formula, ACharacteristicThatReadsItselfGivesZeroInsideWithOneError) {
    player.Upgrades.Levels = std::map<std::int32_t, std::int32_t>{{2, 3}};
    // Outside: the reward at level 3 with its own reading cut to 0 inside.
    EXPECT_FLOAT_EQ(ItemCountFormula(5, "main__health").GetCount(), 8);
    EXPECT_EQ(log.Errors(), 1) << Logged();
    EXPECT_TRUE(log.Contains("refers back to itself"));
    log.Clear();
    // The reward's own expression evaluated again from inside keeps the outer level.
    EXPECT_FLOAT_EQ(data->Upgrades().Get(2)->Rewards().front().GetValue(4, 1), 8 + 4 + 5);
}

TEST_F(Formula, AGpsCycleGivesZeroWithOneError) {
    // The inner gps_self is cut to 0, so the result is 0*2 = 0.
    EXPECT_EQ(UserFormula::GetFormulaArgumentValue("gps_self"), 0);
    EXPECT_EQ(log.Errors(), 1) << Logged();
    log.Clear();
    // gps_a = gps_b + 1 with gps_b = gps_a + 1: the inner gps_a is cut off at 0.
    EXPECT_EQ(ItemCountFormula(5, "gps_a").GetCount(), 2);
    EXPECT_EQ(log.Errors(), 1) << Logged();
    EXPECT_TRUE(log.Contains("gps_a"));
}

TEST_F(Formula, WithoutAPlayerEveryPlayerValueIsZero) {
    // With no user set, level, item amount and time each count as 0 and the constant 5 remains.
    ItemsContext::SetUser(nullptr);
    EXPECT_EQ(ItemCountFormula(5, "level+item__Money1+time+5").GetCount(), 5);
}

TEST(ItemCountFormulaRecord, ReadsItsFormulaAndCopiesWithoutTheExpression) {
    ItemCountFormula f;
    ASSERT_TRUE(foundation::fields::Read(R"({"id":2,"formula":"n*2"})", f));
    EXPECT_EQ(f.GetCount(4), 8);
    EXPECT_TRUE(f.HasExpression());
    // The copy takes the formula text but not the built expression. It builds its own on its first
    // GetCount, giving 5*2 = 10, and the source keeps working.
    ItemCountFormula copy = f;
    EXPECT_FALSE(copy.HasExpression());
    EXPECT_EQ(copy.GetCount(5), 10);
    EXPECT_EQ(f.GetCount(6), 12);
}

} // namespace
} // namespace game
