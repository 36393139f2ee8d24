#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk::mediation {

/// What the ad mediation SDK and its ad-quality SDK offer the game. Calls are made on the
/// main thread; every event may arrive on a thread of the SDK.

/// The SDK's information on one advert.
struct AdInfo {
    std::string auctionId, adUnit, country, ab, segmentName, adNetwork, instanceName, instanceId;
    std::optional<double> revenue;
    std::string precision;
    std::optional<double> lifetimeRevenue;
    std::string encryptedCPM;
};

/// The SDK's record of one impression.
struct ImpressionData {
    /// The SDK's full text of the record.
    std::string allData;
    std::string auctionId, adUnit, country, ab, segmentName, placement, adNetwork, instanceName, instanceId, precision;
    std::optional<double> revenue;
    std::optional<std::int32_t> conversionValue;
};

struct MediationError {
    int code = 0;
    std::string description;
};

struct Placement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class AdUnit { RewardedVideo = 0, Interstitial = 1, Banner = 2 };
enum class BannerSize { Banner = 0, Large = 1, Smart = 2, Adaptive = 3 };
enum class BannerPosition { Top = 0, Bottom = 1 };

struct Segment {
    std::int32_t level = 0;
    std::int64_t userCreationDate = 0;
    bool isPaying = false;
    double iapTotal = 0;
};

/// The SDK's events; the game sets them before the first `Init`.
struct MediationEvents {
    std::function<void()> initCompleted;
    std::function<void(const std::optional<AdInfo>&)> rewardedOpened, rewardedClosed, rewardedAvailable;
    std::function<void()> rewardedUnavailable;
    std::function<void(const MediationError&)> rewardedLoadFailed;
    std::function<void(const MediationError&, const std::optional<AdInfo>&)> rewardedShowFailed;
    std::function<void(const Placement&, const std::optional<AdInfo>&)> rewardedRewarded, rewardedClicked;
    std::function<void(const std::optional<AdInfo>&)> interstitialReady, interstitialOpened, interstitialClicked,
        interstitialShowSucceeded, interstitialClosed;
    std::function<void(const MediationError&)> interstitialLoadFailed;
    std::function<void(const MediationError&, const std::optional<AdInfo>&)> interstitialShowFailed;
    std::function<void(const std::optional<AdInfo>&)> bannerLoaded, bannerClicked, bannerScreenPresented,
        bannerScreenDismissed, bannerLeftApplication;
    std::function<void(const MediationError&)> bannerLoadFailed;
    std::function<void(const std::optional<ImpressionData>&)> impressionDataReady;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void SetAdaptersDebug(bool on) = 0;
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void LaunchTestSuite() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    /// `respectCutouts`: the banner keeps off the display's cut-outs.
    virtual void LoadBanner(BannerSize size, BannerPosition position, bool respectCutouts) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void SetSegment(const Segment& segment) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual MediationEvents& Events() = 0;
};

/// Mediation networks and ad types of the ad-quality SDK's revenue records.
enum class AdQualityNetwork { SelfMediated = 6 };
enum class AdQualityAdType { Interstitial = 1, RewardedVideo = 4 };

class IAdQualitySdk {
public:
    virtual ~IAdQualitySdk() = default;
    /// `userId` none: the configuration names no user. One of the callbacks answers.
    virtual void Init(const std::string& appKey, const std::optional<std::string>& userId, bool verbose,
                      std::function<void()> onSuccess, std::function<void(int, const std::string&)> onFailed) = 0;
    virtual void ChangeUserId(const std::string& userId) = 0;
    virtual void SendCustomMediationRevenue(AdQualityNetwork network, AdQualityAdType adType, double revenue) = 0;
};

} // namespace sdk::mediation
