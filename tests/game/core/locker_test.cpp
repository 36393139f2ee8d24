/*
 * Checks a lock that keeps a list of held keys, where a key may be held several times, and shows
 * its blocker object as long as a hold is left. The tests change the holds and then compare the
 * key list, the observable IsLocked, the blocker's active flag and the captured log lines. The
 * number that ends a log line is the count of holds left over all keys, not of the key named.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/Locker.h"
#include "support/engine/LogCapture.h"

using game::Locker;
using Keys = std::vector<std::string>;

namespace {

// A locker on a hidden blocker object, as the HUD carries it.
class Locks : public ::testing::Test {
protected:
    // Starts with the blocker hidden, so a test can see the first lock show it.
    Locks() {
        blocker.SetActive(false);
        Locker::ENABLE_LOG = true;
    }
    // The flag is static, so a test that turns it off must not leave it off for the next.
    ~Locks() override { Locker::ENABLE_LOG = true; }

    std::vector<std::string> LogTexts() const {
        std::vector<std::string> out;
        for (const auto& l : logs.lines) out.push_back(l.second);
        return out;
    }

    test::LogCapture logs;
    engine::Engine engine;
    // The order of the members matters: the object is made by the engine above it and carries the
    // locker below.
    engine::GameObject& blocker = engine.CreateObject("Blocker");
    Locker& locker = blocker.AddComponent<Locker>();
};

} // namespace

TEST_F(Locks, StaysLockedUntilEveryHoldOfAKeyIsReleased) {
    std::vector<bool> seen;
    auto sub = locker.IsLocked.Subscribe([&](const bool& v) { seen.push_back(v); });

    locker.Lock("bankBuy");
    locker.Lock("bankBuy");
    locker.Unlock("bankBuy");
    EXPECT_TRUE(locker.IsLocked.Value());
    EXPECT_TRUE(blocker.ActiveSelf());

    locker.Unlock("bankBuy");
    EXPECT_FALSE(locker.IsLocked.Value());
    EXPECT_FALSE(blocker.ActiveSelf());
    // Subscribing reports the current false at once. The second Lock and the first Unlock leave
    // the value true and so report nothing.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(LogTexts(), (Keys{"Lock bankBuy 1", "Lock bankBuy 2", "Unlock bankBuy 1", "Unlock bankBuy 0"}));
    sub.Dispose();
}

TEST_F(Locks, UnlockAllReleasesEveryHoldOfOneKeyOnly) {
    locker.Lock("ShowZoneGates");
    locker.Lock("RemoveProfile");
    locker.Lock("ShowZoneGates");
    locker.UnlockAll("ShowZoneGates");
    EXPECT_EQ(locker.GetAllLocks(), (Keys{"RemoveProfile"}));
    EXPECT_TRUE(blocker.ActiveSelf());
    // Three holds less the two of ShowZoneGates leave 1.
    EXPECT_EQ(LogTexts().back(), "UnlockAll ShowZoneGates 1");
}

TEST_F(Locks, UnlockOfAKeyNotHeldChangesNothingButIsLogged) {
    locker.Lock("a");
    locker.Unlock("b");
    EXPECT_EQ(locker.GetAllLocks(), (Keys{"a"}));
    EXPECT_EQ(LogTexts().back(), "Unlock b 1");
}

TEST_F(Locks, LockOnceHoldsEachKeyAtMostOnce) {
    // The repeated "a" is dropped, and the list gives one log line for both keys.
    locker.LockOnce(Keys{"a", "a", "b"});
    EXPECT_EQ(locker.GetAllLocks(), (Keys{"a", "b"}));
    // Already held, so neither the list nor the log changes.
    locker.LockOnce("a");
    locker.LockOnce("c");
    EXPECT_EQ(locker.GetAllLocks(), (Keys{"a", "b", "c"}));
    EXPECT_EQ(LogTexts(), (Keys{"MultyLock a,b 2", "Lock c 3"}));
}

TEST_F(Locks, LockOfAListHoldsEveryKeyItNames) {
    locker.Lock("a");
    // Unlike LockOnce, this adds a second hold of "a", giving a, a, b.
    locker.Lock(Keys{"a", "b"});
    EXPECT_EQ(locker.GetAllLocks(), (Keys{"a", "a", "b"}));
    EXPECT_EQ(locker.GetAllLocksString(), "a a b");
    EXPECT_EQ(LogTexts().back(), "MultyLock a,a,b 3");

    logs.lines.clear();
    // An empty list adds no hold and writes no line.
    locker.Lock(Keys{});
    locker.LockOnce(Keys{});
    EXPECT_EQ(locker.GetAllLocks().size(), 3u);
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(Locks, ClearAllLocksUnblocksWithoutALogLine) {
    locker.Lock(Keys{"a", "b"});
    logs.lines.clear();
    locker.ClearAllLocks();
    EXPECT_FALSE(locker.IsLocked.Value());
    EXPECT_FALSE(blocker.ActiveSelf());
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(Locks, SingleKeyChangesAreLoggedOnlyWhenEnabled) {
    Locker::ENABLE_LOG = false;
    locker.Lock("a");
    locker.Unlock("a");
    locker.UnlockAll("a");
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(Locks, KnowsItsKeysButNotTheEmptyOne) {
    locker.Lock("noads");
    EXPECT_TRUE(locker.IsLockedByKey("noads"));
    EXPECT_FALSE(locker.IsLockedByKey("bankBuy"));
    EXPECT_FALSE(locker.IsLockedByKey(""));
}

TEST_F(Locks, WhenUnlockResolvesOnceBothKeysAreReleased) {
    // With nothing held there is nothing to wait for, so the promise comes back resolved.
    EXPECT_TRUE(locker.WhenUnlock().IsResolved());

    locker.Lock("a");
    locker.Lock("b");
    auto unlocked = locker.WhenUnlock();
    locker.Unlock("a");
    EXPECT_TRUE(unlocked.IsPending());
    locker.Unlock("b");
    EXPECT_TRUE(unlocked.IsResolved());
    // Its subscription ended with the release.
    EXPECT_EQ(locker.IsLocked.ObserverCount(), 0u);
}
