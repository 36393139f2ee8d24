/*
 * Checks how drop records turn a roll into item counts. The fixture registers a small drop table
 * and loads it. Draw then fixes the random value and asks one drop for its result, so a test names
 * the roll and compares the exact list. Later tests read the same table without rolling: nested
 * listings, cycles, empty records and single entries, with the shared log showing which problems
 * were reported. The last test parses records directly and needs no fixture.
 */
#include <gtest/gtest.h>

#include "game/data/items/Drops.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

// Flattens the counts to plain pairs in list order, so a comparison checks the order of the
// entries as well as their amounts.
std::vector<std::pair<int, float>> Pairs(const ItemCounts& list) {
    std::vector<std::pair<int, float>> pairs;
    for (const auto& c : list) pairs.emplace_back(c.ItemId, c.Count);
    return pairs;
}
using P = std::vector<std::pair<int, float>>;

// Condition 1 gives one entry picked by weight; condition 0 tests the entries one by one against
// their percent. The table must be registered before Load, which reads it.
struct DropsFixture : ItemsFixture {
    DropsFixture() {
        File("drops", R"({
          "1":{"id":"1","condition":1,"it":{"1":"items:5","2":"items:6"},"cnt":{"1":100,"2":2},"prc":{"1":70,"2":30}},
          "2":{"id":"2","condition":1,"it":{"1":"items:5","2":"items:6"},"cnt":{"1":1,"2":2},"prc":{"1":0,"2":0}},
          "3":{"id":"3","condition":1,"it":{"1":"drops:4","2":"drops:1"},"cnt":{"1":null,"2":null},"prc":{"1":50,"2":50}},
          "4":{"id":"4","condition":0,"it":{"1":"items:1","2":"items:5","3":"items:6"},"cnt":{"1":250,"2":3,"3":1},
               "prc":{"1":100,"2":50,"3":10}},
          "5":{"id":"5","condition":1,"it":{"1":"items:5","2":"items:6"},"cnt":{"1":1,"2":2},"prc":{"1":0,"2":10}},
          "6":{"id":"6","condition":0,"it":{"1":"items:5","2":"items:6","3":"other:1"},"cnt":{"1":1,"2":2,"3":4},
               "prc":{"1":0,"2":100,"3":100}},
          "7":{"id":"7","condition":0,"it":{"1":"drops:99","2":"items:77","3":"drops:8"},"cnt":{"1":1,"2":4,"3":1},
               "prc":{"1":100,"2":100,"3":100}},
          "8":{"id":"8","condition":0,"it":{"1":"items:5","2":"drops:7"},"cnt":{"1":1,"2":1},"prc":{"1":100,"2":100}},
          "9":{"id":"9","condition":1},
          "10":{"id":"10","condition":0}
        })");
        Load();
    }
    // The roll is set before the draw and stays in force for nested drops too. The id must exist,
    // because the result of GetDrop is dereferenced at once.
    ItemCounts Draw(int id, double r) {
        random = r;
        return data->Drops().GetDrop(id)->GenerateForUser();
    }
};

TEST_F(DropsFixture, OneOfPicksByRunningWeight) {
    // Weights 70 and 30 sum to 100. A roll of 0.7 lands on 70, which still belongs to the first
    // entry; 0.71 lands on 71 and passes to the second.
    EXPECT_EQ(Pairs(Draw(1, 0.0)), (P{{5, 100}}));
    EXPECT_EQ(Pairs(Draw(1, 0.7)), (P{{5, 100}}));
    EXPECT_EQ(Pairs(Draw(1, 0.71)), (P{{6, 2}}));
    EXPECT_EQ(Pairs(Draw(1, 1.0)), (P{{6, 2}}));
    // All weights 0: nothing, whatever the roll.
    EXPECT_EQ(Pairs(Draw(2, 0.0)), P{});
    EXPECT_EQ(Pairs(Draw(2, 1.0)), P{});
    // A weight of 0 is never drawn while another entry has weight, not even on a roll of 0.
    EXPECT_EQ(Pairs(Draw(5, 0.0)), (P{{6, 2}}));
}

