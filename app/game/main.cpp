// The game runner: starts the central object of the boot scene headless, prints the load
// progress, "loaded" once the first map is in, the online and offline changes, steps for
// the simulated seconds asked (or until interrupted) and prints a one-line summary.
#include <atomic>
#include <charconv>
#include <cmath>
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
#include "game/core/logging/GameLogger.h"
#include "NotificationLines.h"
#include "PageScript.h"
#include "SdkScript.h"
#include "game/ads/AdvertisingController.h"
#include "game/ads/GoogleMobileAdsConsentController.h"
#include "game/hud/shell/HudController.h"
#include "game/windows/GameWindowsController.h"
#include "game/data/static/StaticDataSummary.h"
#include "game/player/UserData.h"
#include "game/world/MapBase.h"
#include "game/world/MapLoader.h"
#include "game/world/zones/MapObjectZone.h"
#include "engine/services/Files.h"
#include "engine/services/ScriptedInput.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/net/GameNetwork.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserItems.h"
#include "game/services/MobileServiceProvider.h"
#include "game/player/UserBank.h"
#include "game/store/mobile/PlatformMobile.h"
#include "game/platform/adapters/SocialNetwork.h"
#include "sdk/messaging/MessagingService.h"
#include "sdk/store/StoreServiceStandIn.h"

namespace {

// Filled by ParseOptions on top of the defaults given here. An empty script name means that script
// is not used, so main skips loading it. `dataDir` gets its default in ParseOptions, which derives
// it from the environment.
struct RunnerOptions {
    std::optional<double> seconds;  // simulated seconds; none runs until interrupted
    std::string dataDir;
    std::string server;             // empty: offline, the game plays from its built-in data
    unsigned long long seed = 0;
    foundation::LogLevel logLevel = foundation::LogLevel::Warning;
    bool printStatic = false;       // print a summary of the static data and exit
    std::string inputScript;        // a script of stick moves, taps and keys to play
    std::string sdkScript;          // the platform stand-ins' answers
    std::string pageScript;         // the hosting page of the social-network build
};

// With --seconds the device reads simulated time, the launch's real time plus the seconds
// stepped: one script and seed end the same however fast the machine runs.
class SimulatedClock final : public foundation::IClock {
public:
    // Rounded to the nearest millisecond: after 90 frames of 1/60 s `seconds` is about 1.5 and the
    // answer is launch + 1500. Rounding the running total, not each step, keeps the error from
    // adding up.
    std::int64_t NowMilliseconds() const override { return _launch + std::llround(seconds * 1000.0); }
    double seconds = 0;

private:
    // Read once when the clock is built, so only `seconds` moves the time afterwards.
    std::int64_t _launch = foundation::ClockSystem().NowMilliseconds();
};

constexpr double FRAME_RATE = 60.0;
constexpr const char* BOOT_SCENE = "Boot";

// The copy installed next to the executable first, else the source tree's.
std::string AssetsDir() {
    // Errors go into `ec` instead of being thrown, so an unreadable link or a missing directory
    // falls through to the source tree's copy.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside.string();
    }
    return GAME_SOURCE_ASSETS_DIR;
}

// Takes the stream because --help is an answer and goes to stdout, while a refused option prints
// the same text to stderr, away from the trace lines.
void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: game [--seconds S] [--data-dir DIR] [--server URL] [--seed N] [--log-level L] [--print-static] [--input FILE] [--sdk FILE] [--page FILE]\n"
                 "  --seconds S     simulated seconds to run, then exit (default: until interrupted)\n"
                 "  --data-dir DIR  persistent data directory (default: $XDG_DATA_HOME/game-client)\n"
                 "  --server URL    game server entry point (default: none, offline)\n"
                 "  --seed N        random seed (default: 0)\n"
                 "  --log-level L   log lines shown on stderr from this level: debug, info, warning, error\n"
                 "                  or none (default: warning); debug also prints the load steps\n"
                 "  --print-static  load the static design data, print a summary and exit\n"
                 "  --input FILE    play the JSON script of timed stick moves, taps and keys in FILE\n"
                 "  --sdk FILE      answer the platform SDKs' calls from the JSON script in FILE\n"
                 "  --page FILE     run the social-network build in the scripted page of FILE\n");
}

