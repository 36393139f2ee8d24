/*
 * Tests two checks made around files: resolving a name inside a folder, and comparing a needed
 * size with the free space. The path tests work in a real temporary folder, because a link can
 * only be recognised by looking at the disk. The space tests use a fixture whose plain fields play
 * the device and the game, and which the checker reads through hooks. Refusals are logged, so the
 * tests look at the log beside the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "LogCapture.h"
#include "game/core/util/FreeSpaceChecker.h"
#include "game/core/util/SafePath.h"

using namespace game;
using testutil::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The process id and the test's name keep folders of parallel test processes apart. The name comes
// from current_test_info(), which is null outside a running test, so build this only inside one. A
// test that needs two folders must give one a suffix, or both would share a path.
struct TempDir {
    std::filesystem::path Path;
    explicit TempDir(const std::string& suffix = "") {
        Path = std::filesystem::temp_directory_path() /
               ("helpers_files_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix);
        // An earlier run that ended abruptly may have left a folder of this name; clearing it
        // makes the test start empty.
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TempDir() { std::filesystem::remove_all(Path); }
};

// The hooks read the fields when they are called, so a test can change a field and the next check
// sees it. They capture this, so a copied fixture would still read the old object.
struct FreeSpaceFixture {
    bool enabled = true;
    std::optional<int64_t> freeMb = 10;
    bool loaded = true;
    int windows = 0;
    FreeSpaceChecker checker{{
        .IsCheckEnabled = [this] { return enabled; },
        .FreeMegabytes = [this] { return freeMb; },
        .IsGameLoaded = [this] { return loaded; },
        .OpenNoFreeSpaceWindow = [this] { ++windows; },
    }};
};

constexpr uint64_t MB = 1024 * 1024;

} // namespace

TEST(SafePath, RefusesNamesThatLeaveTheirFolder) {
    TempDir dir;
    // Names are judged by their form, not by where they lead: a/./b stays inside the folder and is
    // refused all the same, as are empty parts, backslashes, spaces, control characters and bytes
    // outside ASCII.
    for (const char* bad : {"../x", "/abs", "a/../../b", "", "a//b", "a/", "./a", "a\\b", "a b", "..", "a/./b",
                            "\xC3\xA9", "x\n"}) {
        LogCapture log;
        EXPECT_EQ(SafePath::Resolve(dir.Path.string(), bad), std::nullopt) << bad;
        ASSERT_EQ(log.Lines.size(), 1u) << bad;
        EXPECT_EQ(log.Lines[0].first, foundation::LogLevel::Error);
        EXPECT_THAT(log.Lines[0].second, HasSubstr("[Files] Refused file name"));
    }
}

TEST(SafePath, JoinsSafeNamesWithASlash) {
    TempDir dir;
    LogCapture log;
    EXPECT_EQ(SafePath::Resolve(dir.Path.string(), "user_data.json"), dir.Path.string() + "/user_data.json");
    // Nothing creates the Logs folder here, so a name may resolve before its folder exists.
    EXPECT_EQ(SafePath::Resolve(dir.Path.string(), "Logs/2024-01-02_03-04-05.logzc"),
              dir.Path.string() + "/Logs/2024-01-02_03-04-05.logzc");
    EXPECT_TRUE(log.Lines.empty());
}

TEST(SafePath, RefusesALinkOutOfTheFolder) {
    TempDir dir;
    TempDir outside("_outside");
    // The name img_cache/ABC is acceptable by its form; only following the link shows that it ends
    // up in the other folder.
    std::filesystem::create_directory_symlink(outside.Path, dir.Path / "img_cache");
    LogCapture log;
    EXPECT_EQ(SafePath::Resolve(dir.Path.string(), "img_cache/ABC"), std::nullopt);
    EXPECT_EQ(log.Lines.size(), 1u);
}

TEST(FreeSpaceChecker, PassesOnlyWhenTheNeedIsBelowTheFreeSpace) {
    struct Case { uint64_t bytes; int64_t freeMb; bool ok; };
    // The need must be strictly below the free megabytes, and a started megabyte counts in full: 9
    // MB and 1 byte count as 10, and 10 is not below 10. Even 0 bytes need 1 MB free.
    const Case cases[] = {
        {0, 1, true},        {0, 0, false},        {9 * MB, 10, true}, {10 * MB, 10, false},
        {9 * MB + 1, 10, false}, {11 * MB, 10, false},
    };
    for (const auto& c : cases) {
        FreeSpaceFixture f;
        f.freeMb = c.freeMb;
        LogCapture log;
        EXPECT_EQ(f.checker.CheckAvailableSpace(c.bytes, false), c.ok) << c.bytes << " " << c.freeMb;
        if (c.ok) EXPECT_TRUE(log.Lines.empty());
        else EXPECT_THAT(log.Texts(), ElementsAre("No available disk space to save logs"));
    }
}

TEST(FreeSpaceChecker, ShowsTheNoticeOncePerRunAndOnlyOnceLoaded) {
    FreeSpaceFixture f;
    f.freeMb = 0;
    f.loaded = false;
    LogCapture log;
    // While the game is not loaded the window is held back, and this attempt must not use up the
    // one showing, which still follows below.
    EXPECT_FALSE(f.checker.CheckAvailableSpace(std::string_view("abc"), true));
    EXPECT_EQ(f.windows, 0);
    f.loaded = true;
    EXPECT_FALSE(f.checker.CheckAvailableSpace(uint64_t{1}, false));
    EXPECT_EQ(f.windows, 0);
    EXPECT_FALSE(f.checker.CheckAvailableSpace(uint64_t{1}, true));
    EXPECT_FALSE(f.checker.CheckAvailableSpace(uint64_t{1}, true));
    EXPECT_EQ(f.windows, 1);
    EXPECT_TRUE(f.checker.WasShownInCurrentSession());
    // Four refusals give four lines: the once-per-run limit holds for the window, not for the log.
    EXPECT_EQ(log.Lines.size(), 4u);
}

TEST(FreeSpaceChecker, PassesWhenSwitchedOffOrUnknown) {
    FreeSpaceFixture f;
    f.freeMb = 0;
    f.enabled = false;
    EXPECT_TRUE(f.checker.CheckAvailableSpace(100 * MB, true));
    f.enabled = true;
    // When the free space cannot be told, the check passes rather than blocking the caller.
    f.freeMb = std::nullopt;
    EXPECT_TRUE(f.checker.CheckAvailableSpace(100 * MB, true));
    // No hook is set at all, so the checker has to cope with unset hooks rather than call them.
    FreeSpaceChecker bare{{}};
    EXPECT_TRUE(bare.CheckAvailableSpace(100 * MB, true));
}
