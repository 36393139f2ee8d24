// The engine's kept storage: kill callbacks, freed records and sequences' children are
// reused, never carried over, and a steady stream of tweens allocates nothing; the
// closures tweens read and write through are held in place.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/tween/InlineFunction.h"
#include "foundation/tween/TweenEngine.h"

namespace {
// Allocations of this executable while `counting` is set.
std::atomic<bool> counting{false};
std::atomic<long> counted{0};

// Out of line, so that the compiler does not pair a free with a new it can see.
__attribute__((noinline)) void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) counted.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void Free(void* p) noexcept { std::free(p); }
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

using namespace foundation;

namespace {

// Tells the log when the callback holding it lets go of it.
struct Held {
    Held(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { log->push_back("gone " + name); }
    std::vector<std::string>* log;
    std::string name;
};

class TweenReuseTest : public ::testing::Test {
protected:
    void SetUp() override { engine.Reset(); }
    void TearDown() override { engine.Reset(); }
    Tween Move(float& value, float end, float duration) {
        return engine.To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // An OnKill that logs and holds a `Held` of the same name.
    std::function<void()> Logged(const std::string& name, std::function<void()> also = {}) {
        auto held = std::make_shared<Held>(&log, name);
        return [this, name, held, also] {
            log.push_back("kill " + name);
            if (also) also();
        };
    }
    TweenEngine& engine = TweenEngine::Default();
    std::vector<std::string> log;
};

} // namespace

TEST_F(TweenReuseTest, KillCallbacksRunInOrderAKillFromInsideRunsItsOwnAtOnceAndTheirStateGoesAfter) {
    float a = 0.f, b = 0.f, c = 0.f;
    Tween other = Move(c, 1.f, 1.f);
    other.OnKill(Logged("other"));
    Tween first = Move(a, 1.f, 1.f);
    first.OnKill(Logged("first", [&] { other.Kill(); }));
    Sequence s = engine.CreateSequence();
    s.Append(first).Append(Move(b, 1.f, 1.f).OnKill(Logged("second"))).OnKill(Logged("sequence"));
    engine.Update(0.5f, 0.5f);
    s.Kill();
    // The children first, then the sequence; what a callback killed is told and let go of
    // inside it; the callbacks' state goes once they all ran, in the order they ran.
    EXPECT_EQ(log, (std::vector<std::string>{"kill first", "kill other", "gone other", "kill second", "kill sequence",
                                             "gone first", "gone second", "gone sequence"}));
    EXPECT_EQ(engine.TweenCount(), 0);
    EXPECT_EQ(engine.SequenceCount(), 0);
}

TEST_F(TweenReuseTest, ARecordReusedAfterASequenceCarriesNothingOver) {
    float a = 0.f, b = 0.f, fresh = 0.f;
    int oldCallbacks = 0;
    Sequence old = engine.CreateSequence();
    old.Append(Move(a, 10.f, 1.f)).AppendCallback([&oldCallbacks] { ++oldCallbacks; }).Append(Move(b, 10.f, 1.f));
    auto held = std::make_shared<Held>(&log, "old");
    old.OnComplete([held] {});
    held.reset();
    old.Kill();
    engine.Update(0.f, 0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"gone old"})) << "a freed record's state goes with the step";

    // Made in the freed records: only its own children run, from its own start.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        a = b = fresh = 0.f;
        int callbacks = 0;
        Sequence again = engine.CreateSequence();
        again.Append(Move(fresh, 4.f, 1.f)).AppendCallback([&callbacks] { ++callbacks; });
        for (int i = 0; i < 5; ++i) engine.Update(0.25f, 0.25f);
        EXPECT_FLOAT_EQ(fresh, 4.f);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FLOAT_EQ(a, 0.f);
        EXPECT_FLOAT_EQ(b, 0.f);
        EXPECT_EQ(oldCallbacks, 0);
        EXPECT_FALSE(again.IsActive());
    }
    EXPECT_EQ(engine.TweenCount(), 0);
    EXPECT_EQ(engine.SequenceCount(), 0);
}

