/*
 * Connects the general window controller to the bank and offer windows, so callers can open them
 * without including their headers. The offer openers hand back the window's close promise to wait
 * on, or none when no window opened.
 */
#include "game/windows/bank/BankOpeners.h"

#include "game/windows/GameWindowsController.h"
#include "game/windows/bank/BankWindow.h"
#include "game/windows/offers/OfferWindows.h"

namespace game {

namespace {

template <class T>
std::optional<foundation::Promise<void>> ClosePromiseOf(T* window) {
    // None means that no window opened, so a caller must not wait for a close.
    if (!window) return std::nullopt;
    return window->ClosePromise;
}

} // namespace

void RegisterBankAndOfferWindows() {
    RegisterBankComponents();
    RegisterOfferWindowComponents();
}

void GameWindowsController::OpenBank() { BankWindow::Of(); }

void GameWindowsController::OpenBankWindow(const Item& needItem) { BankWindow::Of(needItem); }

bool GameWindowsController::CloseOpenWindow(const std::string& className) {
    for (AbstractWindow* window : OpenWindowsStack()) {
        if (window && window->ClassName() == className) {
            // Returns right after Close, so the loop does not go on over a stack that Close may
            // change. With two windows of one class, only the first found closes.
            window->Close();
            return true;
        }
    }
    return false;
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenChooseOfferWindow(UserOfferChoose& offer) {
    return ClosePromiseOf(ChooseOfferWindow::Of(offer));
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenKillOfferWindow(UserBankPackItem& pack) {
    return ClosePromiseOf(KillOfferWindow::Of(pack));
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenOneTimeOfferWindow(UserBankPackItem& pack) {
    return ClosePromiseOf(OneTimeOfferWindow::Of(pack));
}

} // namespace game
