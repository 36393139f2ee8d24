/*
 * Checks that actions handed to a queue from other threads wait for a drain on the main thread,
 * while Execute called on the main thread runs its action at once. The thread that calls
 * MarkMainThread counts as the main one, so the queue tests mark it before they post anything. The
 * last test lets the engine's Step do the draining.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "support/engine/LogCapture.h"

using engine::MainThreadQueue;

TEST(MainThreadQueue, ActionsFromThreeThreadsRunInOrderAndAThrowingOneDropsNone) {
    test::LogCapture logs;
    MainThreadQueue queue;
    queue.MarkMainThread();
    constexpr int PER_THREAD = 200;
    std::vector<std::pair<int, int>> ran;  // main thread only
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                queue.Execute([&ran, t, i] {
                    ran.emplace_back(t, i);
                    if (t == 1 && i == 50) throw std::runtime_error("action failed");
                });
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
    // The action that throws still counts as run: 3 * 200 = 600, with one error logged.
    EXPECT_EQ(queue.Drain(), 3u * PER_THREAD);
    ASSERT_EQ(ran.size(), 3u * PER_THREAD);
    int next[3] = {0, 0, 0};
    // Threads interleave freely, so order is checked per thread: next[t] is the index expected
    // next from thread t.
    for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
    EXPECT_EQ(logs.Count(foundation::LogLevel::Error), 1u);
    EXPECT_TRUE(logs.Contains("main-thread action threw: action failed"));
}

TEST(MainThreadQueue, ExecuteOnTheMainThreadRunsAtOnceEvenDuringADrain) {
    MainThreadQueue queue;
    queue.MarkMainThread();
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Execute([&] { order.push_back(2); });
        order.push_back(3);
    });
    queue.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, AnActionWaitingOnAWorkerThatPostsDoesNotDeadlock) {
    MainThreadQueue queue;
    queue.MarkMainThread();
    bool workerActionRan = false;
    queue.Post([&] {
        std::thread worker([&] { queue.Execute([&] { workerActionRan = true; }); });
        worker.join();  // would hang if the drain held the lock while running actions
    });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_FALSE(workerActionRan) << "posted during a drain: runs at the next one";
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_TRUE(workerActionRan);
}

TEST(MainThreadQueue, TheEngineDrainsAtFixedStepsAndWhilePaused) {
    engine::Engine engine;
    int ran = 0;
    std::thread([&] { engine.MainThread().Execute([&] { ++ran; }); }).join();
    // With a time scale of 0 game time stands still, yet the step has to run the action, which the
    // joined thread has already posted.
    engine.GetTime().SetTimeScale(0.f);
    engine.Step(0.016);
    EXPECT_EQ(ran, 1);
}
