/*
 * Tests the player's item amounts and the checks that ask whether the player can pay. Amounts
 * change by adding, removing, setting or a server record, and what is flying as a reward icon is
 * kept apart from the visible count until it lands. The tests compare the plain count with the one
 * that includes flights and watch the events raised on the way. The converter test replaces the
 * global records environment to stop the clock, and a scope object puts the old one back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/time/GameTime.h"
#include "game/net/records/RecordsEnvironment.h"
#include "game/player/GameChecks.h"
#include "PlayerFixture.h"

using game::Game;
using game::ItemCount;
using game::test::PlayerFixture;

namespace {

/// Item 5 converts into the time item 6 at 3600 s a piece; the clock stands still.
class TimeItemsEnvironment : public game::RecordsEnvironmentHeadless {
public:
    // A present-day second: a 32-bit float would round it to a step of 128 s.
    static constexpr std::int64_t NOW = 1767100001;
    std::int64_t Now() const override { return NOW; }
    // The link gives the time item and the seconds for one piece: one of item 5 is worth 3600
    // seconds on item 6.
    std::optional<game::TimeItemLink> TimeItemOf(std::int32_t itemId) const override {
        if (itemId == 5) return game::TimeItemLink{6, 3600};
        return std::nullopt;
    }
    bool IsTimeItem(std::int32_t itemId) const override { return itemId == 6; }
};

/// Installs an environment for the scope and puts the game's back after it.
struct EnvironmentScope {
    // The old environment is read in the member initializer, which runs before the body replaces
    // it. The new one is held by address, so it must be declared before the scope and outlive it.
    explicit EnvironmentScope(game::IRecordsEnvironment& environment) : previous(&game::RecordsEnvironment::Current()) {
        game::RecordsEnvironment::Set(&environment);
    }
    ~EnvironmentScope() { game::RecordsEnvironment::Set(previous); }
    game::IRecordsEnvironment* previous;
};

} // namespace

TEST_F(PlayerFixture, AReadNeverCreatesAnAmountButTheObservableFollowsLaterWrites) {
    Load();
    game::UserItems& items = *Player->Items();
    // A read of an item never written gives 0.
    EXPECT_EQ(items.Get(20), 0);
    game::UserItems::Amount* shells = items.GetReactiveProperty(ItemByCode("Shell"));
    ASSERT_NE(shells, nullptr);
    // Subscribing delivers the present value at once, hence the leading 0. Adding 4 gives 4, and
    // the record then sets 9 instead of adding to it, which would give 13.
    std::vector<double> seen;
    auto subscription = shells->Subscribe([&](const double& v) { seen.push_back(v); });
    items.AddItems(ItemByCode("Shell"), 4);
    const game::ServerUser record = Record(R"({"items":{"20":9}})");
    items.Update(&*record.Items);
    EXPECT_EQ(seen, (std::vector<double>{0, 4, 9}));
    EXPECT_EQ(items.GetReactiveProperty(ItemByCode("Shell")), shells) << "one observable per item for good";
    EXPECT_EQ(ItemByCode("Shell")->UserReactive(), shells);
    EXPECT_EQ(items.GetReactiveProperty(static_cast<const game::Item*>(nullptr)), nullptr);
}

TEST_F(PlayerFixture, AConverterMovesTheEndTimeOfItsTimeItemExactly) {
    Load();
    TimeItemsEnvironment environment;
    EnvironmentScope scope(environment);
    game::UserItems& items = *Player->Items();
    // A double holds whole seconds of this size exactly, so the end times below can be compared
    // with plain equality.
    const double now = static_cast<double>(TimeItemsEnvironment::NOW);

    items.AddItems(ItemCount(5, 1));
    EXPECT_EQ(items.Get(6), now + 3600) << "a timer that never ran starts now";
    items.AddItems(ItemCount(5, 1));
    EXPECT_EQ(items.Get(6), now + 2 * 3600) << "a running timer is extended";
    EXPECT_EQ(items.Get(5), 0) << "the converter itself is never held";

    // Taking a converter back shortens the timer by its worth, from now + 7200 to now + 3600,
    // although no piece of item 5 is held.
    EXPECT_TRUE(items.RemoveItems(ItemCount(5, 1)));
    EXPECT_EQ(items.Get(6), now + 3600);

    // A timer that ran out starts from now again.
    items.Set(6, now - 10);
    // Two pieces count from now, because the old end has passed: now + 7200, not now - 10 + 7200.
    items.AddItems(ItemCount(5, 2));
    EXPECT_EQ(items.Get(6), now + 7200);
}

TEST_F(PlayerFixture, ATimeItemIsActiveUntilItsEndTimeOnTheGameClock) {
    Load();
    const game::Item* boost = ItemByCode("speed_boost");
    ASSERT_NE(boost, nullptr);
    EXPECT_FALSE(boost->IsTimerActive()) << "never written";
    // The amount of a time item is its end time in seconds, not a number of pieces.
    Player->Items()->Set(boost, static_cast<double>(game::GameTime::Now() + 100));
    EXPECT_TRUE(boost->IsTimerActive());
    Player->Items()->Set(boost, static_cast<double>(game::GameTime::Now() - 1));
    EXPECT_FALSE(boost->IsTimerActive());
    EXPECT_EQ(boost->CorrespondingBoost(), nullptr) << "no time boosts in this data";
}

TEST_F(PlayerFixture, RemovingMoreThanIsHeldIsRefusedAndChangesNothing) {
    Load();
    game::UserItems& items = *Player->Items();
    items.Set(1, 3);
    items.Set(2, 1);
    // Counted from here on, so the two writes above are left out and a refused removal must leave
    // it at 0.
    int updates = 0;
    auto subscription = items.Updated().Subscribe([&](const foundation::Unit&) { ++updates; });

    EXPECT_FALSE(items.RemoveItems(ItemCount(1, 5)));
    EXPECT_FALSE(items.RemoveItems(std::vector<ItemCount>{ItemCount(1, 2), ItemCount(2, 5)})) << "all or nothing";
    // Each entry alone fits into the 3 held, but together they ask for 4. In the line before, item
    // 1 would have been enough, yet it is not touched because item 2 falls short.
    EXPECT_FALSE(items.RemoveItems(std::vector<ItemCount>{ItemCount(1, 2), ItemCount(1, 2)})) << "summed per item";
    EXPECT_EQ(items.Get(1), 3);
    EXPECT_EQ(items.Get(2), 1);
    EXPECT_EQ(updates, 0);

    // An id the data lacks is neither added nor taken, and never lands on another item.
    items.AddItems(ItemCount(9999, 4));
    EXPECT_EQ(items.Get(9999), 0);
    EXPECT_EQ(items.Get(1), 3);
    EXPECT_FALSE(items.RemoveItems(ItemCount(9999, 1)));

    // Asking for exactly what is held is allowed: 3 - 2 leaves 1 and 1 - 1 leaves 0.
    EXPECT_TRUE(items.RemoveItems(std::vector<ItemCount>{ItemCount(1, 2), ItemCount(2, 1)}));
    EXPECT_EQ(items.Get(1), 1);
    EXPECT_EQ(items.Get(2), 0);
}

TEST_F(PlayerFixture, AFlyingRewardLeavesAndReturnsWhatWasHeld) {
    Load();
    game::UserItems& items = *Player->Items();
    items.Set(1, 25);
    // One list for all three events, so their order is checked as well: the finish of a flight
    // comes before the notice that none is left. The texts end in ".000000" because to_string
    // prints a double with six decimals.
    std::vector<std::string> events;
    auto started = items.OnDropStartEvent().Subscribe([&](const ItemCount& c) { events.push_back("start " + std::to_string(c.Count)); });
    auto finished = items.OnDropFinishEvent().Subscribe([&](const ItemCount& c) { events.push_back("finish " + std::to_string(c.Count)); });
    auto all = items.OnAllDropFinishEvent().Subscribe([&](const foundation::Unit&) { events.push_back("all"); });

    items.OnDropStart(ItemCount(1, 10));
    EXPECT_EQ(items.Get(1), 15) << "the counter falls back while the icon flies";
    // With true the flying amount is counted in, 15 + 10, so code that decides what the player
    // owns does not lose it during the flight.
    EXPECT_EQ(items.GetCount(1, true), 25);
    EXPECT_EQ(items.GetDropedCount(1), 10);
    items.OnDropFinish(ItemCount(1, 10));
    EXPECT_EQ(items.Get(1), 25);
    EXPECT_EQ(items.GetCount(1, true), 25);
    EXPECT_EQ(items.GetDropedCount(1), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"start 10.000000", "finish 10.000000", "all"}));

    // A flight of more than is held takes nothing, so its landing gives nothing either.
    items.Set(2, 4);
    // Had the 10 been noted as flying without being taken from the 4, the landing would lift the
    // count to 14.
    items.OnDropStart(ItemCount(2, 10));
    items.OnDropFinish(ItemCount(2, 10));
    EXPECT_EQ(items.Get(2), 4);
}

TEST_F(PlayerFixture, ARecordWrittenDuringAFlightEndsAtTheRecordsAmount) {
    Load();
    game::UserItems& items = *Player->Items();
    // While 10 are flying, a record's amount is stored less those 10: 110 shows as 100 and 4 as
    // -6, and the landing brings both back to the record. Stored as it came, 110 would land at
    // 120. The count may therefore be negative for a while and must not be cut off at 0.
    const struct {
        const char* name;
        const char* record;
        double heldInFlight;  // the counter while the icon still flies
        double landed;
    } cases[] = {
        {"the record already holds the reward", R"({"items":{"1":110}})", 100, 110},
        {"the record holds less than is flying", R"({"items":{"1":4}})", -6, 4},
    };
    for (const auto& c : cases) {
        items.Set(1, 110);  // the reward was added, then its icon took off
        items.OnDropStart(ItemCount(1, 10));
        const game::ServerUser record = Record(c.record);
        items.Update(&*record.Items);
        EXPECT_EQ(items.Get(1), c.heldInFlight) << c.name;
        EXPECT_EQ(items.GetCount(1, true), c.landed) << c.name << ": never more than the record";
        items.OnDropFinish(ItemCount(1, 10));
        EXPECT_EQ(items.Get(1), c.landed) << c.name;
        EXPECT_EQ(items.GetDropedCount(1), 0) << c.name;
    }
}

TEST_F(PlayerFixture, ChecksOpenTheBankOnceForTheFirstMissingItemTheLevelAllows) {
    Load();
    Apply(R"({"level":1})");
    game::GameChecks& checks = *Game::Checks();
    const game::Item* money1 = ItemByCode("Money1");
    const game::Item* money2 = ItemByCode("Money2");  // offered from level 2
    const game::Item* money3 = ItemByCode("Money3");
    ASSERT_GT(money2->NeedLevel, 1);

    // Both entries are short and the bank could open for either, so one window for the first shows
    // that the search stops there.
    const std::vector<ItemCount> bothShort = {ItemCount(money1, 10), ItemCount(money3, 10)};
    EXPECT_FALSE(checks.EnoughItems(&bothShort, true, false));
    EXPECT_EQ(Bank->bankWindows, std::vector<std::int32_t>{money1->Id}) << "the first entry only";

    Bank->bankWindows.clear();
    // The level hides only the offer: the answer is still that the player has too little.
    EXPECT_FALSE(checks.EnoughItems(money2, 1, true, false));
    EXPECT_TRUE(Bank->bankWindows.empty()) << "not offered at this level";
    EXPECT_FALSE(checks.EnoughItems(nullptr, true, false)) << "no list";

    Log.Clear();
    // An item the data lacks cannot be asked of the player, so it counts as enough and is only
    // logged.
    EXPECT_TRUE(checks.EnoughItems(ItemCount(9999, 5), true, false));
    EXPECT_TRUE(Logged("Item not found (id=9999)"));

    // In-flight amounts count only for a real check.
    Player->Items()->Set(money1, 10);
    // All 10 are now in flight and the visible count is 0. The last argument set to true adds them
    // back, which makes the same question succeed.
    Player->Items()->OnDropStart(ItemCount(money1, 10));
    EXPECT_FALSE(checks.EnoughItems(money1, 10, false, false));
    EXPECT_TRUE(checks.EnoughItems(money1, 10, false, true));
    Player->Items()->OnDropFinish(ItemCount(money1, 10));

    // The item counts ask the same checks.
    Bank->bankWindows.clear();
    // The plain count check answers without opening the bank; PlayerHasEnough below gives the same
    // answer and opens it for the missing item.
    EXPECT_FALSE(ItemCount(money3, 1).PlayerHasEnoughJustCount());
    EXPECT_TRUE(Bank->bankWindows.empty());
    EXPECT_FALSE(ItemCount(money3, 1).PlayerHasEnough());
    EXPECT_EQ(Bank->bankWindows, std::vector<std::int32_t>{money3->Id});
    EXPECT_TRUE(ItemCount(money1, 10).PlayerHasEnough());
}
