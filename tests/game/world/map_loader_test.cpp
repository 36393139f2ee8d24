/*
 * Drives the map loader through whole loads, frame by frame, and checks what it publishes, logs
 * and reports as progress. A scene comes either from a fake asset system that fails as often as a
 * test asks or from a JSON file in a temporary resources folder. The fixture steps the engine and
 * then lets the fake finish its operations, until the loader's promise settles; the map ends up in
 * the `current` property the loader was given. A failed load resolves its promise too, so the
 * tests read LastLoadError and the log to tell failure from success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "foundation/log/LogSink.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"
#include "game/world/MapBase.h"
#include "game/world/MapLoader.h"
#include "game/world/WorldComponents.h"
#include "support/engine/TempDir.h"
#include "support/game/LogCapture.h"
#include "support/game/UserMapFake.h"

namespace {

struct Host : engine::Component {};

/// An asset system that knows "Map_1" and fails its first `failures` loads.
class AddressableScenesFake : public game::IAddressableScenes {
public:
    explicit AddressableScenesFake(engine::Engine& engine) : _engine(engine) {}
    bool HasAddressable(const std::string& name) const override { return name == "Map_1"; }
    std::shared_ptr<game::AddressableSceneLoad> LoadSceneAsync(const std::string& name) override {
        // Counted before the outcome is chosen, so `attempts` already includes this call: with
        // failures = 3, calls 1 to 3 fail and call 4 builds the scene.
        ++attempts;
        auto op = std::make_shared<game::AddressableSceneLoad>();
        // A share of the operation is kept so that Finish can mark it done later; the caller gets
        // it back unfinished although its outcome is already settled.
        pending.push_back(op);
        op->PercentComplete = 0.5f;
        if (attempts > failures) {
            engine::Scene& scene = _engine.CreateScene(name);
            // New objects go to the active scene, so the new scene is active only while the map is
            // created. Without the switch back, objects made later would land in the map's scene
            // and go when it is unloaded.
            engine::Scene& previous = _engine.ActiveScene();
            _engine.SetActiveScene(scene);
            _engine.CreateObject(name).AddComponent<game::Map>();
            _engine.SetActiveScene(previous);
            op->Scene = &scene;
            op->Succeeded = true;
        }
        return op;
    }
    void UnloadScene(engine::Scene& scene, std::function<void()> done) override {
        _engine.UnloadSceneNow(scene);
        done();
    }
    /// The asset system finishes what it started, one frame after it was asked.
    void Finish() {
        for (auto& op : pending) op->IsDone = true;
        pending.clear();
    }

    int failures = 0;
    int attempts = 0;
    std::vector<std::shared_ptr<game::AddressableSceneLoad>> pending;

private:
    engine::Engine& _engine;
};

// Members are built in the order they stand: `resources` must come before `engine`, because
// MakeDef reads its path, and `host` and `addressables` need the engine. Destruction runs the
// other way, so the folder outlives the engine.
struct LoaderFixture : ::testing::Test {
    ::test::TempDir resources;
    game::LogCapture log;
    engine::Engine engine{MakeDef()};
    Host& host = engine.CreateObject("Host").AddComponent<Host>();
    foundation::ReactiveProperty<std::shared_ptr<game::MapBase>> current{nullptr};
    AddressableScenesFake addressables{engine};
    game::test::UserMapFake userMap{1};
    std::vector<float> progress;

    LoaderFixture() {
        game::RegisterWorldComponents();
        // Retry lines are written at Debug, and a higher threshold would keep them out of the
        // counts. The setting is global, which is why the destructor puts it back to Info.
        foundation::LogSink::SetThreshold(foundation::LogLevel::Debug);
    }
    ~LoaderFixture() override { foundation::LogSink::SetThreshold(foundation::LogLevel::Info); }
    engine::EngineDef MakeDef() {
        engine::EngineDef def;
        def.resourcesDir = resources.Path();
        return def;
    }
    void Scene(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(resources.Path()) / "Scenes");
        std::ofstream(std::filesystem::path(resources.Path()) / "Scenes" / (name + ".json")) << text;
    }
    std::unique_ptr<game::MapLoader> MakeLoader(game::IAddressableScenes* scenes,
                                                const game::AssetsManager* assets = nullptr) {
        auto loader = std::make_unique<game::MapLoader>(current, scenes, assets);
        loader->SetRoutineHost(&host);
        return loader;
    }
    /// Runs the load to its end (bounded: 30 s of frames).
    bool LoadToEnd(game::MapLoader& loader) {
        foundation::Promise<void> done = loader.Load(&userMap, [this](float p) { progress.push_back(p); });
        for (int i = 0; i < 300 && done.IsPending(); ++i) {
            // Step comes before Finish, so an operation begun in this frame is seen as done in the
            // next one at the earliest and the loader really has to wait.
            engine.Step(0.1);
            addressables.Finish();
        }
        return done.IsResolved();
    }
    int Lines(const std::string& part) const {
        int n = 0;
        for (const auto& [level, text] : log.Lines) n += text.find(part) != std::string::npos;
        return n;
    }
    /// The lines holding `part` that were written at another level than `level`.
    int LinesNotAt(const std::string& part, foundation::LogLevel level) const {
        int n = 0;
        for (const auto& [l, text] : log.Lines) n += text.find(part) != std::string::npos && l != level;
        return n;
    }
};

} // namespace

// Three failures before a success give 4 attempts, with one failure line and one retry line for
// each of the 3 that failed.
TEST_F(LoaderFixture, RetriedAssetSystemLoadEndsInAPublishedMapWithProgressUpToOne) {
    addressables.failures = 3;
    auto loader = MakeLoader(&addressables);
    int fullLoads = 0;
    auto listener = loader->MapAfterFullLoadEvent.Subscribe([&](const game::IUserMap*) { ++fullLoads; });
    ASSERT_TRUE(LoadToEnd(*loader));

    EXPECT_EQ(addressables.attempts, 4);
    EXPECT_EQ(Lines("Failed to load scene at address: Map_1"), 3);
    EXPECT_EQ(Lines("Try again load scene: Map_1"), 3);
    EXPECT_EQ(LinesNotAt("Try again load scene: Map_1", foundation::LogLevel::Debug), 0);
    EXPECT_EQ(Lines("Succeeded"), 1);
    EXPECT_EQ(loader->LastLoadError(), std::nullopt);
    ASSERT_NE(current.Value(), nullptr);
    EXPECT_TRUE(current.Value()->Inited());
    EXPECT_EQ(fullLoads, 1);
    ASSERT_FALSE(progress.empty());
    // The fake reports 0.5 for each attempt, so progress may stand still when a retry begins but
    // must not fall back.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.f) << "the preloader reaches its end";
    EXPECT_TRUE(loader->HasMapScene());
}

// No retry line follows the last failure, so 10 failures give only 9 of them. The promise still
// resolves, which keeps a waiting caller from hanging; the error text naming the scene is the sign
// that no map came.
TEST_F(LoaderFixture, TheTenthFailedAttemptEndsTheLoadLoggedInsteadOfStalling) {
    addressables.failures = 100;
    auto loader = MakeLoader(&addressables);
    ASSERT_TRUE(LoadToEnd(*loader)) << "the load resolves after the last attempt";
    EXPECT_EQ(addressables.attempts, game::MapLoader::maxLoadCount);
    EXPECT_EQ(Lines("Failed to load scene at address: Map_1"), 10);
    EXPECT_EQ(Lines("Try again load scene: Map_1"), 9);
    EXPECT_EQ(Lines("[MapLoader] map load failed"), 1);
    EXPECT_EQ(current.Value(), nullptr);
    ASSERT_TRUE(loader->LastLoadError().has_value()) << "the caller can tell the load failed";
    EXPECT_NE(loader->LastLoadError()->find("Map_1"), std::string::npos) << *loader->LastLoadError();
}

// With no asset system the loader reads Scenes/Map_1.json from the resources folder. A scene that
// holds no Map fails just like a missing file: one log line, an error, nothing published.
TEST_F(LoaderFixture, BuiltInScenesLoadAndBadOnesFailLoggedButResolve) {
    struct Case {
        const char* name;
        const char* sceneText;  // null: no file
        bool published;
    };
    const std::vector<Case> cases = {
        {"built-in scene with its map", R"({"objects":[{"name":"Map_1","components":[{"type":"Map"}]}]})", true},
        {"built-in scene without Map", R"({"objects":[{"name":"Map_1"}]})", false},
        {"no such scene", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the file of the case before; otherwise the case without a file would load that
        // one.
        std::filesystem::remove_all(std::filesystem::path(resources.Path()) / "Scenes");
        if (c.sceneText) Scene("Map_1", c.sceneText);
        log.Clear();
        progress.clear();
        auto loader = MakeLoader(nullptr);
        ASSERT_TRUE(LoadToEnd(*loader));
        EXPECT_EQ(current.Value() != nullptr, c.published);
        EXPECT_EQ(Lines("[MapLoader] map load failed"), c.published ? 0 : 1);
        EXPECT_EQ(loader->LastLoadError().has_value(), !c.published);
        if (c.published) {
            EXPECT_FLOAT_EQ(progress.back(), 1.f);
        }
        // Scene loads are additive: leave nothing behind for the next case.
        bool unloaded = false;
        // Unloading is asked for after failed loads as well, since no scene named Map_1 may remain
        // even when it had no map to publish.
        loader->UnloadCurrentMap().Then([&] { unloaded = true; });
        for (int i = 0; i < 3 && !unloaded; ++i) engine.Step(0.1);
        EXPECT_TRUE(unloaded);
        EXPECT_EQ(engine.FindScene("Map_1"), nullptr);
        EXPECT_EQ(current.Value(), nullptr) << "the map went with its scene";
    }
}

TEST_F(LoaderFixture, ANewLoadReplacesTheMapAndUnloadWithoutAMapResolvesAtOnce) {
    auto loader = MakeLoader(&addressables);
    EXPECT_TRUE(loader->UnloadCurrentMap().IsResolved());
    ASSERT_TRUE(LoadToEnd(*loader));
    ASSERT_NE(current.Value(), nullptr);
    const std::uint64_t first = current.Value()->InstanceId();
    // A failed load's reason does not outlive the next load that succeeds.
    ASSERT_TRUE(loader->Load(nullptr, {}).IsResolved());
    // A null user map ends the load without a single frame; the promise resolves and only the
    // error marks it as failed.
    EXPECT_TRUE(loader->LastLoadError().has_value());
    ASSERT_TRUE(LoadToEnd(*loader));
    ASSERT_NE(current.Value(), nullptr);
    EXPECT_NE(current.Value()->InstanceId(), first);
    EXPECT_EQ(loader->LastLoadError(), std::nullopt);
    int scenes = 0;
    for (engine::Scene* s : engine.Scenes()) scenes += s->Name() == "Map_1";
    EXPECT_EQ(scenes, 1) << "maps are never stacked";
}

namespace {

/// An asset system whose locators list the keys the test gives.
class LocatorsFake final : public game::IAssetSource {
public:
    std::vector<std::vector<std::string>> locators;
    bool CanLocate(const std::string&, std::type_index) const override { return false; }
    int Load(const std::string&, std::type_index, Progress, Done done) override {
        if (done) done(nullptr);
        return 0;
    }
    void Release(int) override {}
    std::vector<std::vector<std::string>> LocatorKeys() const override { return locators; }
};

} // namespace

// The scene file exists in all three cases, so a map is published whichever way is taken, and the
// attempt count shows which one it was. A key in the second locator is enough, and names match
// whole: "Map_10" does not stand for "Map_1", so that case makes 0 attempts. With no asset system
// a listed key has no effect.
TEST_F(LoaderFixture, TheAssetManagerSaysWhetherTheSceneComesFromTheAssetSystem) {
    Scene("Map_1", R"({"objects":[{"name":"Map_1","components":[{"type":"Map"}]}]})");
    LocatorsFake locators;
    game::AssetsLoader assetsLoader{locators, locators};
    game::AssetsManager assets{engine, assetsLoader};
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> keys;
        bool withScenes;
        int attempts;
    };
    // The scenes themselves claim "Map_1" each time: the manager's keys decide.
    for (const Case& c : std::vector<Case>{{"listed", {{"Windows/X"}, {"Map_1"}}, true, 1},
                                           {"not listed", {{"Map_10"}}, true, 0},
                                           {"no asset system", {{"Map_1"}}, false, 0}}) {
        SCOPED_TRACE(c.name);
        locators.locators = c.keys;
        addressables.attempts = 0;
        auto loader = MakeLoader(c.withScenes ? &addressables : nullptr, &assets);
        ASSERT_TRUE(LoadToEnd(*loader));
        EXPECT_EQ(addressables.attempts, c.attempts);
        EXPECT_NE(current.Value(), nullptr) << "published either way";
        bool unloaded = false;
        loader->UnloadCurrentMap().Then([&] { unloaded = true; });
        for (int i = 0; i < 3 && !unloaded; ++i) engine.Step(0.1);
        ASSERT_TRUE(unloaded);
    }
}
