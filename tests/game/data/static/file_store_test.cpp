/*
 * Checks how a group's store chooses between a built-in file and a downloaded one, and how it
 * saves, refuses and clears downloads, all on an in-memory source. The two kinds of file live in
 * separate maps, Resources and Files, and each has a files_crc list that gives a version per name.
 * The higher version decides which copy is read. A loader built anew on the same source plays the
 * next start, so what it reads shows what was really stored. The last test covers the weighted
 * draw of a group.
 */
#include <gtest/gtest.h>

#include "support/game/LogCapture.h"
#include "support/game/StaticFileSourceMemory.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/GroupsProbability.h"

namespace game {
namespace {

// The store puts this mark in front of each file it saves, so the expected texts below start with
// it.
const std::string BOM = "\xEF\xBB\xBF";

// Group 1 has units at version 5, while its items are listed at version 2 with no file behind
// them. Group 3 has units only. The "from" member of record 1 tells a test which copy it got.
struct StoreFixture : ::testing::Test {
    StaticFileSourceMemory source;
    LogCapture log;

    void SetUp() override {
        source.Resources["Static/reg_groups"] = R"({"a":{"id":1,"ver":10},"b":{"id":3,"ver":0}})";
        source.Resources["Static/grp_1/units"] = R"({"1":{"id":1,"from":"builtin-1"}})";
        source.Resources["Static/grp_1/files_crc"] = R"({"units":5,"items":2})";
        source.Resources["Static/grp_3/units"] = R"({"1":{"id":1,"from":"builtin-3"}})";
        source.Resources["Static/grp_3/files_crc"] = R"({"units":5})";
    }
    // Adds a downloaded file and merges its version into the group's files_crc.json, so several
    // calls for one group add up. The old list is trimmed before parsing because the store writes
    // it with a byte-order mark.
    void Download(int group, const std::string& name, const std::string& text, std::int64_t version) {
        const std::string dir = "grp_" + std::to_string(group) + "/";
        source.Files[dir + name + ".json"] = text;
        auto crc = source.Files.count(dir + "files_crc.json") ? Json::parse(TrimJsonText(source.Files[dir + "files_crc.json"]))
                                                               : Json::object();
        crc[name] = version;
        source.Files[dir + "files_crc.json"] = crc.dump();
    }
    // An empty result becomes "nothing", so one string comparison covers both the chosen copy and
    // the case where there is none.
    std::string ReadFrom(FileVersionsByGroup& store, const std::string& name) {
        auto json = store.LoadJson(name);
        return json ? (*json)["1"]["from"].get<std::string>() : "nothing";
    }
};

struct CopyCase {
    const char* what;
    std::int64_t downloadedVersion;
    const char* downloaded;  // nullptr: no downloaded file
    const char* expected;
    int errors;
    // Whether units is still listed in files_crc after the read, both in memory and in the saved
    // file.
    bool versionKept;
};

TEST_F(StoreFixture, ReadsTheCopyWithTheHigherVersion) {
    // The built-in units are version 5, so a download at 5 loses and one at 6 wins. A blank
    // download differs from a missing or broken one: it logs no error, keeps its version and does
    // not fall back.
    const CopyCase cases[] = {
        {"equal versions read the built-in copy", 5, R"({"1":{"from":"downloaded"}})", "builtin-1", 0, true},
        {"a newer download is read", 6, R"({"1":{"from":"downloaded"}})", "downloaded", 0, true},
        {"a byte-order mark and trailing blanks are accepted", 6, "\xEF\xBB\xBF{\"1\":{\"from\":\"downloaded\"}}\n  ",
         "downloaded", 0, true},
        {"a missing download falls back and is forgotten", 6, nullptr, "builtin-1", 1, false},
        {"a broken download falls back and is forgotten", 6, R"({"1":)", "builtin-1", 1, false},
        {"a blank download is final and reads as nothing", 6, " \n", "nothing", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        source.Files.clear();
        log.Clear();
        Download(1, "units", c.downloaded ? c.downloaded : "", c.downloadedVersion);
        // The version was recorded just above, so erasing the file leaves an entry in files_crc
        // with nothing behind it.
        if (!c.downloaded) source.Files.erase("grp_1/units.json");
        FileResourcesLoader loader(source);
        auto& store = loader.GetGroup(1);
        EXPECT_EQ(ReadFrom(store, "units"), c.expected);
        EXPECT_EQ(log.Errors(), c.errors);
        EXPECT_EQ(store.FileVersions().Contains("units"), c.versionKept);
        // Reading the list back from the source shows that the entry was dropped in storage too.
        // If it were dropped only in memory, the next start would fail on the same file again.
        auto savedCrc = Json::parse(TrimJsonText(source.Files["grp_1/files_crc.json"]));
        EXPECT_EQ(savedCrc.contains("units"), c.versionKept);

        // The next start does not try the dropped copy again.
        log.Clear();
        FileResourcesLoader next(source);
        EXPECT_EQ(ReadFrom(next.GetGroup(1), "units"), c.expected);
        EXPECT_EQ(log.Errors(), 0);
    }
}

TEST_F(StoreFixture, ABadBuiltInFileIsLoggedAndReadsAsNothing) {
    source.Resources["Static/grp_1/items"] = "{not json";
    FileResourcesLoader loader(source);
    EXPECT_FALSE(loader.GetGroup(1).LoadJson("items"));
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("[FileResourcesLoader] Bad file Static/grp_1/items\n"));
    // A name with no file at all also reads as nothing, but it is no error, so the count stays at
    // 1.
    EXPECT_FALSE(loader.GetGroup(1).LoadJson("missing"));
    EXPECT_EQ(log.Errors(), 1);
}

// Group 7 is not in reg_groups, so its built-in paths and versions are those of group 1, while its
// downloads stay under grp_7. Group 0 is not listed there either, yet it counts as having
// resources.
TEST_F(StoreFixture, AGroupWithoutResourcesReadsGroupOnesBuiltInsAndItsOwnDownloads) {
    Download(7, "items", R"({"1":{"from":"downloaded-7"}})", 3);
    FileResourcesLoader loader(source);
    EXPECT_FALSE(loader.HasResources(7));
    EXPECT_TRUE(loader.HasResources(3));
    EXPECT_TRUE(loader.HasResources(0));
    auto& store = loader.GetGroup(7);
    EXPECT_EQ(store.GetResourcesPath("units"), "Static/grp_1/units");
    EXPECT_EQ(store.GetJsonPath("units"), "grp_7/units.json");
    EXPECT_EQ(store.GetFromResources("units"), 5);
    EXPECT_EQ(ReadFrom(store, "units"), "builtin-1");
    EXPECT_EQ(ReadFrom(store, "items"), "downloaded-7");  // built-in items is version 2
    EXPECT_EQ(ReadFrom(loader.GetGroup(3), "units"), "builtin-3");
}

TEST_F(StoreFixture, MergedVersionsListBuiltInNamesFirst) {
    Download(1, "quests", "{}", 4);
    Download(1, "units", "{}", 9);
    FileResourcesLoader loader(source);
    // Units takes 9 from the download over the built-in 5 but keeps its built-in place. Items has
    // no download and stays at 2, and quests, known only as a download, comes last.
    auto merged = loader.GetGroup(1).GetMaxFilesVersion();
    ASSERT_EQ(merged.Size(), 3u);
    EXPECT_EQ(merged.Entries()[0], (std::pair<std::string, std::int64_t>("units", 9)));
    EXPECT_EQ(merged.Entries()[1], (std::pair<std::string, std::int64_t>("items", 2)));
    EXPECT_EQ(merged.Entries()[2], (std::pair<std::string, std::int64_t>("quests", 4)));
}

TEST_F(StoreFixture, SavingAFileWritesItWithAByteOrderMarkAndItsVersion) {
    FileResourcesLoader loader(source);
    auto& store = loader.GetGroup(1);
    // Json built from a text is a JSON string and is not parsed. The store writes its content as
    // it stands, without quotes or escapes.
    ASSERT_TRUE(store.SaveFileWithVersion("units", Json(R"({"1":{"from":"new"}})"), 8));
    EXPECT_EQ(source.Files["grp_1/units.json"], BOM + R"({"1":{"from":"new"}})" + "\n");
    EXPECT_EQ(source.Files["grp_1/files_crc.json"], BOM + R"({"units":8})" + "\n");
    EXPECT_TRUE(source.Directories.count("grp_1"));
    EXPECT_EQ(ReadFrom(store, "units"), "new");

    // An object is serialised instead, with its members in the order they were given.
    ASSERT_TRUE(store.SaveFileWithVersion("model_data", Json{{"ver", 12}, {"time", 500}}, 12));
    EXPECT_EQ(source.Files["grp_1/model_data.json"], BOM + R"({"ver":12,"time":500})" + "\n");
}

TEST_F(StoreFixture, AFailedWriteKeepsTheOldFileAndItsVersion) {
    FileResourcesLoader loader(source);
    auto& store = loader.GetGroup(1);
    ASSERT_TRUE(store.SaveFileWithVersion("units", Json(R"({"1":{"from":"old"}})"), 6));
    const auto crcBefore = source.Files["grp_1/files_crc.json"];

    for (bool diskFails : {false, true}) {
        SCOPED_TRACE(diskFails ? "write error" : "no free space");
        // One flag drives both faults. The first pass has no free space but working writes, the
        // second has space but failing writes, so each pass has a single cause. Only the second
        // one logs an error.
        source.FreeSpace = diskFails;
        source.FailWrites = diskFails;
        log.Clear();
        EXPECT_FALSE(store.SaveFileWithVersion("units", Json(R"({"1":{"from":"new"}})"), 7));
        // The version may move only after the text is written. With 7 stored beside the old text,
        // the list would describe a file that is not there.
        EXPECT_EQ(store.GetFromFiles("units"), 6);
        EXPECT_EQ(source.Files["grp_1/files_crc.json"], crcBefore);
        EXPECT_EQ(ReadFrom(store, "units"), "old");
        EXPECT_EQ(log.Errors(), diskFails ? 1 : 0);
        if (diskFails) {
            EXPECT_TRUE(log.Contains("[WriteTextToFile] Save file 'grp_1/units.json' err: disk failure"));
        }
    }
    source.FreeSpace = true;
    source.FailWrites = false;
    FileResourcesLoader next(source);
    EXPECT_EQ(ReadFrom(next.GetGroup(1), "units"), "old");
}

TEST_F(StoreFixture, RefusesFileNamesThatAreNotPlainNames) {
    FileResourcesLoader loader(source);
    for (const char* name : {"../x", "a/b", "", "units.json", "x y"}) {
        log.Clear();
        EXPECT_FALSE(loader.GetGroup(1).SaveFileWithVersion(name, Json("{}"), 1)) << name;
        EXPECT_EQ(log.Errors(), 1);
    }
    // Nothing was written at all, so a refused name does not reach files_crc.json either.
    EXPECT_TRUE(source.Files.empty());
}

TEST_F(StoreFixture, FindsAndClearsTheDownloadedGroups) {
    Download(2, "units", "{}", 1);
    Download(12, "units", "{}", 1);
    // The name has the group prefix but no number, so it is left out of the list of saved groups,
    // yet clearing removes it. Logs has no such prefix and survives.
    source.Directories.insert("grp_x");
    source.Directories.insert("Logs");
    source.Files["Logs/a.logzc"] = "12345";
    source.Files["Logs/b.logzc"] = "123";
    FileResourcesLoader loader(source);
    EXPECT_EQ(loader.GetSavedGroupsNums(), (std::vector<std::int64_t>{2, 12}));
    // The sizes of the two log files add up, 5 + 3 = 8.
    EXPECT_EQ(loader.GetLogsSize(), 8);
    loader.ClearAllGroups();
    EXPECT_TRUE(loader.GetSavedGroupsNums().empty());
    EXPECT_FALSE(source.Directories.count("grp_x"));
    EXPECT_TRUE(source.Files.count("Logs/a.logzc"));
    EXPECT_TRUE(log.Contains("[FileResourcesLoader] Clearing all groups."));
    EXPECT_TRUE(log.Contains("[FileResourcesLoader] Cleared group grp_12."));
}

TEST(GroupsProbability, DrawsByRunningWeight) {
    auto table = GroupsProbability::FromJson(Json::parse(R"({"a":{"id":2,"ver":0},"b":{"id":3,"ver":10}})"));
    // The weights are 0 and 10. A roll of 0 is not exceeded by the first running sum, 0, so group
    // 3 wins. A roll of 1.0 gives 10, which no sum exceeds, and the draw ends on the last entry.
    for (double r : {0.0, 0.3, 0.999, 1.0}) EXPECT_EQ(table.GetRandomGroup([r] { return r; }), 3) << r;

    auto zeros = GroupsProbability::FromJson(Json::parse(R"({"a":{"id":4,"ver":0},"b":{"id":5,"ver":0}})"));
    // With a total weight of 0 no sum can exceed the roll, so the last entry is taken.
    EXPECT_EQ(zeros.GetRandomGroup([] { return 0.5; }), 5);

    auto split = GroupsProbability::FromJson(Json::parse(R"({"a":{"id":1,"ver":30},"b":{"id":2,"ver":70}})"));
    EXPECT_EQ(split.GetRandomGroup([] { return 0.29; }), 1);
    EXPECT_EQ(split.GetRandomGroup([] { return 0.3; }), 2);  // running sum must exceed the roll
    // An empty table gives group 1.
    EXPECT_EQ(GroupsProbability().GetRandomGroup([] { return 0.5; }), 1);
}

} // namespace
} // namespace game
