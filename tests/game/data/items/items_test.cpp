/*
 * Checks item records and the list arithmetic on item counts. Most tests load the fixture's item
 * table, set the player's amounts where ownership matters, run one list operation and compare the
 * outcome as plain pairs. Operations that change a list in place are checked on that list, and
 * those that return a new one are also checked for leaving their input alone. Item lookups go
 * through the loaded data, so Load has to run before an id can be resolved. Unknown ids are
 * followed through lookup, merging and removal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/items/Item.h"
#include "game/data/items/ItemCount.h"
#include "foundation/fields/Json.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

using namespace ItemCountExtension;

// Keeps list order, so the comparisons below also fix where merged and appended entries end up.
std::vector<std::pair<int, float>> Pairs(const ItemCounts& list) {
    std::vector<std::pair<int, float>> pairs;
    for (const auto& c : list) pairs.emplace_back(c.ItemId, c.Count);
    return pairs;
}

using P = std::vector<std::pair<int, float>>;

TEST(ItemIconPath, FollowsTheFieldsItIsMadeOfAndLeavesEarlierHoldersTheirText) {
    // The path is kept between calls: each change of the model or the icon name must show,
    // also to the same length, and a holder of the earlier text keeps it.
    struct Step {
        const char* model;
        const char* icon;
        const char* expected;
    };
    const std::vector<Step> steps = {
        {"Money1", "", "img/icons/Money1"},
        {"Money2", "", "img/icons/Money2"},       // same length, other name
        {"Money2", "shell_big", "img/icons/shell_big"},
        {"Money2", "shell_bog", "img/icons/shell_bog"},
        {"Money2", "", "img/icons/Money2"},
        {"", "", "img/icons/"},
    };
    Item item;
    // One item goes through all steps, so every step starts from the text the previous one left
    // behind. Reordering them would lose the cases where the new path has the same length as the
    // old.
    for (const Step& step : steps) {
        const std::shared_ptr<const std::string> before = item.SharedIconPath();
        // The characters are copied before the fields change; comparing the held text with itself
        // later would prove nothing.
        const std::string beforeText = *before;
        item.ModelId = step.model;
        item.IconReplace = step.icon;
        EXPECT_EQ(item.IconPath(), step.expected);
        EXPECT_EQ(*item.SharedIconPath(), step.expected);
        EXPECT_EQ(*before, beforeText) << "a holder's text does not change under it";
        EXPECT_EQ(Item(item).IconPath(), step.expected) << "a copy builds its own";
    }
}

TEST_F(ItemsFixture, RecordsReadTheirMembersAndBuildTheirPaths) {
    const auto& d = Load();
    const Item* money = d.Items().Money1();
    const Item* shell = d.Items().Get(5);
    ASSERT_TRUE(money && shell);
    EXPECT_EQ(money->Type, "Common");
    EXPECT_EQ(money->IconPath(), "img/icons/Money1");
    // This item has a replacement icon name, which wins over its model name in the path.
    EXPECT_EQ(shell->IconPath(), "img/icons/shell_big");
    EXPECT_EQ(money->GetProductPath(3, 1), "Products/Money1_3_1");
    EXPECT_EQ(money->ToString(), "Item Money1 [1]");
    EXPECT_TRUE(money->IsMoney1());
    EXPECT_FALSE(shell->IsMoney1());
    EXPECT_EQ(d.Items().Exp(), d.Items().Get(4));
    EXPECT_EQ(d.Items().Get(7)->DropId, 3);
    EXPECT_EQ(d.Items().Get(7)->Drop(), nullptr);  // no drops file: no drop, no log

    auto quest = d.Items().GetAllByType("quest");
    ASSERT_EQ(quest.size(), 2u);
    EXPECT_EQ(quest[0]->Id, 5);
    EXPECT_EQ(quest[1]->Id, 6);
    // The type is matched with its case, and a type without items gives an empty list rather than
    // an error.
    EXPECT_TRUE(d.Items().GetAllByType("Quest").empty());
    EXPECT_EQ(log.Errors(), 0) << Logged();
}

TEST_F(ItemsFixture, CountTextsHideOnesAndZeros) {
    Load();
    struct Case {
        int id;
        float count;
        bool hideIfOne;
        const char* text;
    } cases[] = {
        {1, 1, true, ""},  {1, 1, false, "1"},  {1, 1500, true, "1500"}, {1, 2.5f, true, "2.5"},
        {5, 1, true, ""},  {5, 1, false, "x1"}, {5, 12, true, "x12"},    {5, 0, false, ""},
        {0, 5, false, ""},
    };
    // Item 1 shows its bare number and item 5 gets an "x" in front. hideIfOne affects a count of 1
    // alone; a count of 0 gives no text even with the flag off, and neither does item id 0.
    for (const auto& c : cases)
        EXPECT_EQ(ItemCount(c.id, c.count).GetCountAsText(c.hideIfOne), c.text) << c.id << " " << c.count;
    // Id 0 means no item and resolves to null, unlike an unknown id, which gets a placeholder.
    EXPECT_EQ(ItemCount(0, 5).Item(), nullptr);
}

TEST_F(ItemsFixture, MergingSumsSameItemsAppendsNewOnesAndDropsEmptyEntries) {
    Load();
    ItemCounts origin{{1, 5}, {2, 2}};
    MergeItemCounts(origin, {{2, 3}, {4, 1}});
    // Item 2 is summed in place, 2+3 = 5, and item 4 goes to the end.
    EXPECT_EQ(Pairs(origin), (P{{1, 5}, {2, 5}, {4, 1}}));

    ItemCounts cancel{{1, 5}};
    // 5-5 leaves 0, and an entry that reaches 0 is removed from the list.
    MergeItemCounts(cancel, {{1, -5}});
    EXPECT_TRUE(cancel.empty());

    ItemCounts untouched{{1, 5}};
    MergeItemCounts(untouched, {});
    EXPECT_EQ(Pairs(untouched), (P{{1, 5}}));
}

TEST_F(ItemsFixture, MergingAStaticRewardTwiceLeavesTheRewardUnchanged) {
    Load();
    const ItemCounts reward{{5, 3}, {6, 1}};
    ItemCounts bag;
    MergeItemCounts(bag, reward);
    MergeItemCounts(bag, reward);
    // The bag was filled from the reward while empty. Writing to its first entry shows that it
    // holds entries of its own, so a shared reward table cannot be altered through a player's bag.
    bag.front().Count = 100;
    EXPECT_EQ(Pairs(reward), (P{{5, 3}, {6, 1}}));
    EXPECT_EQ(Pairs(bag), (P{{5, 100}, {6, 2}}));

    // The cloning form leaves its first argument untouched and returns the sum: 3+1 = 4 of item 5.
    ItemCounts fresh = MergeItemCountsClone(reward, {{5, 1}});
    EXPECT_EQ(Pairs(fresh), (P{{5, 4}, {6, 1}}));
    EXPECT_EQ(Pairs(reward), (P{{5, 3}, {6, 1}}));
}

TEST_F(ItemsFixture, ExtractTakesAtMostWhatTheOriginHolds) {
    Load();
    ItemCounts origin{{5, 3}, {6, 4}};
    // Five are asked for but three are held, so three are taken, and the used-up entry disappears
    // from the origin.
    auto taken = Extract(origin, {{5, 5}});
    EXPECT_EQ(Pairs(origin), (P{{6, 4}}));
    EXPECT_EQ(Pairs(taken), (P{{5, 3}}));

    ItemCounts partly{{5, 10}};
    // Item 6 is not in the origin, so the result has no entry for it. Item 5 goes down from 10 to
    // 6.
    EXPECT_EQ(Pairs(Extract(partly, {{5, 4}, {6, 2}})), (P{{5, 4}}));
    EXPECT_EQ(Pairs(partly), (P{{5, 6}}));
    EXPECT_TRUE(Extract(partly, {}).empty());
}

TEST_F(ItemsFixture, NeededAmountsMultiplesAndUniqueCounts) {
    Load();
    player.Amounts["Shell"] = 4;
    // 10 needed less 4 owned leaves 6. A need of 0 is left out, as is one that the player's stock
    // covers, which the amount of 12 below shows.
    EXPECT_EQ(Pairs(PlayerNeededAmount({{5, 10}, {1, 0}})), (P{{5, 6}}));
    player.Amounts["Shell"] = 12;
    EXPECT_TRUE(PlayerNeededAmount({{5, 10}}).empty());

    EXPECT_EQ(Pairs(Multiply({{5, 2}, {6, 1.5f}}, 3)), (P{{5, 6}, {6, 4.5f}}));
    // The two entries of item 5 join at the place of the first: 2+3 = 5, ahead of item 6.
    EXPECT_EQ(Pairs(GetUniqueItemCounts({{5, 2}, {6, 1}, {5, 3}}, true)), (P{{5, 5}, {6, 1}}));
}

TEST_F(ItemsFixture, AlternativesReplaceWhatThePlayerAlreadyOwns) {
    Load();
    ItemCount reward(5, 1, "icon");
    reward.AlternativeItemCount = std::make_shared<ItemCount>(1, 500);
    // The player owns no Shell yet, so the reward itself comes back. Once one is owned, its
    // alternative of 500 of item 1 is returned instead.
    EXPECT_EQ(Pairs({reward.CheckAlternatives()}), (P{{5, 1}}));
    EXPECT_EQ(reward.CheckAlternatives().ReplaceIconPath, "");
    player.Amounts["Shell"] = 1;
    EXPECT_EQ(Pairs({reward.CheckAlternatives()}), (P{{1, 500}}));
    // A count without an alternative is returned unchanged.
    EXPECT_EQ(Pairs({ItemCount(6, 2).CheckAlternatives()}), (P{{6, 2}}));
}

TEST_F(ItemsFixture, UnknownItemsLookLikeTheSoftCurrencyButNeverBecomeIt) {
    const auto& d = Load();
    ItemCount unknown(77, 3);
    const Item* placeholder = unknown.Item();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->ModelId, "Money1");
    // The placeholder shares the model name but is a separate object, so comparing pointers still
    // tells it from the real currency.
    EXPECT_NE(placeholder, d.Items().Money1());
    EXPECT_EQ(log.Errors(), 1) << Logged();

    // Merging keeps unknown ids apart and never gives them the soft currency's id.
    ItemCounts bag{{1, 10}};
    MergeItemCounts(bag, {{77, 3}, {78, 2}});
    MergeItemCounts(bag, {{77, 1}});
    // Ids 77 and 78 both resolve to a placeholder, so entries have to be matched by id; matching
    // by model would add them to the 10 of item 1.
    EXPECT_EQ(Pairs(bag), (P{{1, 10}, {77, 4}, {78, 2}}));
    EXPECT_EQ(Pairs(GetUniqueItemCounts(bag, false)), (P{{1, 10}, {77, 4}, {78, 2}}));

    // A count made from the placeholder is dropped with an error rather than paid as money.
    log.Clear();
    ItemCount fromPlaceholder(placeholder, 5);
    EXPECT_EQ(fromPlaceholder.ItemId, 0);
    EXPECT_EQ(log.Errors(), 1) << Logged();

    EXPECT_EQ(Pairs(RemoveUnknownItems(bag)), (P{{1, 10}}));
}

TEST(ItemCount, WritesOnlyItsMembersThatAreSet) {
    ItemCount count(5, 2);
    count.AlternativeItemCount = std::make_shared<ItemCount>(1, 10);
    // The unset icon is left out at both levels, the nested alternative included, and whole
    // amounts are still written as decimals.
    EXPECT_EQ(foundation::fields::Dump(count), R"({"id":5,"cnt":2.0,"alt":{"id":1,"cnt":10.0}})");
    ItemCount read;
    ASSERT_TRUE(foundation::fields::Read(R"({"id":3,"cnt":1.5,"icon":"x"})", read));
    EXPECT_EQ(read.ItemId, 3);
    EXPECT_EQ(read.Count, 1.5f);
    EXPECT_EQ(read.ReplaceIconPath, "x");
    // A record without "alt" reads with a null pointer, so the alternative has to be tested before
    // use.
    EXPECT_FALSE(read.AlternativeItemCount);
    EXPECT_TRUE(read.Clone().Equals(read));
    EXPECT_FALSE(read.Clone().Equals(ItemCount(3, 1.25f)));
}

} // namespace
} // namespace game
