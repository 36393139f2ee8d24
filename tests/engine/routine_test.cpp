/*
 * Checks how the engine runs coroutines started by a component: when they first run, when each
 * kind of wait resumes and what ends them. Small routines report through pointers to the test's
 * locals, such as a counter or a flag. The fixture gives each test its own engine with one Host,
 * and time moves on through Engine::Step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/engine/LogCapture.h"

using engine::Engine;
using engine::Routine;

namespace {
struct Host : engine::Component {};

Routine Frames(std::vector<std::int64_t>* seen, const engine::Time* time) {
    seen->push_back(time->FrameCount());
    co_await engine::NextFrame{};
    seen->push_back(time->FrameCount());
    co_await engine::NextFrame{};
    seen->push_back(time->FrameCount());
}

// One routine for both clocks, so that the test compares two waits which differ in nothing else.
Routine Seconds(bool scaled, double seconds, bool* done) {
    if (scaled) co_await engine::WaitForSeconds{seconds};
    else co_await engine::WaitForSecondsRealtime{seconds};
    *done = true;
}

Routine Until(const bool* flag, int* resumed) {
    co_await engine::WaitUntil{[flag] { return *flag; }};
    ++*resumed;
}

// Does not end by itself. It counts once at the start and once per frame, so after n frames *ticks
// is n + 1. The counter is a local of the test and dies before the fixture's engine, so no frame
// may run after the test body.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame{};
    }
}

Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("routine failed");
}

struct RoutineTest : ::testing::Test {
    // Has to be declared before `host`, whose initializer creates an object in it.
    Engine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();
};
} // namespace

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOnceAFrame) {
    std::vector<std::int64_t> seen;
    // Brings the frame count to 1, so the part run inside StartRoutine records 1 and the two
    // resumptions record 2 and 3.
    engine.Step(0.01);
    auto handle = host.StartRoutine(Frames(&seen, &engine.GetTime()));
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(handle.IsRunning());
    engine.Step(0.01);
    engine.Step(0.01);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsIgnoreIt) {
    bool scaledDone = false, realDone = false;
    host.StartRoutine(Seconds(true, 0.5, &scaledDone));
    host.StartRoutine(Seconds(false, 0.5, &realDone));
    // Set before the first step, so the scaled wait gets no time at all: five steps of 0.1 s end
    // the realtime wait of 0.5 s and leave the scaled one at 0.
    engine.GetTime().SetTimeScale(0.f);
    for (int i = 0; i < 4; ++i) engine.Step(0.1);
    EXPECT_FALSE(realDone);
    engine.Step(0.1);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    // At double speed the step of 0.2 s adds 0.4 s of scaled time, still short of 0.5; the step of
    // 0.05 s adds the missing 0.1.
    engine.GetTime().SetTimeScale(2.f);
    engine.Step(0.2);
    EXPECT_FALSE(scaledDone);
    engine.Step(0.05);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, WaitUntilResumesTheFrameThePredicateHolds) {
    // Already true when the routine awaits it, which shows that WaitUntil suspends without asking
    // the predicate first.
    bool flag = true;
    int resumed = 0;
    host.StartRoutine(Until(&flag, &resumed));
    EXPECT_EQ(resumed, 0) << "never in the frame it was awaited";
    flag = false;
    engine.Step(0.01);
    EXPECT_EQ(resumed, 0);
    flag = true;
    engine.Step(0.01);
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, StopsWithItsHostOnDestroyAndOnDeactivation) {
    int ticks = 0;
    auto first = host.StartRoutine(Forever(&ticks));
    engine.Step(0.01);
    EXPECT_EQ(ticks, 2);
    host.GetGameObject().SetActive(false);
    // Deactivation ends the routine at once, with no step in between.
    EXPECT_FALSE(first.IsRunning());
    host.GetGameObject().SetActive(true);
    auto second = host.StartRoutine(Forever(&ticks));
    host.StopRoutine(second);
    EXPECT_FALSE(second.IsRunning());
    auto third = host.StartRoutine(Forever(&ticks));
    // Destruction is queued here, so the routine is checked after the step that carries it out.
    engine::Destroy(&host.GetGameObject());
    engine.Step(0.01);
    EXPECT_FALSE(third.IsRunning());
    // Stopped routines must also leave the engine's own table, whichever of the three ways ended
    // them.
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// Unlike deactivating the object, disabling the component is no reason to stop. The second tick
// shows that the routine really ran on, not just that its handle says so.
TEST_F(RoutineTest, DisablingTheHostComponentKeepsItsRoutines) {
    int ticks = 0;
    auto handle = host.StartRoutine(Forever(&ticks));
    host.SetEnabled(false);
    engine.Step(0.01);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, RefusedOnAnInactiveObjectAndLoggedWhenItThrows) {
    test::LogCapture logs;
    int ticks = 0;
    host.GetGameObject().SetActive(false);
    EXPECT_FALSE(host.StartRoutine(Forever(&ticks)).IsRunning());
    // Refusal comes before the first part of the routine runs, not at its first wait.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(logs.Contains("routine not started: 'host' is inactive"));
    host.GetGameObject().SetActive(true);
    // Throws waits a frame first, so the exception rises inside Step. The engine has to catch it,
    // end the routine and log it, and Step returns as usual.
    auto handle = host.StartRoutine(Throws());
    engine.Step(0.01);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(logs.Contains("Host on 'host' threw: routine failed"));
}

TEST_F(RoutineTest, ARoutineDestroyingItsOwnHostEndsCleanly) {
    struct SelfDestroy {
        // `h` is invalid after DestroyImmediate, so nothing below that call may use it; `after`
        // points to the test's local and stays good.
        static Routine Run(Host* h, bool* after) {
            co_await engine::NextFrame{};
            engine::DestroyImmediate(&h->GetGameObject());
            *after = true;  // the frame lives until the routine suspends
            co_await engine::NextFrame{};
            *after = false;
        }
    };
    bool after = false;
    auto handle = host.StartRoutine(SelfDestroy::Run(&host, &after));
    engine.Step(0.01);
    // If the routine were still alive, this step would resume it past its second wait and set
    // `after` back to false.
    engine.Step(0.01);
    EXPECT_TRUE(after);
    EXPECT_FALSE(handle.IsRunning());
}
