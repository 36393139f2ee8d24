/*
 * Compares the size of a planned write with the free space and may open a window on refusal.
 */
#include "game/core/util/FreeSpaceChecker.h"

#include <cmath>

#include "foundation/log/LogSink.h"

namespace game {

bool FreeSpaceChecker::CheckAvailableSpace(uint64_t bytes, bool showWindow) {
    if (!_env.IsCheckEnabled || !_env.IsCheckEnabled()) return true;
    const auto free = _env.FreeMegabytes ? _env.FreeMegabytes() : std::nullopt;
    if (!free) return true;
    // A single byte already needs 1 MB, so it is refused when exactly 1 MB is free.
    const auto needed = static_cast<int64_t>(std::ceil(static_cast<float>(bytes) / 1024.f / 1024.f));
    if (needed < *free) return true;

    foundation::LogSink::Info("No available disk space to save logs");
    if (showWindow && !_windowShown && _env.IsGameLoaded && _env.IsGameLoaded()) {
        // Set before the call, so a check made from inside it cannot open a second window.
        _windowShown = true;
        if (_env.OpenNoFreeSpaceWindow) _env.OpenNoFreeSpaceWindow();
    }
    return false;
}

} // namespace game
