/*
 * Answers the mobile platform calls with log lines alone, so callers run without a store,
 * analytics or notifications.
 */
#include "game/store/IPlatformMobile.h"

#include "game/core/logging/GameLogger.h"

namespace game {

void PlatformMobileHeadless::Init() {
    // Calls after the first return here, so the line below is logged once per object and nothing
    // is resent.
    if (_inited) return;
    _inited = true;
    GameLogger::debug("PlatformMobile inited");
}

void PlatformMobileHeadless::AnalyticsInit() { GameLogger::debug("Analytics init"); }

void PlatformMobileHeadless::GoToStore(const std::string& packageName) {
    GameLogger::info("[PlatformMobile] store page " + (packageName.empty() ? std::string("of this game") : packageName));
}

void PlatformMobileHeadless::ClearNotifications() { GameLogger::debug("Notifications Cleared"); }

void PlatformMobileHeadless::RequestPermission(const std::string& permission) {
    GameLogger::debug("[PlatformMobile] permission asked: " + permission);
}

} // namespace game
