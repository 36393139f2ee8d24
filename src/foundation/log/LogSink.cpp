/*
 * Filters log lines by a threshold and passes the rest to one callback, or to stderr while none is
 * set. Callback and threshold are function-local statics created on first use, so logging also
 * works during the static initialisation of other files.
 */
#include "foundation/log/LogSink.h"

#include <cstdio>

namespace foundation {

namespace {
LogSink::Callback& CurrentCallback() {
    static LogSink::Callback callback;
    return callback;
}
LogLevel& CurrentThreshold() {
    static LogLevel threshold = LogLevel::Info;
    return threshold;
}
} // namespace

bool ParseLogLevel(std::string_view text, LogLevel& out) {
    // Matching is exact and in lower case; on unknown text the output keeps its value.
    if (text == "debug") out = LogLevel::Debug;
    else if (text == "info") out = LogLevel::Info;
    else if (text == "warning" || text == "warn") out = LogLevel::Warning;
    else if (text == "error") out = LogLevel::Error;
    else if (text == "none") out = LogLevel::None;
    else return false;
    return true;
}

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::None: return "none";
    }
    return "none";
}

void LogSink::Write(LogLevel level, std::string_view text) {
    // Threshold None, the highest value, silences everything. At Warning (2), an Info line (1) is
    // dropped.
    if (level < CurrentThreshold() || level == LogLevel::None) return;
    if (auto& cb = CurrentCallback()) {
        cb(level, text);
        return;
    }
    // Lengths are passed explicitly because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
}

void LogSink::SetCallback(Callback callback) { CurrentCallback() = std::move(callback); }
void LogSink::SetThreshold(LogLevel level) { CurrentThreshold() = level; }
LogLevel LogSink::Threshold() { return CurrentThreshold(); }

} // namespace foundation
