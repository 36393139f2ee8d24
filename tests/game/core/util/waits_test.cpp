/*
 * Covers waits, frame callbacks and tweens that are exposed as promises. Three clocks are
 * involved: the engine step, the default frame pump and the default tween engine; most tests step
 * the engine, and the frame-counting ones tick the pump directly. The pump, tween engine, main
 * container and rejection hook are shared by the whole process, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/util/PromiseUtils.h"
#include "game/core/util/Utils.h"
#include "support/engine/LogCapture.h"

using foundation::Promise;
using foundation::PromiseState;
using foundation::Tween;
using foundation::TweenEngine;
namespace Utils = game::Utils;

namespace {

// Has no behaviour of its own; it just gives the waits a component to run their routines on.
struct Host : engine::Component {};

// An engine with a host component; frames of 0.1 s unless told otherwise.
class WaitsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the engine already exists when the shared state
    // is reset. The hook captures this and must not outlive the fixture.
    WaitsTest() {
        TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
        foundation::SetUnhandledRejectionHook([this](const std::exception_ptr& e, const std::string&) {
            unhandled.push_back(foundation::DescribeException(e));
        });
    }
    ~WaitsTest() override {
        // Runs while host and engine are still alive, so the global container pointer is dropped
        // before the component it points to is destroyed.
        Utils::SetMainContainer(nullptr);
        TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
        foundation::SetUnhandledRejectionHook({});
    }
    // Left to each test, because some check what happens with no host set.
    void UseHost() { Utils::SetMainContainer(&host); }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    // Order matters: the log capture comes before the engine and so outlives it, and host is
    // created through engine, which must already exist.
    test::LogCapture logs;
    engine::Engine engine;
    Host& host = engine.CreateObject("Game").AddComponent<Host>();
    std::vector<std::string> unhandled;
};

} // namespace

TEST_F(WaitsTest, WaitOfZeroIsResolvedAtOnceEvenWithoutAHost) {
    EXPECT_TRUE(Utils::Wait(0.f).IsResolved());
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(WaitsTest, WaitRunsOnScaledTimeOnTheHost) {
    UseHost();
    // Three frames make 0.3 s, short of 0.35. The five paused frames add nothing, and one more
    // running frame reaches 0.4.
    Promise<void> wait = Utils::Wait(0.35f);
    Frames(3);
    EXPECT_TRUE(wait.IsPending());
    engine.GetTime().SetTimeScale(0.f);
    Frames(5);
    EXPECT_TRUE(wait.IsPending());
    engine.GetTime().SetTimeScale(1.f);
    Frames(1);
    EXPECT_TRUE(wait.IsResolved());
}

TEST_F(WaitsTest, WaitWithoutAnActiveHostWarnsAndStaysPending) {
    Promise<void> noHost = Utils::Wait(0.1f);
    UseHost();
    host.GetGameObject().SetActive(false);
    // A host that is set but inactive is treated like a missing one: one warning each, and a
    // promise that is neither resolved nor rejected.
    Promise<void> inactive = Utils::Wait(0.1f);
    Frames(3);
    EXPECT_TRUE(noHost.IsPending());
    EXPECT_TRUE(inactive.IsPending());
    EXPECT_EQ(logs.Count(foundation::LogLevel::Warning), 2u);
    EXPECT_TRUE(logs.Contains("_mb is null or inactive"));
}

TEST_F(WaitsTest, StartCoroutineWithoutAHostWarns) {
    Utils::StartCoroutine(engine::Routine());
    EXPECT_TRUE(logs.Contains("_mb is null"));
}

TEST_F(WaitsTest, LinkedWaitRunsOnRealTimeAndStaysPendingWhenItsOwnerGoesFirst) {
    engine::GameObject& owner = engine.CreateObject("Owner");
    engine::GameObject& doomed = engine.CreateObject("Doomed");
    // With game time stopped, the flag passed as third argument decides: true counts real time,
    // false follows the scale.
    engine.GetTime().SetTimeScale(0.f);
    Promise<void> unscaled = Utils::Wait(0.25f, owner.Lifetime(), true);
    Promise<void> scaled = Utils::Wait(0.25f, owner.Lifetime(), false);
    Promise<void> orphan = Utils::Wait(0.25f, doomed.Lifetime(), true);
    // Destroyed before any frame runs. The linked wait then never settles, so code chained to it
    // does not run, not even a rejection handler.
    engine::Destroy(&doomed);
    // Four frames are 0.4 s of real time, enough for a 0.25 s wait that is still alive.
    Frames(4);
    EXPECT_TRUE(unscaled.IsResolved());
    EXPECT_TRUE(scaled.IsPending());
    EXPECT_TRUE(orphan.IsPending());
}

namespace {
struct FrameCase {
    int count;
    int ticksUntilResolved; // 0: resolved when returned
};
// GoogleTest finds this by argument type and prints the case readably instead of as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << "NextFrame(" << c.count << ")"; }
class NextFrames : public WaitsTest, public ::testing::WithParamInterface<FrameCase> {};
} // namespace

TEST_P(NextFrames, ResolveOnTheCountedTick) {
    const FrameCase& c = GetParam();
    Promise<void> p = Utils::NextFrame(c.count);
    int ticks = 0;
    // The cap of ten ticks turns a promise that never resolves into a failed test instead of an
    // endless loop.
    while (p.IsPending() && ticks < 10) {
        foundation::FramePump::Default().Tick(0.1, 0.1);
        ++ticks;
    }
    EXPECT_TRUE(p.IsResolved());
    EXPECT_EQ(ticks, c.ticksUntilResolved);
}

// A negative count behaves like zero: resolved on return, with no tick.
INSTANTIATE_TEST_SUITE_P(Counts, NextFrames,
                         ::testing::Values(FrameCase{-5, 0}, FrameCase{0, 0}, FrameCase{1, 1}, FrameCase{2, 2}));

TEST_F(WaitsTest, AFrameActionRunsWhereTheSameWaitAsAPromiseContinues) {
    // Promise waits and action waits for 0, 1 and 2 frames, interleaved with a listener:
    // each action must run right after its promise twin, at the same tick.
    auto& pump = foundation::FramePump::Default();
    std::vector<std::string> calls;
    // Counting down registers the longest wait first, so the order of registration differs from
    // the order of the counts and the expected list can tell them apart.
    for (const int count : {2, 1, 0}) {
        const std::string name = std::to_string(count);
        auto note = [&calls, &pump, name](const std::string& what) {
            // Adds the pump's frame number, so the list shows the tick as well as the order.
            calls.push_back(what + name + "@" + std::to_string(pump.FrameCount()));
        };
        Utils::NextFrame(count).Then([note] { note("promise"); });
        Utils::NextFrame(count, [note] { note("action"); });
        // The returned handle is dropped here, and the listener still runs on each tick.
        Utils::ForEachFrame([&calls, name] { calls.push_back("listener" + name); });
    }
    for (int i = 0; i < 3; ++i) pump.Tick(0.1, 0.1);
    // Within a tick, callbacks run in the order they were registered. Waits for zero frames run at
    // once, at frame 0; on the first tick listener2 precedes promise1 because it was added in an
    // earlier pass of the loop.
    const std::vector<std::string> expected = {
        "promise0@0", "action0@0",
        "listener2", "promise1@1", "action1@1", "listener1", "listener0",
        "promise2@2", "action2@2", "listener2", "listener1", "listener0",
        "listener2", "listener1", "listener0",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(WaitsTest, FrameAndPeriodCallbacksRunUntilDisposed) {
    int frames = 0, halves = 0, seconds = 0;
    auto everyFrame = Utils::ForEachFrame([&] { ++frames; });
    auto everyHalf = Utils::ForEachTime(0.5f, [&] { ++halves; });
    auto everySecond = Utils::ForEachSecond([&] { ++seconds; });
    auto& pump = foundation::FramePump::Default();
    // Four ticks of 0.25 s make one second: four frames, two halves, one full second.
    for (int i = 0; i < 4; ++i) pump.Tick(0.25, 0.25);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(halves, 2);
    EXPECT_EQ(seconds, 1);
    everyFrame.Dispose();
    everyHalf.Dispose();
    everySecond.Dispose();
    // A whole second would fire all three if any were still subscribed.
    pump.Tick(1.0, 1.0);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(halves, 2);
    EXPECT_EQ(seconds, 1);
}

TEST_F(WaitsTest, OnceGuardsLeaveSettledPromisesAsTheyWere) {
    Promise<void> rejected = Promise<void>::Rejected(std::runtime_error("first"));
    rejected.Catch([](std::exception_ptr) {});
    // Settling a promise twice through these helpers changes nothing and logs nothing; the first
    // outcome stands.
    Utils::ResolveOnce(rejected);
    EXPECT_TRUE(rejected.IsRejected());
    Promise<bool> resolved = Promise<bool>::Resolved(true);
    Utils::ResolveOnce(resolved, false);
    Utils::RejectOnce(resolved, nullptr);
    EXPECT_TRUE(resolved.Value());
    Promise<bool> pending;
    Utils::ResolveOnce(pending, true);
    EXPECT_TRUE(pending.Value());
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(WaitsTest, AsyncOperationResolvesTheFrameAfterItIsDone) {
    UseHost();
    // Work that is already done resolves on the spot, and the routine count proves that nothing
    // was scheduled.
    EXPECT_TRUE(Utils::AsyncOperationToPromise([] { return true; }).IsResolved());
    EXPECT_EQ(engine.Routines().Count(), 0u);
    bool done = false;
    // The condition is polled as frames pass, so the change made after two frames is noticed on
    // the next one.
    Promise<void> p = Utils::AsyncOperationToPromise([&] { return done; });
    Frames(2);
    EXPECT_TRUE(p.IsPending());
    done = true;
    Frames(1);
    EXPECT_TRUE(p.IsResolved());
}

// ---------------------------------------------------------------------------------
// Tweens as promises

namespace {
// Each kind builds a tween lasting one second, which the frame counts in the tests below rely on.
struct TweenKind {
    const char* name;
    std::function<Tween(TweenEngine&)> make; // a tween of 1 s
};
void PrintTo(const TweenKind& k, std::ostream* os) { *os << k.name; }

// Targets for the tweens. The factories run outside the fixture and capture nothing, so the values
// live at namespace scope; they carry over between tests, which look at callbacks, not values.
float g_value = 0.f;
glm::vec3 g_position{0.f};
glm::quat g_rotation{1.f, 0.f, 0.f, 0.f};

class TweenPromises : public WaitsTest, public ::testing::WithParamInterface<TweenKind> {
protected:
    // Gives the tween earlier callbacks that record into `calls`, then adapts it.
    Promise<void> Adapt(Tween t) {
        // Registered before the adaption, these show that ToPromise keeps existing callbacks and
        // runs after them.
        t.OnComplete([this] { calls.push_back("earlier complete"); });
        t.OnKill([this] { calls.push_back("earlier kill"); });
        return Utils::ToPromise(t)
            .Then([this] { calls.push_back("resolved"); })
            .Catch([this](std::exception_ptr e) { calls.push_back(e ? "rejected with error" : "rejected"); });
    }
    std::vector<std::string> calls;
};
} // namespace

TEST_P(TweenPromises, CompletingAndBeingRemovedResolvesAndNeverRejects) {
    Tween t = GetParam().make(TweenEngine::Default());
    Adapt(t);
    // 1.1 s, one frame beyond the tween's length, so that rounding in the summed steps does not
    // matter.
    Frames(11);
    EXPECT_FALSE(t.IsActive());
    // Removal after completion still fires the kill callback, but by then the promise is resolved
    // and no rejection follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"earlier complete", "resolved", "earlier kill"}));
}

TEST_P(TweenPromises, KilledHalfwayRejectsAfterTheEarlierKillCallback) {
    Tween t = GetParam().make(TweenEngine::Default());
    Adapt(t);
    Frames(5);
    t.Kill();
    // Half a second in, the kill rejects the promise without an error object, and the chained
    // Catch keeps it from being reported as unhandled.
    EXPECT_EQ(calls, (std::vector<std::string>{"earlier kill", "rejected"}));
    EXPECT_TRUE(unhandled.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenPromises,
    ::testing::Values(
        TweenKind{"Float",
                  [](TweenEngine& e) {
                      return e.To<float>([] { return g_value; }, [](float v) { g_value = v; }, 1.f, 1.f);
                  }},
        TweenKind{"Vector",
                  [](TweenEngine& e) {
                      return e.To<glm::vec3>([] { return g_position; }, [](glm::vec3 v) { g_position = v; },
                                             glm::vec3(1.f), 1.f);
                  }},
        TweenKind{"Rotation",
                  [](TweenEngine& e) {
                      return e.To<glm::quat>([] { return g_rotation; }, [](glm::quat q) { g_rotation = q; },
                                             glm::angleAxis(1.f, glm::vec3(0.f, 1.f, 0.f)), 1.f);
                  }},
        TweenKind{"DelayedCall", [](TweenEngine& e) { return e.DelayedCall(1.f, {}, false); }},
        TweenKind{"Sequence",
                  [](TweenEngine& e) -> Tween {
                      // The joined 0.25 s tween runs alongside the 0.5 s one, so with the interval
                      // the total is again 1 s.
                      return e.CreateSequence()
                          .Append(e.Float(0.f, 1.f, 0.5f, {}))
                          .Join(e.Float(0.f, 1.f, 0.25f, {}))
                          .AppendInterval(0.5f);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitsTest, ToPromiseOfAGoneTweenIsRejectedWithAReason) {
    // A default-made tween is not active. Its promise is rejected with a reason instead of waiting
    // for callbacks that cannot come.
    Promise<void> p = Utils::ToPromise(Tween());
    std::string reason;
    p.Catch([&](std::exception_ptr e) { reason = foundation::DescribeException(e); });
    EXPECT_EQ(reason, "ToPromise of a tween that is not active");
}

TEST_F(WaitsTest, SequenceLinkedToADestroyedObjectRejectsItsPromiseWithoutCompleting) {
    auto& e = TweenEngine::Default();
    engine::GameObject& window = engine.CreateObject("Window");
    std::vector<std::string> calls;
    foundation::Sequence s = e.CreateSequence();
    // The inserted tween starts at 0.5 s and ends at 1.5 s, which places the appended callback
    // there.
    s.Append(e.Float(0.f, 1.f, 1.f, {}))
        .Join(e.Float(0.f, 1.f, 1.f, {}))
        .Insert(0.5f, e.Float(0.f, 1.f, 1.f, {}))
        .AppendCallback([&] { calls.push_back("callback"); })
        .SetLink(window.Lifetime())
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    Utils::ToPromise(s).Catch([&](std::exception_ptr) { calls.push_back("rejected"); });
    Frames(3);
    // At 0.3 s the linked object goes and kills the sequence. The 20 further frames, 2 s, would
    // have reached its end, so the missing "callback" and "complete" prove it stopped.
    engine::Destroy(&window);
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill", "rejected"}));
}

TEST_F(WaitsTest, WaitPromiseOfZeroIsResolvedWhenReturned) {
    EXPECT_TRUE(game::PromiseUtils::WaitPromise(0.f, false).IsResolved());
}

TEST_F(WaitsTest, WaitPromiseIgnoringTimeScaleResolvesWhileTheGameIsPaused) {
    engine.GetTime().SetTimeScale(0.f);
    // No host is set in this test, so these waits do not depend on the main container. The flag
    // makes the first use real time: four frames give 0.4 s, and the fifth reaches 0.5.
    Promise<void> real = game::PromiseUtils::WaitPromise(0.5f, true);
    Promise<void> scaled = game::PromiseUtils::WaitPromise(0.5f, false);
    Frames(4);
    EXPECT_TRUE(real.IsPending());
    Frames(1);
    EXPECT_TRUE(real.IsResolved());
    EXPECT_TRUE(scaled.IsPending());
}

TEST_F(WaitsTest, WaitPromiseLeavesAPromiseSettledMeanwhileAsItWas) {
    Promise<void> p = game::PromiseUtils::WaitPromise(0.1f, true);
    p.Catch([](std::exception_ptr) {});
    // Settles the promise while its timer is still due at 0.1 s. Three frames pass that point, and
    // the late resolve must neither change the outcome nor log a complaint.
    p.TryReject(std::make_exception_ptr(std::runtime_error("Canceled")));
    Frames(3);
    EXPECT_TRUE(p.IsRejected());
    EXPECT_FALSE(logs.Contains("Reject"));
    EXPECT_FALSE(logs.Contains("Resolve"));
}