TEST_F(DropsFixture, EachByChanceSharesOneRoll) {
    // Percents are 100, 50 and 10, and the bound is inclusive: a roll of 0.5 still gives the 50
    // percent entry but not the 10 percent one.
    EXPECT_EQ(Pairs(Draw(4, 1.0)), (P{{1, 250}}));
    EXPECT_EQ(Pairs(Draw(4, 0.5)), (P{{1, 250}, {5, 3}}));
    EXPECT_EQ(Pairs(Draw(4, 0.1)), (P{{1, 250}, {5, 3}, {6, 1}}));
    // Percent 0 is not given on a roll of 0; an entry of another kind gives nothing.
    EXPECT_EQ(Pairs(Draw(6, 0.0)), (P{{6, 2}}));
}

TEST_F(DropsFixture, NestedDropsGiveOneInnerDraw) {
    // Roll 0.0 picks drop 4, and the same roll then passes all three of its percents. Roll 1.0
    // picks drop 1 and, inside it, the last entry.
    EXPECT_EQ(Pairs(Draw(3, 0.0)), (P{{1, 250}, {5, 3}, {6, 1}}));
    EXPECT_EQ(Pairs(Draw(3, 1.0)), (P{{6, 2}}));
    const Drop& chest = *data->Drops().GetDrop(3);
    auto listed = chest.GetItems(true, true);
    // Three entries of drop 4 come first, then two of drop 1. Items 5 and 6 occur in both, so
    // GetAllItems below has 3 while this list has 5.
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0].ItemId, 1);
    EXPECT_EQ(listed[4].ItemId, 6);
    EXPECT_EQ(chest.GetItems(true, false).size(), 1u);
    EXPECT_EQ(chest.GetAllDropItems().size(), 5u);
    EXPECT_EQ(chest.GetAllItems().size(), 3u);
    EXPECT_TRUE(chest.GetItems().empty());
    EXPECT_EQ(data->Items().Get(7)->Drop(), &chest);
}

TEST_F(DropsFixture, UnknownNestedIdsGiveNothingAndUnknownItemsKeepTheirId) {
    // Drop 7 names a missing drop and a missing item, and contains itself through drop 8.
    EXPECT_EQ(Pairs(Draw(7, 0.0)), (P{{77, 4}, {5, 1}}));
    // The single error is the cycle; drawing the missing drop and the missing item adds none.
    EXPECT_EQ(log.Errors(), 1) << Logged();
    EXPECT_TRUE(log.Contains("Drop 7 contains itself"));
    log.Clear();
    EXPECT_EQ(data->Drops().GetDrop(8)->GetAllDropItems().size(), 2u);  // 5, then 77 of drop 7
    EXPECT_EQ(log.Errors(), 1) << Logged();
    log.Clear();
    EXPECT_EQ(data->Drops().GetDrop(8)->GetItems(true, true).size(), 2u);
    EXPECT_EQ(log.Errors(), 2) << Logged();  // the cycle, and the missing item 77 once
}

TEST_F(DropsFixture, EmptyDropsAndTheSoftCurrencyEntry) {
    for (int id : {9, 10}) {
        EXPECT_TRUE(Draw(id, 0.5).empty());
        EXPECT_TRUE(data->Drops().GetDrop(id)->GetAllDropItems().empty());
    }
    // Entry 1 of drop 4 holds 250 of item 1. Drop 1 has no entry for that item and gives 0.
    EXPECT_EQ(data->Drops().GetDrop(4)->GetMoney1(), 250);
    EXPECT_EQ(data->Drops().GetDrop(1)->GetMoney1(), 0);
    EXPECT_EQ(data->Drops().GetDrop(42), nullptr);
    EXPECT_EQ(data->Drops().GetDrop(4)->DropItems[1].Id, "4:items:5");
    EXPECT_EQ(log.Errors(), 0) << Logged();
}

TEST(DropRecord, AnEntryWithoutCountOrWithABadNumberDoesNotRead) {
    // A missing "cnt" table throws, while a null inside it, as in the last record here, is
    // accepted and reads as 0.
    EXPECT_THROW(Drop::FromJson(Json::parse(R"({"id":"1","it":{"1":"items:5"},"prc":{"1":5}})")), std::exception);
    EXPECT_THROW(Drop::FromJson(Json::parse(R"({"id":"1","it":{"1":"items:x"},"cnt":{"1":1},"prc":{"1":5}})")),
                 std::exception);
    Drop ok = Drop::FromJson(Json::parse(R"({"id":"1","it":{"1":"items:5"},"cnt":{"1":null},"prc":{"1":5}})"));
    ASSERT_EQ(ok.DropItems.size(), 1u);
    EXPECT_EQ(ok.DropItems[0].Count, 0);
}

} // namespace
} // namespace game
