/*
 * Drives the tween engine by hand with chosen time steps and checks the values it writes, the
 * order of its callbacks and the state of its handles. A test creates tweens or sequences that
 * write to its own local variables, advances them with Update or LateUpdate, then compares the
 * locals with hand-computed numbers. Update takes the scaled time step first and the unscaled one
 * second. The tests share the default engine and the log sink, so the fixture resets both around
 * each test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <ostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/Lifetime.h"
#include "foundation/log/LogSink.h"
#include "foundation/math/Color.h"
#include "foundation/tween/TweenEngine.h"

using namespace foundation;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Reset();
        LogSink::SetCallback([this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        // Tweens left over still refer to locals of the finished test body, so they are dropped
        // before anything can step them. The sink's lambda captures this fixture and has to go
        // before the fixture does.
        engine.Reset();
        LogSink::SetCallback({});
    }

    // Tweens `value` (a float owned by the test) to `end`.
    Tween Move(float& value, float end, float duration, Ease ease = Ease::Linear) {
        // Both closures hold `value` by reference, so it must outlive the tween. The ease is set
        // here because the engine's own default is OutQuad, while most sums below count on Linear.
        return engine
            .To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(ease);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Update(dt, dt);
    }

    TweenEngine& engine = TweenEngine::Default();
    std::vector<std::string> warnings;
    // Callback names in the order they ran; comparing the whole list also catches a callback that
    // runs twice.
    std::vector<std::string> calls;
};

} // namespace

TEST_F(TweenTest, CompletesThenRunsKillCallbackAndTheHandleGoesInactive) {
    float value = 0.f;
    Tween t = Move(value, 10.f, 1.f)
                  .OnComplete([this] { calls.push_back("complete"); })
                  .OnKill([this] { calls.push_back("kill"); });
    EXPECT_EQ(engine.TweenCount(), 1);
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_TRUE(t.IsActive());
    // The total of 1.1 s overshoots the duration by 0.1 s; the value has to stop at 10 and not run
    // on to 11.
    engine.Update(0.6f, 0.6f);
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(engine.TweenCount(), 0);
}

TEST_F(TweenTest, UsesOutQuadWhenNoEaseIsSet) {
    float value = 0.f;
    engine.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
    engine.Update(0.5f, 0.5f);
    // OutQuad at half time is 1 - 0.5^2 = 0.75; Linear would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, ReadsTheStartValueWhenTheDelayEnds) {
    float value = 0.f;
    Move(value, 10.f, 1.f).SetDelay(0.5f);
    engine.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.f);
    value = 4.f; // changed by someone else during the delay
    engine.Update(0.25f, 0.25f);
    engine.Update(0.5f, 0.5f);
    // The delay ends at 0.5 s, where the start is read as 4, so half the duration gives 4 + (10 -
    // 4) * 0.5 = 7. A start read at creation would give 5.
    EXPECT_FLOAT_EQ(value, 7.f);
}

TEST_F(TweenTest, TweensVectorsColoursAndRotations) {
    glm::vec2 v2{0.f};
    glm::vec3 v3{0.f};
    Color color{0.f, 0.f, 0.f, 1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
    engine.To<glm::vec2>([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2.f, 4.f), 1.f)
        .SetEase(Ease::Linear);
    engine.To<glm::vec3>([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(2.f, 4.f, 6.f), 1.f)
        .SetEase(Ease::Linear);
    engine.To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color{1.f, 0.5f, 0.f, 0.f}, 1.f)
        .SetEase(Ease::Linear);
    engine.To<glm::quat>([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarterTurn, 1.f)
        .SetEase(Ease::Linear);
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(v2, glm::vec2(1.f, 2.f));
    EXPECT_EQ(v3, glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(color, (Color{0.5f, 0.25f, 0.f, 0.5f}));
    // Half of a 90 degree turn is 45 degrees. Rotations are compared by angle or dot product with
    // a tolerance, because interpolating them rounds, while the halves above are exact in float.
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.f, 1e-3f);
    engine.Update(0.5f, 0.5f);
    EXPECT_NEAR(glm::dot(rotation, quarterTurn), 1.f, 1e-6f);
}

TEST_F(TweenTest, FloatHandsTheNumberToItsCallback) {
    std::vector<float> seen;
    engine.Float(2.f, 4.f, 1.f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Frames(2, 0.5f);
    // One call per step, with the value after that step; the start value 2 is not reported.
    EXPECT_EQ(seen, (std::vector<float>{3.f, 4.f}));
}

struct LoopCase {
    const char* name;
    // Total number of plays, not extra repeats; -1 repeats without end.
    int loops;
    LoopType type;
    std::vector<float> expected; // value after each 0.5 s step of a 1 s tween from 0 to 10
    // Whether the tween has finished by the last expected step.
    bool completes;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowTheLoopKind) {
    const LoopCase& c = GetParam();
    float value = 0.f;
    bool completed = false;
    Tween t = Move(value, 10.f, 1.f).SetLoops(c.loops, c.type).OnComplete([&] { completed = true; });
    std::vector<float> seen;
    // The length of the expected list decides how long the tween runs: four entries are 2 s,
    // enough for two loops.
    for (size_t i = 0; i < c.expected.size(); ++i) {
        engine.Update(0.5f, 0.5f);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(completed, c.completes);
    EXPECT_EQ(t.IsActive(), !c.completes);
}

// At a loop boundary a Restart tween already shows the start of the next loop, hence 0 and not 10
// after 1 s; the end value shows after the last loop. Yoyo turns round there, so both readings
// give 10. An even number of Yoyo loops ends at the start, an odd number at the end.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenLoops,
    ::testing::Values(
        LoopCase{"RestartTwice", 2, LoopType::Restart, {5.f, 0.f, 5.f, 10.f}, true},
        LoopCase{"YoyoTwiceEndsAtTheStart", 2, LoopType::Yoyo, {5.f, 10.f, 5.f, 0.f}, true},
        LoopCase{"YoyoThreeTimesEndsAtTheEnd", 3, LoopType::Yoyo, {5.f, 10.f, 5.f, 0.f, 5.f, 10.f}, true},
        LoopCase{"EndlessYoyoNeverCompletes", -1, LoopType::Yoyo,
                 {5.f, 10.f, 5.f, 0.f, 5.f, 10.f, 5.f, 0.f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, UnscaledDelayedCallRunsWhileTheGameIsPaused) {
    int unscaled = 0, scaled = 0;
    engine.DelayedCall(0.5f, [&] { ++unscaled; }, true);
    engine.DelayedCall(0.5f, [&] { ++scaled; }, false);
    // Scaled time stands still while 1 s of unscaled time passes, twice the delay, which also
    // shows that the call does not repeat. The scaled call is the one tween left.
    for (int i = 0; i < 10; ++i) engine.Update(0.f, 0.1f);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(engine.TweenCount(), 1);
}

TEST_F(TweenTest, DelayedCallOfZeroSecondsRunsAtTheNextStepNotAtCreation) {
    int fired = 0;
    engine.DelayedCall(0.f, [&] { ++fired; }, false);
    EXPECT_EQ(fired, 0);
    // A step of no time at all is enough to run it.
    engine.Update(0.f, 0.f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, LateTweensStepOnlyInLateUpdate) {
    float value = 0.f;
    Move(value, 10.f, 1.f).SetUpdate(UpdateType::Late);
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.f);
    engine.LateUpdate(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
}

TEST_F(TweenTest, KillStopsInPlaceAndKillWithCompleteJumpsToTheEnd) {
    float a = 0.f, b = 0.f;
    Tween ta = Move(a, 10.f, 1.f).OnComplete([this] { calls.push_back("a complete"); })
                   .OnKill([this] { calls.push_back("a kill"); });
    Tween tb = Move(b, 10.f, 1.f).OnComplete([this] { calls.push_back("b complete"); })
                   .OnKill([this] { calls.push_back("b kill"); });
    engine.Update(0.5f, 0.5f);
    ta.Kill();
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a, 5.f);
    EXPECT_FLOAT_EQ(b, 10.f);
    // Both kills take effect inside the call, without another Update. Plain Kill leaves a at 5 and
    // skips OnComplete; Kill(true) writes the end value, then runs OnComplete before OnKill.
    EXPECT_EQ(calls, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_FALSE(ta.IsActive());
    ta.Kill(true); // inactive handle: nothing happens
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsOwnerWithoutCompleting) {
    float value = 0.f;
    auto owner = std::make_unique<Lifetime>();
    Tween t = Move(value, 10.f, 1.f).SetLink(owner->Handle())
                  .OnComplete([this] { calls.push_back("complete"); })
                  .OnKill([this] { calls.push_back("kill"); });
    t.Pause(); // paused tweens die with their owner too
    engine.Update(0.5f, 0.5f);
    owner.reset();
    // The check comes after another Update. The tween is paused, so the link has to be looked at
    // even for tweens that are not advancing.
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(TweenTest, KillTargetKillsOnlyThatTargetsTweens) {
    // Only the addresses of these two matter, as keys for SetTarget; their values are not used.
    int a = 0, b = 0;
    float value = 0.f;
    Move(value, 1.f, 1.f).SetTarget(&a);
    engine.DelayedCall(1.f, [] {}, false).SetTarget(&a);
    Tween other = Move(value, 1.f, 1.f).SetTarget(&b);
    EXPECT_EQ(engine.KillTarget(&a), 2);
    EXPECT_EQ(engine.KillTarget(&a), 0);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(engine.TweenCount(), 1);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    float a = 0.f, b = 0.f;
    Tween old = Move(a, 10.f, 1.f);
    old.Kill();
    Tween fresh = Move(b, 10.f, 1.f);
    EXPECT_NE(old, fresh);
    // Had these calls reached the new tween, it would be killed, or the 5 s delay would hold b at
    // 0 after the step below.
    old.SetDelay(5.f).Kill();
    EXPECT_TRUE(fresh.IsActive());
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(b, 5.f);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensDuringAStep) {
    float a = 0.f, b = 0.f;
    // Sized up front, because the tweens keep references to the elements and growing the vector
    // would leave them dangling.
    std::vector<float> made(300, 0.f);
    Tween victim = Move(b, 10.f, 1.f).OnKill([this] { calls.push_back("victim kill"); });
    Move(a, 10.f, 0.5f).OnComplete([&] {
        victim.Kill();
        for (float& m : made) Move(m, 10.f, 1.f); // grows the arrays
    });
    Tween self = Move(a, 1.f, 1.f);
    // The tween kills itself while its own callback is running, so the engine must not rely on its
    // record being live once the callback returns.
    self.OnUpdate([&] { self.Kill(); });
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"victim kill"}));
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(made.back(), 0.f); // made during the step: first stepped by the next one
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(made.front(), 5.f);
    EXPECT_FLOAT_EQ(made.back(), 5.f);
    // The tween on a completed, and the victim and self were killed, which leaves the 300 made in
    // the callback.
    EXPECT_EQ(engine.TweenCount(), 300);
}

TEST_F(TweenTest, OnUpdateMayReplaceItselfFromInside) {
    float value = 0.f;
    int first = 0, second = 0;
    Tween t = Move(value, 10.f, 1.f);
    t.OnUpdate([&] {
        ++first;
        // This replaces the closure that is running at that moment, so the engine has to keep the
        // old one alive until it returns. The first runs in frame one, the second in frames two
        // and three.
        t.OnUpdate([&] { ++second; });
    });
    Frames(3, 0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(TweenTest, GrowingPastTheCapacityWarnsOncePerGrowthAndNeverFails) {
    engine.SetCapacity(2, 1);
    float value = 0.f;
    // The third tween exceeds the capacity of 2 and grows it to 4 with one warning; the fourth
    // fits. Below, the second sequence exceeds its own capacity of 1 and adds the second warning.
    for (int i = 0; i < 4; ++i) Move(value, 1.f, 1.f);
    EXPECT_EQ(engine.TweenCount(), 4);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(engine.TweenCapacity(), 4);
    engine.CreateSequence();
    engine.CreateSequence();
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(TweenTest, KeptTweenRewindsToItsStartAndReplays) {
    float value = 1.f;
    int completions = 0;
    Tween squash = Move(value, 0.5f, 0.1f).SetAutoKill(false).OnComplete([&] { ++completions; });
    // The first frame finishes the tween; the second shows that a finished tween kept alive does
    // not complete again.
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(squash.IsActive());
    EXPECT_TRUE(squash.IsComplete());
    EXPECT_FALSE(squash.IsPlaying());
    // Writes the start value back at once, without an Update; Play is then needed to run it again.
    squash.Rewind();
    EXPECT_FLOAT_EQ(value, 1.f);
    squash.Play();
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 2);
}

// ---------------------------------------------------------------------------------
// Sequences

TEST_F(TweenTest, SequencePlacesAppendJoinInsertAndCallbacks) {
    float a = 0.f, b = 0.f, c = 0.f;
    std::vector<std::pair<std::string, float>> log;
    // Moved on before each Update, so a callback logs the end of the step it ran in: the one
    // placed at 0 logs 0.5.
    float clock = 0.f;
    Sequence s = engine.CreateSequence();
    s.Append(Move(a, 10.f, 1.f))          // 0..1
        .Join(Move(b, 10.f, 2.f))          // 0..2
        .AppendInterval(0.5f)              // 2..2.5
        .AppendCallback([&] { log.emplace_back("appended", clock); })
        .Insert(0.5f, Move(c, 10.f, 1.f))  // 0.5..1.5
        .InsertCallback(0.f, [&] { log.emplace_back("at zero", clock); })
        .OnComplete([&] { log.emplace_back("complete", clock); });
    // The timeline lasts 2.5 s, so the fifth step completes it and the sixth shows that nothing
    // fires again. After 1 s, a is done, b is halfway through its 2 s, and c, begun at 0.5, is
    // halfway too. Insert ends at 1.5 and so does not lengthen the timeline.
    for (int i = 0; i < 6; ++i) {
        clock += 0.5f;
        engine.Update(0.5f, 0.5f);
        if (i == 1) {
            EXPECT_FLOAT_EQ(a, 10.f);
            EXPECT_FLOAT_EQ(b, 5.f);
            EXPECT_FLOAT_EQ(c, 5.f);
        }
    }
    EXPECT_EQ(log, (std::vector<std::pair<std::string, float>>{
                       {"at zero", 0.5f}, {"appended", 2.5f}, {"complete", 2.5f}}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(engine.TweenCount(), 0);
    EXPECT_EQ(engine.SequenceCount(), 0);
}

TEST_F(TweenTest, SequenceKilledThroughItsOwnerFiresKillAndNeverComplete) {
    float a = 0.f, b = 0.f, c = 0.f;
    auto owner = std::make_unique<Lifetime>();
    int callbacks = 0;
    Sequence s = engine.CreateSequence();
    Tween inner = Move(a, 10.f, 1.f);
    s.Append(inner)
        .Join(Move(b, 10.f, 1.f))
        .Insert(0.5f, Move(c, 10.f, 1.f))
        .AppendCallback([&] { ++callbacks; })
        .SetLink(owner->Handle())
        .OnComplete([this] { calls.push_back("complete"); })
        .OnKill([this] { calls.push_back("kill"); });
    engine.Update(0.75f, 0.75f);
    owner.reset();
    // Two more seconds would carry the sequence past its end at 1.5 s if it were still running; a
    // stays at the 7.5 reached at 0.75 s.
    Frames(4, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FLOAT_EQ(a, 7.5f);
    EXPECT_EQ(engine.TweenCount(), 0);
}

TEST_F(TweenTest, SequenceStepReadsItsStartWhereThePreviousStepEnded) {
    float scale = 1.f;
    Sequence s = engine.CreateSequence();
    s.Append(Move(scale, 0.5f, 0.5f)).Append(Move(scale, 2.f, 0.5f));
    engine.Update(0.75f, 0.75f);
    // The second step starts from the 0.5 left by the first: halfway, 0.5 + 1.5 * 0.5 = 1.25. A
    // start read at creation would be 1 and give 1.5.
    EXPECT_FLOAT_EQ(scale, 1.25f);
    engine.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(scale, 2.f);
}

TEST_F(TweenTest, SequenceEaseShapesTheWholeTimeline) {
    float value = 0.f;
    Sequence s = engine.CreateSequence();
    s.Append(Move(value, 10.f, 1.f)).SetEase(Ease::InQuad);
    engine.Update(0.5f, 0.5f);
    // The ease bends the sequence's time: InQuad turns 0.5 into 0.25, and the linear child at 0.25
    // gives 2.5.
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, RestartLoopsOfASequenceReplayItsCallbacks) {
    int plays = 0;
    Sequence s = engine.CreateSequence();
    s.AppendCallback([&] { ++plays; }).AppendInterval(0.3f).SetLoops(3);
    bool done = false;
    s.OnComplete([&] { done = true; });
    // Three loops take 0.9 s; the frames go on to 2 s to show there is no fourth play.
    Frames(20, 0.1f);
    EXPECT_EQ(plays, 3);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, EndlessSequenceRepeatsUntilKilled) {
    float scale = 1.f;
    Sequence s = engine.CreateSequence();
    s.Append(Move(scale, 1.5f, 0.5f)).Append(Move(scale, 1.f, 0.5f)).SetLoops(-1);
    Frames(5, 0.25f); // 1.25 s: a quarter into the second loop
    EXPECT_FLOAT_EQ(scale, 1.25f);
    // An endless sequence has no last loop, so completing it goes to the end of its timeline,
    // where scale is 1.
    s.Kill(true);
    EXPECT_FLOAT_EQ(scale, 1.f);
}

TEST_F(TweenTest, YoyoSequenceRunsBackToItsStart) {
    float value = 0.f;
    Sequence s = engine.CreateSequence();
    s.Append(Move(value, 10.f, 1.f)).SetLoops(2, LoopType::Yoyo);
    // After 1.5 s the second loop is halfway back, at 5; the next step reaches 0 and ends the
    // sequence.
    Frames(3, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KeptSequenceRewindsToItsStartValues) {
    float scale = 1.f;
    Sequence s = engine.CreateSequence();
    s.Append(Move(scale, 0.5f, 0.1f)).Append(Move(scale, 2.f, 0.1f)).SetAutoKill(false);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(scale, 2.f);
    // Both steps write scale, and the second one started from 0.5. The start of the first, 1, has
    // to be what remains after the rewind.
    s.Rewind();
    EXPECT_FLOAT_EQ(scale, 1.f);
    s.Restart();
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(scale, 0.5f);
}

TEST_F(TweenTest, KillWithCompleteRunsTheRemainingCallbacksOfASequence) {
    float value = 0.f;
    Sequence s = engine.CreateSequence();
    s.Append(Move(value, 10.f, 1.f))
        .AppendCallback([this] { calls.push_back("interactive"); })
        .OnComplete([this] { calls.push_back("complete"); })
        .OnKill([this] { calls.push_back("kill"); });
    engine.Update(0.5f, 0.5f);
    // The callback still ahead on the timeline runs first, then OnComplete, then OnKill.
    s.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"interactive", "complete", "kill"}));
}

TEST_F(TweenTest, TweenInsideASequenceIsKilledOnlyWithIt) {
    float value = 0.f;
    Tween inner = Move(value, 10.f, 1.f);
    Sequence s = engine.CreateSequence();
    s.Append(inner);
    // The sequence owns the tween once it is appended, so this kill is refused with a warning and
    // the handle stays active.
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(warnings.size(), 1u);
    s.Append(inner); // already placed
    EXPECT_EQ(warnings.size(), 2u);
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
}

TEST_F(TweenTest, CallbackInsideASequenceMayKillTheSequence) {
    float value = 0.f;
    Sequence s = engine.CreateSequence();
    // The callback sits at time 0 and kills the sequence that is running it. The same 0.5 s step
    // would also reach the move behind it, so the engine must stop there for value to stay 0.
    s.AppendCallback([&] { s.Kill(); })
        .Append(Move(value, 10.f, 1.f))
        .OnKill([this] { calls.push_back("kill"); });
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
    EXPECT_FLOAT_EQ(value, 0.f);
    EXPECT_EQ(engine.TweenCount(), 0);
}

TEST_F(TweenTest, ResetMakesEveryOldHandleInactive) {
    float value = 0.f;
    Tween t = Move(value, 1.f, 1.f);
    engine.Reset();
    EXPECT_FALSE(t.IsActive());
    Tween fresh = Move(value, 1.f, 1.f);
    // Handles must stay distinct across a Reset, or the old one could pass for a tween made
    // afterwards.
    EXPECT_NE(t, fresh);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensStillStep) {
    float a = 0.f, b = 0.f;
    engine.To<float>([&] { return a; }, [](float) { throw std::runtime_error("bad setter"); }, 1.f, 1.f);
    // A delayed call runs as the tween's OnComplete, which is why the log names it so; its OnKill
    // still runs after the throw.
    engine.DelayedCall(0.f, [] { throw std::runtime_error("bad callback"); }, false)
        .OnKill([this] { calls.push_back("kill"); });
    Move(b, 10.f, 1.f);
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(b, 5.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
    // An ASSERT, because the lines below index into the list. The order of the warnings follows
    // the order of creation.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "[Tween] a tween step threw: bad setter");
    EXPECT_EQ(warnings[1], "[Tween] OnComplete threw: bad callback");
}

TEST_F(TweenTest, SequenceInsideALoopingSequenceReplaysEachLoop) {
    float value = 0.f;
    int inner = 0;
    Sequence child = engine.CreateSequence();
    child.AppendCallback([&] { ++inner; }).Append(Move(value, 10.f, 0.5f));
    Sequence outer = engine.CreateSequence();
    // One outer loop lasts 1 s: the child for 0.5 s, then the interval.
    outer.Append(child).AppendInterval(0.5f).SetLoops(2);
    engine.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 5.f);
    engine.Update(0.5f, 0.5f); // in the interval after the inner sequence
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_EQ(inner, 1);
    engine.Update(0.5f, 0.5f); // a quarter into the second loop
    // At 1.25 s the child is again halfway from 0 to 10, so the new loop starts from the original
    // 0, not from the 10 the first loop left.
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_EQ(inner, 2);
    // Reaches 2.25 s, past the 2 s of both loops; the child then ends together with the outer
    // sequence.
    engine.Update(1.f, 1.f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(engine.SequenceCount(), 0);
}
