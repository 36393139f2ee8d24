#pragma once

#include <functional>
#include <string_view>

#include "foundation/log/LogSink.h"

namespace engine {

/// The engine's own log channel: faults the engine catches (an exception out of a
/// callback, a routine, a hook) with a stack text naming where it happened. One callback
/// at a time (the game logger, which uploads crash logs); without one the lines go to
/// the foundation log sink with the stack text appended. Main thread only.
class EngineLog {
public:
    using Callback = std::function<void(foundation::LogLevel level, std::string_view message, std::string_view stack)>;

    static void SetCallback(Callback callback);
    static void Write(foundation::LogLevel level, std::string_view message, std::string_view stack = {});
    static void Error(std::string_view message, std::string_view stack = {}) {
        Write(foundation::LogLevel::Error, message, stack);
    }
};

} // namespace engine
