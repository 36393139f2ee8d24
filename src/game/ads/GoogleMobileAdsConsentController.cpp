/*
 * Shows the consent service's privacy-options form and, once it reports back, hands the resulting
 * consent to the mediation network in a step on the main thread.
 */
#include "game/ads/GoogleMobileAdsConsentController.h"

#include <string>

#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "sdk/ads/MobileAds.h"

namespace game {

void GoogleMobileAdsConsentController::ShowPrivacyOptionsForm() {
    GameLogger::debug(std::string(TAG) + " Showing privacy options form.");
    sdk::IMobileAds* sdk = Game::MobileAds();
    if (!sdk) return;
    sdk->Consent().ShowPrivacyOptionsForm([](std::optional<sdk::AdError> error) {
        Game::ExecuteOnMainThread([error] {
            const std::string message = error ? error->message : std::string{};
            GameLogger::debug(std::string(TAG) + " Showing privacy options form callback" + (error ? " " + message : ""));
            GameLogger::debug(std::string(TAG) + " OnComplete " + message);
            // Asked for again rather than captured: the form may stay open for a long time, and
            // the SDK may be gone by then.
            sdk::IMobileAds* ads = Game::MobileAds();
            if (!ads) return;
            // What the player chose in the form, not merely that it closed.
            const bool consent = !error && ads->Consent().Status() == sdk::ConsentStatus::Granted;
            // An error from the form passes false, even when the stored status is Granted.
            ads->SetMediationConsent(consent);
            GameLogger::debug(std::string(TAG) + " SetConsent " + (consent ? "true" : "false"));
        });
    });
}

} // namespace game
