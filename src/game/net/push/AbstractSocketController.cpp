/*
 * Tests channel names byte by byte and filters lists of them with that same test.
 */
#include "game/net/push/AbstractSocketController.h"

#include "foundation/log/LogSink.h"

namespace game {

bool AbstractSocketController::IsValidChannelName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        // Explicit ASCII ranges do not depend on the locale. Space, CR and LF are refused, so a
        // name cannot split the command line it is put into.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' ||
                  c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> AbstractSocketController::ValidChannelNames(const std::vector<std::string>& names,
                                                                     std::string_view tag) {
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& name : names) {
        if (IsValidChannelName(name)) {
            out.push_back(name);
        } else {
            // Logs only the size, which keeps the rejected bytes out of the log.
            foundation::LogSink::Error(std::string(tag) + " Skip channel with a bad name (" +
                                       std::to_string(name.size()) + " bytes)");
        }
    }
    return out;
}

} // namespace game
