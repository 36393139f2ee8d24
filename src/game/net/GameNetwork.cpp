#include "game/net/GameNetwork.h"

#include <string>

#include "foundation/log/LogSink.h"

namespace game {

std::string_view GameModeName(GameMode mode) { return mode == GameMode::Online ? "Online" : "Offline"; }

void GameNetwork::SetMode(GameMode mode) {
    if (mode == Mode.Value()) return;
    foundation::LogSink::Debug(std::string(TAG) + " Mode = " + std::string(GameModeName(mode)));
    Mode.SetValue(mode);
    if (Updated.HasHandlers()) Updated.Raise(mode);
}

bool GameNetwork::IsOnlineAvailable(bool checkActive) const {
    if (_isSskError && _isSskError()) return false;
    if (checkActive && _isActive && !_isActive()) return false;
    return true;
}

void GameNetwork::SetGameFlags(Flag isSskError, Flag isActive) {
    _isSskError = std::move(isSskError);
    _isActive = std::move(isActive);
}

} // namespace game
