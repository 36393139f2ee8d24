/*
 * Times one update of 3000 looping float tweens on the default engine, once plain and once with
 * each tween linked to a Lifetime. Both benchmarks run the same function, so their difference is
 * the cost of the link.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/core/Lifetime.h"
#include "foundation/tween/TweenEngine.h"

using namespace foundation;

namespace {

// One step of 3000 running float tweens writing into an array, as the game's
// capacity allows. Endless yoyo loops keep the count constant across iterations.
void RunTweens(benchmark::State& state, bool linked) {
    auto& engine = TweenEngine::Default();
    engine.Reset();
    engine.SetCapacity(3000, 2000);
    constexpr int COUNT = 3000;
    std::vector<float> values(COUNT, 0.f);
    Lifetime owner;
    for (int i = 0; i < COUNT; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        // Durations cycle through 1.0 to 1.6 with i % 7, so the tweens do not all turn round
        // together.
        Tween t = engine
                      .To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f,
                                 1.f + static_cast<float>(i % 7) * 0.1f)
                      .SetLoops(-1, LoopType::Yoyo);
        if (linked) t.SetLink(owner.Handle());
    }
    for (auto _ : state) {
        engine.Update(0.016f, 0.016f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
    // The tweens' lambdas hold pointers into values, so they must be gone before it is destroyed
    // on return.
    engine.Reset();
}

void BM_Update3000Tweens(benchmark::State& state) { RunTweens(state, false); }
void BM_Update3000LinkedTweens(benchmark::State& state) { RunTweens(state, true); }

BENCHMARK(BM_Update3000Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update3000LinkedTweens)->Unit(benchmark::kMicrosecond);

} // namespace
