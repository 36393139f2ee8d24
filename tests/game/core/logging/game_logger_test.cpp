/*
 * Checks how GameLogger records lines, saves them to files and decides which errors to send as
 * crash logs. Lines come in either straight through HandleLog or, between StartLogging and
 * StopLogging, from the log channels. An error then passes the block list, the session limit, the
 * repeat check and the time throttle before its text reaches the provider, whose logs list is what
 * the tests count. Time, files, console and permissions come from the fixture, so a test steps the
 * monotonic clock by hand to get past the throttle.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/EngineLog.h"
#include "engine/services/FilesHeadless.h"
#include "foundation/log/LogSink.h"
#include "foundation/promise/Promise.h"
#include "game/core/IDebugConsole.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/data/static/tables/Settings.h"
#include "support/ClockFake.h"
#include "support/engine/TempDir.h"
#include "support/game/ServiceProviderFake.h"

namespace game {
namespace {

using test::ServiceProviderFake;

// Keeps each command by name, so a test can look one up and run its handler as the console would.
class ConsoleFake : public IDebugConsole {
public:
    void AddCommand(const std::string& name, const std::string& description, Command command) override {
        commands[name] = {description, std::move(command)};
    }
    void RemoveCommand(const std::string& name) override { commands.erase(name); }
    std::map<std::string, std::pair<std::string, Command>> commands;
};

/// A logger on a fake monotonic clock and fake local time, writing under a temporary
/// directory, with a recording service provider.
class GameLoggerTest : public ::testing::Test {
protected:
    // Both limits are static and some code here changes them, so they are set again for each test:
    // 60 seconds between crash logs and three saved files.
    GameLoggerTest() : files(Def(dir.Path())) {
        GameLogger::CrashlogDelay = 60;
        GameLogger::MaxLogs = 3;
    }

    static engine::FilesDef Def(const std::string& path) {
        engine::FilesDef def;
        def.persistentDataPath = path;
        return def;
    }

    // The lambdas read the fixture's members when called, not when made. A test can therefore
    // change alive, monotonic or crashAllowed and the existing logger sees the new value on its
    // next line.
    GameLogger::Environment Env() {
        GameLogger::Environment env;
        env.IsAlive = [this] { return alive; };
        env.CanSendCrashLog = [this] { return crashAllowed; };
        env.ServiceProvider = [this] { return &provider; };
        env.EngineTime = [this] { return engineTime; };
        env.MonotonicSeconds = [this] { return monotonic; };
        env.LocalNow = [this] { return localNow; };
        env.Files = [this]() -> engine::Files* { return &files; };
        env.Console = [this]() -> IDebugConsole* { return &console; };
        return env;
    }

    // std::tm counts years from 1900 and months from 0, so Local(2024, 5, 1, ...) holds year 124
    // and month 4.
    static std::tm Local(int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        return t;
    }

    // The default stack is the same for every caller, so two errors without a stack of their own
    // count as one crash to the repeat check.
    void Error(const std::string& message, const std::string& stack = "at Game.Update") {
        logger.HandleLog(message, stack, EngineLogType::Error);
    }

    std::string LogsDir() const { return dir / "Logs"; }
    // Writes past the logger, so a test can set up files as if earlier sessions had left them. The
    // date in the name is what tells old from new.
    void WriteSaved(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(LogsDir());
        std::ofstream(LogsDir() + "/" + name) << text;
    }

    ::test::TempDir dir;
    // Built from the path of dir, so dir must stay declared above it.
    engine::FilesHeadless files;
    ServiceProviderFake provider;
    ConsoleFake console;
    bool alive = true;
    bool crashAllowed = true;
    float engineTime = 1.5f;
    double monotonic = 1000;
    std::tm localNow = Local(2024, 5, 1, 13, 45, 10);
    // Comes last because its environment points at the members above, which must exist before it
    // and outlive it.
    GameLogger logger{Env()};
};

TEST_F(GameLoggerTest, TrimsAtCapacityKeepingTheStartAndTheNewestLines) {
    // One line short of the capacity of 4096, so nothing has been trimmed yet.
    for (int i = 0; i < 4095; ++i) logger.HandleLog(std::to_string(i), "", EngineLogType::Log);
    ASSERT_EQ(logger.Messages().size(), 4095u);

    logger.HandleLog("4095", "", EngineLogType::Log);

    const auto& messages = logger.Messages();
    ASSERT_EQ(messages.size(), 3072u);
    EXPECT_EQ(messages[0].Message, "0");
    EXPECT_EQ(messages[2047].Message, "2047");
    EXPECT_EQ(messages[2048].Message, "3072");
    EXPECT_EQ(messages.back().Message, "4095");
}

TEST_F(GameLoggerTest, KeepsTheStackOfPlainLinesOnlyWhenAskedTo) {
    logger.HandleLog("plain", "stack", EngineLogType::Log);
    logger.HandleLog("warned", "stack", EngineLogType::Warning);
    logger.HandleLog("no stack", "", EngineLogType::Warning);
    logger.saveInfoStackTrace = true;
    logger.HandleLog("plain kept", "stack", EngineLogType::Log);

    const auto& m = logger.Messages();
    // A plain line loses its stack by default, while a warning keeps it. An empty stack is stored
    // as no value at all.
    EXPECT_FALSE(m[0].Stacktrace);
    EXPECT_EQ(m[1].Stacktrace, "stack");
    EXPECT_FALSE(m[2].Stacktrace);
    EXPECT_EQ(m[3].Stacktrace, "stack");
    EXPECT_EQ(m[1].Time, 1.5f);
    EXPECT_EQ(m[1].ToString(), "Warning\n1.5\nwarned\nstack");
}

TEST_F(GameLoggerTest, SavesTheRecordsAsACompactJsonArrayNamedByLocalTime) {
    logger.HandleLog("first", "", EngineLogType::Log);
    logger.HandleLog("second", "at X", EngineLogType::Warning);

    logger.Save();

    const auto text = files.Read(LogsDir() + "/2024-05-01_13-45-10.logzc");
    ASSERT_TRUE(text);
    // The type is written as a number, 3 for a plain line and 2 for a warning, and "s" is left out
    // when there is no stack.
    EXPECT_EQ(*text, R"([{"Type":3,"t":1.5,"m":"first"},{"Type":2,"t":1.5,"m":"second","s":"at X"}])");
    EXPECT_EQ(logger.Messages().size(), 2u);  // saving does not clear the list
}

TEST_F(GameLoggerTest, SaveKeepsAtMostThreeFilesDroppingTheOldest) {
    // Four old logs and the new one make five, so the limit of three drops the first two days. The
    // text file is neither counted nor deleted.
    WriteSaved("2024-01-01_00-00-00.logzc", "[]");
    WriteSaved("2024-01-02_00-00-00.logzc", "[]");
    WriteSaved("2024-01-03_00-00-00.logzc", "[]");
    WriteSaved("2024-01-04_00-00-00.logzc", "[]");
    WriteSaved("notes.txt", "not a log");

    logger.Save();

    const auto names = logger.GetFileNamesSavedLogs();
    // Asserted before the names are indexed, since a short list would be read past its end.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], LogsDir() + "/2024-01-03_00-00-00.logzc");
    EXPECT_EQ(names[1], LogsDir() + "/2024-01-04_00-00-00.logzc");
    EXPECT_EQ(names[2], LogsDir() + "/2024-05-01_13-45-10.logzc");
    EXPECT_TRUE(std::filesystem::exists(LogsDir() + "/notes.txt"));
}

TEST_F(GameLoggerTest, SaveKeepsAsManyFilesAsTheSettingsBlockNames) {
    for (int day = 1; day <= 6; ++day) WriteSaved("2024-01-0" + std::to_string(day) + "_00-00-00.logzc", "[]");
    // Reading the block has a side effect: it sets the logger's static limit, which Save uses
    // below.
    const Settings settings = Settings::FromText(R"({"max_local_logs":5})");
    EXPECT_EQ(settings.MAX_LOCAL_LOGS(), 5);
    EXPECT_EQ(GameLogger::MaxLogs, 5);

    logger.Save();

    const auto names = logger.GetFileNamesSavedLogs();
    ASSERT_EQ(names.size(), 5u);
    // Six old files and the new one make seven, so with a limit of five days 1 and 2 are dropped
    // and day 3 is the oldest left.
    EXPECT_EQ(names[0], LogsDir() + "/2024-01-03_00-00-00.logzc");
    EXPECT_EQ(names[4], LogsDir() + "/2024-05-01_13-45-10.logzc");
    // The logger's own limit is what the block reports.
    GameLogger::MaxLogs = 4;
    EXPECT_EQ(Settings::MAX_LOCAL_LOGS(), 4);
}

TEST_F(GameLoggerTest, SaveWritesNothingWhenTheFreeSpaceCheckRefuses) {
    auto env = Env();
    // A refusal stops the save before a file is made, so the list of saved logs stays empty.
    env.CheckAvailableSpace = [](std::string_view) { return false; };
    GameLogger refusing(env);
    refusing.HandleLog("line", "", EngineLogType::Log);
    refusing.Save();
    EXPECT_TRUE(refusing.GetFileNamesSavedLogs().empty());
}

TEST_F(GameLoggerTest, UploadTextHasTheCurrentLogThenSavedLogsNewestFirst) {
    WriteSaved("2024-01-01_00-00-00.logzc", "[old]");
    WriteSaved("2024-01-02_00-00-00.logzc", "[newer]");
    logger.HandleLog("line", "", EngineLogType::Log);
    const std::string bar(41, '=');

    logger.SendGameLogs(true, "manual");

    ASSERT_EQ(provider.logs.size(), 1u);
    EXPECT_EQ(provider.logs[0].type, QueryLogType::COMMON);
    EXPECT_EQ(provider.logs[0].name, "manual");
    // The current log goes in as JSON indented by two spaces, unlike the compact form on disk. The
    // saved files are added as they are, so even text that is not JSON gets through.
    const std::string expected =
        bar + " Current Log: 2024-05-01_13-45-10.logzc " + bar + "\n\n" +
        "[\n  {\n    \"Type\": 3,\n    \"t\": 1.5,\n    \"m\": \"line\"\n  }\n]\n\n" +
        bar + " Saved Log: " + LogsDir() + "/2024-01-02_00-00-00.logzc " + bar + "\n\n[newer]\n\n" +
        bar + " Saved Log: " + LogsDir() + "/2024-01-01_00-00-00.logzc " + bar + "\n\n[old]\n\n";
    EXPECT_EQ(provider.logs[0].text, expected);
    // The current log alone equals the first section of the upload, up to the bar that opens the
    // first saved one.
    EXPECT_EQ(logger.GetCurrentLog(), expected.substr(0, expected.find(bar + " Saved")));
}

TEST_F(GameLoggerTest, SendLastLogsSendsOnlyTheNewestSavedFile) {
    WriteSaved("2024-01-01_00-00-00.logzc", "[old]");
    WriteSaved("2024-01-02_00-00-00.logzc", "[newer]");
    logger.SendLastLogs();
    ASSERT_EQ(provider.logs.size(), 1u);
    EXPECT_EQ(provider.logs[0].text.find("Current Log"), std::string::npos);
    EXPECT_NE(provider.logs[0].text.find("Saved Log: " + LogsDir() + "/2024-01-02_00-00-00.logzc"), std::string::npos);
    EXPECT_EQ(provider.logs[0].text.find("[old]"), std::string::npos);
}

TEST_F(GameLoggerTest, AnErrorSendsACrashLogOfTheCurrentLog) {
    Error("[Test] boom");
    ASSERT_EQ(provider.logs.size(), 1u);
    EXPECT_EQ(provider.logs[0].type, QueryLogType::CRASH);
    EXPECT_EQ(provider.logs[0].name, "");
    EXPECT_NE(provider.logs[0].text.find("[Test] boom"), std::string::npos);
    EXPECT_EQ(logger.CurCrashesForSession(), 1);
    // The pending crash log is cleared once it has been handed over.
    EXPECT_FALSE(logger.HasCrashLog());
}

TEST_F(GameLoggerTest, NeverSendsTheSameStackTwiceButCountsBoth) {
    Error("first", "at A");
    // Well past the 60 second delay, so only the repeat check can hold the next error back.
    monotonic += 100;
    Error("second", "at A");
    monotonic += 100;
    Error("third", "at B");
    // "at A" goes out once and "at B" once. The count still takes in all three, as it is raised
    // for repeats too.
    EXPECT_EQ(provider.logs.size(), 2u);
    EXPECT_EQ(logger.CurCrashesForSession(), 3);
}

TEST_F(GameLoggerTest, LinesWithoutAStackAreToldApartByTheirText) {
    Error("same", "");
    monotonic += 100;
    Error("same", "");
    monotonic += 100;
    Error("other", "");
    // With no stack to compare, the second "same" is a repeat and "other" is new.
    EXPECT_EQ(provider.logs.size(), 2u);
}

TEST_F(GameLoggerTest, KnownHarmlessErrorsAreBlockedAndNotCounted) {
    logger.StartLogging();
    Error("Firebase: FCM buffer verification failed here");
    logger.StopLogging();
    EXPECT_TRUE(provider.logs.empty());
    // A blocked error does not use up any of the session's limit. The logger records a warning
    // about the block instead.
    EXPECT_EQ(logger.CurCrashesForSession(), 0);
    EXPECT_EQ(logger.Messages().back().Message, "Send CrashLogs Blocked from Inner Dictionary");
    EXPECT_EQ(logger.Messages().back().Type, EngineLogType::Warning);
}

TEST_F(GameLoggerTest, StopsSendingAtTheSessionLimit) {
    logger.Init(3, "http://127.0.0.1:1/");  // no request manager factory: the provider sends
    for (int i = 0; i < 5; ++i) {
        // Text and stack differ each time and the clock moves on, so neither the repeat check nor
        // the throttle can interfere.
        Error("error " + std::to_string(i), "at " + std::to_string(i));
        monotonic += 100;
    }
    // The count is raised first and must then be below the limit: errors 0 and 1 give 1 and 2 and
    // are sent, error 2 gives 3 and is not.
    EXPECT_EQ(provider.logs.size(), 2u);
    EXPECT_EQ(logger.CurCrashesForSession(), 5);
}

TEST_F(GameLoggerTest, ThrottlesCrashLogsOnAMonotonicClock) {
    struct Case {
        double after;
        bool sent;
    };
    // The delay has to be exceeded, not just reached: exactly 60 seconds is still too soon.
    const Case cases[] = {{60, false}, {60.5, true}};
    for (const auto& c : cases) {
        // A logger remembers the stacks it has sent and when it last sent, so each case needs a
        // new one.
        GameLogger fresh(Env());
        provider.logs.clear();
        monotonic = 5;  // soon after start: the first crash is not held back
        fresh.HandleLog("first", "at A", EngineLogType::Error);
        ASSERT_EQ(provider.logs.size(), 1u);
        monotonic += c.after;
        fresh.HandleLog("second", "at B", EngineLogType::Error);
        EXPECT_EQ(provider.logs.size(), c.sent ? 2u : 1u) << c.after;
    }
}

TEST_F(GameLoggerTest, ADeviceClockSetBackDoesNotBlockCrashLogs) {
    test::ClockFake clock(1'900'000'000'000);
    GameTime::SetClock(&clock);
    Error("first", "at A");
    // The wall clock jumps back by years while the monotonic one moves on by 61 seconds. A
    // throttle on wall time would see a negative gap here and hold the second error back.
    clock.Set(1'600'000'000'000);
    monotonic += 61;
    Error("second", "at B");
    // The fake clock is a local, so the global pointer to it is cleared before the test ends.
    GameTime::SetClock(nullptr);
    EXPECT_EQ(provider.logs.size(), 2u);
}

TEST_F(GameLoggerTest, ServerAskedSendsBypassTheThrottle) {
    Error("first", "at A");
    // No time passes between these sends. The COMMON one with true gets through right after a
    // crash log, while the CRASH one with false is held back.
    logger.SendLogs(false, QueryLogType::COMMON, true);
    logger.SendLogs(false, QueryLogType::CRASH, false);
    ASSERT_EQ(provider.logs.size(), 2u);
    EXPECT_EQ(provider.logs[1].type, QueryLogType::COMMON);
}

TEST_F(GameLoggerTest, NothingIsSentWhileTheGameIsNotAliveOrThePlayerForbidsIt) {
    alive = false;
    Error("dead", "at A");
    alive = true;
    crashAllowed = false;
    Error("forbidden", "at B");
    EXPECT_TRUE(provider.logs.empty());
    // Errors are counted even when they may not be sent.
    EXPECT_EQ(logger.CurCrashesForSession(), 2);
}

TEST_F(GameLoggerTest, LinesLoggedDuringTheHandOverGoThroughTheCrashPathWithoutEndingIt) {
    std::vector<bool> stillHandingOver;
    // Runs inside the provider's send, so the lines logged here come back into the logger while it
    // is still handing over the first crash.
    provider.onSendLog = [&] {
        foundation::LogSink::Debug("[QueryManager] Send Log -> crash_log.php");
        stillHandingOver.push_back(logger.HasCrashLog());
        foundation::LogSink::Debug("[QueryManager] second line");
        stillHandingOver.push_back(logger.HasCrashLog());
    };
    logger.StartLogging();
    Error("boom", "at A");
    logger.StopLogging();

    EXPECT_EQ(provider.logs.size(), 1u);  // the inner lines hit the throttle
    // An inner line that cleared the pending crash log would leave false here for itself or for
    // the line after it.
    EXPECT_EQ(stillHandingOver, (std::vector<bool>{true, true}));
    // One for "boom" and one for each inner line: during a hand-over even debug lines count as
    // crashes.
    EXPECT_EQ(logger.CurCrashesForSession(), 3);
    EXPECT_FALSE(logger.HasCrashLog());
    monotonic += 100;
    Error("[QueryManager] Send Log -> crash_log.php", "");  // its text was remembered as sent
    EXPECT_EQ(provider.logs.size(), 1u);
}

TEST_F(GameLoggerTest, CapturesTheLogChannelsWhileLogging) {
    logger.StartLogging();
    foundation::LogSink::Debug("[Test] debug line");
    GameLogger::warning("[Test] warned");
    GameLogger::info(42);
    engine::EngineLog::Error("[Engine] thrown", "at Component.Update");
    logger.StopLogging();

    const auto& m = logger.Messages();
    ASSERT_EQ(m.size(), 4u);
    // Debug has no type of its own in the records and is kept as a plain line.
    EXPECT_EQ(m[0].Type, EngineLogType::Log);
    EXPECT_EQ(m[1].Type, EngineLogType::Warning);
    EXPECT_EQ(m[2].Message, "42");
    EXPECT_EQ(m[3].Type, EngineLogType::Exception);
    EXPECT_EQ(m[3].Stacktrace, "at Component.Update");
    // Of the four lines only the engine exception takes the crash path, so Exception is treated
    // like Error there.
    EXPECT_EQ(provider.logs.size(), 1u);
    // While logging runs, the sink lets debug lines through, as the first record shows.
    // StopLogging leaves the threshold at Info.
    EXPECT_EQ(foundation::LogSink::Threshold(), foundation::LogLevel::Info);
}

TEST_F(GameLoggerTest, LogsUnhandledPromiseRejections) {
    logger.StartLogging();
    { auto rejected = foundation::Promise<void>::Rejected(std::runtime_error("lost")); }
    // The promise dies at the end of the block above with no handler attached, and that is when it
    // is reported. Logging has to be on until then.
    logger.StopLogging();
    ASSERT_FALSE(logger.Messages().empty());
    // A result of 0 means that the message starts with this text. What follows the line break is
    // left open.
    EXPECT_EQ(logger.Messages()[0].Message.rfind("[Logger] Promise Exception: lost\n", 0), 0u);
    EXPECT_EQ(logger.Messages()[0].Type, EngineLogType::Error);
}

TEST_F(GameLoggerTest, RegistersTheSendLogsConsoleCommandWhileLogging) {
    WriteSaved("2024-01-01_00-00-00.logzc", "[old]");
    logger.StartLogging();
    // Checked before the map is indexed, because operator[] would add an empty command for a
    // missing name.
    ASSERT_TRUE(console.commands.contains("sendlogs"));
    EXPECT_EQ(console.commands["sendlogs"].first, "SendLogs(bool all)");
    // "true" asks for all logs, so the text sent also holds the saved file.
    console.commands["sendlogs"].second({"true"});
    logger.StopLogging();

    EXPECT_FALSE(console.commands.contains("sendlogs"));
    ASSERT_EQ(provider.logs.size(), 1u);
    EXPECT_EQ(provider.logs[0].type, QueryLogType::CRASH);
    EXPECT_NE(provider.logs[0].text.find("[old]"), std::string::npos);
}

TEST_F(GameLoggerTest, LinesFromTheConsoleLevelUpAlsoReachStandardError) {
    crashAllowed = false;  // no upload lines among the ones looked at
    struct Case {
        foundation::LogLevel level;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{foundation::LogLevel::Warning, "[warning] w\n[error] e\n"},
                                           {foundation::LogLevel::Debug, "[debug] d\n[info] i\n[warning] w\n[error] e\n"},
                                           {foundation::LogLevel::None, ""}}) {
        SCOPED_TRACE(std::string(foundation::LogLevelName(c.level)));
        // Static, so it is set back to None below before the check, and later tests do not write
        // to standard error.
        GameLogger::ConsoleLevel = c.level;
        logger.StartLogging();
        ::testing::internal::CaptureStderr();
        foundation::LogSink::Debug("d");
        foundation::LogSink::Info("i");
        foundation::LogSink::Warning("w");
        foundation::LogSink::Error("e");
        // Ends the capture. It has to be taken in each round, as a new capture cannot start while
        // one is running.
        const std::string shown = ::testing::internal::GetCapturedStderr();
        logger.StopLogging();
        GameLogger::ConsoleLevel = foundation::LogLevel::None;
        EXPECT_EQ(shown, c.shown);
    }
    // Three rounds of four lines make 12. The logger is shared by the rounds, and its list is not
    // cleared between them.
    EXPECT_GE(logger.Messages().size(), 12u) << "the log keeps every line whatever the console shows";
}

} // namespace
} // namespace game
