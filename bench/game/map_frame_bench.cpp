// One whole frame of the first map as the runner plays it: the game booted offline on a
// fresh device, the player walked by the input script into the crab field and catching,
// 1,000 units on the map (turtles that flee from the player and starfish patrolling, spread
// round it, beside the map's own units), the helper bots at work and
// the spawners refilling what is caught. Beside the frame, the physics step and the
// navigation step alone on the same world: a frame of 1/60 s runs 5/6 of a 0.02 s fixed
// step on average, so their shares of the frame and the game code's rest can be told.
// The peak resident memory of the process is reported with the frame, and the heap
// allocations a frame makes, counted by the global allocation functions below.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "BuildConfig.h"
#include "engine/Engine.h"
#include "engine/camera/CameraVisibility.h"
#include "engine/frame/FrameProfile.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/services/ScriptedInput.h"
#include "foundation/log/LogSink.h"
#include "foundation/time/IClock.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/Bars.h"
#include "game/hud/shell/HudController.h"
#include "game/windows/GameWindowsController.h"
#include "game/core/Locker.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"
#include "game/player/UserUpgrades.h"
#include "game/services/MobileServiceProvider.h"
#include "game/world/MapBase.h"
#include "game/world/MapLoader.h"
#include "game/world/PlayerView.h"
#include "game/world/bots/BotCatcher.h"
#include "game/world/bots/BotDelivery.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitView.h"
#include "game/world/units/WorldRandom.h"

namespace {
// Every allocation of the process; the frame benchmarks read the difference over their run.
std::atomic<std::uint64_t> allocations{0};

// GAME_BENCH_ALLOC_SITES=1: the catching and the wounded frames' allocations, by call stack,
// in a table of fixed size (the probe itself must not allocate), printed at the end of each
// of those benchmarks. Release builds show the callers that were not inlined.
struct AllocationSites {
    static constexpr int DEPTH = 8;
    static constexpr int SLOTS = 2048;
    struct Site {
        void* stack[DEPTH];
        int depth;
        std::uint64_t count;
    };
    Site sites[SLOTS]{};
    std::atomic<bool> recording{false};
    bool inside = false;
    __attribute__((noinline)) void Record() {
        if (!recording.load(std::memory_order_relaxed) || inside) return;
        inside = true;
        void* stack[DEPTH + 2];
        // Less this and Allocate: operator new calls Allocate as its tail.
        const int depth = backtrace(stack, DEPTH + 2) - 2;
        if (depth > 0) {
            std::uint64_t hash = 1469598103934665603ull;
            for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<std::uintptr_t>(stack[i + 2])) * 1099511628211ull;
            for (int probe = 0; probe < SLOTS; ++probe) {
                Site& site = sites[(hash + probe) % SLOTS];
                if (site.count == 0) {
                    std::copy(stack + 2, stack + 2 + depth, site.stack);
                    site.depth = depth;
                }
                if (site.depth == depth && std::equal(stack + 2, stack + 2 + depth, site.stack)) {
                    ++site.count;
                    break;
                }
            }
        }
        inside = false;
    }
    void Print(double frames) {
        std::sort(std::begin(sites), std::end(sites), [](const Site& a, const Site& b) { return a.count > b.count; });
        for (const Site& site : sites) {
            if (site.count == 0) break;
            std::fprintf(stderr, "%8.2f allocations/frame\n", static_cast<double>(site.count) / frames);
            backtrace_symbols_fd(site.stack, site.depth, 2);
        }
    }
};
AllocationSites allocationSites;

__attribute__((noinline)) void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocationSites.Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr double DT = 1.0 / 60;
constexpr float FIXED = 0.02f;
constexpr int UNITS = 1000;
constexpr int BOTS_OF_EACH_KIND = 10;
constexpr float SPREAD = 20.f;  // metres round the player the extra units spawn and patrol in
constexpr int MAX_LOAD_FRAMES = 900;
constexpr int MAX_TOUR_FRAMES = 60 * 90;
constexpr int QUIET_FRAMES = 120;
// The first-catch script's way from the spawn point into the crab field, with the tap that
// closes the first tutorial hint.
constexpr const char* WALK_TO_THE_CRABS =
    R"({"steps": [{"at": 4, "stick": [0.507, 0.862]}, {"at": 5, "tap": [960, 540]}, {"at": 7.3, "stick": [0, 0]}]})";
