/*
 * Ties window classes to the names templates use and implements the window openers of
 * GameWindowsController, which forward to static functions of the windows. Openers returning an
 * optional promise turn a null window into nullopt and otherwise hand back the window's
 * ClosePromise.
 */
#include "game/windows/app/AppWindows.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/Game.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/app/BoostBuyWindow.h"
#include "game/windows/app/GDPRWindow.h"
#include "game/windows/app/SettingsWindow.h"
#include "game/windows/app/TestWindow.h"
#include "game/windows/app/UpdateWindows.h"

namespace game {

void RegisterAppWindowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SettingsWindow>("SettingsWindow");
    ComponentRegistry::Register<LanguagesPanel>("LanguagesPanel");
    ComponentRegistry::Register<DeleteUidConfirmScreen>("DeleteUidConfirmScreen");
    ComponentRegistry::Register<NoAdsWindow>("NoAdsWindow");
    ComponentRegistry::Register<ForcedUpdateWindow>("ForcedUpdateWindow");
    ComponentRegistry::Register<EventUpdateWindow>("EventUpdateWindow");
    ComponentRegistry::Register<TestWindow>("TestWindow");
    // BoostBuyWindow itself has no entry, as its Of creates this subclass. GDPRWindow has none
    // either, being a set of static functions and not a component.
    ComponentRegistry::Register<BoostBuySpeedupWindow>("BoostBuySpeedupWindow");
    ComponentRegistry::Register<BoostTimerPanel>("BoostTimerPanel");
}

void GameWindowsController::OpenForcedUpdateWindow() { ForcedUpdateWindow::OpenWhenPossible(*this); }

void GameWindowsController::OpenTestWindow() { TestWindow::Of(); }

// Stays pending while the consent dialog waits for an answer, and after a decline, so work chained
// on it runs only once consent is settled.
foundation::Promise<void> GameWindowsController::GDPRCheck() { return GDPRWindow::GDPRCheck(); }

// An empty result means no window opened and there is nothing to wait for.
std::optional<foundation::Promise<void>> GameWindowsController::OpenNoAdsWindow(UserOfferNoAds& offer) {
    NoAdsWindow* window = NoAdsWindow::Of(offer);
    if (!window) return std::nullopt;
    return window->ClosePromise;
}

std::optional<foundation::Promise<void>> GameWindowsController::OpenBoostBuyWindow(const Item* boost) {
    BoostBuyWindow* window = BoostBuyWindow::Of(boost);
    if (!window) return std::nullopt;
    return window->ClosePromise;
}

void GameWindowsController::OpenSettingsWindow() { SettingsWindow::Of(); }

} // namespace game
