/*
 * Switches the game between online and offline mode, and separately tells whether the game's own
 * flags permit going online.
 */
#include "game/net/GameNetwork.h"

#include <string>

#include "foundation/log/LogSink.h"

namespace game {

std::string_view GameModeName(GameMode mode) { return mode == GameMode::Online ? "Online" : "Offline"; }

void GameNetwork::SetMode(GameMode mode) {
    // Repeating the current mode neither logs nor notifies.
    if (mode == Mode.Value()) return;
    // A player's console shows both changes; losing the server is the one to notice.
    const std::string line = std::string(TAG) + " Mode = " + std::string(GameModeName(mode));
    if (mode == GameMode::Offline) foundation::LogSink::Warning(line);
    else foundation::LogSink::Info(line);
    // The value is stored before Updated is raised, so its handlers already read the new mode.
    Mode.SetValue(mode);
    if (Updated.HasHandlers()) Updated.Raise(mode);
}

bool GameNetwork::IsOnlineAvailable(bool checkActive) const {
    // A flag that is not set never blocks: with neither installed the result is true, even while
    // Mode is Offline.
    if (_isSskError && _isSskError()) return false;
    if (checkActive && _isActive && !_isActive()) return false;
    return true;
}

void GameNetwork::SetGameFlags(Flag isSskError, Flag isActive) {
    _isSskError = std::move(isSskError);
    _isActive = std::move(isActive);
}

} // namespace game
