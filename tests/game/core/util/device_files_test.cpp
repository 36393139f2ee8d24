/*
 * Runs the named-file helpers, the free-space check, the screen reader and the path builders
 * against fakes of the engine's files and screen. A DataDir gives a test its own temporary folder
 * and a files fake rooted in it, which records the paths written. The helpers report refusals and
 * failures through the log, so a LogCapture is set up just before the calls whose lines are to be
 * counted; moving it earlier would change the counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "game/core/util/BoolConverter.h"
#include "game/core/util/DeviceTypeChecker.h"
#include "game/core/util/FreeSpaceChecker.h"
#include "game/core/util/PathUtil.h"
#include "game/core/util/UtilsFiles.h"
#include "support/engine/FilesFake.h"
#include "support/engine/ScreenFake.h"
#include "support/engine/TempDir.h"

using namespace game;
using testutil::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

struct ServerSeq {
    int seq = 0;
    bool tester = false;
    std::vector<std::string> names;
    static void Describe(auto& d) {
        d.Field("seq", &ServerSeq::seq);
        d.Field("tester", &ServerSeq::tester, BoolConverter{});
        d.Field("names", &ServerSeq::names);
    }
};

struct DataDir {
    // dir has to stay declared before files: members are initialised in declaration order, and the
    // fake's definition reads dir.Path(). Destruction runs in reverse, so the folder object
    // outlives the fake.
    test::TempDir dir;
    test::FilesFake files{engine::FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}}};
};

} // namespace

TEST(UtilsFiles, SavesAndReadsARecordByName) {
    DataDir d;
    ServerSeq saved{.seq = 7, .tester = true, .names = {"a", "b"}};
    {
        LogCapture log;
        ASSERT_TRUE(Utils::SaveFile(d.files, "seq", saved));
        // ElementsAre asks for exactly this one line, with the full path rather than the short
        // name.
        EXPECT_THAT(log.Texts(), ElementsAre("Save file " + d.dir.Path() + "/seq"));
    }
    EXPECT_EQ(d.files.writes, std::vector<std::string>{d.dir.Path() + "/seq"});
    const auto back = Utils::ReadFile<ServerSeq>(d.files, "seq");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->seq, 7);
    EXPECT_TRUE(back->tester);
    EXPECT_EQ(back->names, saved.names);
}

TEST(UtilsFiles, MissingOrDamagedFilesReadAsNothing) {
    DataDir d;
    {
        LogCapture log;
        EXPECT_EQ(Utils::ReadFile<ServerSeq>(d.files, "seq"), std::nullopt);
        EXPECT_THAT(log.Texts(), ElementsAre("[ReadFile] seq not found"));
    }
    // This is valid JSON whose seq cannot convert to int, so damage covers a wrong type and not
    // just broken syntax. A missing and a damaged file both read as nullopt and differ only in the
    // log line.
    ASSERT_TRUE(d.files.WriteAtomic(d.dir / "seq", R"({"seq":"many"})"));
    LogCapture log;
    EXPECT_EQ(Utils::ReadFile<ServerSeq>(d.files, "seq"), std::nullopt);
    // This must be an ASSERT, because the next line reads Lines[0], which does not exist if
    // nothing was logged.
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_THAT(log.Lines[0].second, HasSubstr("[ReadFile] seq is damaged"));
}

TEST(UtilsFiles, RefusedNamesTouchNothing) {
    DataDir d;
    // The last name starts out harmlessly but climbs: into a, back out, then one level above the
    // folder.
    for (const char* bad : {"../x", "/abs", "a/../../b"}) {
        LogCapture log;
        EXPECT_FALSE(Utils::SaveFile(d.files, bad, ServerSeq{})) << bad;
        EXPECT_EQ(Utils::ReadFile<ServerSeq>(d.files, bad), std::nullopt) << bad;
        EXPECT_FALSE(Utils::CloneFile(d.files, "seq", bad)) << bad;
        EXPECT_FALSE(Utils::IsFileExists(d.files, bad)) << bad;
        Utils::RemoveFile(d.files, bad);
        // Save, read, clone, exists and remove log one refusal each. For CloneFile the source
        // "seq" does not exist here either, yet the line has to be about the refused target name.
        EXPECT_EQ(log.Lines.size(), 5u) << bad;
        for (const auto& line : log.Lines) EXPECT_THAT(line.second, HasSubstr("Refused file name"));
    }
    EXPECT_TRUE(d.files.writes.empty());
}

TEST(UtilsFiles, ClonesOnlyOntoANewName) {
    DataDir d;
    ASSERT_TRUE(Utils::SaveFile(d.files, "user_data.json", ServerSeq{.seq = 3, .tester = false, .names = {}}));
    EXPECT_FALSE(Utils::CloneJson(d.files, "missing", "user_data_back"));
    // The Json variants add ".json" to the name, so user_data is the file saved above as
    // user_data.json, and the copy is read back below under its full name.
    EXPECT_TRUE(Utils::CloneJson(d.files, "user_data", "user_data_back"));
    EXPECT_TRUE(Utils::IsJsonExists(d.files, "user_data_back"));
    EXPECT_EQ(Utils::ReadFile<ServerSeq>(d.files, "user_data_back.json")->seq, 3);
    LogCapture log;
    // The target exists by now, so the copy is refused with one log line instead of overwriting
    // it.
    EXPECT_FALSE(Utils::CloneJson(d.files, "user_data", "user_data_back"));
    EXPECT_EQ(log.Lines.size(), 1u);
    Utils::RemoveJson(d.files, "user_data_back");
    EXPECT_FALSE(Utils::IsJsonExists(d.files, "user_data_back"));
    // The file is already gone; a second remove simply has to return.
    Utils::RemoveJson(d.files, "user_data_back");
}

TEST(UtilsFiles, AFailedWriteIsReported) {
    DataDir d;
    d.files.failWrites = true;
    LogCapture log;
    EXPECT_FALSE(Utils::SaveFile(d.files, "seq", ServerSeq{}));
    // Only the last line is looked at, since other lines may come before the failure, and only its
    // start, since the reason after the colon is not fixed here.
    EXPECT_TRUE(log.Lines.back().second.starts_with("[SaveFile] seq: "));
}

TEST(UtilsFiles, FreeSpaceComesFromTheFilesInWholeMegabytes) {
    DataDir d;
    // One byte short of 10 MB counts as 9, because a part of a megabyte is dropped.
    d.files.freeBytes = 10 * 1024 * 1024 - 1;
    EXPECT_EQ(Utils::FreeMegabytes(d.files), 9);
    // The second hook refers to d, so d must outlive the checker; it does, being declared first.
    FreeSpaceChecker check{{.IsCheckEnabled = [] { return true; },
                            .FreeMegabytes = [&] { return Utils::FreeMegabytes(d.files); }}};
    LogCapture log;
    // With 9 MB free, a need of 8 MB passes and a need of 9 MB fails, because the need has to be
    // strictly below the free space.
    EXPECT_TRUE(check.CheckAvailableSpace(uint64_t{8 * 1024 * 1024}, false));
    EXPECT_FALSE(check.CheckAvailableSpace(uint64_t{9 * 1024 * 1024}, false));
}

TEST(DeviceTypeChecker, ReadsTheEngineScreen) {
    test::ScreenFake screen;
    screen.Set(2400, 1080, engine::ScreenOrientation::LandscapeLeft, 431.5f);
    EXPECT_EQ(DeviceTypeChecker::GetDeviceType(screen), DeviceTypeChecker::DeviceType::Phone);
    // The screen is read at each call, so the same object turns from phone to tablet once its size
    // and density change.
    screen.Set(2560, 1600, engine::ScreenOrientation::LandscapeLeft, 301.9f);
    EXPECT_EQ(DeviceTypeChecker::GetDeviceType(screen), DeviceTypeChecker::DeviceType::Tablet);
}

TEST(PathUtil, JoinsCheckedNamesToTheDeviceFolders) {
    test::TempDir dir;
    // Three different folders, so that a builder using the wrong root fails its line.
    test::FilesFake files{engine::FilesDef{.persistentDataPath = dir / "data", .temporaryPath = dir / "cache",
                                           .resourcesPath = dir / "assets"}};
    EXPECT_EQ(PathUtil::GetDocumentFolderPath(files), dir / "data");
    // The / binds tighter than the +, so this is the data folder with the rest appended as text.
    EXPECT_EQ(PathUtil::GetDocumentFilePath(files, "Logs/a.logzc"), dir / "data" + "/Logs/a.logzc");
    // Application files resolve under the temporary path, not under the data or assets folder.
    EXPECT_EQ(PathUtil::GetApplicationFilePath(files, "x.bin"), dir / "cache" + "/x.bin");
    EXPECT_EQ(PathUtil::GetStreamingAssetsFilePath(files, "Static/grp_1/items.json"),
              dir / "assets" + "/Static/grp_1/items.json");
    LogCapture log;
    EXPECT_EQ(PathUtil::GetDocumentFilePath(files, "../../etc/passwd"), std::nullopt);
    EXPECT_EQ(PathUtil::GetTemporaryCacheFilePath(files, "/abs"), std::nullopt);
    EXPECT_EQ(log.Lines.size(), 2u);
}