constexpr double WALK_SECONDS = 8.0;
// The world's draws start from this seed when the extra units are made, the game's clock
// follows the frames and every frame benchmark runs a set number of frames: each run
// catches the same units in the same frames.
constexpr std::uint64_t SEED = 0x5eed;
constexpr int FRAMES = 1200;

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

game::MapObjectSpawner* SpawnerNamed(const game::MapBase& map, const std::string& name) {
    for (game::MapObjectSpawner* s : map.GetMapObjects<game::MapObjectSpawner>())
        if (s->GetGameObject().Name() == name && s->GetGameObject().ActiveInHierarchy()) return s;
    return nullptr;
}

// The game's clock runs with the frames, not with the wall: the spawners refill and the
// timers ring in the same frames however fast the machine or the build is.
struct FrameClock final : foundation::IClock {
    std::int64_t start = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
    const engine::Engine* engine = nullptr;
    std::int64_t NowMilliseconds() const override {
        const double seconds = engine ? engine->GetTime().UnscaledSeconds() : 0.0;
        return start + static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    }
};

struct MapWorld {
    MapWorld() {
        foundation::LogSink::SetThreshold(foundation::LogLevel::None);
        game::GameTime::SetClock(&clock);
        // Per process, removed at exit: two runs at once must not delete each other's data.
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("game-map-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
        game::GameServices services;
        services.ServiceProvider = []() -> std::unique_ptr<game::IMobileServiceProvider> {
            return std::make_unique<game::MobileServiceProvider>();
        };
        services.UserData = []() -> std::shared_ptr<game::IUserData> { return std::make_shared<game::UserData>(); };
        services.MapLoader = [](game::GameServices::CurrentMapProperty& current) -> std::unique_ptr<game::IMapLoader> {
            return std::make_unique<game::MapLoader>(current);
        };
        // The runner's HUD and windows.
        services.Hud = [](game::Locker* locker) -> std::unique_ptr<game::IHudController> {
            return std::make_unique<game::HudController>(locker);
        };
        services.Windows = [](engine::GameObject* holder) -> std::unique_ptr<game::IWindowsController> {
            return std::make_unique<game::GameWindowsController>(holder);
        };
        game::Game::RegisterComponents();
        game::GameWindowsController::RegisterComponents();
        game::Game::SetServices(std::move(services));
        engine::EngineServices engineServices;
        auto input = std::make_unique<engine::ScriptedInput>();
        if (!input->Load(WALK_TO_THE_CRABS, &error)) return;
        engineServices.input = std::move(input);
        engine = std::make_unique<engine::Engine>(engine::EngineDef{
            .dataDir = dir.string(), .resourcesDir = GAME_SOURCE_ASSETS_DIR, .services = std::move(engineServices)});
        clock.engine = engine.get();
        if (!engine->LoadSceneNow("Boot", &error)) return;
        for (int i = 0; i < MAX_LOAD_FRAMES && !Map(); ++i) engine->Step(DT);
        game::MapBase* map = Map();
        if (!map) {
            error = "the map did not load";
            return;
        }
        // A well upgraded player, so that the catch goes on for the whole run among the
        // fleeing turtles; the cargo never fills.
        if (game::UserData* user = game::UserData::Current(); user && user->Upgrades()) {
            game::UserUpgrades& upgrades = *user->Upgrades();
            upgrades.CargoCapacity().SetValue(1e9f);
            upgrades.RodsCount().SetValue(5.f);
            upgrades.RodsGroup().SetValue(2.f);
            upgrades.CatchingRadius().SetValue(8.f);
            upgrades.CatchingSpeed().SetValue(40.f);
        }
        for (double t = 0; t < WALK_SECONDS; t += DT) engine->Step(DT);

        // The crab spawner keeps its own count, so that what is caught is refilled; the
        // turtles and starfish come round the player, where the camera sees them move.
        game::MapObjectSpawner* turtles = SpawnerNamed(*map, "Beach_Turtle");
        game::MapObjectSpawner* starfish = SpawnerNamed(*map, "Beach_Starfish");
        if (!turtles || !starfish) {
            error = "the map lacks its beach spawners";
            return;
        }
        const glm::vec3 at = map->Player()->GetTransform().Position();
        // Spread over the beach round the player: packed into the spawners' few metres, a
        // thousand overlapping units would measure their contact pairs and little else.
        for (game::MapObjectSpawner* s : {turtles, starfish}) {
            s->GetTransform().SetPosition(at);
            s->_spawnRadius = SPREAD;
            s->_patrolRadius = SPREAD;
        }
        game::WorldRandom().Seed(SEED);
        for (bool turn = true; Units() < UNITS; turn = !turn) {
            if (!(turn ? turtles : starfish)->CreateUnit()) {
                error = "a spawner made no unit";
                return;
            }
        }
        map->UpdateCatchersCount(BOTS_OF_EACH_KIND);
        map->UpdateDeliversCount(BOTS_OF_EACH_KIND);
        for (int i = 0; i < 60; ++i) engine->Step(DT);
        // Past the first catch's zone tour, closing the windows met as the runner's scripts
        // do: under a window, or during the tour, the player would not move or catch.
        int quiet = 0;
        for (int i = 0; i < MAX_TOUR_FRAMES && quiet < QUIET_FRAMES; ++i) {
            game::Locker* locker = game::Game::Locker();
            const bool locked = locker && locker->IsLocked.Value();
            const bool windowOpen = game::Game::Windows().OpenedWindowsCount() > 0;
            if (windowOpen) game::Game::Windows().CloseAllScreensPromise("bench", true);
            game::UserData* user = game::UserData::Current();
            const bool pastFirstStep = user && user->Settings() && user->Settings()->TutorStep() >= 1;
            quiet = !locked && !windowOpen && pastFirstStep ? quiet + 1 : 0;
            engine->Step(DT);
        }
        if (quiet < QUIET_FRAMES) error = "the first zone tour did not end";
    }
    ~MapWorld() {
        if (game::Game* g = game::Game::Instance()) g->OnApplicationQuit();
    }
    game::MapBase* Map() const {
        game::Game* g = game::Game::Instance();
        game::MapBase* map = g ? g->CurrentMap.Value().get() : nullptr;
        return map && map->Player() ? map : nullptr;
    }
    std::size_t Units() const { return Map() ? Map()->GetMapObjects<game::UnitView>().size() : 0; }
    /// Closes what opened, as a player would (a later level-up's zone tour ends in a window).
    void CloseWindows() const {
        if (game::Game::Windows().OpenedWindowsCount() > 0) game::Game::Windows().CloseAllScreensPromise("bench", true);
    }
    /// Health bars over units now shown.
    std::size_t BarsShown() const { return engine->FindObjectsOfType<game::HealthBarView>().size(); }
    /// Every living unit at half its health: each one shows its bar in the next frame.
    void WoundAll() const {
        if (!Map()) return;
        for (game::UnitView* unit : Map()->GetMapObjects<game::UnitView>())
            if (unit->Data && !unit->IsDead) unit->Health = 0.5f * static_cast<float>(unit->Data->Health);
    }
    /// Units the player caught (delivery bots take the goods, so the cargo does not tell).
    int Caught() const {
        const game::CharacterDeliveryComponent* cargo = Map() ? Map()->Player()->DeliveryComponent() : nullptr;
        return cargo ? cargo->ConsumedUnitsCount() : 0;
    }

    FrameClock clock;
    std::unique_ptr<engine::Engine> engine;
    std::string error;
};

MapWorld& World() {
    // Never destroyed: at exit the world would save through statics that are gone by then.
    static MapWorld* world = new MapWorld;
    return *world;
}

bool StartAllocationSites() {
    const char* sites = std::getenv("GAME_BENCH_ALLOC_SITES");
    const bool list = sites && (*sites == '1' || *sites == '2');
    if (list) {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder, which allocates, before the count
        for (auto& site : allocationSites.sites) site = {};
    }
    return list;
}

void StopAllocationSites(bool listed, const benchmark::State& state) {
    const char* sites = std::getenv("GAME_BENCH_ALLOC_SITES");
    const bool secondHalf = sites && *sites == '2';
    if (listed) allocationSites.Print(static_cast<double>(secondHalf ? state.iterations() / 2 : state.iterations()));
}

// The frames' allocations one by one, to tell a run's warm-up (the first bar over each
// unit, the first meeting of each unit) from the steady state: its second half.
// GAME_BENCH_ALLOC_SITES=2 lists the sites of the second half only.
struct FrameAllocations {
    std::vector<std::uint64_t> frames;
    FrameAllocations() { frames.reserve(FRAMES); }
    static bool SecondHalfSitesOnly() {
        const char* sites = std::getenv("GAME_BENCH_ALLOC_SITES");
        return sites && *sites == '2';
    }
    /// Whether the probe records the frame about to run.
    bool Records(bool listSites) const {
        return listSites && (!SecondHalfSitesOnly() || frames.size() >= static_cast<std::size_t>(FRAMES / 2));
    }
    void Report(benchmark::State& state) const {
        if (frames.empty()) return;
        const std::size_t half = frames.size() / 2;
        std::uint64_t later = 0;
        int allocating = 0;
        for (std::size_t i = half; i < frames.size(); ++i) {
            later += frames[i];
            allocating += frames[i] > 0;
        }
        const double laterFrames = static_cast<double>(frames.size() - half);
        state.counters["allocs_first_frame"] = static_cast<double>(frames.front());
        state.counters["allocs_per_frame_2nd_half"] = laterFrames > 0 ? static_cast<double>(later) / laterFrames : 0.0;
        state.counters["allocating_frames_2nd_half"] = allocating;
    }
};

void BM_MapFrameWhileCatching(benchmark::State& state) {
    MapWorld& world = World();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    const int caughtBefore = world.Caught();
    std::uint64_t frameAllocations = 0;
    const bool listSites = StartAllocationSites();
    FrameAllocations byFrame;
    for (auto _ : state) {
        state.PauseTiming();
        world.CloseWindows();
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        state.ResumeTiming();
        allocationSites.recording = byFrame.Records(listSites);
        world.engine->Step(DT);
        allocationSites.recording = false;
        frameAllocations += allocations.load(std::memory_order_relaxed) - before;
        byFrame.frames.push_back(allocations.load(std::memory_order_relaxed) - before);
    }
    StopAllocationSites(listSites, state);
    byFrame.Report(state);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
    state.counters["units"] = static_cast<double>(world.Units());
    state.counters["bars_shown"] = static_cast<double>(world.BarsShown());
    state.counters["bots"] = static_cast<double>(world.engine->FindObjectsOfType<game::BotCatcher>().size() +
                                                 world.engine->FindObjectsOfType<game::BotDelivery>().size());
    state.counters["player_caught"] = world.Caught() - caughtBefore;
    state.counters["windows_open"] = game::Game::Windows().OpenedWindowsCount();
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_MapFrameWhileCatching)->Unit(benchmark::kMillisecond)->Iterations(FRAMES);

// Which system the sections of the frame profile belong to; the rest is what none claims.
// The physics stages are parts of the hook "physics".
struct SystemOf {
    const char* counter;
    std::vector<std::string_view> sections;
    bool insidePhysics = false;
};
const std::vector<SystemOf>& Systems() {
    static const std::vector<SystemOf> systems{
        {"broad_phase_us", {"physics: broad phase"}, true},
        {"narrow_phase_us", {"physics: narrow phase"}, true},
        {"pair_sort_us", {"physics: pair sort"}, true},
        {"trigger_dispatch_us", {"physics: trigger dispatch"}, true},
        {"collider_sync_us", {"physics: collider sync"}, true},
        {"physics_us", {"physics"}},
        {"navigation_us", {"navigation", "NavMeshAgent"}},
        {"units_bots_us",
         {"UnitView", "UnitViewFlying", "BoostSpeedUnit", "BoostOfferUnit", "BotCatcher", "BotDelivery", "HarpoonView",
          "HarpoonController", "IKManager_Freeform", "PlayerView", "CharacterDeliveryComponent", "MapObjectSpawner",
          "SpawnPoint", "Animator", "AnimatorAnimationController"}},
        {"tweens_us", {"tweens"}},
        {"hud_ui_us",
         {"ui.canvases", "EventSystem", "HealthBarView", "BotDeliveryPanelView", "Text", "Image", "CargoBarView",
          "HorizontalLayoutGroup", "ItemCountView", "DirectionIndicator", "Button", "BasicButton", "Slider",
          "CanvasGroup", "Canvas", "JoystickView", "LevelPanel", "XPIconView", "UpgradesButton"}},
    };
    return systems;
}

// Each system's share of the catching frame, in microseconds per frame, from the engine's
// frame profile. Its clock reads, two per component update, make this frame slower than
// the others: the sections tell the shares, the frame benchmarks the cost.
void BM_MapFrameBySystem(benchmark::State& state) {
    MapWorld& world = World();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    engine::FrameProfile profile;
    world.engine->SetFrameProfile(&profile);
    const auto start = engine::FrameProfile::Clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        world.CloseWindows();
        state.ResumeTiming();
        world.engine->Step(DT);
    }
    const double frameSeconds = std::chrono::duration<double>(engine::FrameProfile::Clock::now() - start).count();
    world.engine->SetFrameProfile(nullptr);
    const double frames = static_cast<double>(state.iterations());
    auto perFrame = [&](double seconds) { return seconds / frames * 1e6; };
    double claimed = 0;
    for (const SystemOf& system : Systems()) {
        double seconds = 0;
        for (std::string_view section : system.sections) seconds += profile.Seconds(section);
        state.counters[system.counter] = perFrame(seconds);
        if (!system.insidePhysics) claimed += seconds;
    }
    // The closing of windows between the frames is counted in the rest, seldom more than a check.
    state.counters["frame_us"] = perFrame(frameSeconds);
    state.counters["rest_us"] = perFrame(frameSeconds - claimed);
    // GAME_BENCH_SECTIONS=1 lists every section, the costliest first.
    if (const char* list = std::getenv("GAME_BENCH_SECTIONS"); list && *list == '1') {
        std::vector<engine::FrameProfile::Section> sections = profile.Sections();
        std::sort(sections.begin(), sections.end(), [](const auto& a, const auto& b) { return a.seconds > b.seconds; });
        for (const auto& section : sections)
            std::fprintf(stderr, "%10.1f us/frame %10.1f calls/frame  %s\n", perFrame(section.seconds),
                         static_cast<double>(section.calls) / frames, section.name.c_str());
    }
}
BENCHMARK(BM_MapFrameBySystem)->Unit(benchmark::kMillisecond)->Iterations(FRAMES / 2);

