#include <gtest/gtest.h>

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
