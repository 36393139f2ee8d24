/*
 * Passes each log line either to the installed callback or to the foundation sink, never to both.
 */
#include "engine/services/EngineLog.h"

#include <string>

namespace engine {

namespace {
// Built on first use, so a callback can be set even during static initialisation. An empty one
// selects the sink.
EngineLog::Callback& Current() {
    static EngineLog::Callback callback;
    return callback;
}
} // namespace

void EngineLog::SetCallback(Callback callback) { Current() = std::move(callback); }

void EngineLog::Write(foundation::LogLevel level, std::string_view message, std::string_view stack) {
    if (auto& cb = Current()) {
        cb(level, message, stack);
        return;
    }
    if (stack.empty()) {
        foundation::LogSink::Write(level, message);
        return;
    }
    std::string text(message);
    text.append("\n").append(stack);
    foundation::LogSink::Write(level, text);
}

} // namespace engine