TEST_F(TweenReuseTest, TweensSequencesAndKillsMadeFrameAfterFrameAllocateNothingOnceWarm) {
    float value = 0.f, other = 0.f;
    int kills = 0;
    auto frame = [&](int i) {
        // A fly-in with a kill callback, a sequence of two and a delayed call, as a catch
        // makes, among a varying number of other tweens: the sequence lands in a different
        // freed record from frame to frame.
        for (int k = 0; k < i % 7; ++k) Move(other, 1.f, 0.02f * static_cast<float>(k + 1));
        Move(value, 1.f, 0.05f).OnKill([&kills] { ++kills; });
        Sequence s = engine.CreateSequence();
        s.Append(Move(other, 2.f, 0.05f)).Join(Move(value, 3.f, 0.05f)).AppendCallback([&kills] { ++kills; });
        engine.DelayedCall(0.05f, [&kills] { ++kills; }, false);
        Tween killed = Move(other, 5.f, 1.f).OnKill([&kills] { ++kills; });
        killed.Kill();
        engine.Update(1.f / 60, 1.f / 60);
    };
    // Warm: every kept list has grown to what this pattern of tweens needs.
    for (int i = 0; i < 210; ++i) frame(i);
    counted = 0;
    counting = true;
    for (int i = 0; i < 240; ++i) frame(i);
    counting = false;
    EXPECT_EQ(counted.load(), 0);
    EXPECT_GT(kills, 0);
}

TEST(InlineFunction, HoldsSmallCallablesInPlaceLargeOnesOnTheHeapAndEachOnceThroughMoves) {
    std::vector<std::string> log;
    auto small = std::make_shared<Held>(&log, "small");
    struct Big {
        std::shared_ptr<Held> held;
        char room[200];
    };
    Big big{std::make_shared<Held>(&log, "big"), {}};
    counted = 0;
    counting = true;
    InlineFunction<int(int)> inPlace = [small](int x) { return x + 1; };
    counting = false;
    EXPECT_EQ(counted.load(), 0) << "a shared pointer's closure fits";
    counting = true;
    InlineFunction<int(int)> onHeap = [big](int x) { return x + static_cast<int>(sizeof(big.room)); };
    counting = false;
    EXPECT_EQ(counted.load(), 1) << "one allocation for a closure past the room";
    small.reset();
    big.held.reset();

    struct Case {
        const char* what;
        InlineFunction<int(int)>* f;
        int expected;
        const char* gone;
    };
    Case cases[] = {{"in place", &inPlace, 3, "gone small"}, {"on the heap", &onHeap, 202, "gone big"}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        InlineFunction<int(int)> moved = std::move(*c.f);
        EXPECT_FALSE(*c.f);
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved(2), c.expected);
        InlineFunction<int(int)> assigned;
        assigned = std::move(moved);
        EXPECT_EQ(assigned(2), c.expected);
        EXPECT_TRUE(log.empty()) << "moves keep the captured state alive";
        assigned = nullptr;
        EXPECT_EQ(log, (std::vector<std::string>{c.gone})) << "let go of once, when emptied";
        log.clear();
    }

    // As std::function: an empty one gives an empty one, and calling that throws.
    InlineFunction<void()> fromEmpty = std::function<void()>();
    EXPECT_FALSE(fromEmpty);
    EXPECT_THROW(fromEmpty(), std::bad_function_call);
    int calls = 0;
    InlineFunction<void()> fromFull = std::function<void()>([&calls] { ++calls; });
    fromFull();
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenReuseTest, FloatTakesItsCallableAsGivenAnEmptyFunctionIsNotCalledAndACurveAllocatesNothing) {
    std::vector<float> seen;
    const std::function<void(float)> asFunction = [&seen](float v) { seen.push_back(v); };
    engine.Float(0.f, 2.f, 1.f, asFunction).SetEase(Ease::Linear);
    engine.Float(0.f, 2.f, 1.f, std::function<void(float)>()).SetEase(Ease::Linear);
    engine.Float(0.f, 2.f, 1.f, {}).SetEase(Ease::Linear);
    engine.Update(0.5f, 0.5f);
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(seen, (std::vector<float>{1.f, 2.f}));
    EXPECT_EQ(engine.TweenCount(), 0);

    // A curve's closure: two ends, a control point and a target, as a unit's fly-in keeps.
    glm::vec3 placed(0.f);
    const glm::vec3 start(0.f), control(0.f, 40.f, 0.f), end(10.f, 0.f, 0.f);
    glm::vec3* out = &placed;
    engine.Float(0.f, 1.f, 1.f, [](float) {});
    engine.Update(1.f, 1.f);  // the first tween's record is made
    counted = 0;
    counting = true;
    engine.Float(0.f, 1.f, 1.f, [out, start, control, end](float u) {
              *out = (1.f - u) * (1.f - u) * start + 2.f * u * (1.f - u) * control + u * u * end;
          }).SetEase(Ease::Linear);
    engine.Update(0.5f, 0.5f);
    counting = false;
    EXPECT_EQ(counted.load(), 0);
    EXPECT_FLOAT_EQ(placed.y, 20.f);
}
