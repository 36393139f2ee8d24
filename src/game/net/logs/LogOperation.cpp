/*
 * Fills a request with one event's name and data for its operation, and adds that name to the
 * operation's log text.
 */
#include "game/net/logs/LogOperation.h"

#include "foundation/fields/Json.h"

namespace game {

LogOperation::LogOperation(std::string action, std::optional<foundation::fields::Json> data) {
    auto request = std::make_shared<LogRequest>();
    request->action = std::move(action);
    request->data = std::move(data);
    SetRequestObject(std::move(request));
}

std::string LogOperation::ToString() const {
    // Without a request the text ends in empty brackets.
    return BaseApiOperation::ToString() + " [" + (Request() ? Request()->action : std::string()) + "]";
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(LogRequest)

} // namespace game
