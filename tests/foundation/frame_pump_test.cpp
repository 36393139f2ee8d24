#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/reactive/FramePump.h"

using foundation::Disposable;
using foundation::FramePump;

TEST(FramePump, EveryFrameGivesTheFrameCountFromTheNextTickOn) {
    FramePump pump;
    std::vector<long long> frames;
    pump.Tick(0.016, 0.016);
    auto token = pump.EveryFrame().Subscribe([&](long long f) { frames.push_back(f); });
    pump.Tick(0.016, 0.016);
    pump.Tick(0.016, 0.016);
    token.Dispose();
    pump.Tick(0.016, 0.016);
    EXPECT_EQ(frames, (std::vector<long long>{2, 3}));
    EXPECT_EQ(pump.FrameCount(), 4);
}

TEST(FramePump, IntervalCountsPeriodsOfScaledOrUnscaledTime) {
    struct Case {
        bool ignoreTimeScale;
        double scaled;
        double unscaled;
        int ticks;
        std::vector<long long> expected;
    };
    const std::vector<Case> cases = {
        {false, 0.1, 0.1, 9, {}},          // one period is not reached after 0.9 s
        {false, 0.1, 0.1, 10, {0}},        // ten steps of 0.1 s make one second
        {false, 0.1, 0.1, 25, {0, 1}},
        {false, 0.0, 0.1, 30, {}},         // time scale 0 stops it
        {true, 0.0, 0.1, 30, {0, 1, 2}},   // unless it ignores the time scale
        {false, 2.5, 2.5, 1, {0, 1}},      // a long frame catches up
    };
    for (const auto& c : cases) {
        FramePump pump;
        std::vector<long long> seen;
        pump.Interval(1.0, c.ignoreTimeScale).Subscribe([&](long long n) { seen.push_back(n); });
        for (int i = 0; i < c.ticks; ++i) pump.Tick(c.scaled, c.unscaled);
        EXPECT_EQ(seen, c.expected) << "ignore=" << c.ignoreTimeScale << " ticks=" << c.ticks;
    }
}

TEST(FramePump, IntervalStopsWhenDisposedEvenInsideACatchUp) {
    FramePump pump;
    std::vector<long long> seen;
    Disposable token;
    token = pump.Interval(1.0).Subscribe([&](long long n) {
        seen.push_back(n);
        if (n == 1) token.Dispose();
    });
    pump.Tick(5.0, 5.0);
    pump.Tick(5.0, 5.0);
    EXPECT_EQ(seen, (std::vector<long long>{0, 1}));
}

TEST(FramePump, ResetDropsListenersAndKeepsEarlierViewsUsable) {
    FramePump pump;
    auto frames = pump.EveryFrame();
    int calls = 0;
    frames.Subscribe([&](long long) { ++calls; });
    pump.Tick(0.1, 0.1);
    pump.Reset();
    EXPECT_EQ(pump.FrameCount(), 0);
    pump.Tick(0.1, 0.1);
    EXPECT_EQ(calls, 1);
    std::vector<long long> after;
    frames.Subscribe([&](long long f) { after.push_back(f); });
    pump.Tick(0.1, 0.1);
    EXPECT_EQ(after, (std::vector<long long>{2}));
}

TEST(FramePump, DefaultIsOneProcessWidePump) {
    EXPECT_EQ(&FramePump::Default(), &FramePump::Default());
}

TEST(FramePump, RunsActionsPostedFromOtherThreadsAtTheNextTickInOrder) {
    FramePump pump;
    std::vector<std::string> calls;
    pump.EveryFrame().Subscribe([&](long long f) { calls.push_back("frame" + std::to_string(f)); });
    std::thread worker([&] {
        pump.Post([&] { calls.push_back("a"); });
        pump.Post([&] {
            calls.push_back("b");
            pump.Post([&] { calls.push_back("c"); });
        });
    });
    worker.join();
    EXPECT_TRUE(calls.empty());
    pump.Tick(0.1, 0.1);
    pump.Tick(0.1, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "frame1", "c", "frame2"}));
}

