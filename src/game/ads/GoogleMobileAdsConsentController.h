#pragma once

#include "game/ads/IAdvertisingController.h"

namespace game {

/// The advertising consent controller of the mobile build (`Game.ConsentController`):
/// opens the consent service's privacy-options form and passes the player's choice to the
/// mediation network. The consent gathering at start-up asks nothing.
class GoogleMobileAdsConsentController : public ConsentControllerHeadless {
public:
    static constexpr const char* TAG = "[GoogleMobileAdsConsentController]";

    void ShowPrivacyOptionsForm() override;
};

} // namespace game
