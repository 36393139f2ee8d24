// Count formulas: one prepared formula evaluated with changing arguments, and preparing the
// upgrade formulas of the built-in data set (what the load does one upgrade per frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "BuildConfig.h"
#include "foundation/log/LogSink.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/StaticFileSourceDirectory.h"
#include "support/game/StaticPrefsMemory.h"

namespace {

// Fixed answers for whatever a formula asks about the player; only money changes, so that results
// vary between evaluations.
struct Player : game::IPlayerValues {
    float money = 1000;
    float ItemAmount(std::string_view) const override { return money; }
    std::int32_t Level() const override { return 12; }
    double TimeSinceRegistration() const override { return 3600; }
    bool Characteristic(std::string_view, std::string_view, float& value) const override {
        value = 40;
        return true;
    }
};

void BM_EvaluatePreparedFormula(benchmark::State& state) {
    Player player;
    // The context is shared state pointing at a local object, so it is cleared at the end, before
    // player goes out of scope.
    game::ItemsContext::SetUser(&player);
    game::ItemCountFormula formula(1, "rint(50*1.4^n)+10*tier+n_tier+item__Money1/100+level");
    // Prepares the expression ahead of the loop, so only evaluation is timed.
    formula.ForceCreateExpression();
    int n = 0;
    for (auto _ : state) {
        n = (n + 1) % 30;
        player.money = static_cast<float>(n * 10);
        // n cycles through 0 to 29; n = 17 gives money 170 and the arguments 17, 2 and 7.
        benchmark::DoNotOptimize(formula.GetCount(n, n / 10 + 1, n % 10));
    }
    game::ItemsContext::SetUser(nullptr);
}
BENCHMARK(BM_EvaluatePreparedFormula);

void BM_PrepareBuiltInUpgradeFormulas(benchmark::State& state) {
    namespace fs = std::filesystem;
    // Kept so the level can be put back at the end, as other benchmarks in the process use the
    // same sink.
    const auto threshold = foundation::LogSink::Threshold();
    foundation::LogSink::SetThreshold(foundation::LogLevel::None);
    // The process id keeps two runs at once from using, and then deleting, the same directory.
    const fs::path dataDir = fs::temp_directory_path() / ("formula-bench-" + std::to_string(::getpid()));
    game::StaticFileSourceDirectory source{GAME_SOURCE_ASSETS_DIR, dataDir};
    game::FileResourcesLoader files{source};
    game::StaticPrefsMemory prefs;
    prefs.Values["grp"] = 1;
    game::StaticDataServices services;
    services.Files = &files;
    services.Prefs = &prefs;
    std::size_t formulas = 0;
    for (auto _ : state) {
        // Each iteration loads a new StaticData untimed, so the formulas prepared are those of
        // data just loaded.
        state.PauseTiming();
        game::StaticData data(services);
        data.GetStaticData();
        state.ResumeTiming();
        for (const auto& [id, upgrade] : data.Upgrades().All()) upgrade.ForceCreateExpression();
        // Reset each time, so the counter gives the prices and rewards of one data set, not a sum
        // over iterations.
        formulas = 0;
        for (const auto& [id, upgrade] : data.Upgrades().All()) formulas += upgrade.Prices.size() + upgrade.Rewards().size();
    }
    state.counters["formulas"] = static_cast<double>(formulas);
    fs::remove_all(dataDir);
    foundation::LogSink::SetThreshold(threshold);
}
BENCHMARK(BM_PrepareBuiltInUpgradeFormulas)->Unit(benchmark::kMicrosecond);

} // namespace