// The same frame with every unit wounded, so that each carries its health bar.
void BM_MapFrameAllUnitsWounded(benchmark::State& state) {
    MapWorld& world = World();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    std::uint64_t frameAllocations = 0;
    const bool listSites = StartAllocationSites();
    FrameAllocations byFrame;
    for (auto _ : state) {
        state.PauseTiming();
        world.CloseWindows();
        world.WoundAll();
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        state.ResumeTiming();
        allocationSites.recording = byFrame.Records(listSites);
        world.engine->Step(DT);
        allocationSites.recording = false;
        frameAllocations += allocations.load(std::memory_order_relaxed) - before;
        byFrame.frames.push_back(allocations.load(std::memory_order_relaxed) - before);
    }
    StopAllocationSites(listSites, state);
    byFrame.Report(state);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
    state.counters["units"] = static_cast<double>(world.Units());
    state.counters["bars_shown"] = static_cast<double>(world.BarsShown());
}
BENCHMARK(BM_MapFrameAllUnitsWounded)->Unit(benchmark::kMillisecond)->Iterations(FRAMES);

void BM_MapFramePhysicsStep(benchmark::State& state) {
    MapWorld& world = World();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    engine::Physics& physics = engine::Physics::Of(*world.engine);
    for (auto _ : state) physics.Simulate();
}
BENCHMARK(BM_MapFramePhysicsStep)->Unit(benchmark::kMillisecond);

void BM_MapFrameNavigationStep(benchmark::State& state) {
    MapWorld& world = World();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    engine::Navigation& navigation = engine::Navigation::Of(*world.engine);
    for (auto _ : state) navigation.Simulate(FIXED);
}
BENCHMARK(BM_MapFrameNavigationStep)->Unit(benchmark::kMillisecond);

// The camera's visibility pass alone: every renderer of the map judged against the view.
void BM_MapFrameVisibilityPass(benchmark::State& state) {
    MapWorld& world = World();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    engine::CameraVisibility* pass = world.engine->FindObjectOfType<engine::CameraVisibility>();
    if (!pass) {
        state.SkipWithError("no camera visibility pass");
        return;
    }
    for (auto _ : state) pass->Refresh();
}
BENCHMARK(BM_MapFrameVisibilityPass)->Unit(benchmark::kMicrosecond);

} // namespace
