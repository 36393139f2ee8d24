/*
 * Checks how ContentCatalogs loads extra catalogs, finds window keys, reports download sizes and
 * names platform folders. A scripted ICatalogSystem queues each request and answers it at Pump
 * with the errors, progress steps, keys and sizes that the test has set. Addresses are built from
 * the root, the platform folder and the file name, so the script is keyed by the full address.
 * Results come back through promises, and the recorded requests show which catalogs were asked
 * for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/assets/ContentCatalogs.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

// Catalog loads report the scripted fractions and end at Pump.
class CatalogSystemFake final : public ICatalogSystem {
public:
    std::vector<std::string> requested;
    std::map<std::string, std::string> errors;        // address -> error
    std::map<std::string, std::vector<float>> steps;  // address -> fractions before done
    std::vector<std::string> keys;
    // A key left out is answered as a failure, which differs from a key whose size is 0.
    std::map<std::string, std::int64_t> sizes;

    void LoadCatalog(const std::string& address, std::function<void(float)> progress,
                     std::function<void(const std::string&)> done) override {
        requested.push_back(address);
        // The address and callbacks are copied since this runs after the call returns. The script
        // is read at Pump, so a test may still change it after starting the load.
        _pending.push_back([=, this] {
            for (float f : steps[address]) progress(f);
            // An empty error string stands for success.
            done(errors.count(address) ? errors.at(address) : std::string());
        });
    }
    std::string BuiltInCatalogFolder() const override { return "builtin"; }
    void Initialize(std::function<void(const std::vector<std::string>&)> done) override {
        _pending.push_back([=, this] { done(keys); });
    }
    void GetDownloadSize(const std::string& key, std::function<void(bool, std::int64_t)> done) override {
        _pending.push_back([=, this] {
            auto it = sizes.find(key);
            done(it != sizes.end(), it != sizes.end() ? it->second : 0);
        });
    }
    void Pump() {
        // Catalogs load one after another, each started when the last one ends, so the queue is
        // drained until nothing new is added.
        while (!_pending.empty()) {
            auto p = std::move(_pending);
            _pending.clear();
            for (auto& f : p) f();
        }
    }

private:
    std::vector<std::function<void()>> _pending;
};

struct CatalogsFixture : ::testing::Test {
    CatalogSystemFake system;
    ContentCatalogs catalogs{system, "https://cdn.example/content", "Android"};
    LogCapture logs;
};

TEST_F(CatalogsFixture, LoadsInOrderAndStopsAtTheFirstFailure) {
    system.errors["https://cdn.example/content/Android/b.json"] = "404";
    std::string error;
    bool resolved = false;
    catalogs.LoadAdditionContentCatalog(std::vector<std::string>{"a.json", "b.json", "c.json"})
        .Then([&] { resolved = true; })
        .Catch([&](std::exception_ptr e) {
            try {
                // An exception_ptr can't be read directly; it is thrown again to get at its text.
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                error = ex.what();
            }
        });
    system.Pump();
    EXPECT_FALSE(resolved);
    EXPECT_EQ(error, "404");
    // "c.json" is missing from the requests: the chain stopped before asking for it.
    EXPECT_EQ(system.requested, (std::vector<std::string>{"https://cdn.example/content/Android/a.json",
                                                          "https://cdn.example/content/Android/b.json"}));
    EXPECT_TRUE(logs.Contains("Error catalog loading: https://cdn.example/content/Android/b.json (ex: 404)"));
}

TEST_F(CatalogsFixture, SumsTheProgressOfEveryCatalogUpToOne) {
    system.steps["https://cdn.example/content/Android/a.json"] = {0.5f};
    std::vector<float> reports;
    bool resolved = false;
    catalogs.LoadAdditionContentCatalog(std::vector<std::string>{"a.json", "b.json"}, [&](float f) { reports.push_back(f); })
        .Then([&] { resolved = true; });
    system.Pump();
    ASSERT_TRUE(resolved);
    // Each of the two catalogs is worth 1/2. The step 0.5 of "a.json" gives 0.25, its end gives
    // 0.5, and "b.json", which has no steps, goes straight to 1.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FLOAT_EQ(reports[0], 0.25f);
    EXPECT_FLOAT_EQ(reports[1], 0.5f);
    EXPECT_FLOAT_EQ(reports[2], 1.f) << "a catalog complete at its first report adds its share";
}

TEST_F(CatalogsFixture, FindsWindowKeysOnlyAfterInit) {
    system.keys = {"ui/windows/QuestWindow", "ui/icons/coin", "ui/LoadingScreen"};
    // The keys arrive with the Pump after AddressableInit, so until then the lookup has nothing to
    // search.
    EXPECT_FALSE(catalogs.TryGetPathByType("game::QuestWindow"));
    catalogs.AddressableInit();
    system.Pump();
    // The namespace is dropped and the rest is matched with the end of a key.
    EXPECT_EQ(catalogs.TryGetPathByType("game::QuestWindow"), "ui/windows/QuestWindow");
    EXPECT_EQ(catalogs.TryGetPathByType("LoadingScreen"), "ui/LoadingScreen");
    // The key "ui/icons/coin" exists and counts among the three below, yet it is not offered as a
    // window.
    EXPECT_FALSE(catalogs.TryGetPathByType("coin"));
    EXPECT_EQ(catalogs.AddressableKeys().size(), 3u);
}

TEST_F(CatalogsFixture, AnswersDownloadSizesWithMinusOneForFailures) {
    system.sizes["done"] = 0;
    // Starts at 5, which is neither expected answer, so a callback that never ran would fail the
    // checks.
    std::int64_t done = 5, unknown = 5;
    catalogs.GetDownloadSizeAsync("done").Then([&](const std::int64_t& v) { done = v; });
    catalogs.GetDownloadSizeAsync("nowhere").Then([&](const std::int64_t& v) { unknown = v; });
    system.Pump();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(unknown, -1);
}

TEST(ContentCatalogsTarget, NamesThePlatformFolder) {
    EXPECT_EQ(ContentCatalogs::BuildTarget("Android"), "Android");
    EXPECT_EQ(ContentCatalogs::BuildTarget("IPhonePlayer"), "iOS");
    EXPECT_EQ(ContentCatalogs::BuildTarget("WSAPlayerX64"), "WSAPlayer");
    // An unlisted platform throws instead of falling back to some folder.
    EXPECT_THROW(ContentCatalogs::BuildTarget("LinuxPlayer"), std::out_of_range);
}

} // namespace
} // namespace game
