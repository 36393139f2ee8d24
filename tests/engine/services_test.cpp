/*
 * Checks the engine's services one by one and then through a running Engine: preferences, files,
 * screen, input and the log callback. The Prefs tests put a file into a temporary directory and
 * look at it through a store opened on it, so the values have passed through the disk. FilesFake
 * can be told to fail its writes and lists those made, and LogCapture collects what is logged. A
 * fake given to an Engine is moved into it, so the test takes a reference first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/services/EngineLog.h"
#include "engine/services/FilesHeadless.h"
#include "engine/services/PrefsHeadless.h"
#include "engine/services/ScreenHeadless.h"
#include "support/engine/FilesFake.h"
#include "support/engine/InputFake.h"
#include "support/engine/LogCapture.h"
#include "support/engine/ScreenFake.h"
#include "support/engine/TempDir.h"

namespace fs = std::filesystem;
using engine::FilesDef;
using engine::PrefsHeadless;

namespace {
// Counts the entries directly in `dir`; a subdirectory is one entry whatever it holds.
std::size_t FilesIn(const std::string& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}
} // namespace

TEST(Prefs, ValuesAreSavedAtomicallyAndReadBackWithTheirTypes) {
    test::TempDir dir;
    test::FilesFake files(FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    {
        PrefsHeadless prefs(&files, "prefs.json");
        prefs.SetInt("grp", 3);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetString("locale", "ru");
        prefs.SetString("odd", "\xff\xfe");  // not UTF-8: must not lose the others
        ASSERT_TRUE(prefs.Save());
    }
    // One write although the store has ended by now: after a successful Save the destructor finds
    // nothing left to write.
    EXPECT_EQ(files.writes, (std::vector<std::string>{dir / "prefs.json"}));
    EXPECT_EQ(FilesIn(dir.Path()), 1u) << "no temporary file left behind";
    PrefsHeadless again(&files, "prefs.json");
    EXPECT_EQ(again.GetInt("grp"), 3);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_EQ(again.GetString("locale"), "ru");
    EXPECT_TRUE(again.HasKey("odd"));
    EXPECT_EQ(again.GetInt("locale", -7), -7) << "a string read as an int gives the default";
    EXPECT_EQ(again.GetString("missing", "dflt"), "dflt");
    again.DeleteKey("grp");
    EXPECT_FALSE(again.HasKey("grp"));
}

TEST(Prefs, ChangesAreSavedWhenTheServiceEndsAndAFailedSaveKeepsTheOldFile) {
    test::TempDir dir;
    test::FilesFake files(FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    {
        // Save is not called in this block; the destructor has to write the 42.
        PrefsHeadless prefs(&files, "prefs.json");
        prefs.SetInt("uid", 42);
    }
    test::LogCapture logs;
    {
        PrefsHeadless prefs(&files, "prefs.json");
        prefs.SetInt("uid", 43);
        files.failWrites = true;
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(logs.Contains("[Prefs] not saved: disk full (fake)"));
        // Has to be switched back before the block ends, or the save made by the destructor of
        // `prefs` would fail as well.
        files.failWrites = false;
        PrefsHeadless reader(&files, "prefs.json");
        // `prefs` holds 43 in memory at this point, and the file still has the 42 of the last good
        // save.
        EXPECT_EQ(reader.GetInt("uid"), 42);
    }
    PrefsHeadless reader(&files, "prefs.json");
    EXPECT_EQ(reader.GetInt("uid"), 43) << "still unsaved at the end, so saved then";
}

TEST(Prefs, AFileThatDoesNotParseIsSetAsideNotOverwritten) {
    test::TempDir dir;
    engine::FilesHeadless files(FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    // Cut off before its closing brace, as a write broken off half way would leave it.
    ASSERT_TRUE(files.WriteAtomic(dir / "prefs.json", "{\"uid\": 4"));
    test::LogCapture logs;
    PrefsHeadless prefs(&files, "prefs.json");
    EXPECT_FALSE(prefs.HasKey("uid"));
    EXPECT_EQ(logs.Count(foundation::LogLevel::Error), 1u);
    // The copy holds the original bytes, so the values can still be recovered by hand.
    EXPECT_EQ(files.Read(dir / "prefs.json.bad").value_or(""), "{\"uid\": 4");
}

// With its ".bad" copy refused (a full or read-only disk) the unreadable file was deleted
// anyway: its only copy.
TEST(Prefs, AnUnreadableFileWhoseCopyFailsIsKeptAndNotWrittenOver) {
    test::TempDir dir;
    test::FilesFake files(FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    ASSERT_TRUE(files.WriteAtomic(dir / "prefs.json", "{\"uid\": 4"));
    // Set after the broken file is in place and before the store opens it, so that the copy to
    // ".bad" is what fails.
    files.failWrites = true;
    test::LogCapture logs;
    {
        PrefsHeadless prefs(&files, "prefs.json");
        EXPECT_FALSE(prefs.HasKey("uid"));
        EXPECT_FALSE(files.Exists(dir / "prefs.json.bad"));
        files.failWrites = false;
        prefs.SetInt("seq", 3);
        // The disk works again, so this is the store's own refusal: it will not write over content
        // that it could neither read nor copy.
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_TRUE(logs.Contains("kept, its copy failed"));
    // Read after the block, so it also covers the destructor, which had an unsaved "seq" and must
    // not have written it.
    EXPECT_EQ(files.Read(dir / "prefs.json").value_or(""), "{\"uid\": 4");
}

// A number that does not fit is dropped by itself, with a log line that names its key, and the
// rest of the file is kept.
TEST(Prefs, NumbersOutsideTheirTypeAreDroppedNotWrapped) {
    test::TempDir dir;
    engine::FilesHeadless files(FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    // "big" and "low" are one past either end of a 32-bit int, "ok" and "neg" the ends themselves.
    // Written with a fraction or exponent a number is judged as a float, whose largest value is
    // about 3.403e38: "huge" and "tiny", a large negative number, lie outside it, and "edge" lies
    // just inside.
    ASSERT_TRUE(files.WriteAtomic(dir / "prefs.json", R"({"max": 18446744073709551615, "big": 2147483648,
        "low": -2147483649, "huge": 1e300, "tiny": -1e39, "ok": 2147483647, "neg": -2147483648, "vol": 0.5,
        "edge": 3.4e38})"));
    test::LogCapture logs;
    PrefsHeadless prefs(&files, "prefs.json");
    for (const char* dropped : {"max", "big", "low", "huge", "tiny"}) EXPECT_FALSE(prefs.HasKey(dropped)) << dropped;
    EXPECT_TRUE(logs.Contains("[Prefs] 'max' is out of the int range; dropped"));
    EXPECT_TRUE(logs.Contains("[Prefs] 'huge' is out of the float range; dropped"));
    EXPECT_EQ(prefs.GetInt("ok"), 2147483647);
    EXPECT_EQ(prefs.GetInt("neg"), -2147483648);
    EXPECT_FLOAT_EQ(prefs.GetFloat("vol"), 0.5f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("edge"), 3.4e38f);
}

TEST(Prefs, AFileNestedTooDeepIsSetAside) {
    test::TempDir dir;
    engine::FilesHeadless files(FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    // The brackets are balanced, so the text is valid JSON and the depth of 50000 is all that is
    // wrong with it.
    const std::string deep = "{\"a\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
    ASSERT_TRUE(files.WriteAtomic(dir / "prefs.json", deep));
    test::LogCapture logs;
    PrefsHeadless prefs(&files, "prefs.json");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(logs.Count(foundation::LogLevel::Error), 1u);
    // Compares lengths, 100006 characters each, so a failure prints two numbers and not two walls
    // of brackets.
    EXPECT_EQ(files.Read(dir / "prefs.json.bad").value_or("").size(), deep.size());
}

TEST(Files, WriteAtomicReplacesWholeOrLeavesTheTargetAlone) {
    test::TempDir dir;
    engine::FilesHeadless files(FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    // Neither "sub" nor "folder" exists yet, so the first write also has to create the directories
    // on the way.
    const std::string path = dir / "sub/folder/data.json";
    ASSERT_TRUE(files.WriteAtomic(path, "old"));
    ASSERT_TRUE(files.WriteAtomic(path, "new"));
    EXPECT_EQ(files.Read(path).value_or(""), "new");
    // A directory in the way: the rename fails, nothing is left half done.
    fs::create_directories(dir / "blocked/inner");
    std::string error;
    // A file cannot be renamed over a directory, so the write fails at its last step, when the
    // temporary file already exists.
    EXPECT_FALSE(files.WriteAtomic(dir / "blocked", "x", &error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(dir / "blocked/inner"));
    // The count also shows that the temporary file of the failed write is gone.
    EXPECT_EQ(FilesIn(dir.Path()), 2u) << "sub and blocked only";
}

// Killed writes left "<name>.tmp<pid>_<n>" beside their targets for ever.
TEST(Files, StaleTemporariesOfEndedProcessesAreRemovedAtStart) {
    test::TempDir dir;
    // A child that exits at once yields a process number that was real and has ended, which a
    // made-up number could not promise.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    // _exit leaves without running the exit handlers or flushing the buffers the child got from
    // the test process.
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // Used after waitpid has collected the child; until then an ended process still holds its
    // number and would look alive.
    const std::string endedPid = std::to_string(ended);
    // The parent runs for as long as the test does, so its temporaries must be taken for writes in
    // progress.
    const std::string livePid = std::to_string(::getppid());
    const std::string ownPid = std::to_string(::getpid());
    fs::create_directories(dir / "Logs");
    // Files with the process's own number count as stale: at the start this process has no write
    // under way, so they come from an earlier one that had the same number. The entry in Logs
    // shows that subdirectories are searched too.
    const std::vector<std::string> stale = {"user_data.json.tmp" + endedPid + "_1", "Logs/x.logzc.tmp" + endedPid + "_12",
                                            "prefs.json.tmp" + ownPid + "_3"};
    // The first belongs to a live process. The next three come close to the pattern and miss it:
    // no number after ".tmp", a letter in its place, and nothing after the underscore. The last is
    // a plain data file.
    const std::vector<std::string> kept = {"logs.json.tmp" + livePid + "_2", "notes.tmp", "a.tmpx_1", "b.tmp12_",
                                           "user_data.json"};
    for (const auto& name : stale) std::ofstream(dir / name) << "x";
    for (const auto& name : kept) std::ofstream(dir / name) << "x";
    {
        // Has to exist before the engine, which clears the files and logs the count while it is
        // being constructed; no step is made.
        test::LogCapture logs;
        engine::Engine engine({.dataDir = dir.Path()});
        EXPECT_TRUE(logs.Contains("[Engine] removed 3 stale temporary files"));
    }
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

TEST(Files, AppendAddsAtTheEndAndCreatesTheFile) {
    test::TempDir dir;
    engine::FilesHeadless files(FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    const std::string path = dir / "sub/journal";
    // Creates the "sub" directory along with the file; the second call must add to the text and
    // not replace it.
    ASSERT_TRUE(files.Append(path, "one\n"));
    ASSERT_TRUE(files.Append(path, "two\n"));
    EXPECT_EQ(files.Read(path).value_or(""), "one\ntwo\n");
    fs::create_directories(dir / "blocked");
    std::string error;
    // A directory cannot be opened for writing, and the reason must come back through `error`.
    EXPECT_FALSE(files.Append(dir / "blocked", "x", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(Files, DirectoriesAndFreeSpace) {
    test::TempDir dir;
    engine::FilesHeadless files(
        FilesDef{.persistentDataPath = dir / "data", .temporaryPath = {}, .resourcesPath = "/res"});
    EXPECT_EQ(files.PersistentDataPath(), dir / "data");
    EXPECT_TRUE(fs::is_directory(dir / "data"));
    // With no temporary path given, it is placed inside the data directory.
    EXPECT_EQ(files.TemporaryPath(), dir / "data/tmp");
    EXPECT_EQ(files.ResourcesPath(), "/res");
    // Neither the file nor its folders exist, yet the call must answer, so that space can be
    // checked before anything is created.
    auto free = files.FreeBytes(dir / "data/not/yet/there.json");
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0u);
    // A missing file gives no value, which keeps it apart from a file that is there and empty.
    EXPECT_FALSE(files.Read(dir / "missing").has_value());
}

TEST(Screen, HeadlessScreenIsUsableAndAFakeResizeIsNoticed) {
    engine::ScreenHeadless headless;
    EXPECT_GT(headless.Width(), 0);
    EXPECT_GT(headless.Dpi(), 0.f);
    EXPECT_EQ(headless.SafeArea().width, static_cast<float>(headless.Width()));

    test::ScreenFake screen;
    std::vector<engine::ScreenRect> seen;
    // The handler writes to `seen`, so the subscription is held in `sub` and disposed of while
    // `seen` still exists.
    auto sub = screen.Resized().Subscribe([&](const engine::ScreenRect& r) { seen.push_back(r); });
    screen.Set(1080, 1920, engine::ScreenOrientation::Portrait, 0.f);
    // Same size and orientation as before, so no event. The safe area set next is taken over, as
    // its y of 80 shows, but is no resize either.
    screen.Set(1080, 1920, engine::ScreenOrientation::Portrait);
    screen.SetSafeArea({0, 80, 1080, 1760});
    ASSERT_EQ(seen.size(), 1u) << "only a change of size or orientation is a resize";
    // The event carries the whole screen from its origin, not the safe area.
    EXPECT_EQ(seen[0], (engine::ScreenRect{0, 0, 1080, 1920}));
    EXPECT_EQ(screen.Dpi(), engine::ScreenHeadless::DPI) << "a dpi of 0 is refused";
    EXPECT_EQ(screen.SafeArea().y, 80.f);
    sub.Dispose();
}

TEST(Input, ScriptedKeysAreSeenForOneFrameAsDownAndUp) {
    auto input = std::make_unique<test::InputFake>();
    // Taken before the move. The object stays where it is when its unique_ptr changes hands, so
    // the reference is good while the engine lives.
    test::InputFake& fake = *input;
    engine::EngineServices services;
    services.input = std::move(input);
    engine::Engine engine({.services = std::move(services)});
    // Both calls are made between frames and take effect in the next Step. A tap releases itself
    // one frame later, while a pressed pointer stays down until it is released.
    fake.TapKey(engine::KeyCode::Escape);
    fake.PressPointer(0);
    engine.Step(0.01);
    EXPECT_TRUE(engine.GetInput().BackKeyDown());
    EXPECT_TRUE(engine.GetInput().GetPointerButtonDown(0));
    engine.Step(0.01);
    EXPECT_FALSE(engine.GetInput().BackKeyDown());
    EXPECT_TRUE(engine.GetInput().GetKeyUp(engine::KeyCode::Escape));
    // Held and pressed differ from the second frame on: the button is still down, but its "down"
    // edge is over.
    EXPECT_TRUE(engine.GetInput().GetPointerButton(0));
    EXPECT_FALSE(engine.GetInput().GetPointerButtonDown(0));
}

// An Engine built without any services must have working ones of its own, so that callers can use
// each getter without a check.
TEST(EngineServices, HeadlessDefaultsLetTheGameRun) {
    engine::Engine engine;
    EXPECT_FALSE(engine.GetInput().BackKeyDown());
    EXPECT_GT(engine.GetDevice().Facts().processorCount, 0);
    EXPECT_FALSE(engine.GetDevice().Facts().systemLanguage.empty());
    engine.GetQuality().SetTargetFrameRate(60);
    engine.GetQuality().SetSleepTimeout(engine::Quality::SLEEP_NEVER);
    EXPECT_EQ(engine.GetQuality().TargetFrameRate(), 60);
    EXPECT_EQ(engine.GetQuality().SleepTimeout(), engine::Quality::SLEEP_NEVER);
    engine.GetPrefs().SetInt("k", 1);
    EXPECT_TRUE(engine.GetPrefs().Save()) << "memory only without a data directory";
}

TEST(EngineLog, CaughtFaultsReachTheCallbackWithWhereTheyHappened) {
    struct Thrower : engine::Component {
        // Leaves Update as an exception; the engine has to catch it, report it and let Step
        // return.
        void Update() override { throw std::runtime_error("bad"); }
    };
    std::vector<std::pair<std::string, std::string>> seen;
    engine::EngineLog::SetCallback(
        [&](foundation::LogLevel, std::string_view m, std::string_view s) { seen.emplace_back(m, s); });
    {
        engine::Engine engine;
        engine.CreateObject("root").CreateChild("leaf").AddComponent<Thrower>();
        engine.Step(0.01);
    }
    // The callback refers to `seen`, so it is taken out before the test ends. The engine is gone
    // by then, so its shutdown was still heard.
    engine::EngineLog::SetCallback(nullptr);
    // One faulty Update in one step gives one report, and nothing else reached the callback over
    // the engine's whole life.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].first.find("threw: bad"), std::string::npos);
    // The second text names the type, the method and the object's path from its root, which tells
    // apart objects that share a name.
    EXPECT_NE(seen[0].second.find("Thrower.Update (root/leaf)"), std::string::npos) << seen[0].second;
}
