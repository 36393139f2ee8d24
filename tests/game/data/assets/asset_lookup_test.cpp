/*
 * Checks two things the asset layer answers from its sources: which addressable keys exist, and
 * which built-in assets have been loaded so far. One fake plays the asset system and a second one
 * the resources; tests fill their `locators` and `present`, then ask the manager or load through
 * the fixture. Loads are queued and end at Pump, so the fixture's Load starts the request, pumps
 * both fakes and returns what arrived.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"

namespace game {
namespace {

struct Picture {
    std::string path;
};

// Locators with the keys the test gives; a load of a path in `present` gives a new
// picture at Pump, any other gives nothing.
class LocatedSourceFake final : public IAssetSource {
public:
    std::vector<std::vector<std::string>> locators;
    std::set<std::string> present;

    // The whole key must be equal, so "Windows" does not match "Windows/BankWindow". The asked
    // type is ignored.
    bool CanLocate(const std::string& path, std::type_index) const override {
        for (const auto& keys : locators)
            for (const auto& key : keys)
                if (key == path) return true;
        return false;
    }
    int Load(const std::string& path, std::type_index, Progress, Done done) override {
        // Runs after Load has returned, so `path` and `done` are captured by value. `present` is
        // read at Pump, not when the load starts.
        _pending.push_back([this, path, done] {
            done(present.count(path) ? std::make_shared<Picture>(Picture{path}) : nullptr);
        });
        return 0;
    }
    void Release(int) override {}
    std::vector<std::vector<std::string>> LocatorKeys() const override { return locators; }
    void Pump() {
        // The queue is moved out first: a callback that starts another load adds to the new queue
        // instead of the one being walked, and that load waits for the next Pump.
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& p : pending) p();
    }

private:
    std::vector<std::function<void()>> _pending;
};

struct AssetLookupTest : ::testing::Test {
    engine::Engine engine;
    LocatedSourceFake addressables;
    LocatedSourceFake resources;
    AssetsLoader loader{addressables, resources};
    AssetsManager manager{engine, loader};

    std::shared_ptr<Picture> Load(const std::string& path) {
        // The callback writes here by reference, so the promise must settle in the pumps below.
        // Null means the load gave nothing.
        std::shared_ptr<Picture> out;
        loader.Load<Picture>(path).Then([&out](const std::shared_ptr<Picture>& p) { out = p; });
        addressables.Pump();
        resources.Pump();
        return out;
    }
};

TEST_F(AssetLookupTest, KeysAreLookedUpInEveryLocatorOfTheAssetSystemOnly) {
    addressables.locators = {{"Windows/BankWindow", "Map_1", "Windows/DeadWindow"}, {"Windows/BankWindow", "img/icon"}};
    resources.locators = {{"Map_2"}};
    struct Case {
        const char* path;
        bool has;
    };
    for (const Case& c : std::vector<Case>{{"Map_1", true}, {"img/icon", true}, {"Map_2", false}, {"Windows", false}, {"", false}}) {
        EXPECT_EQ(manager.HasAddressable(c.path), c.has) << c.path;
    }
    using Keys = std::vector<std::string>;
    EXPECT_EQ(manager.GetAssetsPath("Windows/"), (Keys{"Windows/BankWindow", "Windows/DeadWindow", "Windows/BankWindow"}))
        << "locator by locator; a key listed twice comes twice";
    // An empty prefix matches every key: 3 in the first locator and 2 in the second.
    EXPECT_EQ(manager.GetAssetsPath("").size(), 5u);
    EXPECT_TRUE(manager.GetAssetsPath("Sounds/").empty());

    addressables.locators.clear();
    EXPECT_FALSE(manager.HasAddressable("Map_1")) << "the current locators are asked, nothing is kept";
}

TEST_F(AssetLookupTest, BuiltInAssetsAreListedOnceUntilEverythingIsUnloaded) {
    addressables.locators = {{"remote"}};
    addressables.present = {"remote"};
    resources.present = {"a", "b"};

    const std::shared_ptr<Picture> a = Load("a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(Load("a"), nullptr) << "loaded again, not cached";
    ASSERT_NE(Load("b"), nullptr);
    ASSERT_NE(Load("remote"), nullptr);
    EXPECT_EQ(Load("missing"), nullptr);
    const auto& listed = loader.LoadedResources();
    ASSERT_EQ(listed.size(), 2u) << "a once, b; neither the asset system's nor a missing one";
    // The second load of "a" made a new picture, yet the entry still holds the first one.
    EXPECT_EQ(listed[0].get(), a.get());
    EXPECT_EQ(static_cast<Picture*>(listed[1].get())->path, "b");

    loader.UnloadAll();
    EXPECT_TRUE(loader.LoadedResources().empty());
    ASSERT_NE(Load("a"), nullptr);
    EXPECT_EQ(loader.LoadedResources().size(), 1u) << "listed anew after the unload";
}

} // namespace
} // namespace game
