/*
 * Checks the item store behind an inventory together with its change record. Adding or removing
 * through the methods alters the store and, unless asked otherwise, books the same change in
 * env.changes, whereas writing with operator[] sets an amount without booking it. An item linked
 * to a time item is converted: the store holds the end time, while the change record holds the
 * seconds gained or lost. A refused removal must leave both untouched.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "RecordsFixture.h"
#include "foundation/fields/Json.h"

namespace game::test {

namespace {

constexpr std::int32_t MONEY = 1;
constexpr std::int32_t GEM = 2;
constexpr std::int32_t BOOST = 10;       // one unit feeds 60 s of BOOST_TIME
constexpr std::int32_t BOOST_TIME = 11;  // amount = second at which the boost ends

} // namespace

class ServerItemsTest : public RecordsTest {
protected:
    // Links the boost to its time item, so that adding or removing BOOST acts on BOOST_TIME
    // instead.
    void SetUp() override {
        RecordsTest::SetUp();
        env.links[BOOST] = TimeItemLink{BOOST_TIME, 60};
        env.timeItems = {BOOST_TIME};
    }
    ServerItems items;
};

TEST_F(ServerItemsTest, AddsToAnAbsentIdAndRefusesOverRemovalWithoutChange) {
    items.AddItem(MONEY, 5);
    EXPECT_EQ(items.GetCount(MONEY), 5);
    EXPECT_FALSE(items.RemoveItem(MONEY, 6));
    EXPECT_EQ(items.GetCount(MONEY), 5);
    EXPECT_TRUE(items.RemoveItem(MONEY, 5));
    EXPECT_EQ(items.GetCount(MONEY), 0);
    EXPECT_EQ(items.count(MONEY), 1u) << "the entry stays at 0";
}

TEST_F(ServerItemsTest, RemoveItemsIsAllOrNothing) {
    items[MONEY] = 10;
    items[GEM] = 3;
    // The money would suffice but the gems are one short, so the money must stay as well.
    EXPECT_FALSE(items.RemoveItems({ItemCount(MONEY, 4), ItemCount(GEM, 4)}));
    EXPECT_EQ(items.GetCount(MONEY), 10);
    EXPECT_EQ(items.GetCount(GEM), 3);
    EXPECT_TRUE(env.changes.empty());
    EXPECT_TRUE(items.RemoveItems({ItemCount(MONEY, 4), ItemCount(GEM, 3)}));
    EXPECT_EQ(items.GetCount(MONEY), 6);
    EXPECT_EQ(items.GetCount(GEM), 0);
}

TEST_F(ServerItemsTest, RemoveItemsChecksTheSummedAmountOfEachItem) {
    struct Case {
        const char* name;
        std::vector<ItemCount> list;
        bool removed;
    };
    // Each 6 fits into 10 alone, but together they make 12; 6 and 4 use up exactly 10.
    const Case cases[] = {
        {"one item named twice, too much in sum", {ItemCount(MONEY, 6), ItemCount(MONEY, 6)}, false},
        {"one item named twice, enough", {ItemCount(MONEY, 6), ItemCount(MONEY, 4)}, true},
        {"a negative entry", {ItemCount(MONEY, 1), ItemCount(GEM, -5)}, false},
        {"a converter into a time item", {ItemCount(BOOST, 2), ItemCount(MONEY, 1)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerItems inventory;
        inventory[MONEY] = 10;
        inventory[GEM] = 3;
        inventory[BOOST_TIME] = 1700000600;
        const ServerItems before = inventory;
        // The environment is shared by the cases, so bookings of the previous one are removed
        // before the empty check.
        env.changes.clear();
        EXPECT_EQ(inventory.RemoveItems(c.list), c.removed);
        if (!c.removed) {
            EXPECT_EQ(inventory, before) << "nothing removed";
            EXPECT_TRUE(env.changes.empty());
        }
    }
    ServerItems inventory;
    inventory[MONEY] = 10;
    inventory[BOOST_TIME] = 1700000600;
    ASSERT_TRUE(inventory.RemoveItems({ItemCount(MONEY, 6), ItemCount(MONEY, 4), ItemCount(BOOST, 2)}));
    EXPECT_EQ(inventory.GetCount(MONEY), 0);
    EXPECT_EQ(inventory.GetCount(BOOST_TIME), 1700000600 - 120) << "as RemoveItem takes it";
}

TEST_F(ServerItemsTest, RemovingANegativeCountIsRefusedWithoutChange) {
    items[MONEY] = 5;
    items[BOOST_TIME] = 1700000600;
    // Subtracting -3 would add 3, so a negative count is refused rather than applied, also for a
    // converted item.
    EXPECT_FALSE(items.RemoveItem(MONEY, -3));
    EXPECT_FALSE(items.RemoveItem(BOOST, -1));
    EXPECT_EQ(items.GetCount(MONEY), 5);
    EXPECT_EQ(items.GetCount(BOOST_TIME), 1700000600);
    EXPECT_TRUE(env.changes.empty());
}

TEST_F(ServerItemsTest, BooksEveryAdditionInTheChangeRecordUnlessAskedNotTo) {
    items.AddItem(MONEY, 5);
    items.AddItem(MONEY, 2, false);
    items.AddItem(ItemCount(GEM, 3));
    items.RemoveItem(MONEY, 1);
    EXPECT_EQ(items.GetCount(MONEY), 6);
    // 5 is booked, the addition of 2 is not, and the removal subtracts 1, which leaves 4 here
    // against 6 in the store.
    EXPECT_EQ(env.changes.GetCount(MONEY), 4);
    EXPECT_EQ(env.changes.GetCount(GEM), 3);
}

TEST_F(ServerItemsTest, TimeItemsRestartWhenExpiredAndExtendWhenRunning) {
    struct Case {
        const char* name;
        double storedEnd;  // < 0: absent
        double expectedEnd;
    };
    // Two boosts are worth 120 seconds. They count from now when the stored end is missing or not
    // later than now, and from the stored end otherwise, so the 30 seconds still running are kept.
    const Case cases[] = {
        {"absent", -1, 1700000000.0 + 120},
        {"expired", 1699990000.0, 1700000000.0 + 120},
        {"ends now", 1700000000.0, 1700000000.0 + 120},
        {"running", 1700000030.0, 1700000030.0 + 120},
    };
    for (const Case& c : cases) {
        ServerItems inventory;
        env.changes.clear();
        if (c.storedEnd >= 0) inventory[BOOST_TIME] = c.storedEnd;
        inventory.AddItem(BOOST, 2);
        EXPECT_EQ(inventory.GetCount(BOOST_TIME), c.expectedEnd) << c.name;
        EXPECT_EQ(inventory.count(BOOST), 0u) << c.name << ": the boost itself is not stored";
        EXPECT_EQ(env.changes.GetCount(BOOST_TIME), 120) << c.name << ": the change record holds the seconds";
    }
}

TEST_F(ServerItemsTest, ChangeRecordResetsAnEndTimeBeforeApplyingAChange) {
    env.changes[BOOST_TIME] = 1700000000;  // an end time, not a change
    // Without the reset the result would be 1700000060, an end time mixed with a change.
    items.AddItem(BOOST, 1);
    EXPECT_EQ(env.changes.GetCount(BOOST_TIME), 60);
}

TEST_F(ServerItemsTest, RemovingATimeItemShortensItInBothRecords) {
    items[BOOST_TIME] = 1700000600;
    EXPECT_TRUE(items.RemoveItem(BOOST, 1));
    EXPECT_EQ(items.GetCount(BOOST_TIME), 1700000540);
    // The change record had no entry before, so the removal alone makes it negative.
    EXPECT_EQ(env.changes.GetCount(BOOST_TIME), -60);
}

// A float cannot hold such a time exactly: near 1.7 billion its neighbouring values are 128 apart.
// A double keeps each second, and a whole amount is written without a fraction.
TEST_F(ServerItemsTest, EndTimeNearTodayIsKeptExactThroughJson) {
    items[BOOST_TIME] = 1700000001;
    items[MONEY] = 2.5;
    std::string text = foundation::fields::Dump(items);
    EXPECT_EQ(text, R"({"1":2.5,"11":1700000001})");
    ServerItems back;
    ASSERT_TRUE(foundation::fields::Read(text, back));
    EXPECT_EQ(back.GetCount(BOOST_TIME), 1700000001.0);
    items.AddItem(BOOST, 1);
    EXPECT_EQ(items.GetCount(BOOST_TIME), 1700000061.0);
}

TEST_F(ServerItemsTest, NonFiniteCountsChangeNothing) {
    items[MONEY] = 5;
    items.AddItem(MONEY, std::numeric_limits<double>::infinity());
    items.AddItem(MONEY, std::nan(""));
    EXPECT_EQ(items.GetCount(MONEY), 5);
    // Ordered comparisons with NaN are false, so a plain check for too large a count would let it
    // through.
    EXPECT_FALSE(items.RemoveItem(MONEY, std::nan("")));
    EXPECT_FALSE(items.RemoveItems({ItemCount(MONEY, std::numeric_limits<float>::infinity())}));
    EXPECT_EQ(items.GetCount(MONEY), 5);
}

TEST_F(ServerItemsTest, FixZeroesAmountsThatAreNotNumbersAndClearKeepsTheEntry) {
    items[MONEY] = std::nan("");
    items[GEM] = 4;
    items.Fix();
    EXPECT_EQ(items.GetCount(MONEY), 0);
    EXPECT_EQ(items.GetCount(GEM), 4);
    items.Clear(GEM);
    // No entry exists here, and clearing must not create one.
    items.Clear(BOOST);
    EXPECT_EQ(items.count(GEM), 1u);
    EXPECT_EQ(items.GetCount(GEM), 0);
    EXPECT_EQ(items.count(BOOST), 0u);
}

TEST_F(ServerItemsTest, InfoItemCopiesTheLocalAmountOfTheItemAndItsTimeItem) {
    env.local[BOOST] = 3;
    env.local[BOOST_TIME] = 1700000500;
    env.local[MONEY] = 7;
    // The counts of 1 in the list are ignored; the amounts come from env.local, and BOOST_TIME
    // follows through its link although the list does not name it.
    items.InfoItems({ItemCount(BOOST, 1), ItemCount(MONEY, 1)});
    EXPECT_EQ(items.GetCount(BOOST), 3);
    EXPECT_EQ(items.GetCount(BOOST_TIME), 1700000500);
    EXPECT_EQ(items.GetCount(MONEY), 7);
}

} // namespace game::test
