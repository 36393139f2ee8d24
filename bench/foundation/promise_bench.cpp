#include <benchmark/benchmark.h>

#include "foundation/promise/Promise.h"

// A pending promise, one continuation, then the resolve that runs it.
static void BM_PromiseCreateResolveThen(benchmark::State& state) {
    int sum = 0;
    for (auto _ : state) {
        foundation::Promise<int> p;
        p.Then([&sum](int v) { sum += v; });
        p.Resolve(1);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PromiseCreateResolveThen);
