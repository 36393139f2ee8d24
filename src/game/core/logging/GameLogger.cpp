/*
 * Collects log lines in memory, uploads them when an error arrives or on request, and saves them
 * to files. StartLogging hooks into the log sink, the engine log and unhandled promise rejections;
 * the lines meet in HandleLog, which records each one and decides whether it triggers a crash
 * upload. SendLogs then builds the text and gives it to the query manager from Init, or to the
 * service provider when there is none. The hooks capture this object, so they must be removed
 * before it dies. Logging done inside these methods can re-enter HandleLog, which is why the order
 * of its steps matters.
 */
#include "game/core/logging/GameLogger.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "engine/Engine.h"
#include "engine/services/EngineLog.h"
#include "engine/services/Files.h"
#include "foundation/fields/Json.h"
#include "foundation/promise/Promise.h"
#include "game/core/IDebugConsole.h"

namespace game {

namespace {

constexpr std::string_view TAG = "[GameLogger] ";

// Levels without a counterpart in the saved numbering, such as Debug, are stored as plain Log.
EngineLogType FromLevel(foundation::LogLevel level) {
    switch (level) {
    case foundation::LogLevel::Error: return EngineLogType::Error;
    case foundation::LogLevel::Warning: return EngineLogType::Warning;
    default: return EngineLogType::Log;
    }
}

// Lines the platform's messaging library writes as errors although nothing failed.
bool IsBlockedCrash(std::string_view message) {
    // Static, so the expressions are compiled once and not for each error line. The search matches
    // anywhere in the message, so prefixes added by the library do not matter.
    static const std::regex patterns[] = {
        std::regex("Detected premature end of a FCM message buffer"),
        std::regex("FCM buffer verification failed"),
        std::regex(R"(Status\sis\spending\.\sReturn\sthe\spending\sfuture)"),
    };
    for (const auto& pattern : patterns)
        if (std::regex_search(message.begin(), message.end(), pattern)) return true;
    return false;
}

void EchoToConsole(foundation::LogLevel level, std::string_view text) {
    if (level == foundation::LogLevel::None || level < GameLogger::ConsoleLevel) return;
    const std::string_view name = foundation::LogLevelName(level);
    // The views need not end in a zero byte, so the lengths are passed along as precisions.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(text.size()),
                 text.data());
}

// Other spellings, "TRUE" or "yes" among them, count as false.
bool ParseFlag(const std::string& text) { return text == "true" || text == "True" || text == "1"; }

// Keeps the crash-log depth right even when a send throws.
struct DepthGuard {
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    int& _depth;
};

} // namespace

// Only stores the subscribe and unsubscribe actions; nothing is hooked until StartLogging runs the
// first of them.
GameLogger::GameLogger(Environment environment)
    : _env(std::move(environment)),
      _subscriber(
          [this] {
              _previousThreshold = foundation::LogSink::Threshold();
              // The sink is opened down to Debug so the in-memory log gets the detailed lines as
              // well. The console stays quieter through its own ConsoleLevel check, and the old
              // threshold is put back on unsubscribing.
              foundation::LogSink::SetThreshold(foundation::LogLevel::Debug);
              foundation::LogSink::SetCallback([this](foundation::LogLevel level, std::string_view text) {
                  EchoToConsole(level, text);
                  // Sink lines have no stack, so HandleLog later tells repeated errors apart by
                  // their text.
                  HandleLog(text, {}, FromLevel(level));
              });
              // The engine reports caught exceptions with the place they happened.
              engine::EngineLog::SetCallback(
                  [this](foundation::LogLevel level, std::string_view message, std::string_view stack) {
                      EchoToConsole(level, message);
                      HandleLog(message, stack,
                                level == foundation::LogLevel::Error ? EngineLogType::Exception : FromLevel(level));
                  });
          },
          [this] {
              engine::EngineLog::SetCallback({});
              foundation::LogSink::SetCallback({});
              foundation::LogSink::SetThreshold(_previousThreshold);
          }) {
    // HandleLog trims as soon as the size reaches CAPACITY, so adding lines never outgrows this
    // reservation.
    _messages.reserve(CAPACITY);
}

GameLogger::GameLogger() : GameLogger(Environment{}) {}

// Removes the hooks but does not save; Dispose does both.
GameLogger::~GameLogger() { StopLogging(); }

void GameLogger::StartLogging() {
    // A second start must not register the console command again.
    if (_subscriber.Subscribed()) return;
    _subscriber.Subscribe();
    foundation::SetUnhandledRejectionHook([this](const std::exception_ptr& error, const std::string& name) {
        PromiseOnUnhandledException(error, name);
    });
    if (auto* console = _env.Console ? _env.Console() : nullptr) {
        console->AddCommand(std::string(CONSOLE_COMMAND), "SendLogs(bool all)",
                            [this](const std::vector<std::string>& arguments) {
                                // Without an argument the command sends the current log alone;
                                // "true", "True" or "1" adds the saved files.
                                SendLogs(!arguments.empty() && ParseFlag(arguments[0]));
                            });
    }
}

