/*
 * Pins down how AssetsLoader shares, retries, caches and releases loads between the addressable
 * catalog and the built-in resources. Both sources are scripted fakes that record the paths asked
 * for and the handles released, so a test can count real loads rather than trust the result alone.
 * Requests wait in a queue until Pump, which lets a test place several calls while the first is
 * still in flight. The owner tests go further and check that a handle is released when the last
 * owner lets go, directly or through AssetManagerLocal.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/assets/AssetManagerLocal.h"
#include "game/data/assets/AssetsLoader.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

struct Sprite {
    std::string name;
};
struct Clip {
    std::string name;
};

// Completes loads at Pump; an entry fails while its `failures` last.
class AssetSourceFake final : public IAssetSource {
public:
    // A path has one type per source; to give a path two types, a test puts one entry in each
    // fake.
    struct Entry {
        std::type_index type;
        int failures = 0;
    };
    std::map<std::string, Entry> entries;
    std::vector<std::string> loads;
    std::vector<int> released;

    // Path and type must both match, which is how a path known here for another type is passed on
    // to the resources.
    bool CanLocate(const std::string& path, std::type_index type) const override {
        auto it = entries.find(path);
        return it != entries.end() && it->second.type == type;
    }
    int Load(const std::string& path, std::type_index type, Progress progress, Done done) override {
        loads.push_back(path);
        // Handles count up from 1, separately in each fake.
        int handle = ++_nextHandle;
        _pending.push_back([this, path, type, progress, done] {
            progress(0.5f);
            auto it = entries.find(path);
            // The count drops only when path and type match, as the tests before it end the
            // condition early. With `failures` 2 the first two loads fail (2 to 1, 1 to 0) and the
            // third finds 0 and succeeds; going below zero later changes nothing.
            if (it == entries.end() || it->second.type != type || it->second.failures-- > 0) {
                done(nullptr);
                return;
            }
            // The pointer loses its type on the way through `done`, so the object built must be of
            // the type asked for.
            if (type == typeid(Clip)) done(std::make_shared<Clip>(Clip{path}));
            else done(std::make_shared<Sprite>(Sprite{path}));
        });
        return handle;
    }
    void Release(int handle) override { released.push_back(handle); }
    // Answers within the call and gives no handle. `failures` is not looked at here.
    std::shared_ptr<void> LoadSync(const std::string& path, std::type_index type) override {
        loads.push_back(path);
        auto it = entries.find(path);
        if (it == entries.end() || it->second.type != type) return nullptr;
        return std::make_shared<Sprite>(Sprite{path});
    }
    void Pump() {
        // Runs until nothing is queued, so a load started from inside a `done`, such as a retry,
        // also ends in this Pump. The retry tests depend on it, as Get pumps each source once.
        while (!_pending.empty()) {
            auto pending = std::move(_pending);
            _pending.clear();
            for (auto& p : pending) p();
        }
    }

private:
    int _nextHandle = 0;
    std::vector<std::function<void()>> _pending;
};

struct AssetsLoaderFixture : ::testing::Test {
    AssetSourceFake addressables;
    AssetSourceFake resources;
    AssetsLoader loader{addressables, resources};
    LogCapture logs;

    // Settles a promise and returns its value, null if it gave nothing. The addressables are
    // pumped first, so a request that one of their callbacks makes to the resources still ends
    // here. `out` is captured by reference, so the promise must not settle after the return.
    template <class T>
    std::shared_ptr<T> Get(foundation::Promise<std::shared_ptr<T>> p) {
        std::shared_ptr<T> out;
        p.Then([&](const std::shared_ptr<T>& v) { out = v; });
        addressables.Pump();
        resources.Pump();
        return out;
    }
};

TEST_F(AssetsLoaderFixture, SharesOneLoadPerPathAndType) {
    addressables.entries.emplace("icons/a", AssetSourceFake::Entry{typeid(Sprite)});
    std::shared_ptr<Sprite> first, second;
    loader.Load<Sprite>("icons/a").Then([&](const std::shared_ptr<Sprite>& s) { first = s; });
    loader.Load<Sprite>("icons/a").Then([&](const std::shared_ptr<Sprite>& s) { second = s; });
    // Both requests are made before this Pump, so the second has to join a load in flight; there
    // is no finished asset to find yet.
    addressables.Pump();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(addressables.loads.size(), 1u);
    EXPECT_EQ(loader.HandleCount("icons/a"), 1u);
}

// The same path is in flight for two types at once: the catalog has it as a Sprite, the resources
// as a Clip. Loads in flight must be told apart by type as well as path, or one of the callers
// would get the wrong asset or wait for ever.
TEST_F(AssetsLoaderFixture, LoadsOfOnePathForTwoTypesBothSettle) {
    addressables.entries.emplace("p", AssetSourceFake::Entry{typeid(Sprite)});
    resources.entries.emplace("p", AssetSourceFake::Entry{typeid(Clip)});
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Clip> clip;
    loader.Load<Sprite>("p").Then([&](const std::shared_ptr<Sprite>& s) { sprite = s; });
    loader.Load<Clip>("p").Then([&](const std::shared_ptr<Clip>& c) { clip = c; });
    auto again = Get(loader.Load<Sprite>("p"));
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(clip);
    EXPECT_EQ(again, sprite) << "the second sprite load shares the first";
    // Two sprite requests made one catalog load; the clip request went to the resources.
    EXPECT_EQ(addressables.loads.size(), 1u);
    EXPECT_EQ(loader.HandleCount("p"), 1u) << "the sprite's handle is kept for its unload";
    loader.UnloadAddressable("p");
    EXPECT_EQ(addressables.released.size(), 1u);
}

TEST_F(AssetsLoaderFixture, LooksInTheResourcesWhenNoCatalogKnowsThePathForTheType) {
    addressables.entries.emplace("snd/a", AssetSourceFake::Entry{typeid(Sprite)});
    resources.entries.emplace("snd/a", AssetSourceFake::Entry{typeid(Clip)});
    auto clip = Get(loader.Load<Clip>("snd/a"));
    ASSERT_TRUE(clip);
    // The catalog does have the path, but as a Sprite, so it must not be asked to load it as a
    // Clip.
    EXPECT_TRUE(addressables.loads.empty());
    EXPECT_EQ(resources.loads.size(), 1u);
}

TEST_F(AssetsLoaderFixture, LoadsSynchronouslyFromTheResourcesOnly) {
    addressables.entries.emplace("img/a", AssetSourceFake::Entry{typeid(Sprite)});
    resources.entries.emplace("img/b", AssetSourceFake::Entry{typeid(Sprite)});
    auto b = loader.LoadSync<Sprite>("img/b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, "img/b");
    EXPECT_FALSE(loader.LoadSync<Sprite>("img/a")) << "catalog assets are not read at once";
    EXPECT_FALSE(loader.LoadSync<Clip>("img/b")) << "another type gives nothing";
    // The refused "img/a" must not even start a catalog load.
    EXPECT_TRUE(addressables.loads.empty());
}

TEST_F(AssetsLoaderFixture, TriesAFailedCatalogLoadOnceMoreThenGivesNothing) {
    // Two failures use up both the first try and the retry, so the promise settles with null.
    addressables.entries.emplace("x", AssetSourceFake::Entry{typeid(Sprite), 2});
    EXPECT_FALSE(Get(loader.Load<Sprite>("x")));
    EXPECT_EQ(addressables.loads.size(), 2u);
    // One error for the whole request, not one per try.
    EXPECT_EQ(logs.Errors(), 1);
    EXPECT_TRUE(logs.Contains("Error while loading Addressable x"));
    EXPECT_EQ(addressables.released.size(), 2u) << "failed handles are not kept";
}

TEST_F(AssetsLoaderFixture, CachesOnlySuccessesSoAFailedPathIsTriedAgain) {
    addressables.entries.emplace("x", AssetSourceFake::Entry{typeid(Sprite), 2});
    // This call uses up both failures by trying twice, so the next call succeeds on its first try.
    // That makes three loads in all, the number checked below.
    EXPECT_FALSE(Get(loader.LoadAndCache<Sprite>("x")));
    EXPECT_FALSE(loader.IsCached("x"));
    auto sprite = Get(loader.LoadAndCache<Sprite>("x"));
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(loader.IsCached("x"));
    // Pointer equality shows that a plain Load also answers from the cache.
    EXPECT_EQ(Get(loader.Load<Sprite>("x")), sprite);
    EXPECT_EQ(addressables.loads.size(), 3u) << "the cached path loads no more";
    EXPECT_FALSE(Get(loader.Load<Clip>("x"))) << "a cached asset of another type gives nothing";
}

TEST_F(AssetsLoaderFixture, ACachedPathSettlesAtOnceWhetherOrNotAnotherPathLoads) {
    // With nothing loading the cached path is found without looking at the loads in flight;
    // with a load in flight it must still be found, and the load in flight still shared.
    addressables.entries.emplace("cached", AssetSourceFake::Entry{typeid(Sprite)});
    addressables.entries.emplace("slow", AssetSourceFake::Entry{typeid(Sprite)});
    const auto sprite = Get(loader.LoadAndCache<Sprite>("cached"));
    ASSERT_TRUE(sprite);
    for (const bool anotherLoading : {false, true}) {
        std::shared_ptr<Sprite> slowFirst, slowSecond;
        if (anotherLoading)
            loader.Load<Sprite>("slow").Then([&](const std::shared_ptr<Sprite>& s) { slowFirst = s; });
        std::shared_ptr<Sprite> now;
        // No Pump stands between this call and the check, so the value can only come from the
        // cache.
        loader.LoadAndCache<Sprite>("cached").Then([&](const std::shared_ptr<Sprite>& s) { now = s; });
        EXPECT_EQ(now, sprite) << "settled within the call; another loading: " << anotherLoading;
        if (!anotherLoading) continue;
        loader.Load<Sprite>("slow").Then([&](const std::shared_ptr<Sprite>& s) { slowSecond = s; });
        addressables.Pump();
        ASSERT_TRUE(slowFirst);
        EXPECT_EQ(slowSecond, slowFirst);
    }
    // The loop runs twice, but "cached" was loaded once before it and "slow" once in the second
    // round, where two requests shared it.
    EXPECT_EQ(addressables.loads, (std::vector<std::string>{"cached", "slow"}));
    // Every load counted for the shared owner: one unload drops the cached path.
    loader.UnloadAddressable("cached");
    EXPECT_FALSE(loader.IsCached("cached"));
}

TEST_F(AssetsLoaderFixture, ReportsProgressOverAList) {
    for (auto p : {"a", "b", "c"}) resources.entries.emplace(p, AssetSourceFake::Entry{typeid(Sprite)});
    std::vector<float> reports;
    std::map<std::string, std::shared_ptr<Sprite>> result;
    loader.Load<Sprite>(std::vector<std::string>{"a", "b", "c"}, [&](float f) { reports.push_back(f); })
        .Then([&](const std::map<std::string, std::shared_ptr<Sprite>>& m) { result = m; });
    // The catalog knows none of the paths, so pumping the resources is enough.
    resources.Pump();
    // Three assets give four reports: 1/3, 2/3 and 1 as each one ends, then a closing 1. The 0.5
    // that the fake reports within each load does not show up in the list's progress.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_FLOAT_EQ(reports[0], 1.f / 3);
    EXPECT_FLOAT_EQ(reports[1], 2.f / 3);
    EXPECT_FLOAT_EQ(reports[2], 1.f);
    EXPECT_FLOAT_EQ(reports[3], 1.f);
    EXPECT_EQ(result.size(), 3u);
}

TEST_F(AssetsLoaderFixture, KeepsAPathLoadedWhileAnotherOwnerStillUsesIt) {
    addressables.entries.emplace("w", AssetSourceFake::Entry{typeid(Sprite)});
    ASSERT_TRUE(Get(loader.LoadAndCache<Sprite>("w", {}, 1)));
    // The second owner finds the path cached, so it adds its claim without a new load. That is why
    // a single handle is released at the end.
    ASSERT_TRUE(Get(loader.LoadAndCache<Sprite>("w", {}, 2)));
    loader.UnloadAddressable("w", 1);
    EXPECT_TRUE(loader.IsCached("w"));
    // Dropping owner 1 must leave both the cached asset and its handle alone while owner 2
    // remains.
    EXPECT_TRUE(addressables.released.empty());
    loader.UnloadAddressable("w", 2);
    EXPECT_FALSE(loader.IsCached("w"));
    EXPECT_EQ(addressables.released.size(), 1u);
}

TEST_F(AssetsLoaderFixture, LocalOwnersReleaseOnlyWhatNoOtherOwnerHolds) {
    addressables.entries.emplace("shared", AssetSourceFake::Entry{typeid(Sprite)});
    addressables.entries.emplace("mine", AssetSourceFake::Entry{typeid(Sprite)});
    // Two local managers over one loader act as two owners of whatever both of them load.
    AssetManagerLocal window(loader), map(loader);
    ASSERT_TRUE(Get(window.LoadAndCache<Sprite>("shared")));
    ASSERT_TRUE(Get(window.LoadAndCache<Sprite>("mine")));
    ASSERT_TRUE(Get(map.LoadAndCache<Sprite>("shared")));
    window.Unload();
    EXPECT_TRUE(window.Paths().empty());
    EXPECT_FALSE(loader.IsCached("mine"));
    EXPECT_TRUE(loader.IsCached("shared")) << "the map still uses it";
    // Only the handle of "mine" went back; the one of "shared" waits for the map's unload.
    EXPECT_EQ(addressables.released.size(), 1u);
    map.Unload();
    EXPECT_FALSE(loader.IsCached("shared"));
}

TEST_F(AssetsLoaderFixture, UnloadAllEmptiesTheCacheButKeepsHandlesForTheirUnload) {
    addressables.entries.emplace("w", AssetSourceFake::Entry{typeid(Sprite)});
    ASSERT_TRUE(Get(loader.LoadAndCache<Sprite>("w")));
    loader.UnloadAll();
    EXPECT_FALSE(loader.IsCached("w"));
    // The handle outlives the cache entry. If it were dropped here, the later UnloadAddressable
    // would have nothing to give back to the source.
    EXPECT_EQ(loader.HandleCount("w"), 1u);
    loader.UnloadAddressable("w");
    EXPECT_EQ(addressables.released.size(), 1u);
}

} // namespace
} // namespace game
