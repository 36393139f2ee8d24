/*
 * Times SetValue on a reactive property with three subscribed lambdas that add each value to one
 * shared sum; the value grows by one before every call.
 */
#include <benchmark/benchmark.h>

#include "foundation/reactive/ReactiveProperty.h"

// One change of a property told to three listeners.
static void BM_ReactivePropertySetThreeSubscribers(benchmark::State& state) {
    foundation::ReactiveProperty<float> property(0.0f);
    float sum = 0;
    for (int i = 0; i < 3; ++i) property.Subscribe([&sum](float v) { sum += v; });
    float value = 0;
    for (auto _ : state) {
        value += 1.0f;
        property.SetValue(value);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReactivePropertySetThreeSubscribers);
