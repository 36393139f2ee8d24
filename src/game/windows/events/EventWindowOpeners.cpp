/*
 * Connects the controller's open calls to the static Of of each daily and event window and bundles
 * the two component registrations into one. Most openers drop the returned window, as their
 * callers need nothing back.
 */
#include "game/windows/events/EventWindowOpeners.h"

#include "game/windows/GameWindowsController.h"
#include "game/windows/daily/DailyQuestWindows.h"
#include "game/windows/events/EventWindows.h"

namespace game {

void RegisterDailyAndEventWindowComponents() {
    RegisterDailyWindowComponents();
    RegisterEventWindowComponents();
}

void GameWindowsController::OpenDailyQuestsWindow() { DailyQuestsWindow::Of(); }

void GameWindowsController::OpenUnitQuestsWindow() { UnitQuestsWindow::Of(); }

void GameWindowsController::OpenEventWindow() { ZodUzEdevaEventWindow::Of(); }

void GameWindowsController::OpenEventProgressWindow() { ZodUzEdevaProgressWindow::Of(); }

void GameWindowsController::OpenEventVaultWindow() { ZodUzEdevaVaultWindow::Of(); }

std::optional<foundation::Promise<void>> GameWindowsController::OpenEventRewardsWindow(
    const std::vector<ItemCount>& rewards, bool isFinished, std::function<void()> onCollect) {
    EventRewardsWindow* window = ZodUzEdevaEventRewardsWindow::Of(rewards, isFinished, std::move(onCollect));
    // Rewards merged into a window that is already open share its promise; without a window there
    // is nothing to wait for.
    if (!window) return std::nullopt;
    return window->ClosePromise;
}

} // namespace game