std::string DefaultDataDir() {
    // An empty variable counts as unset; otherwise the path would become "/game-client" at the
    // root of the file system. With only HOME=/home/u set, the result is
    // /home/u/.local/share/game-client.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/game-client";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/game-client";
    return "./game-data";
}

// An address the game can send requests to: http:// or https:// and a host.
bool IsHttpAddress(std::string_view text) {
    std::string_view rest;
    if (text.rfind("http://", 0) == 0) rest = text.substr(7);
    else if (text.rfind("https://", 0) == 0) rest = text.substr(8);
    else return false;
    const std::size_t hostEnd = rest.find_first_of(":/?#");
    return !rest.empty() && hostEnd != 0;
}

// Returns the exit code to stop with, or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, RunnerOptions& options) {
    // Set first so that a --data-dir among the arguments replaces it. When an option is repeated,
    // the later value wins.
    options.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        // Yields 2, the exit code for unusable arguments, so `return fail(...)` both reports and
        // stops.
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "game: %s\n", why.c_str());
            PrintUsage(stderr);
            return 2;
        };
        if (arg == "--print-static") {
            // Takes no value, so it is handled before the next argument is looked at. Parsing goes
            // on, and a bad option after it still stops the run.
            options.printStatic = true;
            continue;
        }
        const bool known = arg == "--seconds" || arg == "--data-dir" || arg == "--server" || arg == "--seed" ||
                           arg == "--input" || arg == "--log-level" || arg == "--sdk" ||
                           arg == "--page";
        // Checked before the value is taken, so a misspelt last option is reported as unknown
        // rather than as lacking a value.
        if (!known) return fail("unknown option '" + std::string(arg) + "'");
        if (i + 1 >= argc) return fail(std::string(arg) + " needs a value");
        // Moves `i` past the value. Whatever comes next is the value, even when it looks like an
        // option: "--data-dir --seed" names a directory "--seed".
        const std::string_view v = argv[++i];
        // Names the option and the value refused, and what it takes.
        auto bad = [&](const char* takes) {
            return fail(std::string(arg) + " '" + std::string(v) + "': " + takes);
        };
        if (arg == "--seconds") {
            double s = 0;
            // from_chars ignores the locale and tells where it stopped: "1.5s" reads as 1.5 but
            // leaves `ptr` on the "s", so the end check refuses it.
            auto r = std::from_chars(v.data(), v.data() + v.size(), s);
            // "inf" and "nan" read as numbers, but a run must end.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(s) || s < 0)
                return bad("not a number of seconds from 0 up");
            options.seconds = s;
        } else if (arg == "--data-dir") {
            if (v.empty()) return bad("an empty directory name");
            options.dataDir = std::string(v);
        } else if (arg == "--server") {
            if (!IsHttpAddress(v)) return bad("not an http:// or https:// address");
            options.server = std::string(v);
        } else if (arg == "--seed") {
            // An unsigned target takes no minus sign, so "-1" fails; a number too large for it
            // gives an error instead of wrapping.
            auto r = std::from_chars(v.data(), v.data() + v.size(), options.seed);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || v.empty()) return bad("not a whole number from 0 up");
        } else if (arg == "--input") {
            if (v.empty()) return bad("an empty file name");
            options.inputScript = std::string(v);
        } else if (arg == "--sdk") {
            if (v.empty()) return bad("an empty file name");
            options.sdkScript = std::string(v);
        } else if (arg == "--page") {
            if (v.empty()) return bad("an empty file name");
            options.pageScript = std::string(v);
        } else if (arg == "--log-level") {
            if (!foundation::ParseLogLevel(v, options.logLevel)) return bad("not one of debug, info, warning, error, none");
        }
    }
    return std::nullopt;
}

