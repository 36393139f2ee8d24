// The game runner: starts the central object of the boot scene headless, prints the load
// progress, the load-progress server logs and "loaded", steps for the simulated seconds
// asked (or until interrupted) and prints a one-line summary.
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BuildConfig.h"
#include "engine/Engine.h"
#include "foundation/log/LogSink.h"
#include "foundation/time/ClockSystem.h"
#include "game/core/Game.h"
#include "game/core/PreloaderScreen.h"
#include "game/data/static/StaticDataSummary.h"
#include "game/player/UserData.h"
#include "game/world/MapBase.h"
#include "game/world/MapLoader.h"
#include "game/world/zones/MapObjectZone.h"
#include "engine/services/Files.h"
#include "engine/services/ScriptedInput.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/net/records/ServerUser.h"
#include "game/services/MobileServiceProvider.h"

namespace {

struct RunnerOptions {
    std::optional<double> seconds;  // simulated seconds; none runs until interrupted
    std::string dataDir;
    std::string server;             // empty: offline, the game plays from its built-in data
    unsigned long long seed = 0;
    foundation::LogLevel logLevel = foundation::LogLevel::Info;
    bool printStatic = false;       // print a summary of the static data and exit
    std::string inputScript;        // a script of stick moves, taps and keys to play
};

// With --seconds the device reads simulated time, the launch's real time plus the seconds
// stepped: one script and seed end the same however fast the machine runs.
class SimulatedClock final : public foundation::IClock {
public:
    std::int64_t NowMilliseconds() const override { return _launch + std::llround(seconds * 1000.0); }
    double seconds = 0;

private:
    std::int64_t _launch = foundation::ClockSystem().NowMilliseconds();
};

constexpr double FRAME_RATE = 60.0;
constexpr const char* BOOT_SCENE = "Boot";

// The copy installed next to the executable first, else the source tree's.
std::string AssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside.string();
    }
    return GAME_SOURCE_ASSETS_DIR;
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: game [--seconds S] [--data-dir DIR] [--server URL] [--seed N] [--log-level L] [--print-static] [--input FILE]\n"
                 "  --seconds S     simulated seconds to run, then exit (default: until interrupted)\n"
                 "  --data-dir DIR  persistent data directory (default: $XDG_DATA_HOME/game-client)\n"
                 "  --server URL    game server entry point (default: none, offline)\n"
                 "  --seed N        random seed (default: 0)\n"
                 "  --log-level L   debug, info, warning, error or none (default: info)\n"
                 "  --print-static  load the static design data, print a summary and exit\n"
                 "  --input FILE    play the JSON script of timed stick moves, taps and keys in FILE\n");
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/game-client";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/game-client";
    return "./game-data";
}

// Returns the exit code to stop with, or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, RunnerOptions& options) {
    options.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        std::optional<std::string_view> v;
        bool ok = true;
        if (arg == "--seconds") {
            ok = (v = value()).has_value();
            double s = 0;
            if (ok) {
                auto r = std::from_chars(v->data(), v->data() + v->size(), s);
                ok = r.ec == std::errc() && r.ptr == v->data() + v->size() && s >= 0;
            }
            if (ok) options.seconds = s;
        } else if (arg == "--data-dir") {
            ok = (v = value()).has_value() && !v->empty();
            if (ok) options.dataDir = std::string(*v);
        } else if (arg == "--server") {
            ok = (v = value()).has_value();
            if (ok) options.server = std::string(*v);
        } else if (arg == "--seed") {
            ok = (v = value()).has_value();
            if (ok) {
                auto r = std::from_chars(v->data(), v->data() + v->size(), options.seed);
                ok = r.ec == std::errc() && r.ptr == v->data() + v->size();
            }
        } else if (arg == "--input") {
            ok = (v = value()).has_value() && !v->empty();
            if (ok) options.inputScript = std::string(*v);
        } else if (arg == "--print-static") {
            options.printStatic = true;
        } else if (arg == "--log-level") {
            ok = (v = value()).has_value() && foundation::ParseLogLevel(*v, options.logLevel);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "game: bad option '%.*s'\n", static_cast<int>(arg.size()), arg.data());
            PrintUsage(stderr);
            return 2;
        }
    }
    return std::nullopt;
}

std::atomic<bool> g_interrupted{false};

// The built-in resources: next to the executable when installed, else the source tree's.
std::string AssetsDir(const char* argv0) {
    std::error_code ec;
    auto installed = std::filesystem::absolute(argv0, ec).parent_path() / "assets";
    if (!ec && std::filesystem::is_directory(installed, ec)) return installed.string();
    return GAME_SOURCE_ASSETS_DIR;
}

} // namespace

static bool DataDirWritable(engine::Files& files, std::string& error) {
    std::error_code ec;
    const std::string dir = files.PersistentDataPath();
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    const std::string probe = dir + "/.write_probe";
    if (!files.WriteAtomic(probe, "ok", &error)) return false;
    files.Remove(probe);
    return true;
}

// Where the player stands and what it owns, as saved.
void PrintPlayer() {
    game::ServerUser* user = game::Game::Instance() ? game::Game::ServerUser() : nullptr;
    if (!user) return;
    const game::ServerPlayer* player = user->Player ? &*user->Player : nullptr;
    const game::Items* items = game::Game::Settings() ? &game::Game::Static().Items() : nullptr;
    auto amount = [user](const game::Item* item) { return item && user->Items ? user->Items->GetCount(item->Id) : 0.0; };
    const double money = items ? amount(items->Money1()) : 0.0;
    const double xp = items ? amount(items->Exp()) : 0.0;
    if (player && player->x && player->z) {
        std::printf("player x %.2f z %.2f money %.0f experience %.0f\n", *player->x, *player->z, money, xp);
    } else {
        std::printf("player x - z - money %.0f experience %.0f\n", money, xp);
    }
}

