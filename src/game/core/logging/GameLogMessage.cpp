/*
 * Turns a log record into readable text and names its type.
 */
#include "game/core/logging/GameLogMessage.h"

#include <cstdio>

#include "foundation/fields/Json.h"

namespace game {

const char* GameLogMessage::TypeName(EngineLogType type) {
    switch (type) {
    case EngineLogType::Error: return "Error";
    case EngineLogType::Assert: return "Assert";
    case EngineLogType::Warning: return "Warning";
    case EngineLogType::Log: return "Log";
    case EngineLogType::Exception: return "Exception";
    }
    // Reached by a number outside the enum, which a cast can produce.
    return "Unknown";
}

std::string GameLogMessage::ToString() const {
    char time[32];
    // Six significant digits: 12.5 prints as "12.5", 1234567 as "1.23457e+06".
    std::snprintf(time, sizeof time, "%g", static_cast<double>(Time));
    return std::string(TypeName(Type)) + "\n" + time + "\n" + Message + "\n" + Stacktrace.value_or("");
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(GameLogMessage)

} // namespace game
