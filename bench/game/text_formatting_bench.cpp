/*
 * Times small text and collection helpers one call at a time, with inputs prepared before the
 * loop. DoNotOptimize keeps each result alive so the call is not dropped. The hash and
 * weighted-pick benchmarks also take a size, to show how cost grows with input length.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/core/util/CurrencyCodeMapper.h"
#include "game/core/util/TextFormatting.h"
#include "game/core/util/UtilsCollections.h"
#include "game/core/util/UtilsText.h"

namespace {

void BM_ToKiloFormat(benchmark::State& state) {
    const float values[] = {12.5f, 999, 1250, 15500, 999999, 2e6f, 123456789.f};
    size_t i = 0;
    // The 7 must match the length of values; the index cycles through inputs from below a thousand
    // to over a hundred million.
    for (auto _ : state) benchmark::DoNotOptimize(game::TextFormatting::ToKiloFormat(values[i++ % 7]));
}
BENCHMARK(BM_ToKiloFormat);

void BM_GetCurrencyText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::TextFormatting::GetCurrencyText(1234.56f, "rub", 1.f));
}
BENCHMARK(BM_GetCurrencyText);

void BM_GetNumericTime(benchmark::State& state) {
    int64_t t = 0;
    for (auto _ : state) benchmark::DoNotOptimize(game::TextFormatting::GetNumericTime(t++ % 100000));
}
BENCHMARK(BM_GetNumericTime);

void BM_CheckCurrencies(benchmark::State& state) {
    const std::optional<std::string> price = std::string("1 234,00 ₸");
    for (auto _ : state) benchmark::DoNotOptimize(game::CurrencyCodeMapper::CheckCurrencies(price));
}
BENCHMARK(BM_CheckCurrencies);

void BM_HashOfARequest(benchmark::State& state) {
    const std::string body(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(game::Utils::Hash(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HashOfARequest)->Arg(256)->Arg(64 << 10);

void BM_RandomElementByWeight(benchmark::State& state) {
    std::vector<int> weights(static_cast<size_t>(state.range(0)));
    // Weights repeat 0, 1, 2, 3, 4, so every fifth element has weight zero; 16 elements sum to 30
    // and 256 to 510.
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = static_cast<int>(i % 5);
    // The fixed seed starts each run from the same random sequence.
    std::mt19937 rng(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(game::Utils::RandomElementByWeight(weights, [](int w) { return w; }, rng));
}
BENCHMARK(BM_RandomElementByWeight)->Arg(16)->Arg(256);

} // namespace
