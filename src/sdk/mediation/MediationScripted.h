#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "foundation/reactive/Disposable.h"
#include "sdk/mediation/Mediation.h"

namespace sdk::mediation {

/// How one call of the scripted SDKs answers.
struct MediationAnswer {
    bool success = true;
    /// The failure's code and description.
    int code = 0;
    std::string description;
    /// Late by this many frames; never: no answer at all; worker: raised from a worker thread.
    int frames = 0;
    bool never = false;
    bool worker = false;
};

/// One list per kind of call, taken in order, the last one repeated; an empty list answers
/// with success.
struct MediationScript {
    /// The start-up's completion (after the first `Init` only); a failure never completes.
    MediationAnswer init;
    /// A rewarded video is reported available once the start-up completed.
    bool rewardedAvailable = true;
    std::vector<MediationAnswer> interstitialLoads;
    /// Success: opened, show succeeded, closed; failure: show failed.
    std::vector<MediationAnswer> interstitialShows;
    /// Success: opened, rewarded, closed; failure: show failed.
    std::vector<MediationAnswer> rewardedShows;
    std::vector<MediationAnswer> bannerLoads;
    MediationAnswer adQualityInit;
    /// The advert information every event carries; none: events without information.
    std::optional<AdInfo> info = AdInfo{"auction-1", "rewarded_video", "DE", "A", "seg", "net", "inst", "7", 0.01,
                                        "BID", 0.5, ""};
    /// An impression record follows every shown advert and every displayed banner.
    bool impressions = true;
};

/// The mediation and ad-quality SDKs played from a script; records what they were asked.
class MediationScripted : public IMediationSdk, public IAdQualitySdk {
public:
    explicit MediationScripted(MediationScript script = {});
    ~MediationScripted() override;

    void SetMetaData(const std::string& key, const std::string& value) override { metaData[key] = value; }
    void SetAdaptersDebug(bool on) override { adaptersDebug = on; }
    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void LaunchTestSuite() override { ++testSuites; }
    bool IsRewardedVideoAvailable() const override { return _rewardedAvailable; }
    void ShowRewardedVideo() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return _interstitialReady; }
    void ShowInterstitial() override;
    void LoadBanner(BannerSize size, BannerPosition position, bool respectCutouts) override;
    void DisplayBanner() override;
    void HideBanner() override { ++bannerHides; }
    void DestroyBanner() override { ++bannerDestroys; }
    void SetSegment(const Segment& segment) override { segments.push_back(segment); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    MediationEvents& Events() override { return _events; }
    /// The ready interstitial expires (the SDK no longer has one to show).
    void ExpireInterstitial() { _interstitialReady = false; }

    void Init(const std::string& appKey, const std::optional<std::string>& userId, bool verbose,
              std::function<void()> onSuccess, std::function<void(int, const std::string&)> onFailed) override;
    void ChangeUserId(const std::string& userId) override { adQualityUserIds.push_back(userId); }
    void SendCustomMediationRevenue(AdQualityNetwork network, AdQualityAdType adType, double revenue) override;

    /// Sets the rewarded availability and raises its event.
    void SetRewardedAvailable(bool available, bool worker = false);
    /// Runs `event` as the SDK would: at once, or on a worker thread (joined before return).
    static void Raise(const std::function<void()>& event, bool worker);

    MediationScript script;
    std::map<std::string, std::string> metaData;
    bool adaptersDebug = false;
    std::vector<std::pair<std::string, AdUnit>> inits;
    int testSuites = 0, rewardedShows = 0, interstitialLoads = 0, interstitialShows = 0;
    struct BannerLoad {
        BannerSize size;
        BannerPosition position;
        bool respectCutouts;
    };
    std::vector<BannerLoad> bannerLoads;
    int bannerDisplays = 0, bannerHides = 0, bannerDestroys = 0;
    std::vector<Segment> segments;
    std::vector<bool> pauses;
    struct AdQualityInit {
        std::string appKey;
        std::optional<std::string> userId;
        bool verbose;
    };
    std::vector<AdQualityInit> adQualityInits;
    std::vector<std::string> adQualityUserIds;
    struct Revenue {
        AdQualityNetwork network;
        AdQualityAdType adType;
        double revenue;
    };
    std::vector<Revenue> revenues;

private:
    void Answer(const MediationAnswer& answer, std::function<void()> deliver);
    static const MediationAnswer& Next(const std::vector<MediationAnswer>& list, std::size_t& used);
    std::optional<ImpressionData> Impression(const std::string& unit) const;

    MediationEvents _events;
    bool _initStarted = false;
    bool _rewardedAvailable = false;
    bool _interstitialReady = false;
    std::size_t _interstitialLoadsUsed = 0, _interstitialShowsUsed = 0, _rewardedShowsUsed = 0, _bannerLoadsUsed = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<foundation::Disposable> _waits;
};

/// Reads the "mediation" section of an SDK script into `script`; false with the key path
/// when it does not fit.
bool ReadMediationSection(const foundation::fields::Json& section, MediationScript& script, std::string& error);

} // namespace sdk::mediation