// Set by the signal handlers and by the game's quit callback, read by the main loop before each
// frame. Atomic, because a signal can arrive in the middle of anything else the program is doing.
std::atomic<bool> g_interrupted{false};

// The built-in resources: next to the executable when installed, else the source tree's.
std::string AssetsDir(const char* argv0) {
    std::error_code ec;
    // A relative argv[0] is resolved against the working directory: "bin/game" started in /opt
    // gives /opt/bin/assets. The static data summary uses this overload, the engine the one
    // without arguments.
    auto installed = std::filesystem::absolute(argv0, ec).parent_path() / "assets";
    if (!ec && std::filesystem::is_directory(installed, ec)) return installed.string();
    return GAME_SOURCE_ASSETS_DIR;
}

} // namespace

// Tests the directory by using it: creates it if needed, writes a small file through the engine's
// own file service and removes it again. A directory that already exists is no error.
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

// Where the player stands (as saved), what it owns and its level (as the player model
// has them: what the server sent is there too).
void PrintPlayer() {
    // Instance() is asked first, so the other accessors are used only while the central object
    // exists. Either `user` or `model` is enough to print the line; without a model its numbers
    // show as 0.
    game::ServerUser* user = game::Game::Instance() ? game::Game::ServerUser() : nullptr;
    const game::UserData* model = game::Game::Instance() ? game::UserData::Current() : nullptr;
    if (!user && !model) return;
    const game::ServerPlayer* player = user && user->Player ? &*user->Player : nullptr;
    const game::UserItems* items = model ? model->Items() : nullptr;
    const double money = items ? items->Money1() : 0.0;
    const double xp = items ? items->Exp() : 0.0;
    const int level = model ? model->Level() : 0;
    // Both coordinates are needed. With one of them unset the line shows "x - z -", which keeps
    // the word count the same for a reader that splits it.
    if (player && player->x && player->z) {
        std::printf("player x %.2f z %.2f money %.0f experience %.0f level %d\n", *player->x, *player->z, money, xp, level);
    } else {
        std::printf("player x - z - money %.0f experience %.0f level %d\n", money, xp, level);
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
        // Each name brings its own leading space, hence none before %s below: open zones A and B
        // print "zones open A B".
        names += ' ';
        names += zone->GetGameObject().Name();
    }
    std::printf("zones open%s\n", names.empty() ? " -" : names.c_str());
}

