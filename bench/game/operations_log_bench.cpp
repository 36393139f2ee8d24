#include <benchmark/benchmark.h>

#include <functional>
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

/// A device in a fresh temporary directory: its files, preferences and provider stores.
struct BenchDevice {
    ::test::TempDir dir;
    engine::FilesDef def = [this] {
        engine::FilesDef d;
        d.persistentDataPath = dir.Path();
        return d;
    }();
    ::test::FilesFake files{def};
    engine::PrefsHeadless prefs;
    LocalServiceProvider::Stores Stores(std::function<void(LocalServiceProvider&)> handlers) {
        LocalServiceProvider::Stores stores;
        stores.files = &files;
        stores.prefs = &prefs;
        stores.serverLog = [](const std::string&, const std::string&) {};
        stores.registerHandlers = std::move(handlers);
        return stores;
    }
};

// One logged local action and the end-of-frame write of the log (and of the profile it
// changed) with 1,000 entries already pending. Target: under 10 ms.
void BM_LoggedActionWith1000Pending(benchmark::State& state) {
    BenchDevice device;
    MobileServiceProvider provider(device.Stores([](LocalServiceProvider& local) { RegisterProfileHandlers(local); }));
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

namespace {

using namespace game;

/// Answers a settings change without touching the profile: the frame end then writes the
/// log alone.
class AnswerOnly : public OperationHandler<SettingsSetOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType&, const std::shared_ptr<ResponseType>& response) override {
        return Done(response);
    }
};

// The end-of-frame write of the log with 1,000 or 10,000 entries kept and one added: it
// appends what the frame added, whatever the log holds, and waits for the disk (one
// fdatasync, and the sequence file's fsync). Target: under 1 ms; TMPDIR=/dev/shm shows
// the cost without the disk's wait.
void BM_LogWriteWithEntriesKeptAndOneAdded(benchmark::State& state) {
    BenchDevice device;
    MobileServiceProvider provider(device.Stores([](LocalServiceProvider& local) { local.Register<SettingsSetOperation, AnswerOnly>(); }));
    int n = 0;
    auto act = [&] {
        provider.RequestAny(std::make_shared<SettingsSetOperation>(
                                std::map<std::string, foundation::fields::Json>{{"music", ++n}, {"sound", n % 2}}),
                            true);
    };
    for (int i = 0; i < state.range(0); ++i) act();
    provider.LocalLateUpdate();
    for (auto _ : state) {
        state.PauseTiming();
        act();
        state.ResumeTiming();
        provider.LocalLateUpdate();
    }
    state.counters["kept"] = static_cast<double>(provider.LogCount());
}
BENCHMARK(BM_LogWriteWithEntriesKeptAndOneAdded)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace
