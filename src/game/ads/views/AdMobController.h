#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "foundation/promise/Promise.h"
#include "sdk/ads/MobileAds.h"

namespace game {

/// An app-open advert controller that loads and shows nothing in this build: it always
/// reports no advert, and nothing subscribes it to the application-state notifier (the
/// working app-open adverts are the mobile ads partner's). Its event reports stay for an
/// advert handed to it. Main thread only; SDK callbacks go through `Game::ExecuteOnMainThread`.
class AdMobController : public engine::Component {
public:
    static constexpr int APP_OPEN_POINT = 20;
    /// How long an advert stays usable after the application left the foreground.
    static constexpr std::chrono::seconds EXPIRE_AFTER{10};

    std::string _adUnitId;
    float _appStartAdMaxLoadingDuration = 5.f;  // seconds; not read in this build

    static void Describe(auto& d) {
        d.Field("_adUnitId", &AdMobController::_adUnitId);
        d.Field("_appStartAdMaxLoadingDuration", &AdMobController::_appStartAdMaxLoadingDuration);
    }

    void Init() {}
    void LoadAppOpenAd() {}
    foundation::Promise<void> TryShowAppStartAd() { return foundation::Promise<void>::Resolved(); }
    bool IsAdAvailable() const { return false; }
    bool IsAppOpenAdAvailable() const { return false; }
    void ShowAppOpenAd() { (void)IsAppOpenAdAvailable(); }
    void OnAppStateChanged(sdk::AppState state);
    /// Logs the advert's events; its paid event queues "app_open_ad_showing_finished".
    void RegisterEventHandlers(const std::shared_ptr<sdk::IAppOpenAd>& ad);
    /// The SDK's load answer: keeps the advert, or logs the error.
    void OnAdLoaded(std::shared_ptr<sdk::IAppOpenAd> ad, const std::optional<sdk::AdError>& error);
    /// The SDK's start-up answer.
    static void OnSdkInitialized();
    /// Set when the application left the foreground; none before.
    std::optional<std::chrono::system_clock::time_point> ExpireTime() const { return _expireTime; }

    std::string_view TypeName() const override { return "AdMobController"; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<sdk::IAppOpenAd> _appOpenAd;
    std::optional<std::chrono::system_clock::time_point> _expireTime;
    int _appStateSubscription = 0;
};

} // namespace game
