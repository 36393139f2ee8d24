/*
 * Pins down what one Engine::Step does: how many fixed steps it runs, how the clocks move, in
 * which order components, hooks, posted actions and destruction come, and what the profile counts.
 * Frame lengths are passed to Step, so the tests don't depend on real time. A component's Start
 * comes after the fixed steps of its first frame, so many tests spend one step on starting before
 * they measure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/frame/FrameProfile.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/engine/AssertCapture.h"
#include "support/engine/LogCapture.h"

using engine::Engine;
using engine::FramePhase;
using engine::GameObject;

namespace {
struct FixedCounter : engine::Component {
    int fixed = 0;
    float deltaInFixed = 0;
    void FixedUpdate() override {
        ++fixed;
        // Read inside the fixed step, where DeltaTime gives the fixed step's length and not the
        // frame's.
        deltaInFixed = GetTime().DeltaTime();
    }
};

// Returns the fixed updates that reached the counter in each frame, as differences, so earlier
// steps of the same engine don't matter.
std::vector<int> FixedStepsPerFrame(Engine& engine, FixedCounter& counter, const std::vector<double>& frames) {
    std::vector<int> out;
    for (double dt : frames) {
        const int before = counter.fixed;
        engine.Step(dt);
        out.push_back(counter.fixed - before);
    }
    return out;
}
} // namespace

TEST(FrameLoop, FixedStepsFollowTheAccumulator) {
    struct Case {
        const char* name;
        float timeScale;
        std::vector<double> frames;
        std::vector<int> expected;
    };
    // The first entry is 0 even when a fixed step runs, because the component hasn't started by
    // then. In the first row the time left over is 0.01 after frame one, then 0.04 gives 2 steps
    // with nothing left, then 0.03 gives 1 and leaves 0.01 again. In the last row 10 s is cut to
    // 0.333; with the 0.01 carried over that makes 0.343, or 17 steps, where the cut frame alone
    // would give 16.
    const std::vector<Case> cases = {
        {"frames of 0.03 over steps of 0.02", 1.f, {0.03, 0.03, 0.03, 0.03, 0.03, 0.03}, {0, 2, 1, 2, 1, 2}},
        {"frames of 0.02", 1.f, {0.02, 0.02, 0.02}, {0, 1, 1}},
        {"half time scale", 0.5f, {0.04, 0.04, 0.04}, {0, 1, 1}},
        {"paused", 0.f, {0.1, 0.1}, {0, 0}},
        {"one long frame is cut to a third of a second", 1.f, {0.01, 10.0}, {0, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.GetTime().SetTimeScale(c.timeScale);
        auto& counter = engine.CreateObject("o").AddComponent<FixedCounter>();
        EXPECT_EQ(FixedStepsPerFrame(engine, counter, c.frames), c.expected);
        if (counter.fixed > 0) {
            EXPECT_FLOAT_EQ(counter.deltaInFixed, 0.02f) << "a fixed step is 0.02 s of scaled time";
        }
    }
}

TEST(FrameLoop, FirstFrameStartsBeforeAnyFixedStepSoFramesOf003Give1212AfterIt) {
    Engine engine;
    auto& counter = engine.CreateObject("o").AddComponent<FixedCounter>();
    // A frame of no length adds nothing to the accumulator, so the counts below begin from zero:
    // 0.03 gives 1 step, 0.01 + 0.03 gives 2, and so on.
    engine.Step(0.0);  // starts the component
    EXPECT_EQ(FixedStepsPerFrame(engine, counter, {0.03, 0.03, 0.03, 0.03}), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(engine.GetTime().FixedStepCount(), 6);
    EXPECT_FLOAT_EQ(counter.deltaInFixed, 0.02f);
}

TEST(FrameLoop, FixedTimeIsTheSumOfTheFixedStepsWithoutDrift) {
    Engine engine;
    EXPECT_EQ(engine.GetTime().FixedTime(), 0.0);
    double seenInStep = -1;
    auto hook = engine.AddFrameHook(FramePhase::FixedStep, "probe", [&] { seenInStep = engine.GetTime().FixedTime(); });
    engine.Step(0.05);  // two steps of 0.02, 0.01 left over
    EXPECT_DOUBLE_EQ(engine.GetTime().FixedTime(), 0.04);
    EXPECT_DOUBLE_EQ(seenInStep, 0.04) << "inside a step it already counts that step";
    engine.GetTime().SetTimeScale(0);
    engine.Step(1.0);
    EXPECT_DOUBLE_EQ(engine.GetTime().FixedTime(), 0.04) << "a paused clock runs no step";
    engine.GetTime().SetTimeScale(1);
    // The 0.01 left over from before the pause still counts. It puts the total half a step past a
    // boundary, 45000.5 steps, so rounding in the sum can't tip the final count.
    for (int i = 0; i < 30000; ++i) engine.Step(0.03);
    // 900.01 s of frames: 45000 more steps; a float sum would have drifted by now.
    EXPECT_EQ(engine.GetTime().FixedStepCount(), 45002);
    EXPECT_DOUBLE_EQ(engine.GetTime().FixedTime(), 45002 * 0.02);
}

TEST(FrameLoop, TimeAdvancesScaledAndUnscaled) {
    double fakeClock = 100.0;
    // The injected clock starts at 100, so only the later 7.5 may show as time since startup; the
    // stepped frames don't enter into it.
    Engine engine({.realTimeClock = [&] { return fakeClock; }});
    engine::Time& time = engine.GetTime();
    engine.Step(0.1);
    time.SetTimeScale(0.5f);
    engine.Step(0.1);
    fakeClock += 7.5;
    EXPECT_EQ(time.FrameCount(), 2);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    // 0.1 at full scale plus 0.1 at half scale; the unscaled clock takes both in full.
    EXPECT_NEAR(time.Seconds(), 0.15, 1e-9);
    EXPECT_NEAR(time.UnscaledSeconds(), 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 7.5);
    // A negative scale becomes 0, a pause, and a fixed step of 0 leaves the length at 0.02. With a
    // length of 0 the accumulator could never be used up.
    time.SetTimeScale(-1.f);
    EXPECT_EQ(time.TimeScale(), 0.f);
    time.SetFixedDeltaTime(0.f);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
}

TEST(FrameLoop, PhasesAndHooksRunInTheDocumentedOrder) {
    Engine engine;
    std::vector<std::string> order;
    struct Probe : engine::Component {
        std::vector<std::string>* order;
        void FixedUpdate() override { order->push_back("FixedUpdate"); }
        void Start() override { order->push_back("Start"); }
        void Update() override { order->push_back("Update"); }
        void LateUpdate() override { order->push_back("LateUpdate"); }
        void OnDestroy() override { order->push_back("OnDestroy"); }
    };
    auto& probe = engine.CreateObject("o").AddComponent<Probe>();
    // Must be set before the first step, as the callbacks use the pointer unchecked.
    probe.order = &order;
    auto fixedHook = engine.AddFrameHook(FramePhase::FixedStep, "fixed", [&] { order.push_back("fixed hook"); });
    auto drainHook = engine.AddFrameHook(FramePhase::EventDrain, "drain", [&] { order.push_back("drain hook"); });
    auto endHook = engine.AddFrameHook(FramePhase::EndOfFrame, "end", [&] { order.push_back("end hook"); });
    engine.MainThread().Post([&] { order.push_back("main-thread action"); });
    engine.Step(0.0);
    // Drops the starting frame, so the list holds one ordinary frame. Its 0.02 s gives exactly one
    // fixed step.
    order.clear();
    engine.MainThread().Post([&] { order.push_back("main-thread action"); });
    // Destruction waits for the end of the frame: the object still gets its updates, and OnDestroy
    // comes after even the drain hook.
    engine::Destroy(&probe.GetGameObject());
    engine.Step(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "fixed hook", "main-thread action", "Update", "LateUpdate",
                                               "end hook", "drain hook", "OnDestroy"}));
}

TEST(FrameLoop, AProfileTimesEachHookByNameAndEachComponentTypeByItsUpdates) {
    Engine engine;
    struct Walker : engine::Component {
        void Update() override {}
        void LateUpdate() override {}
        std::string_view TypeName() const override { return "Walker"; }
    };
    engine.CreateObject("a").AddComponent<Walker>();
    engine.CreateObject("b").AddComponent<Walker>();
    int endRuns = 0;
    auto endHook = engine.AddFrameHook(FramePhase::EndOfFrame, "end", [&] { ++endRuns; });
    auto fixedHook = engine.AddFrameHook(FramePhase::FixedStep, "fixed", [] {});
    engine.Step(0.02);  // started: from now on in every update phase
    engine::FrameProfile profile;
    engine.SetFrameProfile(&profile);
    for (int i = 0; i < 3; ++i) engine.Step(0.02);
    auto calls = [&](std::string_view name) -> std::uint64_t {
        for (const auto& s : profile.Sections())
            if (s.name == name) return s.calls;
        return 0;
    };
    // 2 * 3 * 3 includes the fixed phase, although Walker declares no FixedUpdate.
    EXPECT_EQ(calls("Walker"), 18u);  // two objects, three update phases, three frames
    EXPECT_EQ(calls("end"), 3u);
    EXPECT_EQ(calls("fixed"), 3u);
    EXPECT_EQ(calls("tweens"), 6u);  // the normal and the late ones
    // One run more than the profile counted, from the frame before it was attached.
    EXPECT_EQ(endRuns, 4);
    profile.Clear();
    // The engine was handed only the address, and profile is destroyed before engine, so it is
    // detached here. The next step must then leave the cleared profile empty.
    engine.SetFrameProfile(nullptr);
    engine.Step(0.02);
    EXPECT_TRUE(profile.Sections().empty());
    EXPECT_EQ(profile.Seconds("Walker"), 0.0);
}

namespace {
// Each counts the update hooks that reach it, under the name the phase has.
struct HookCalls {
    int fixed = 0, update = 0, late = 0;
};
// Finds the counters for a type name, adding zeroed ones the first time. The returned reference
// holds only until a new name is added, since the vector may then move its elements. The counts
// are static and outlast any one engine.
HookCalls& CallsOf(std::string_view type) {
    static std::vector<std::pair<std::string, HookCalls>> calls;
    for (auto& [name, c] : calls)
        if (name == type) return c;
    return calls.emplace_back(std::string(type), HookCalls{}).second;
}
struct FixedBase : engine::Component {
    // TypeName is virtual, so a call through an heir is counted under the heir's name.
    void FixedUpdate() override { ++CallsOf(TypeName()).fixed; }
};
// Declares nothing itself: its base's hook is the one to run.
struct FixedHeir : FixedBase {
    std::string_view TypeName() const override { return "FixedHeir"; }
};
struct PrivateLate : engine::Component {
    std::string_view TypeName() const override { return "PrivateLate"; }

private:
    // Private here, but still an override of the virtual in Component, so a call through the base
    // reaches it.
    void LateUpdate() override { ++CallsOf(TypeName()).late; }
};
struct UpdateAndLate : PrivateLate {
    std::string_view TypeName() const override { return "UpdateAndLate"; }

protected:
    void Update() override { ++CallsOf(TypeName()).update; }
};
} // namespace

TEST(FrameLoop, EveryUpdateHookATypeOrOneOfItsBasesDeclaresIsCalledWhicheverWayItWasMade) {
    // Registered before the template is parsed, since the template refers to the types by these
    // names.
    engine::ComponentRegistry::Register<FixedHeir>("FixedHeir");
    engine::ComponentRegistry::Register<UpdateAndLate>("UpdateAndLate");
    Engine engine;
    const engine::Template* t = engine.ParseTemplate(
        R"({"name": "made", "components": [{"type": "FixedHeir"}, {"type": "UpdateAndLate"}]})", "Prefabs/Made.json");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(engine.Instantiate(*t), nullptr);
    GameObject& added = engine.CreateObject("added");
    added.AddComponent<FixedHeir>();
    added.AddComponent<PrivateLate>();
    added.AddComponent<UpdateAndLate>();
    engine.Step(0.0);  // the starts
    // Clears what the starting frame counted. It also puts all three names in the list, so the
    // references taken below stay good.
    for (const char* type : {"FixedHeir", "PrivateLate", "UpdateAndLate"}) CallsOf(type) = {};
    for (int i = 0; i < 3; ++i) engine.Step(0.02);
    struct Case {
        const char* type;
        int fixed, update, late;  // three frames of one fixed step, one or two components
    };
    // FixedHeir and UpdateAndLate exist twice, once from the template and once added directly, so
    // three frames give 2 * 3 = 6. PrivateLate was only added directly and gives 3.
    for (const Case& c : {Case{"FixedHeir", 6, 0, 0}, Case{"PrivateLate", 0, 0, 3}, Case{"UpdateAndLate", 0, 6, 6}}) {
        SCOPED_TRACE(c.type);
        const HookCalls& got = CallsOf(c.type);
        EXPECT_EQ(got.fixed, c.fixed);
        EXPECT_EQ(got.update, c.update);
        EXPECT_EQ(got.late, c.late);
    }
}

TEST(FrameLoop, ResetTokenRemovesItsHookAndThrowingHooksDoNotStopOthers) {
    test::LogCapture logs;
    Engine engine;
    int calls = 0;
    auto throwing = engine.AddFrameHook(FramePhase::EndOfFrame, "bad", [] { throw std::runtime_error("hook"); });
    engine::FrameHookToken counting = engine.AddFrameHook(FramePhase::EndOfFrame, "count", [&] { ++calls; });
    // Hooks of a phase run in the order they were added: in the first frame the count goes to 1
    // before this one removes it, and in the second it is gone. The throwing hook comes first, so
    // a stop at the exception would have left the count at 0.
    auto remover = engine.AddFrameHook(FramePhase::EndOfFrame, "remover", [&] { counting.Reset(); });
    engine.Step(0.01);
    engine.Step(0.01);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs.Contains("frame hook 'bad' threw: hook"));
}

TEST(FrameLoop, HookTokenOutlivingItsEngineIsHarmless) {
    engine::FrameHookToken token;
    {
        Engine engine;
        token = engine.AddFrameHook(FramePhase::EndOfFrame, "x", [] {});
    }
    // The engine is gone by now, so there is no hook left to remove and the reset must do nothing.
    token.Reset();
    SUCCEED();
}

TEST(FrameLoop, AStepFromInsideAStepIsRefused) {
    test::AssertCapture asserts;
    Engine engine;
    struct Nested : engine::Component {
        // If the inner step were let through, it would call this Update again, without end. It
        // must be refused with one assert and no extra frame counted.
        void Update() override { GetEngine().Step(0.01); }
    };
    engine.CreateObject("o").AddComponent<Nested>();
    engine.Step(0.01);
    EXPECT_EQ(engine.GetTime().FrameCount(), 1);
    EXPECT_EQ(asserts.messages.size(), 1u);
}

TEST(FrameLoop, CurrentIsTheNewestLiveEngineWhateverOrderTheyEnd) {
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), second.get());
    // The older one ends first, which must not change the current one. When the second ends, the
    // result has to be null and not the first, which no longer exists.
    first.reset();
    EXPECT_EQ(Engine::Current(), second.get());
    second.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}
