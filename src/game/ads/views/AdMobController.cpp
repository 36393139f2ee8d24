/*
 * Reacts to application state changes and to an app-open advert handed to it, mostly by logging.
 * Work that needs the game, such as server logs and the show attempt, is queued with
 * Game::ExecuteOnMainThread and not done inside the SDK callback.
 */
#include "game/ads/views/AdMobController.h"

#include "engine/core/Handle.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/logs/ServerLogs.h"

namespace game {

void AdMobController::OnAppStateChanged(sdk::AppState state) {
    GameLogger::debug(std::string("App State changed to : ") +
                      (state == sdk::AppState::Foreground ? "Foreground" : "Background"));
    if (state == sdk::AppState::Foreground) {
        // The queued step may run after this component is destroyed; the handle then gives null
        // and the step does nothing.
        engine::Handle<AdMobController> self(this);
        Game::ExecuteOnMainThread([self] {
            if (AdMobController* controller = self.Get()) controller->ShowAppOpenAd();
        });
        return;
    }
    // Any state other than Foreground starts the expiry afresh: leaving at 12:00:00 sets it to
    // 12:00:10.
    _expireTime = std::chrono::system_clock::now() + EXPIRE_AFTER;
}

// The handlers capture nothing from the controller, so they stay valid if the advert outlives it.
// The paid value is copied into the queued step because the reference ends with the callback.
void AdMobController::RegisterEventHandlers(const std::shared_ptr<sdk::IAppOpenAd>& ad) {
    if (!ad) return;
    ad->OnPaid = [](const sdk::AdValue& value) {
        GameLogger::debug("App open ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
        Game::ExecuteOnMainThread([value] {
            ServerLogs::AppOpenAdShowingFinished(value.currencyCode, value.precision, value.value, APP_OPEN_POINT);
        });
    };
    ad->OnImpression = [] { GameLogger::debug("App open ad recorded an impression."); };
    ad->OnClicked = [] { GameLogger::debug("App open ad was clicked."); };
    ad->OnOpened = [] { GameLogger::debug("App open ad full screen content opened."); };
    ad->OnClosed = [] { GameLogger::debug("App open ad full screen content closed."); };
    ad->OnFailedToOpen = [](const sdk::AdError& error) {
        GameLogger::error("App open ad failed to open full screen content with error : " + error.message);
    };
}

void AdMobController::OnAdLoaded(std::shared_ptr<sdk::IAppOpenAd> ad, const std::optional<sdk::AdError>& error) {
    // An error counts as failure even when an advert came with it. An advert kept earlier stays in
    // place.
    if (!ad || error) {
        GameLogger::error("app open ad failed to load an ad with error : " + (error ? error->message : std::string{}));
        return;
    }
    _appOpenAd = ad;
    RegisterEventHandlers(ad);
    GameLogger::debug("App open ad loaded with response : " + ad->ResponseInfo());
    Game::ExecuteOnMainThread([] { ServerLogs::AppOpenAdLoadingFinished(); });
}

void AdMobController::OnSdkInitialized() { GameLogger::debug("--\nAdMob is initialized!--\n"); }

void AdMobController::OnDestroy() {
    // Zero means not subscribed. Resetting the id afterwards prevents a second unsubscribe.
    if (_appStateSubscription)
        if (sdk::IMobileAds* sdk = Game::MobileAds()) sdk->UnsubscribeAppState(_appStateSubscription);
    _appStateSubscription = 0;
}

} // namespace game
