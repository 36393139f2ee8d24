#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/services/PrefsHeadless.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/LocalServiceProvider.h"
#include "support/engine/FilesFake.h"
#include "support/engine/TempDir.h"

namespace {

engine::FilesDef DataDir(const std::string& path) {
    engine::FilesDef def;
    def.persistentDataPath = path;
    return def;
}

using namespace game;

LocalServiceProvider::Stores StoresOf(engine::Files& files, engine::Prefs& prefs) {
    LocalServiceProvider::Stores stores;
    stores.files = &files;
    stores.prefs = &prefs;
    stores.serverLog = [](const std::string&, const std::string&) {};
    return stores;
}

// One local "sett" action to its resolved answer: the handler, the sequence number and
// the answer marking; "seq" is written with the profile at the frame end. Target: under 100 us.
void BM_LocalSettingsAction(benchmark::State& state) {
    ::test::TempDir dir;
    ::test::FilesFake files(DataDir(dir.Path()));
    engine::PrefsHeadless prefs;
    LocalServiceProvider provider(StoresOf(files, prefs));
    provider.Data().GetUser().RegisterTime = 1;
    int n = 0;
    for (auto _ : state) {
        auto operation = std::make_shared<SettingsSetOperation>(std::map<std::string, foundation::fields::Json>{{"music", ++n}});
        auto answer = provider.RequestAny(operation, true);
        benchmark::DoNotOptimize(answer.IsResolved());
    }
}
BENCHMARK(BM_LocalSettingsAction)->Unit(benchmark::kMicrosecond);

// The end-of-frame save of a profile of about 100 KB: the main file, the backup and the
// preference. Target: under 8 ms.
void BM_EndOfFrameSave100KB(benchmark::State& state) {
    ::test::TempDir dir;
    ::test::FilesFake files(DataDir(dir.Path()));
    engine::PrefsHeadless prefs;
    LocalServiceProvider provider(StoresOf(files, prefs));
    ServerUser& user = provider.Data().GetUser();
    user.RegisterTime = 1;
    auto& settings = provider.Data().GetSettings();
    for (int i = 0; i < 3000; ++i) settings["key_" + std::to_string(i)] = "value_" + std::to_string(i * 7919);
    for (int i = 1; i <= 1500; ++i) provider.Data().GetItems()[i] = i * 1.5;
    provider.Commit();
    provider.OnLateUpdate();  // the first save also writes the session copy
    for (auto _ : state) {
        provider.Commit();
        provider.OnLateUpdate();
    }
}
BENCHMARK(BM_EndOfFrameSave100KB)->Unit(benchmark::kMillisecond);

} // namespace
