#include "game/net/logs/LogOperation.h"

namespace game {

LogOperation::LogOperation(std::string action, std::optional<foundation::fields::Json> data) {
    auto request = std::make_shared<LogRequest>();
    request->action = std::move(action);
    request->data = std::move(data);
    SetRequestObject(std::move(request));
}

std::string LogOperation::ToString() const {
    return BaseApiOperation::ToString() + " [" + (Request() ? Request()->action : std::string()) + "]";
}

} // namespace game
