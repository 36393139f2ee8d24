#include "game/ui/IWindowsController.h"

#include "game/core/logging/GameLogger.h"

namespace game {

foundation::Promise<void> WindowsControllerHeadless::CloseAllScreensPromise(const std::string& tag, bool) {
    GameLogger::debug("CloseAllScreensPromise " + tag);
    return foundation::Promise<void>::Resolved();
}

std::optional<foundation::Promise<void>> WindowsControllerHeadless::OpenInfoWindow(const InfoWindowDef& def) {
    GameLogger::info("[Windows] info window " + def.Title + ": " + def.Text);
    return foundation::Promise<void>::Resolved();
}

void WindowsControllerHeadless::OpenForcedUpdateWindow() { GameLogger::warning("[Windows] forced update window"); }

void WindowsControllerHeadless::OpenTestWindow() { GameLogger::info("[Windows] test window"); }

} // namespace game
