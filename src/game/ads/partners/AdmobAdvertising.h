#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/promise/Promise.h"
#include "game/ads/partners/AbstractMobileAdvertising.h"
#include "sdk/ads/MobileAds.h"

namespace engine::ui {
struct Texture;
}

namespace game {

/// The partner "admob": banners, native adverts and app-open adverts through the mobile
/// ads SDK (`Game::MobileAds()`); it never loads a full-screen format. Every SDK callback
/// is handed to the main thread before it touches the partner. Main thread only.
class AdmobAdvertising : public AbstractMobileAdvertising {
public:
    static constexpr const char* NAME = "admob";
    static constexpr const char* GA_RWRD = "ga_rwrd";
    static constexpr const char* GA_INT = "ga_int";
    static constexpr const char* GA_RWRD_INT = "ga_rwrd_int";
    static constexpr const char* GA_BANNER = "ga_bn";
    static constexpr const char* GA_APP_OPEN = "app_open";
    static constexpr const char* GA_NATIVE_BANNER = "ga_nbanner";
    static constexpr UserAdType APP_OPEN_POINT = 20;

    /// The native advert loaded last, shared by every view; none while a load runs.
    static inline std::shared_ptr<sdk::INativeAd> NativeAd;
    /// Its paid value; none until reported.
    static inline std::optional<sdk::AdValue> NativeAdValue;
    /// Partners made and not yet destroyed (the design's component on the central object).
    static int LiveCount() { return _alive; }

    AdmobAdvertising();
    ~AdmobAdvertising() override;

    std::string Name() const override { return NAME; }
    bool IsNativeBannerPosible() const override { return NativeAd != nullptr; }
    void UpdateData(const std::map<std::string, std::string>& data) override;
    void Destroy() override;
    void StartShowInterstitial() override;
    void StartShowReward() override;
    void StartShowRewardedInterstitial() override;
    void BannerShow() override;
    void BannerHide() override;
    void BannerDestroy() override;
    void LoadBannerAd(AdSizeType size, AdPosition position) override;
    void ShowAppOpenAd() override;

    /// Loads a new native advert (views ask after showing one).
    void LoadNativeBanner();
    /// Reports a shown native advert ("adshow" with its paid value); the answer is not awaited.
    void OnNativeAdShow(UserAdType point);
    void LoadAppOpenAd();
    bool IsAppOpenAdAvailable();
    /// Loads an app-open advert; shows it after 3 s when one is available then.
    foundation::Promise<void> TryShowAppStartAd();

    bool WasAsyncInited() const { return _wasAsyncInited; }
    const std::string& NativeBannerId() const { return _adMobNativeBannerId; }
    const std::string& RewardedInterstitialId() const { return _adMobRewardedInterstitialId; }
    /// The ad-value parameters {"currencyCode", "precision", "value"}.
    static AdvertParams ValueParams(const sdk::AdValue& value);

private:
    void Init();
    void OnSdkInitialized(const sdk::AdapterStatusMap& adapters);
    void LogNativeEvent(const std::string& name, const std::string& args = {});
    void OnAppStateChanged(sdk::AppState state);
    static sdk::IMobileAds* Sdk();

    std::string _adMobRewardId, _adMobInterstitialId, _adMobRewardedInterstitialId, _adMobAppOpenId,
        _adMobNativeBannerId;
    bool _wasAsyncInited = false;
    bool _destroyed = false;
    std::shared_ptr<sdk::IAppOpenAd> _appOpenAd;
    std::shared_ptr<sdk::IBannerView> _bannerView;
    std::shared_ptr<sdk::INativeAdLoader> _nativeLoader;
    int _appStateSubscription = 0;
    sdk::IMobileAds* _subscribedSdk = nullptr;
    foundation::Promise<void> _initPromise;

    static inline int _alive = 0;
};

/// Safe access to one native advert of the SDK (none allowed): test texts and blank
/// 128 x 128 textures stand in for a missing advert, and registrations do nothing then.
class NativeAdWrapper {
public:
    explicit NativeAdWrapper(std::shared_ptr<sdk::INativeAd> ad) : _ad(std::move(ad)) {}

    std::shared_ptr<const engine::ui::Texture> GetIconTexture() const;
    std::shared_ptr<const engine::ui::Texture> GetAdChoicesLogoTexture() const;
    std::string GetHeadlineText() const;
    std::string GetCallToActionText() const;
    std::string GetAdvertiserText() const;
    std::string GetBodyText() const;
    bool RegisterBodyTextGameObject(engine::GameObject* area);
    bool RegisterIconImageGameObject(engine::GameObject* area);
    bool RegisterAdChoicesLogoGameObject(engine::GameObject* area);
    bool RegisterHeadlineTextGameObject(engine::GameObject* area);
    bool RegisterCallToActionGameObject(engine::GameObject* area);
    bool RegisterAdvertiserTextGameObject(engine::GameObject* area);
    bool HasAd() const { return _ad != nullptr; }

private:
    bool Register(sdk::INativeAd::Asset asset, engine::GameObject* area);
    std::shared_ptr<sdk::INativeAd> _ad;
};

} // namespace game
