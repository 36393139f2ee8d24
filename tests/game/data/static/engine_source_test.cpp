/*
 * Runs the static file store and the group preference on the engine's headless file and preference
 * services, with real directories on disk. Built-in files go under a resources directory and
 * downloads under a separate persistent one, and a second loader over the same source shows what
 * is left after a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/FilesHeadless.h"
#include "engine/services/PrefsHeadless.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/StaticFileSourceEngine.h"
#include "support/engine/TempDir.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

TEST(StaticFileSourceEngine, StoresDownloadsInThePersistentDirectoryOfTheEngine) {
    test::TempDir data;
    test::TempDir resources;
    std::filesystem::create_directories(resources / "Static/grp_1");
    std::ofstream(resources / "Static/grp_1/units.json") << R"({"1":{"id":1,"from":"builtin"}})";
    std::ofstream(resources / "Static/grp_1/files_crc.json") << R"({"units":2})";
    engine::FilesHeadless files({.persistentDataPath = data.Path(), .temporaryPath = {}, .resourcesPath = resources.Path()});
    StaticFileSourceEngine source(files);
    LogCapture log;
    {
        FileResourcesLoader loader(source);
        EXPECT_EQ((*loader.GetGroup(1).LoadJson("units"))["1"]["from"], "builtin");
        ASSERT_TRUE(loader.GetGroup(1).SaveFileWithVersion("units", Json(R"({"1":{"id":1,"from":"download"}})"), 3));
        EXPECT_EQ(loader.GetSavedGroupsNums(), (std::vector<std::int64_t>{1}));
    }
    // This loader saw nothing of the save, so the text and version 3 must come from disk, where 3
    // beats the built-in 2.
    FileResourcesLoader next(source);
    EXPECT_EQ((*next.GetGroup(1).LoadJson("units"))["1"]["from"], "download");
    EXPECT_EQ(next.GetGroup(1).GetMax("units"), 3);
    std::string error;
    // A path that climbs out with ".." is refused for writing and for reading alike. The check
    // below looks beside the data directory, where such a write would have landed.
    EXPECT_FALSE(source.WriteFile("../escape.json", "x", error));
    EXPECT_FALSE(source.ReadResource("../Static/grp_1/units"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.Path()).parent_path() / "escape.json"));
    next.ClearAllGroups();
    EXPECT_FALSE(std::filesystem::exists(data / "grp_1"));
}

TEST(StaticPrefsEngine, TellsAMissingGroupFromAStoredOne) {
    engine::PrefsHeadless prefs;
    StaticPrefsEngine groupPrefs(prefs);
    // Zero is a valid stored value, so a missing key has to come back as nullopt and not as 0.
    EXPECT_EQ(groupPrefs.GetInt("grp"), std::nullopt);
    groupPrefs.SetInt("grp", 0);
    EXPECT_EQ(groupPrefs.GetInt("grp"), 0);
}

} // namespace
} // namespace game
