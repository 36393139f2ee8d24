#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "engine/services/PrefsHeadless.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/MobileServiceProvider.h"
#include "game/services/handlers/ProfileHandlers.h"
#include "support/engine/FilesFake.h"
#include "support/engine/TempDir.h"

namespace {

using namespace game;
using Json = foundation::fields::Json;

// One logged local action and the end-of-frame write of the log (and of the profile it
// changed) with 1,000 entries already pending. Target: under 10 ms.
void BM_LoggedActionWith1000Pending(benchmark::State& state) {
    ::test::TempDir dir;
    engine::FilesDef def;
    def.persistentDataPath = dir.Path();
    ::test::FilesFake files(def);
    engine::PrefsHeadless prefs;
    LocalServiceProvider::Stores stores;
    stores.files = &files;
    stores.prefs = &prefs;
    stores.serverLog = [](const std::string&, const std::string&) {};
    stores.registerHandlers = [](LocalServiceProvider& local) { RegisterProfileHandlers(local); };
    MobileServiceProvider provider(stores);
    provider.Local().Data().GetUser().RegisterTime = 1;
    int n = 0;
    auto act = [&] {
        auto operation = std::make_shared<SettingsSetOperation>(std::map<std::string, Json>{{"music", ++n}});
        return provider.RequestAny(operation, true);
    };
    for (int i = 0; i < 1000; ++i) act();
    provider.LocalLateUpdate();
    for (auto _ : state) {
        auto answer = act();
        provider.LocalLateUpdate();
        benchmark::DoNotOptimize(answer.IsResolved());
    }
    state.counters["pending"] = static_cast<double>(provider.LogCount());
}
BENCHMARK(BM_LoggedActionWith1000Pending)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
