/*
 * Measures the event bus in three ways: draining a full queue in one engine step, filling the
 * queue, and triggering an event with no queueing. Every benchmark silences the log, makes an
 * engine and then the bus, and registers listeners that add up a number from the event. Where
 * queueing and draining alternate, the half not being measured runs with timing paused.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/Engine.h"
#include "foundation/log/LogSink.h"
#include "game/core/events/EventController.h"

namespace {

struct Tick final : game::Event {
    std::int64_t n = 0;
};

struct Counter {
    // One drain adds 0 + 1 + ... + 99,999 = 4,999,950,000, more than 32 bits can hold.
    std::int64_t sum = 0;
    void OnTick(const Tick& e) { sum += e.n; }
};

// Queues `range(0)` events, then one frame drains them all to `range(1)` listeners.
void BM_DrainQueuedEvents(benchmark::State& state) {
    foundation::LogSink::SetCallback([](foundation::LogLevel, std::string_view) {});
    engine::Engine engine;
    auto* bus = game::EventController::Create();
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(1)));
    // Each delegate is given the address of a Counter, so the vector has its full size first and
    // must not grow afterwards.
    for (auto& c : counters) game::EventController::AddListener(game::EventDelegate<Tick>::Of(&c, &Counter::OnTick));
    const auto events = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::int64_t i = 0; i < events; ++i) {
            Tick t;
            t.n = i;
            bus->QueueEvent(t);
        }
        state.ResumeTiming();
        engine.Step(1.0 / 60);
    }
    benchmark::DoNotOptimize(counters.front().sum);
    // Counts events, not calls: with 8 listeners, 100,000 events mean 800,000 calls but still
    // 100,000 items.
    state.SetItemsProcessed(state.iterations() * events);
    foundation::LogSink::SetCallback({});
}
BENCHMARK(BM_DrainQueuedEvents)->Args({100'000, 1})->Args({100'000, 8})->Unit(benchmark::kMillisecond);

// Queueing alone, including the copy of the event.
void BM_QueueEvents(benchmark::State& state) {
    foundation::LogSink::SetCallback([](foundation::LogLevel, std::string_view) {});
    engine::Engine engine;
    auto* bus = game::EventController::Create();
    Counter counter;
    game::EventController::AddListener(game::EventDelegate<Tick>::Of(&counter, &Counter::OnTick));
    for (auto _ : state) {
        for (int i = 0; i < 100'000; ++i) bus->QueueEvent(Tick{});
        state.PauseTiming();
        // Empties the queue untimed, so it does not grow from one iteration to the next.
        engine.Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
    foundation::LogSink::SetCallback({});
}
BENCHMARK(BM_QueueEvents)->Unit(benchmark::kMillisecond);

// No engine step runs here, so only the work done inside TriggerEvent is timed; the argument is
// the number of listeners.
void BM_TriggerEvent(benchmark::State& state) {
    foundation::LogSink::SetCallback([](foundation::LogLevel, std::string_view) {});
    engine::Engine engine;
    game::EventController::Create();
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (auto& c : counters) game::EventController::AddListener(game::EventDelegate<Tick>::Of(&c, &Counter::OnTick));
    Tick t;
    for (auto _ : state) {
        ++t.n;
        game::EventController::TriggerEvent(t);
    }
    benchmark::DoNotOptimize(counters.front().sum);
    foundation::LogSink::SetCallback({});
}
BENCHMARK(BM_TriggerEvent)->Arg(1)->Arg(8);

} // namespace