int main(int argc, char** argv) {
    RunnerOptions options;
    // A present code ends the program, even when it is 0 as after --help; the test is for
    // presence, not for the value.
    if (auto code = ParseOptions(argc, argv, options)) return *code;
    foundation::LogSink::SetThreshold(options.logLevel);
    game::GameLogger::ConsoleLevel = options.logLevel;
    const bool debug = options.logLevel == foundation::LogLevel::Debug;
    // Needs none of the clock, services or engine set up below, so it leaves before them. The
    // report goes to stderr when the load fails.
    if (options.printStatic) {
        std::string report;
        bool ok = game::LoadStaticDataSummary(AssetsDir(argv[0]), options.dataDir, options.seed, report);
        std::fputs(report.c_str(), ok ? stdout : stderr);
        return ok ? 0 : 1;
    }
    SimulatedClock simulatedClock;
    // Installed before the services and the engine are made, so nothing they read at start-up
    // comes from the real clock.
    if (options.seconds) foundation::SetDeviceClock(&simulatedClock);
    // The handlers do no more than set the flag. The loop notices it before the next frame, so an
    // interrupted run still prints its player, zone and summary lines.
    std::signal(SIGINT, [](int) { g_interrupted = true; });
    std::signal(SIGTERM, [](int) { g_interrupted = true; });

    // The preloader never goes down within a load; the trace follows it. It is also read
    // before each load-progress log so the two kinds of line keep the order they happened in.
    int shownProgress = -1;
    // Starting from -1 lets progress 0 be printed too. A jump prints just the new value: 0, 40,
    // 40, 100 gives three lines.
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
    // The factories below run later, when the game calls them. Those that capture by reference use
    // locals declared ahead of the engine; locals are destroyed in reverse order, so these outlive
    // it.
    game::GameServices services;
    services.Seed = options.seed;
    services.Server = options.server;
    // Quitting from inside the game ends the loop the same way as a signal, once the frame in
    // progress is done.
    services.OnQuit = [] { g_interrupted = true; };
    services.ServiceProvider = [&subscriptions, &showProgress, debug]() -> std::unique_ptr<game::IMobileServiceProvider> {
        auto provider = runner::MakeProviderWithAdShowLines();
        subscriptions.push_back(provider->ServerLogSent().Subscribe([&showProgress, debug](const game::MobileServiceProvider::ServerLog& log) {
            // One line per advertising report: partner name and status.
            if (log.Action == "ad") {
                // The shape is checked before the fields are read: a report lacking a text "name"
                // or "stat" prints nothing, but still counts as handled.
                const auto& d = log.Data;
                if (d.is_object() && d.contains("name") && d["name"].is_string() && d.contains("stat") &&
                    d["stat"].is_string())
                    std::printf("ad %s %s\n", d["name"].get<std::string>().c_str(), d["stat"].get<std::string>().c_str());
                return;
            }
            // The load's inner steps: for a developer's eyes only.
            if (log.Action != "ldpr" || !debug) return;
            // Shows any progress made within this frame before the line of the step itself; the
            // loop would otherwise print it only after the frame.
            showProgress();
            const auto& data = log.Data;
            if (data.is_object() && data.contains("action") && data["action"].is_string()) {
                std::printf("ldpr %s\n", data["action"].get<std::string>().c_str());
            }
        }));
        // The subscription is already in place here, so the provider's first log is caught as
        // well.
        return provider;
    };
    runner::SdkScript sdkScript;
    if (!options.sdkScript.empty()) {
        std::string reason;
        // A script that does not fit stops the run before any engine exists, rather than playing
        // with the sections that happened to be read.
        if (!runner::LoadSdkScript(options.sdkScript, sdkScript, reason)) {
            std::fprintf(stderr, "game: cannot use the SDK script %s: %s\n", options.sdkScript.c_str(), reason.c_str());
            return 2;
        }
    }
    // Called without --sdk as well; the scripted SDKs then work from a default-built script.
    runner::UseMediationScript(sdkScript.monetization);
    // The `&&` keeps a page script from being read when no file was named. This has to come before
    // SetServices, because it writes the social build settings into `services`.
    if (std::string reason; !options.pageScript.empty() && !runner::UsePageScript(options.pageScript, services, reason)) {
        std::fprintf(stderr, "game: cannot use the page script %s: %s\n", options.pageScript.c_str(), reason.c_str());
        return 2;
    }
    // The factory holds its own copy of the ads script and makes a new object from it on each
    // call.
    services.MobileAds = [script = sdkScript.ads]() -> std::shared_ptr<sdk::IMobileAds> {
        return std::make_shared<sdk::MobileAdsScripted>(script);
    };
    services.AdvertisingController = []() -> std::unique_ptr<game::IAdvertisingController> {
        return std::make_unique<game::AdvertisingController>();
    };
    services.ConsentController = []() -> std::unique_ptr<game::IConsentController> {
        return std::make_unique<game::GoogleMobileAdsConsentController>();
    };
    services.UserData = []() -> std::shared_ptr<game::IUserData> { return std::make_shared<game::UserData>(); };
    services.MapLoader = [](game::GameServices::CurrentMapProperty& map) -> std::unique_ptr<game::IMapLoader> {
        return std::make_unique<game::MapLoader>(map);
    };
    // The real HUD and game windows, with a line for each build, visibility change and window.
    services.Hud = [&subscriptions](game::Locker* locker) -> std::unique_ptr<game::IHudController> {
        auto hud = std::make_unique<game::HudController>(locker);
        subscriptions.push_back(hud->ContentBuilt().Subscribe([](const foundation::Unit&) { std::printf("hud built\n"); }));
        subscriptions.push_back(
            hud->ShownChanged().Subscribe([](const bool& shown) { std::printf(shown ? "hud shown\n" : "hud hidden\n"); }));
        return hud;
    };
    services.Windows = [&subscriptions](engine::GameObject* holder) -> std::unique_ptr<game::IWindowsController> {
        auto windows = std::make_unique<game::GameWindowsController>(holder);
        subscriptions.push_back(windows->WindowOpened().Subscribe([](const game::IWindowsController::WindowPtr& w) {
            if (w) std::printf("window open %s\n", w->ClassName().c_str());
        }));
        subscriptions.push_back(windows->WindowClosed().Subscribe([](const game::IWindowsController::WindowPtr& w) {
            if (w) std::printf("window closed %s\n", w->ClassName().c_str());
        }));
        return windows;
    };
    // The store stand-in with its default answers; its unacknowledged purchases live in
    // the data directory.
    game::PlatformMobile* platformMobile = nullptr;
    services.Mobile = [&platformMobile, &sdkScript]() -> std::unique_ptr<game::IPlatformMobile> {
        // Relies on the engine that main builds further down, so this factory must not be called
        // before that.
        engine::Files& files = engine::Engine::Current()->GetFiles();
        auto mobile = std::make_unique<game::PlatformMobile>(
            std::make_unique<sdk::store::StoreServiceStandIn>(&files, files.PersistentDataPath() + "/store_purchases.json"),
            std::make_unique<sdk::messaging::MessagingServiceStandIn>());
        const auto& analytics = sdkScript.monetization.analytics;
        mobile->SetAnalytics({analytics.attribution, analytics.analytics, analytics.advertisingId});
        // A plain pointer kept for polling the store in the loop; ownership goes out with the
        // returned unique_ptr. It stays null until this factory has run.
        platformMobile = mobile.get();
        runner::AttachNotificationLines(*mobile);
        return mobile;
    };
    bool storeShown = false;
    services.Social = []() -> std::unique_ptr<game::ISocialNetwork> { return std::make_unique<game::SocialNetwork>(); };
    game::Game::RegisterComponents();
    game::GameWindowsController::RegisterComponents();
    // Moves `services` away, so whatever the game should get has to be set above this line.
    game::Game::SetServices(std::move(services));

    engine::EngineServices engineServices;
    if (!options.inputScript.empty()) {
        auto input = std::make_unique<engine::ScriptedInput>();
        std::string reason;
        // Read before the engine is built, so a script that cannot be played ends the run without
        // starting the game.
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
    // Comes after the directory check, so no scene object starts on a directory that cannot be
    // written.
    if (!engine.LoadSceneNow(BOOT_SCENE, &error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 1;
    }
    const double dt = 1.0 / FRAME_RATE;
    long long frames = 0;
    double simulated = 0;
    bool loaded = false;
    // Used only to compare addresses, to tell a new map from the one already printed; it is not
    // dereferenced.
    const game::MapBase* shownMap = nullptr;
    std::optional<std::string> mapFailure;  // why the first map did not load
    // The mode last printed. Starting as offline means a run that stays offline prints no mode
    // line.
    game::GameMode shownMode = game::GameMode::Offline;
    bool everConnected = false;
    // A simulated run steps as fast as it can; an open-ended run keeps real time.
    auto next = std::chrono::steady_clock::now();
    while (!g_interrupted) {
        // The half step absorbs rounding in the sum. For --seconds 1, after 59 frames 0.983 +
        // 0.008 is still below 1 and one more frame runs; after 60 it is above and the loop ends.
        // With 0 no frame runs.
        if (options.seconds && simulated + dt / 2 > *options.seconds) break;
        engine.Step(dt);
        simulated += dt;
        // The clock moves after the step: during the first frame the device still reads the launch
        // time, during the second launch + 17 ms.
        simulatedClock.seconds = simulated;
        ++frames;
        showProgress();
        if (game::Game* central = game::Game::Instance()) {
            // Loaded means playable: the load chain done and the first map in.
            if (!loaded && !mapFailure && central->LoadCount() > 0) {
                if (central->CurrentMap.Value()) {
                    loaded = true;
                    std::printf("loaded\n");
                } else if (std::optional<std::string> error = game::Game::MapLoader().LastLoadError()) {
                    // Remembered so that the failure is reported once and the wait for "loaded"
                    // ends. The run goes on, but its exit code will be 1.
                    mapFailure = *error;
                    std::fprintf(stderr, "game: the first map did not load: %s\n", mapFailure->c_str());
                }
            }
            if (game::GameNetwork* network = game::Game::NetworkIfAny(); network && network->Mode.Value() != shownMode) {
                shownMode = network->Mode.Value();
                // Stays true once set, so the summary can tell a lost connection from one that
                // never came.
                everConnected = everConnected || shownMode == game::GameMode::Online;
                std::printf("%s\n", shownMode == game::GameMode::Online ? "online" : "offline");
            }
            // Asked again each frame until the store has both started and refreshed, then printed
            // once.
            if (game::StorePurchases* store = platformMobile ? platformMobile->Store() : nullptr;
                !storeShown && store && store->IsInited() && store->HasRefreshed()) {
                storeShown = true;
                std::size_t known = 0;
                // The comparison adds 1 for each bank item the store has a product for: with five
                // items and three of them known, the line says 3.
                for (const game::BankItem& item : game::UserBank::BankItems()) known += store->GetProduct(item.Id()) != nullptr;
                std::printf("store products %zu\n", known);
            }
            // Each map once, when it is published.
            const game::MapBase* map = central->CurrentMap.Value().get();
            if (!map) shownMap = nullptr;  // a reload's map may come back at the same address
            // A map whose UserMap is not there yet is left for a later frame. `shownMap` stays
            // unset for it, so its line is still printed when that arrives.
            if (map && map != shownMap && map->UserMap()) {
                shownMap = map;
                std::printf("map %d objects %zu\n", map->UserMap()->Id(), map->MapObjects().size());
            }
        }
        // Output to a pipe or file is usually buffered in blocks; flushing once a frame lets a
        // reader follow the run as it happens.
        std::fflush(stdout);
        if (!options.seconds) {
            // Adds to the last deadline, not to the current time, so a late frame is made up for:
            // sleep_until returns at once while `next` lies in the past. The step is cut to 16666
            // whole microseconds.
            next += std::chrono::microseconds(static_cast<long long>(dt * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    // Printed before the quit call, while the player and the map are as the last frame left them.
    PrintPlayer();
    PrintOpenZones();
    if (game::Game* central = game::Game::Instance()) central->OnApplicationQuit();
    // Cleared after the quit call, so lines caused by quitting are still printed, and while the
    // engine is still alive.
    subscriptions.clear();
    // "connected earlier" means the run was online at some point but did not end that way.
    const char* connected = everConnected ? (shownMode == game::GameMode::Online ? "connected" : "connected earlier")
                                          : "never connected";
    // The last two arguments are both empty without --server, so the line then ends after the
    // connection words.
    std::printf("game: %lld frames, %lld fixed steps, %zu objects alive, %.2f simulated seconds, %s, %s%s%s\n", frames,
                static_cast<long long>(engine.GetTime().FixedStepCount()), engine.ObjectCount(), simulated,
                shownMode == game::GameMode::Online ? "online" : "offline", connected,
                options.server.empty() ? "" : ", server ", options.server.c_str());
    // The trace and summary are complete by now; the exit code is what tells a calling script that
    // no first map came in.
    if (mapFailure) {
        std::fprintf(stderr, "game: played without a map: %s\n", mapFailure->c_str());
        return 1;
    }
    return 0;
}