void GameLogger::StopLogging() {
    if (!_subscriber.Subscribed()) return;
    _subscriber.Unsubscribe();
    foundation::SetUnhandledRejectionHook({});
    if (auto* console = _env.Console ? _env.Console() : nullptr) console->RemoveCommand(std::string(CONSOLE_COMMAND));
}

// Until this has run, or when the environment offers no factory, uploads go through the service
// provider. The crash count and the known stacks are not reset here.
void GameLogger::Init(int maxCrashForSession, const std::string& url) {
    _maxCrashForSession = maxCrashForSession;
    _queryManager = _env.CreateQueryManager ? _env.CreateQueryManager() : nullptr;
    if (_queryManager) _queryManager->SetServer(url);
}

void GameLogger::PromiseOnUnhandledException(const std::exception_ptr& error, const std::string& where) {
    // A rejection carries no stack; the promise's name is the best pointer to its origin.
    foundation::LogSink::Error("[Logger] Promise Exception: " + foundation::DescribeException(error) + "\n" + where);
}

// The line is recorded before any check, so a blocked or repeated error still shows up in the log
// and in the upload it may trigger.
void GameLogger::HandleLog(std::string_view message, std::string_view stacktrace, EngineLogType type) {
    GameLogMessage record;
    record.Message = std::string(message);
    record.Type = type;
    record.Time = EngineTime();
    // Plain log lines keep their stack only when saveInfoStackTrace is on; the other types keep it
    // whenever there is one.
    if (!stacktrace.empty() && (type != EngineLogType::Log || saveInfoStackTrace))
        record.Stacktrace = std::string(stacktrace);
    _messages.push_back(std::move(record));
    if (_messages.size() >= CAPACITY) {
        // The start of the session and the latest lines are what a crash report needs.
        const auto first = _messages.begin() + static_cast<std::ptrdiff_t>(TRIM_FROM);
        // Cuts a block out of the middle: the first TRIM_FROM lines stay, the next TRIM_COUNT go,
        // and the newest stay at the end. The two constants together must not exceed CAPACITY, or
        // the erase would run past the end.
        _messages.erase(first, first + static_cast<std::ptrdiff_t>(TRIM_COUNT));
    }

    if (type != EngineLogType::Error && type != EngineLogType::Exception && !HasCrashLog()) return;
    if (IsBlockedCrash(message)) {
        // Written as a warning, so if it comes back here it normally ends at the type check above.
        // Blocked lines do not use up the session's crash count.
        foundation::LogSink::Warning("Send CrashLogs Blocked from Inner Dictionary");
        return;
    }
    // Counted before the checks below, so repeats and errors that may not be sent use up the limit
    // too.
    ++_curCrashesForSession;
    if (!_env.CanSendCrashLog || !_env.CanSendCrashLog()) return;
    // With a limit of 3, counts 1 and 2 pass and count 3 stops here.
    if (_curCrashesForSession >= _maxCrashForSession) return;
    // Engine faults carry a stack; library lines do not, and are told apart by their text.
    std::string key(stacktrace.empty() ? message : stacktrace);
    // The key is stored before the send, so the same fault does not pass again even if SendLogs
    // holds this one back because of its delay.
    if (!_exceptionsStacktrace.insert(std::move(key)).second) return;

    // A depth count, not a flag: the request manager's own lines come back here while
    // the crash log is handed over and must not end the outer hand-over early.
    DepthGuard guard(_crashLogDepth);
    SendLogs(false, LogType::CRASH, false);
}

void GameLogger::SendLogs(bool sendAll, LogType logType, bool byServer) {
    if (!_env.IsAlive || !_env.IsAlive()) return;
    // Requests by the server skip the delay and leave its start time alone, so they never hold
    // back a later crash log.
    if (!byServer) {
        // A monotonic clock: a device clock set back must not block crash logs.
        const double now = MonotonicSeconds();
        // The first send has no earlier time and passes. With a delay of 10 and a last send at
        // 100, a call at 110 is still refused and one at 110.5 passes.
        if (_lastLogsTime && now <= *_lastLogsTime + CrashlogDelay) return;
        // Set before the text is built, so an error logged during the build or the hand-over meets
        // the delay and does not start another upload.
        _lastLogsTime = now;
    }
    const std::string text = BuildUploadText(sendAll);
    if (_queryManager) {
        _queryManager->SendLog(logType, text, "");
    } else if (auto* provider = CurrentServiceProvider()) {
        provider->SendLog(logType, text, "");
    }
}

// Unlike SendLogs, this has no delay, does not ask IsAlive and goes straight to the service
// provider, skipping the query manager.
void GameLogger::SendGameLogs(bool sendAll, const std::string& name) {
    if (auto* provider = CurrentServiceProvider()) provider->SendLog(LogType::COMMON, BuildUploadText(sendAll), name);
}

void GameLogger::SendLastLogs() {
    if (!_env.IsAlive || !_env.IsAlive()) return;
    const auto files = GetFileNamesSavedLogs();
    if (files.empty()) return;
    auto* fileSystem = CurrentFiles();
    // The names are sorted oldest to newest, so the last one is the most recent saved log.
    const auto text = fileSystem ? fileSystem->Read(files.back()) : std::nullopt;
    if (!text) return;
    if (auto* provider = CurrentServiceProvider())
        provider->SendLog(LogType::COMMON, Section("Saved Log: " + files.back(), *text), "");
}

