#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "foundation/log/LogSink.h"
#include "game/core/logging/GameLogMessage.h"
#include "game/core/logging/Subscriber.h"
#include "game/services/IServiceProvider.h"

namespace engine {
class Files;
}

namespace game {

class IDebugConsole;

/// The client log: every line of the log channels is kept in memory, saved to small
/// JSON files under "Logs" on pause and quit, and uploaded to the server, as a crash
/// log when an error occurs (limited per session, throttled, never the same stack
/// twice) or as a game log on request. One exists, made by the central object.
/// Main thread only; it takes no lock.
class GameLogger {
public:
    /// What the logger reaches in the game around it. A missing function is the inert
    /// answer noted on it.
    struct Environment {
        /// `Game.Alive`; missing: false, nothing is uploaded.
        std::function<bool()> IsAlive = {};
        /// A player model exists and allows crash logs; missing: false.
        std::function<bool()> CanSendCrashLog = {};
        /// The game's service provider; missing or null: uploads without a log server are dropped.
        std::function<IServiceProvider*()> ServiceProvider = {};
        /// A fresh request manager for the crash-log server; missing or null: none.
        std::function<std::unique_ptr<IServiceProvider>()> CreateQueryManager = {};
        /// Engine seconds since start for the records; missing: the current engine's, or 0.
        std::function<float()> EngineTime = {};
        /// Seconds of a clock that never goes back, for the upload throttle; missing: steady clock.
        std::function<double()> MonotonicSeconds = {};
        /// The local date and time for file names; missing: the device's.
        std::function<std::tm()> LocalNow = {};
        /// The device's files; missing or null: the current engine's, or no saving.
        std::function<engine::Files*()> Files = {};
        /// The free-space check of a larger write; missing: the write goes ahead.
        std::function<bool(std::string_view text)> CheckAvailableSpace = {};
        /// The developer console; missing or null: no command.
        std::function<IDebugConsole*()> Console = {};
    };

    using LogType = QueryLogType;

    static constexpr std::size_t CAPACITY = 4096;
    static constexpr std::size_t TRIM_FROM = 2048;
    static constexpr std::size_t TRIM_COUNT = 1024;
    static constexpr std::string_view LOGS_DIRECTORY = "Logs";
    static constexpr std::string_view LOG_EXTENSION = ".logzc";
    static constexpr std::string_view CONSOLE_COMMAND = "sendlogs";

    /// Seconds between two throttled uploads; shared by all instances.
    static inline int CrashlogDelay = 60;
    /// Saved log files kept.
    static inline int MaxLogs = 3;
    /// Lines at or above this level are also written to stderr as "[level] text", as they
    /// arrive; `None` (the default) writes none there. The runner's --log-level sets it.
    static inline foundation::LogLevel ConsoleLevel = foundation::LogLevel::None;

    GameLogger();
    explicit GameLogger(Environment environment);
    ~GameLogger();
    GameLogger(const GameLogger&) = delete;
    GameLogger& operator=(const GameLogger&) = delete;

    // The game's log operations: the text form of any value goes to the log channel,
    // from where it comes back to the logger like any other line.
    template <class T>
    static void debug(const T& value) { foundation::LogSink::Debug(Text(value)); }
    template <class T>
    static void info(const T& value) { foundation::LogSink::Info(Text(value)); }
    template <class T>
    static void warning(const T& value) { foundation::LogSink::Warning(Text(value)); }
    template <class T>
    static void error(const T& value) { foundation::LogSink::Error(Text(value)); }
    /// Does nothing (named so that the standard `assert` macro cannot reach it).
    template <class T>
    static void Assert(const T&) {}

    /// Attaches to the log channels and the promises' unhandled rejections and adds the
    /// console command "sendlogs". While attached the library channel passes debug lines.
    void StartLogging();
    void StopLogging();
    bool IsLogging() const { return _subscriber.Subscribed(); }
    /// Sets the crash limit of the session and makes a new request manager for `url`.
    void Init(int maxCrashForSession, const std::string& url);

    void HandleLog(std::string_view message, std::string_view stacktrace, EngineLogType type);
    void PromiseOnUnhandledException(const std::exception_ptr& error, const std::string& where);

    /// Throttled upload of the current log (and the saved ones with `sendAll`); a send
    /// asked for by the server bypasses the throttle.
    void SendLogs(bool sendAll = false, LogType logType = LogType::CRASH, bool byServer = false);
    /// Unthrottled game-log upload through the service provider.
    void SendGameLogs(bool sendAll, const std::string& name);
    /// The newest saved file only, as a game log.
    void SendLastLogs();
    std::string GetCurrentLog() const { return BuildUploadText(false); }
    /// Writes the current log to a new file under "Logs", keeping at most MaxLogs files.
    /// Failures are swallowed; the in-memory list stays.
    void Save();
    void Dispose();

    /// The saved log files' paths, oldest first.
    std::vector<std::string> GetFileNamesSavedLogs() const;

    const std::vector<GameLogMessage>& Messages() const { return _messages; }
    int MaxCrashForSession() const { return _maxCrashForSession; }
    int CurCrashesForSession() const { return _curCrashesForSession; }
    /// True only while a crash log is being handed to the request manager.
    bool HasCrashLog() const { return _crashLogDepth > 0; }
    bool HasQueryManager() const { return _queryManager != nullptr; }
    bool saveInfoStackTrace = false;

private:
    template <class T>
    static std::string Text(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

    std::string BuildUploadText(bool sendAll) const;
    std::string SerializeMessages(int indent) const;
    std::string LogsDirectory() const;
    std::string TimeStamp() const;
    float EngineTime() const;
    double MonotonicSeconds() const;
    engine::Files* CurrentFiles() const;
    IServiceProvider* CurrentServiceProvider() const;
    static std::string Section(const std::string& title, const std::string& body);

    Environment _env;
    Subscriber _subscriber;
    std::vector<GameLogMessage> _messages;
    int _maxCrashForSession = 20;
    int _curCrashesForSession = 0;
    int _crashLogDepth = 0;
    // Stacks already sent this session; a line without a stack is keyed by its text.
    std::unordered_set<std::string> _exceptionsStacktrace;
    std::optional<double> _lastLogsTime;
    std::unique_ptr<IServiceProvider> _queryManager;
    foundation::LogLevel _previousThreshold = foundation::LogLevel::Info;
};

} // namespace game
