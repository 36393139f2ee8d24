/*
 * Answers window calls without putting any window on screen: each one writes a log line, and the
 * two that return a promise hand back one already resolved, so code waiting on a window goes on at
 * once.
 */
#include "game/ui/IWindowsController.h"

#include "game/core/logging/GameLogger.h"

namespace game {

foundation::Promise<bool> WindowsControllerHeadless::CloseAllScreensPromise(const std::string& tag, bool) {
    GameLogger::debug("CloseAllScreensPromise " + tag);
    return foundation::Promise<bool>::Resolved(true);
}

std::optional<foundation::Promise<void>> WindowsControllerHeadless::OpenInfoWindow(const InfoWindowDef& def) {
    GameLogger::info("[Windows] info window " + def.Title + ": " + def.Text);
    return foundation::Promise<void>::Resolved();
}

void WindowsControllerHeadless::OpenForcedUpdateWindow() { GameLogger::warning("[Windows] forced update window"); }

void WindowsControllerHeadless::OpenTestWindow() { GameLogger::info("[Windows] test window"); }

} // namespace game