// The zones of the current map whose blocker is down, by name; "-" when none is.
void PrintOpenZones() {
    game::Game* central = game::Game::Instance();
    const game::MapBase* map = central ? central->CurrentMap.Value().get() : nullptr;
    if (!map) return;
    std::string names;
    for (game::MapObjectZone* zone : map->GetMapObjects<game::MapObjectZone>()) {
        if (zone->GetGameObject().ActiveSelf()) continue;
        names += ' ';
        names += zone->GetGameObject().Name();
    }
    std::printf("zones open%s\n", names.empty() ? " -" : names.c_str());
}

int main(int argc, char** argv) {
    RunnerOptions options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;
    foundation::LogSink::SetThreshold(options.logLevel);
    if (options.printStatic) {
        std::string report;
        bool ok = game::LoadStaticDataSummary(AssetsDir(argv[0]), options.dataDir, options.seed, report);
        std::fputs(report.c_str(), ok ? stdout : stderr);
        return ok ? 0 : 1;
    }
    SimulatedClock simulatedClock;
    if (options.seconds) foundation::SetDeviceClock(&simulatedClock);
    std::signal(SIGINT, [](int) { g_interrupted = true; });
    std::signal(SIGTERM, [](int) { g_interrupted = true; });

    // The preloader never goes down within a load; the trace follows it. It is also read
    // before each load-progress log so the two kinds of line keep the order they happened in.
    int shownProgress = -1;
    auto showProgress = [&shownProgress] {
        if (!game::Game::Instance()) return;
        if (game::PreloaderScreen* preloader = game::Game::Preloader()) {
            if (preloader->Progress() > shownProgress) {
                shownProgress = preloader->Progress();
                std::printf("progress %d\n", shownProgress);
            }
        }
    };

    // Every load-progress server log handed to the service provider, one line each.
    std::vector<foundation::Disposable> subscriptions;
    game::GameServices services;
    services.Seed = options.seed;
    services.Server = options.server;
    services.OnQuit = [] { g_interrupted = true; };
    services.ServiceProvider = [&subscriptions, &showProgress]() -> std::unique_ptr<game::IMobileServiceProvider> {
        auto provider = std::make_unique<game::MobileServiceProvider>();
        subscriptions.push_back(provider->ServerLogSent().Subscribe([&showProgress](const game::MobileServiceProvider::ServerLog& log) {
            if (log.Action != "ldpr") return;
            showProgress();
            const auto& data = log.Data;
            if (data.is_object() && data.contains("action") && data["action"].is_string()) {
                std::printf("ldpr %s\n", data["action"].get<std::string>().c_str());
            }
        }));
        return provider;
    };
    services.UserData = []() -> std::shared_ptr<game::IUserData> { return std::make_shared<game::UserData>(); };
    services.MapLoader = [](game::GameServices::CurrentMapProperty& map) -> std::unique_ptr<game::IMapLoader> {
        return std::make_unique<game::MapLoader>(map);
    };
    game::Game::RegisterComponents();
    game::Game::SetServices(std::move(services));

    engine::EngineServices engineServices;
    if (!options.inputScript.empty()) {
        auto input = std::make_unique<engine::ScriptedInput>();
        std::string reason;
        if (!input->LoadFile(options.inputScript, &reason)) {
            std::fprintf(stderr, "game: cannot play the input script %s: %s\n", options.inputScript.c_str(),
                         reason.c_str());
            return 2;
        }
        engineServices.input = std::move(input);
    }
    engine::Engine engine({.dataDir = options.dataDir, .resourcesDir = AssetsDir(), .services = std::move(engineServices)});
    std::string error;
    // Playing on without a writable data directory would lose every action.
    if (!DataDirWritable(engine.GetFiles(), error)) {
        std::fprintf(stderr, "game: cannot use the data directory %s: %s\n", engine.GetFiles().PersistentDataPath().c_str(),
                     error.c_str());
        return 1;
    }
    if (!engine.LoadSceneNow(BOOT_SCENE, &error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 1;
    }
    const double dt = 1.0 / FRAME_RATE;
    long long frames = 0;
    double simulated = 0;
    bool loaded = false;
    const game::MapBase* shownMap = nullptr;
    // A simulated run steps as fast as it can; an open-ended run keeps real time.
    auto next = std::chrono::steady_clock::now();
    while (!g_interrupted) {
        if (options.seconds && simulated + dt / 2 > *options.seconds) break;
        engine.Step(dt);
        simulated += dt;
        simulatedClock.seconds = simulated;
        ++frames;
        showProgress();
        if (game::Game* central = game::Game::Instance()) {
            if (!loaded && central->LoadCount() > 0) {
                loaded = true;
                std::printf("loaded\n");
            }
            // Each map once, when it is published.
            const game::MapBase* map = central->CurrentMap.Value().get();
            if (map && map != shownMap && map->UserMap()) {
                shownMap = map;
                std::printf("map %d objects %zu\n", map->UserMap()->Id(), map->MapObjects().size());
            }
        }
        std::fflush(stdout);
        if (!options.seconds) {
            next += std::chrono::microseconds(static_cast<long long>(dt * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    PrintPlayer();
    PrintOpenZones();
    if (game::Game* central = game::Game::Instance()) central->OnApplicationQuit();
    subscriptions.clear();
    std::printf("game: %lld frames, %lld fixed steps, %zu objects alive, %.2f simulated seconds, %s\n", frames,
                static_cast<long long>(engine.GetTime().FixedStepCount()), engine.ObjectCount(), simulated,
                options.server.empty() ? "offline" : options.server.c_str());
    return 0;
}
