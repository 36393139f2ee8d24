#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace foundation {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

/// Parses "debug", "info", "warning" (or "warn"), "error", "none"; false on anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);
std::string_view LogLevelName(LogLevel level);

/// The process-wide log channel of the libraries. One callback at a time: the game
/// logger attaches itself later; until then lines at or above the threshold go to stderr.
/// Main thread only, like every caller of it.
class LogSink {
public:
    using Callback = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    /// Replaces the callback; an empty one restores the stderr output.
    static void SetCallback(Callback callback);
    static void SetThreshold(LogLevel level);
    static LogLevel Threshold();
};

} // namespace foundation
