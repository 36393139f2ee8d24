#pragma once

#include <optional>
#include <string>

#include "foundation/fields/RecordDecl.h"

namespace game {

/// Levels of the game's own log operations.
enum class exLogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Info = 4 };

/// The engine's numbering of a log line's type, as stored in saved logs.
enum class EngineLogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// One line of the client log.
struct GameLogMessage {
    EngineLogType Type = EngineLogType::Log;
    /// Engine seconds since the application started, when the line arrived.
    float Time = 0;
    std::string Message;
    std::optional<std::string> Stacktrace;

    static void Describe(auto& d) {
        d.Field("Type", &GameLogMessage::Type);
        d.Field("t", &GameLogMessage::Time);
        d.Field("m", &GameLogMessage::Message);
        d.Field("s", &GameLogMessage::Stacktrace).OmitDefault();
    }

    /// Type name, time, message and stack on four lines.
    std::string ToString() const;
    static const char* TypeName(EngineLogType type);
};
FIELDS_RECORD(GameLogMessage);

} // namespace game
