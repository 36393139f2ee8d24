#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += GetTime().DeltaTime(); }
};
} // namespace

// One frame of 1/60 s with 10,000 live objects, each with one updating component.
static void BM_EngineStep10000Objects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i) engine.CreateObject("o").AddComponent<Spinner>();
    engine.Step(1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["updating"] = static_cast<double>(engine.UpdatingCount());
}
BENCHMARK(BM_EngineStep10000Objects)->Unit(benchmark::kMicrosecond);
