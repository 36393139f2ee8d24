// Start-up of the game as the runner does it, offline, on a fresh device with the
// built-in data set: the boot scene, the central object and its load chain up to
// "loaded", with the real player model. Beside it the static-data parse alone (its share of the start-up) and the
// peak resident memory of the process once loaded.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BuildConfig.h"
#include "engine/Engine.h"
#include "foundation/log/LogSink.h"
#include "game/core/Game.h"
#include "game/data/static/StaticDataSummary.h"
#include "game/player/UserData.h"

namespace {

constexpr double DT = 1.0 / 60;
constexpr int MAX_FRAMES = 600;

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string FreshDataDir(int run) {
    auto dir = std::filesystem::temp_directory_path() / ("game-startup-bench-" + std::to_string(run));
    std::filesystem::remove_all(dir);
    return dir.string();
}

// Wall seconds from the engine's creation to the first completed load.
double StartToLoaded(int run, int& frames) {
    const auto start = std::chrono::steady_clock::now();
    engine::Engine engine({.dataDir = FreshDataDir(run), .resourcesDir = GAME_SOURCE_ASSETS_DIR});
    game::Game::RegisterComponents();
    game::GameServices services;
    services.UserData = []() -> std::shared_ptr<game::IUserData> { return std::make_shared<game::UserData>(); };
    game::Game::SetServices(std::move(services));
    if (!engine.LoadSceneNow("Boot")) return -1;
    for (frames = 0; frames < MAX_FRAMES; ++frames) {
        engine.Step(DT);
        if (game::Game* g = game::Game::Instance(); g && g->LoadCount() > 0) break;
    }
    const auto loaded = std::chrono::steady_clock::now();
    if (game::Game* g = game::Game::Instance()) g->OnApplicationQuit();
    return std::chrono::duration<double>(loaded - start).count();
}

void BM_StartToLoaded(benchmark::State& state) {
    foundation::LogSink::SetThreshold(foundation::LogLevel::None);
    int run = 0, frames = 0;
    for (auto _ : state) {
        const double seconds = StartToLoaded(run++, frames);
        if (seconds < 0) {
            state.SkipWithError("the boot scene did not load");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["frames"] = frames;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_StartToLoaded)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The built-in data set read and built into tables, as the load chain's static step does.
void BM_BuiltInStaticDataParse(benchmark::State& state) {
    foundation::LogSink::SetThreshold(foundation::LogLevel::None);
    const std::string dir = FreshDataDir(-1);
    for (auto _ : state) {
        std::string report;
        if (!game::LoadStaticDataSummary(GAME_SOURCE_ASSETS_DIR, dir, 0, report)) {
            state.SkipWithError("the built-in data did not load");
            break;
        }
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_BuiltInStaticDataParse)->Unit(benchmark::kMillisecond);

} // namespace