std::string GameLogger::Section(const std::string& title, const std::string& body) {
    const std::string bar(41, '=');
    return bar + " " + title + " " + bar + "\n\n" + body + "\n\n";
}

std::string GameLogger::SerializeMessages(int indent) const {
    return foundation::fields::Dump(_messages, {}, indent);
}

std::string GameLogger::BuildUploadText(bool sendAll) const {
    std::string text = Section("Current Log: " + TimeStamp() + std::string(LOG_EXTENSION), SerializeMessages(2));
    if (!sendAll) return text;
    auto files = GetFileNamesSavedLogs();
    auto* fileSystem = CurrentFiles();
    // Walks backwards to put the newest saved log right after the current one.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        auto saved = fileSystem ? fileSystem->Read(*it) : std::nullopt;
        std::string body;
        if (saved) {
            body = std::move(*saved);
        } else {
            const std::string reason = "the file could not be read";
            // An unreadable file leaves its error text in its own section, so the reader sees the
            // gap and the remaining files are still added.
            body = "Error LoadLog " + *it + "\r\n" + reason;
            foundation::LogSink::Error(std::string(TAG) + "Error LoadLog" + *it + "\r\n" + reason);
        }
        text += Section("Saved Log: " + *it, body);
    }
    return text;
}

std::vector<std::string> GameLogger::GetFileNamesSavedLogs() const {
    std::vector<std::string> names;
    try {
        const auto directory = LogsDirectory();
        if (directory.empty()) return names;
        // The directory iterator throws on a missing directory, so a first run creates it here.
        std::filesystem::create_directories(directory);
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            if (!entry.is_regular_file()) continue;
            const auto name = entry.path().filename().string();
            if (name.size() > LOG_EXTENSION.size() && name.ends_with(LOG_EXTENSION))
                names.push_back(directory + "/" + name);
        }
        // The time stamps in the names are zero padded and go from year to second, so sorting by
        // text also sorts by time. Save and SendLastLogs depend on this.
        std::sort(names.begin(), names.end());
    } catch (const std::exception& e) {
        // A failure halfway gives an empty list, not a partial one that callers would take as
        // complete.
        names.clear();
        foundation::LogSink::Error(std::string(TAG) + "Error GetFileNamesSavedLogs" + "\r\n" + e.what());
    }
    return names;
}

void GameLogger::Save() {
    try {
        auto* files = CurrentFiles();
        const auto directory = LogsDirectory();
        if (!files || directory.empty()) return;
        auto names = GetFileNamesSavedLogs();
        // Makes room for the new file: with MaxLogs 5 and five files, the oldest is removed and
        // four remain before the write. A MaxLogs below 1 counts as 1. The index moves on whether
        // or not a removal worked, so the loop ends.
        std::size_t first = 0;
        while (names.size() - first >= static_cast<std::size_t>(std::max(MaxLogs, 1))) files->Remove(names[first++]);
        const std::string text = SerializeMessages(-1);
        // Checked after the old files were removed, so the space they held can already count.
        if (_env.CheckAvailableSpace && !_env.CheckAvailableSpace(text)) return;
        files->WriteAtomic(directory + "/" + TimeStamp() + std::string(LOG_EXTENSION), text);
    } catch (...) {
        // Saving the log must never take the game down with it.
    }
}

void GameLogger::Dispose() {
    // Logging stops first, so lines written during the save do not change the messages being
    // saved.
    StopLogging();
    Save();
}

std::string GameLogger::LogsDirectory() const {
    auto* files = CurrentFiles();
    if (!files) return {};
    return files->PersistentDataPath() + "/" + std::string(LOGS_DIRECTORY);
}

std::string GameLogger::TimeStamp() const {
    std::tm local{};
    if (_env.LocalNow) {
        local = _env.LocalNow();
    } else {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &local);
    }
    char text[32];
    // Uses dashes in place of colons, as the text becomes part of a file name; 7:05 in the morning
    // gives 07-05-00, which sorts before 10-00-00.
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

float GameLogger::EngineTime() const {
    if (_env.EngineTime) return _env.EngineTime();
    auto* engine = engine::Engine::Current();
    return engine ? static_cast<float>(engine->GetTime().Seconds()) : 0.f;
}

double GameLogger::MonotonicSeconds() const {
    if (_env.MonotonicSeconds) return _env.MonotonicSeconds();
    // The clock's starting point is arbitrary, so only differences between two readings mean
    // anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

engine::Files* GameLogger::CurrentFiles() const {
    // An accessor set in the environment decides alone: if it returns null, the engine's files are
    // not tried and callers must cope with null.
    if (_env.Files) return _env.Files();
    auto* engine = engine::Engine::Current();
    return engine ? &engine->GetFiles() : nullptr;
}

IServiceProvider* GameLogger::CurrentServiceProvider() const {
    return _env.ServiceProvider ? _env.ServiceProvider() : nullptr;
}

} // namespace game