TEST(FramePump, AfterCallsItsActionOnceAtTheCountedTickInTheListenersOrder) {
    struct Case {
        int frames;
        std::vector<std::string> expected;  // over three ticks
    };
    const std::vector<Case> cases = {
        {1, {"before1", "wait", "after1", "before2", "after2", "before3", "after3"}},
        {3, {"before1", "after1", "before2", "after2", "before3", "wait", "after3"}},
        {0, {"wait", "before1", "after1", "before2", "after2", "before3", "after3"}},
        {-1, {"wait", "before1", "after1", "before2", "after2", "before3", "after3"}},
    };
    for (const auto& c : cases) {
        FramePump pump;
        std::vector<std::string> calls;
        pump.EveryFrame().Subscribe([&](long long f) { calls.push_back("before" + std::to_string(f)); });
        pump.After(c.frames, [&] { calls.push_back("wait"); });
        pump.EveryFrame().Subscribe([&](long long f) { calls.push_back("after" + std::to_string(f)); });
        for (int i = 0; i < 3; ++i) pump.Tick(0.1, 0.1);
        EXPECT_EQ(calls, c.expected) << "frames=" << c.frames;
    }
}

TEST(FramePump, AWaitEndedEarlierLeavesNothingToTheNextOne) {
    // Ended waits are reused: a new one counts its own frames, in its own place, and the
    // old action is neither called again nor kept.
    FramePump pump;
    std::vector<std::string> calls;
    auto first = std::make_shared<int>(0);
    std::weak_ptr<int> firstGone = first;
    pump.After(2, [&, first] { calls.push_back("a" + std::to_string(pump.FrameCount())); });
    first.reset();
    pump.EveryFrame().Subscribe([&](long long f) { calls.push_back("frame" + std::to_string(f)); });
    pump.Tick(0.1, 0.1);
    pump.Tick(0.1, 0.1);
    EXPECT_TRUE(firstGone.expired()) << "the action's captures go when it has run";
    pump.After(1, [&] { calls.push_back("b" + std::to_string(pump.FrameCount())); });
    pump.After(2, [&] { calls.push_back("c" + std::to_string(pump.FrameCount())); });
    for (int i = 0; i < 3; ++i) pump.Tick(0.1, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame1", "a2", "frame2", "frame3", "b3", "frame4", "c4", "frame5"}));
}

TEST(FramePump, AWaitStartedByAnActionCountsFromTheNextTick) {
    FramePump pump;
    std::vector<std::string> calls;
    pump.After(1, [&] {
        calls.push_back("outer" + std::to_string(pump.FrameCount()));
        pump.After(1, [&] { calls.push_back("inner" + std::to_string(pump.FrameCount())); });
    });
    pump.Tick(0.1, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1"}));
    pump.Tick(0.1, 0.1);
    pump.Tick(0.1, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner2"}));
}

TEST(FramePump, ResetDropsWaitsUncalledAndLaterWaitsStillRun) {
    FramePump pump;
    std::vector<std::string> calls;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> heldGone = held;
    pump.After(1, [&, held] { calls.push_back("dropped"); });
    held.reset();
    // Reset from inside a tick as well: the wait later in the list is not called.
    pump.After(1, [&] {
        calls.push_back("resetting");
        pump.Reset();
    });
    pump.After(1, [&] { calls.push_back("dropped too"); });
    pump.Reset();
    EXPECT_TRUE(heldGone.expired()) << "a dropped wait lets its captures go";
    pump.Tick(0.1, 0.1);
    EXPECT_TRUE(calls.empty());
    pump.After(1, [&] {
        calls.push_back("resetting");
        pump.Reset();
    });
    pump.After(1, [&] { calls.push_back("dropped too"); });
    pump.Tick(0.1, 0.1);
    pump.After(2, [&] { calls.push_back("later" + std::to_string(pump.FrameCount())); });
    pump.Tick(0.1, 0.1);
    pump.Tick(0.1, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"resetting", "later2"}));
}
