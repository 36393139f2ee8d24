#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/promise/Promise.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/Disposable.h"
#include "game/ads/partners/AbstractMobileAdvertising.h"
#include "sdk/mediation/Mediation.h"

namespace game {

struct IronSourceServerSegment;

/// The partner "iron_source": rewarded videos, interstitials and banners through the ad
/// mediation SDK, with the ad-quality SDK's revenue records. SDK events may come from any
/// thread: each handler goes to the main thread whole; only the ad-quality SDK's revenue
/// call stays where the event arrives. Main thread only otherwise.
class IronSourceAdvertising : public AbstractMobileAdvertising {
public:
    static constexpr const char* NAME = "iron_source";
    static constexpr const char* APP_KEY = "app_key_ad_quality";
    static constexpr const char* IS_RWRD = "is_rwrd";
    static constexpr const char* IS_INT = "is_int";
    static constexpr const char* IS_BANNER = "is_bn";
    static constexpr const char* TAG_AD_QUALITY = "[AD_QUALITY] ";
    /// The SDK's test suite (nothing in the game switches it on).
    static inline bool IsTestSuite = false;

    struct Sdks {
        std::shared_ptr<sdk::mediation::IMediationSdk> mediation;
        std::shared_ptr<sdk::mediation::IAdQualitySdk> adQuality;
    };
    /// Makes the SDKs of a new partner; unset: scripted SDKs that never fill an advert.
    static inline std::function<Sdks()> SdkFactory;
    /// The partner alive now; null when none.
    static IronSourceAdvertising* Current() { return _current; }

    IronSourceAdvertising();
    ~IronSourceAdvertising() override;

    std::string Name() const override { return NAME; }
    void UpdateData(const std::map<std::string, std::string>& data) override;
    void Destroy() override;
    void StartShowInterstitial() override;
    void LoadInterstitialAd() override;
    void StartShowReward() override;
    void LoadRewardAd() override;
    void StartShowRewardedInterstitial() override;
    void StartShowOfferwall() override {}
    void LoadOfferwallAd() override;
    void BannerShow() override;
    void BannerHide() override;
    void BannerDestroy() override;
    void LoadBannerAd(AdSizeType size, AdPosition position) override;
    virtual void adQualitySdkInitSuccess();
    virtual void adQualitySdkInitFailed(int code, const std::string& message);

    /// Hands the server's player segment to the SDK of the current partner.
    static void UpdateSegment(const IronSourceServerSegment* segment);
    bool IsRewardAdvertLoaded() const;
    bool IsInterstitialLoaded() const;
    void OnApplicationPause(bool paused);

    /// The advert information as the parameters of the frame's logs and reports.
    static AdvertParams ToDictionary(const sdk::mediation::AdInfo& info);

    bool IsAdQualityStartInit = false;
    foundation::Promise<void> AdQualityInit;
    const std::string& RewardId() const { return _ISRewardId; }
    const std::string& InterstitialId() const { return _ISInterstitialId; }
    const std::string& AppKey() const { return _appKey; }
    bool IsSdkInited() const { return _isSDKInited; }

private:
    void SubscribeEvents();
    void StartAdQuality();
    void OnUidChanged();
    void OnInitCompleted();
    void OnImpression(const std::optional<sdk::mediation::ImpressionData>& data);
    /// Builds the revenue record where the event arrives and gives it to the ad-quality SDK;
    /// the returned step logs it to the server, on the main thread.
    std::function<void()> RevenueRecord(sdk::mediation::AdQualityAdType adType,
                                        const std::optional<sdk::mediation::AdInfo>& info);

    Sdks _sdks;
    std::string _ISRewardId, _ISInterstitialId, _appKey;
    bool _isSDKInited = false;
    bool _eventsSubscribed = false;
    bool _lastLoadRewardState = false;
    bool _lastLoadOfferwallState = false;
    std::optional<sdk::mediation::AdInfo> _lastBannerAdInfo;
    bool _wasBannerShowed = false;
    foundation::CompositeDisposable _subscriptions;

    static inline IronSourceAdvertising* _current = nullptr;
};

} // namespace game
