/*
 * Connects the game's advert frame to a mediation SDK and an ad-quality SDK, both held behind
 * interfaces. UpdateData delivers the unit keys, hooks up the SDK events before the first start,
 * and starts each unit once; units known before the SDK is ready are loaded by OnInitCompleted,
 * later ones by UpdateData itself. SDK events are copied, posted to the main thread and turned
 * there into the frame's On... calls, provided the partner is still alive. Revenue takes a second
 * path, to the ad-quality SDK, the server log and the analytics partners. Destroy detaches the
 * handlers and subscriptions that hold a pointer to this object.
 */
#include "game/ads/partners/IronSourceAdvertising.h"

#include <stdexcept>

#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/GameReloader.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"
#include "game/store/IPlatformMobile.h"
#include "game/store/mobile/MobileAnalytics.h"
#include "game/store/mobile/PlatformMobile.h"
#include "sdk/mediation/MediationScripted.h"

namespace game {

using foundation::fields::Json;
using namespace sdk::mediation;

namespace {

/// The headless SDKs: they start, but never fill an advert.
IronSourceAdvertising::Sdks HeadlessSdks() {
    MediationScript script;
    script.rewardedAvailable = false;
    MediationAnswer noFill;
    noFill.success = false;
    noFill.description = "no fill";
    script.interstitialLoads = {noFill};
    script.bannerLoads = {noFill};
    // One scripted object fills both roles, so the pair shares its state and lives until the last
    // of the two pointers is dropped.
    auto sdk = std::make_shared<MediationScripted>(std::move(script));
    return {sdk, sdk};
}

// Gives a JSON object even for empty parameters, so ParamsText then yields {} and not an empty
// string.
Json ParamsJson(const AdvertParams& params) {
    Json json = Json::object();
    for (const auto& [key, value] : params) json[key] = value;
    return json;
}

std::string ParamsText(const AdvertParams& params) { return ParamsJson(params).dump(); }

/// The analytics hub of the platform container; null in a build without one.
MobileAnalytics* Analytics() {
    // The instance is checked first because Game::Mobile() is reached only through a running game.
    // The cast then gives null for a platform container of another type, so callers must test the
    // result.
    if (!Game::Instance()) return nullptr;
    auto* mobile = dynamic_cast<PlatformMobile*>(&Game::Mobile());
    return mobile ? &mobile->Analytics() : nullptr;
}

} // namespace

// Turns advert information into named parameters. The text fields are present even when empty,
// while the two revenue fields are left out when the SDK gave none, so a reader can tell "not
// reported" from a revenue of 0.
AdvertParams IronSourceAdvertising::ToDictionary(const AdInfo& info) {
    AdvertParams map{{"auctionId", info.auctionId},       {"adUnit", info.adUnit},
                     {"country", info.country},           {"ab", info.ab},
                     {"segmentName", info.segmentName},   {"adNetwork", info.adNetwork},
                     {"instanceName", info.instanceName}, {"instanceId", info.instanceId},
                     {"precision", info.precision},       {"encryptedCPM", info.encryptedCPM}};
    if (info.revenue) map["revenue"] = *info.revenue;
    if (info.lifetimeRevenue) map["lifetimeRevenue"] = *info.lifetimeRevenue;
    return map;
}

IronSourceAdvertising::IronSourceAdvertising() {
    _sdks = SdkFactory ? SdkFactory() : HeadlessSdks();
    // A factory result without a mediation SDK is replaced as a whole, its ad-quality SDK
    // included. This keeps the rule the rest of the class relies on: _sdks.mediation is set and is
    // used without a check, whereas _sdks.adQuality may be null and is tested before use.
    if (!_sdks.mediation) _sdks = HeadlessSdks();
    // The newest partner becomes the current one, even if an older one still exists.
    _current = this;
}

// The qualified name states which Destroy runs: inside a destructor a virtual call would not reach
// a further derived class anyway.
IronSourceAdvertising::~IronSourceAdvertising() { IronSourceAdvertising::Destroy(); }

// Runs on an explicit call and again from the destructor, so the steps of this class can be
// repeated: after the first pass there is nothing left to detach.
void IronSourceAdvertising::Destroy() {
    // A newer partner may have taken the place already; its pointer must not be cleared by the
    // older one's end.
    if (_current == this) _current = nullptr;
    _subscriptions.Dispose();
    // The handlers capture this object, so the SDK, which may outlive it through the shared
    // pointer, must let go of them. A partner that never subscribed leaves the table as it is.
    if (_eventsSubscribed && _sdks.mediation) _sdks.mediation->Events() = {};
    _eventsSubscribed = false;
    AbstractMobileAdvertising::Destroy();
}

// Can be called repeatedly as new keys arrive. An empty map changes nothing and does not count as
// initialization; any other map ends with Inited() true, even if it carries no unit key.
void IronSourceAdvertising::UpdateData(const std::map<std::string, std::string>& data) {
    if (data.empty()) {
        Log("Advert params not set");
        return;
    }
    // Each update may replace the stored app key, but the ad-quality SDK is started only once,
    // with the key known at that moment.
    if (auto key = data.find(APP_KEY); key != data.end()) {
        _appKey = key->second;
        if (!IsAdQualityStartInit) StartAdQuality();
    }
    IMediationSdk& sdk = *_sdks.mediation;
    if (IsTestSuite) {
        sdk.SetAdaptersDebug(true);
        sdk.SetMetaData("is_test_suite", "enable");
    }
    // An empty result means "nothing to start". With no reward key stored, "A" in the data returns
    // "A"; a later "B" returns an empty string, because "A" is already held.
    auto newKey = [&data](const char* name, const std::string& current) -> std::string {
        auto it = data.find(name);
        // The first key of a unit stays: the SDK is started with it once.
        if (it == data.end() || it->second.empty() || !current.empty()) return {};
        return it->second;
    };
    const std::string reward = newKey(IS_RWRD, _ISRewardId);
    const std::string interstitial = newKey(IS_INT, _ISInterstitialId);
    const std::string banner = newKey(IS_BANNER, BannerUnitId);
    // Must come before the Init calls below, or a quick completion event would find no handler and
    // the first loads would not start.
    if (!Inited()) SubscribeEvents();
    if (!reward.empty()) {
        // Stored before Init because OnInitCompleted decides by this id whether to load rewarded
        // videos.
        _ISRewardId = reward;
        Log(std::string("is_rwrd = ") + reward);
        sdk.Init(reward, {AdUnit::RewardedVideo});
        // Covers a key that arrives after the SDK is ready. Before that, OnInitCompleted makes the
        // load, so the two places share the work without loading twice.
        if (_isSDKInited) LoadRewardAd();
    }
    if (!interstitial.empty()) {
        _ISInterstitialId = interstitial;
        Log(std::string("is_int = ") + interstitial);
        sdk.Init(interstitial, {AdUnit::Interstitial});
        if (_isSDKInited) LoadInterstitialAd();
    }
    // Only starts the unit. Unlike the other two formats, a banner is loaded when LoadBannerAd is
    // called with a size and position.
    if (!banner.empty()) {
        BannerUnitId = banner;
        Log(std::string("is_bn = ") + banner);
        sdk.Init(banner, {AdUnit::Banner});
    }
    SetInited(true);
}

// Fills the SDK's event table once per partner; Destroy resets the flag together with the table.
void IronSourceAdvertising::SubscribeEvents() {
    if (_eventsSubscribed) return;
    _eventsSubscribed = true;
    IMediationSdk& sdk = *_sdks.mediation;
    if (!_isSDKInited) sdk.SetMetaData("is_child_directed", "false");
    // Each handler only posts: `this` is touched on the main thread, while the partner lives.
    auto post = [alive = Alive()](std::function<void()> step) {
        // Whether the partner lives is checked when the step runs, not when the event arrives, so
        // a partner that goes away in between drops the step.
        Game::ExecuteOnMainThread([alive, step = std::move(step)] {
            if (alive.IsAlive()) step();
        });
    };
    using Info = std::optional<AdInfo>;
    // Builds its own map while the event is being delivered. The posted step runs later and must
    // not refer to the SDK's argument; the pointer it hands on is valid only during that call.
    auto params = [](const Info& info) { return info ? std::optional<AdvertParams>(ToDictionary(*info)) : std::nullopt; };
    MediationEvents& e = sdk.Events();
    e.initCompleted = [this, post] { post([this] { OnInitCompleted(); }); };

    e.rewardedOpened = [this, post, params](const Info& info) {
        post([this, p = params(info)] { OnRewardOpened(p ? &*p : nullptr); });
    };
    e.rewardedClosed = [this, post, params](const Info& info) {
        post([this, p = params(info)] { OnRewardClosed(p ? &*p : nullptr); });
    };
    // The flag outlives the event, so a LoadRewardAd made later can be answered from it at once.
    e.rewardedAvailable = [this, post](const Info&) {
        post([this] {
            _lastLoadRewardState = true;
            OnRewardLoaded();
        });
    };
    e.rewardedUnavailable = [this, post] { post([this] { _lastLoadRewardState = false; }); };
    e.rewardedLoadFailed = [](const MediationError&) {};  // availability events decide
    // Ends the show as a close without advert information, the same ending StartShowReward gives
    // when no video is available.
    e.rewardedShowFailed = [this, post, params](const MediationError& error, const Info& info) {
        post([this, error, p = params(info)] {
            AdvertParams extra;
            if (p) extra["params"] = ParamsJson(*p);
            SendLog(std::string(REWARD) + " show failed: " + std::to_string(error.code) + " - " + error.description, extra);
            OnRewardClosed(nullptr);
        });
    };
    e.rewardedRewarded = [this, post, params](const Placement& placement, const Info& info) {
        // Called outside the posted step on purpose: the ad-quality SDK gets the revenue on the
        // event's own thread. The returned step is empty when the event had no information, hence
        // the test before it is run.
        auto record = RevenueRecord(AdQualityAdType::RewardedVideo, info);
        post([this, record, placement, p = params(info)] {
            if (record) record();
            const std::string text = placement.name + " " + placement.rewardName + " " + std::to_string(placement.rewardAmount);
            OnRewarded(text, p ? &*p : nullptr);
        });
    };
    e.rewardedClicked = [this, post, params](const Placement& placement, const Info& info) {
        post([this, placement, p = params(info)] {
            Log("RewardedVideoAdClickedEvent, name = " + placement.rewardName + ", info = " + (p ? ParamsText(*p) : ""));
        });
    };

    e.interstitialReady = [this, post, params](const Info& info) {
        post([this, p = params(info)] { OnInterstitialLoaded(p ? &*p : nullptr); });
    };
    e.interstitialLoadFailed = [this, post](const MediationError& error) {
        post([this, error] { OnInterstitialLoadFailed(std::to_string(error.code) + " - " + error.description); });
    };
    e.interstitialOpened = [this, post, params](const Info& info) {
        post([this, p = params(info)] { OnInterstitialOpened(p ? &*p : nullptr); });
    };
    e.interstitialClosed = [this, post, params](const Info& info) {
        post([this, p = params(info)] { OnInterstitialClosed(p ? &*p : nullptr); });
    };
    // Revenue of an interstitial is recorded here and not in the opened or closed handlers, so
    // adding it there too would count a view twice.
    e.interstitialShowSucceeded = [this, post, params](const Info& info) {
        auto record = RevenueRecord(AdQualityAdType::Interstitial, info);
        post([this, record, p = params(info)] {
            if (record) record();
            Log("InterstitialAdShowSucceededEvent, info: " + (p ? ParamsText(*p) : ""));
        });
    };
    e.interstitialShowFailed = [this, post, params](const MediationError& error, const Info& info) {
        post([this, error, p = params(info)] {
            AdvertParams extra;
            if (p) extra["params"] = ParamsJson(*p);
            const std::string status = std::string(INTERSTITIAL) + " show failed: " + std::to_string(error.code) + " - " +
                                       error.description;
            SendLog(status, extra);
            // A failed show is no view: the caller hears a failure, not a finished advert.
            OnInterstitialFailedToShow(std::to_string(error.code) + " - " + error.description);
        });
    };
    e.interstitialClicked = [this, post, params](const Info& info) {
        post([this, p = params(info)] { Log("InterstitialAdClickedEvent, info: " + (p ? ParamsText(*p) : "")); });
    };

    e.bannerLoaded = [this, post, params](const Info& info) {
        // The stored information is replaced before OnBannerLoaded, so a BannerShow made in
        // response reports this banner. Clearing the shown flag lets the new banner be logged once
        // as well.
        post([this, info, p = params(info)] {
            _lastBannerAdInfo = info;
            BannerParams = p;
            _wasBannerShowed = false;
            OnBannerLoaded(p ? &*p : nullptr);
        });
    };
    e.bannerLoadFailed = [this, post](const MediationError& error) {
        post([this, error] {
            OnBannerLoadFailed("code: " + std::to_string(error.code) + ", description: " + error.description);
        });
    };
    // The name is kept as a bare pointer inside a handler that outlives this method, so pass
    // string literals only.
    auto bannerLog = [this, post, params](const char* name) {
        return [this, post, params, name](const Info& info) {
            post([this, name, p = params(info)] { Log(std::string(name) + ", adInfo: " + (p ? ParamsText(*p) : "")); });
        };
    };
    e.bannerClicked = bannerLog("BannerAdClickedEvent");
    e.bannerScreenPresented = bannerLog("BannerAdScreenPresentedEvent");
    e.bannerScreenDismissed = bannerLog("BannerAdScreenDismissedEvent");
    e.bannerLeftApplication = bannerLog("BannerAdLeftApplicationEvent");

    e.impressionDataReady = [this, post](const std::optional<ImpressionData>& data) {
        post([this, data] { OnImpression(data); });
    };

    // These callbacks use this object directly, without the posted alive check; what protects them
    // is that Destroy disposes the subscriptions. Without a reloader, the SDK gets no pause or
    // resume from here.
    if (GameReloader* reloader = GameReloader::Current()) {
        _subscriptions.Add(reloader->ApplicationUnFocus().Subscribe([this](const foundation::Unit&) { OnApplicationPause(true); }));
        _subscriptions.Add(reloader->ApplicationFocus().Subscribe([this](const foundation::Unit&) { OnApplicationPause(false); }));
    }
}

// Starts the loads for ids that arrived before the SDK was ready. The flag set first makes later
// UpdateData calls load their new units themselves.
void IronSourceAdvertising::OnInitCompleted() {
    _isSDKInited = true;
    if (IsTestSuite) _sdks.mediation->LaunchTestSuite();
    Log("SdkInitializationCompletedEvent");
    if (!_ISRewardId.empty()) LoadRewardAd();
    if (!_ISInterstitialId.empty()) LoadInterstitialAd();
}

// Does half of the work now and returns the other half. A missing revenue counts as 0 here, unlike
// in ToDictionary, which leaves it out.
std::function<void()> IronSourceAdvertising::RevenueRecord(AdQualityAdType adType, const std::optional<AdInfo>& info) {
    if (!info) return nullptr;
    const double revenue = info->revenue.value_or(0);
    if (_sdks.adQuality) _sdks.adQuality->SendCustomMediationRevenue(AdQualityNetwork::SelfMediated, adType, revenue);
    // Captures only plain values and not the partner, so the step can be run on another thread
    // later.
    return [adType, revenue] {
        ServerLogs::SendLog("ad_qual", Json{{"MediationNetwork", static_cast<int>(AdQualityNetwork::SelfMediated)},
                                            {"AdType", static_cast<int>(adType)},
                                            {"Revenue", revenue}});
    };
}

// Spreads one impression over the server log, AppsFlyer and Firebase. Without data, only the first
// log line is written.
void IronSourceAdvertising::OnImpression(const std::optional<ImpressionData>& data) {
    Log("ImpressionSuccessEvent allData: " + (data ? data->allData : std::string()));
    if (!data) return;
    MobileAnalytics* analytics = Analytics();
    // Banner impressions skip the server log and AppsFlyer but still reach Firebase below. The
    // comparison is exact, so "Banner" would count as another unit.
    if (data->adUnit == "banner") {
        Log("ImpressionSuccessEvent adUnit: " + data->adUnit + " - Ignore!");
    } else {
        // The revenue is not among these values: it goes to AppsFlyer as its own argument, with 0
        // standing for a missing one.
        const std::map<std::string, std::string> values{
            {"auctionId", data->auctionId},     {"adUnit", data->adUnit},
            {"country", data->country},         {"ab", data->ab},
            {"segmentName", data->segmentName}, {"placement", data->placement},
            {"instanceName", data->instanceName}, {"instanceId", data->instanceId},
            {"precision", data->precision}};
        Json log = Json::object();
        for (const auto& [key, value] : values) log[key] = value;
        ServerLogs::SendLog("af_ad_revenue", log);
        Log("ImpressionSuccessEvent adUnit: " + data->adUnit + " - Send!");
        if (AppsFlyerPartner* attribution = analytics ? analytics->AppsFlyer() : nullptr)
            attribution->LogAdRevenue(data->adNetwork, sdk::analytics::MediationNetwork::IronSource,
                                      data->revenue.value_or(0), "USD", values);
    }
    if (FirebaseAnalyticsPartner* firebase = analytics ? analytics->Firebase() : nullptr)
        firebase->LogIronSourceImpressionData(data);
}

void IronSourceAdvertising::StartAdQuality() {
    // Set before anything can return early, so an attempt is made once per partner and is not
    // repeated, even without an ad-quality SDK.
    IsAdQualityStartInit = true;
    Log(std::string(TAG_AD_QUALITY) + "Start initializing");
    // Stays unset, rather than empty, when no user exists yet.
    std::optional<std::string> userId;
    UserData* user = UserData::Current();
    if (user) userId = user->Uid();
    else Log(std::string(TAG_AD_QUALITY) + "NO USER ID FOR AD QUALITY");
    if (!_sdks.adQuality) return;
    foundation::LifetimeHandle alive = Alive();
    // Both callbacks may arrive on another thread, so they only hop to the main thread and check
    // there that the partner is alive.
    _sdks.adQuality->Init(
        _appKey, userId, true,
        [this, alive] {
            Game::ExecuteOnMainThread([this, alive] {
                if (alive.IsAlive()) adQualitySdkInitSuccess();
            });
        },
        [this, alive](int code, const std::string& message) {
            Game::ExecuteOnMainThread([this, alive, code, message] {
                if (alive.IsAlive()) adQualitySdkInitFailed(code, message);
            });
        });
    // Reached only with an ad-quality SDK and a user present at this moment; a user created later
    // is not followed from here.
    if (user && user->RegisterData())
        _subscriptions.Add(user->RegisterData()->OnChangeUid().Subscribe([this](const std::string&) { OnUidChanged(); }));
}

void IronSourceAdvertising::adQualitySdkInitSuccess() {
    Log(std::string(TAG_AD_QUALITY) + "adQualitySdkInitSuccess");
    // Releases the user id changes that OnUidChanged has queued on this promise.
    AdQualityInit.TryResolve();
}

// Leaves AdQualityInit pending, so user id changes stay queued after a failure.
void IronSourceAdvertising::adQualitySdkInitFailed(int, const std::string& message) {
    Log(std::string(TAG_AD_QUALITY) + "adQualitySdkInitFailed; error = " + message);
}

// Holds the change back until the ad-quality SDK has started. The id is read when the step runs:
// if it changes to "1" and then "2" before the start, both queued steps send "2".
void IronSourceAdvertising::OnUidChanged() {
    foundation::LifetimeHandle alive = Alive();
    AdQualityInit.Then([this, alive] {
        if (!alive.IsAlive()) return;
        UserData* user = UserData::Current();
        if (!user || user->Uid().empty() || !_sdks.adQuality) return;
        Log(std::string(TAG_AD_QUALITY) + " UID changed to " + user->Uid());
        _sdks.adQuality->ChangeUserId(user->Uid());
    });
}

// Makes no SDK load call of its own: availability events tell when a video is ready. If the last
// such event said yes, no new one need follow, so the caller is answered here.
void IronSourceAdvertising::LoadRewardAd() {
    AbstractMobileAdvertising::LoadRewardAd();
    if (_lastLoadRewardState) OnRewardLoaded();
}

void IronSourceAdvertising::StartShowReward() {
    // Asks the SDK instead of the remembered flag, which can lag behind by the time a posted event
    // takes. With no video, the close is reported at once so that the caller is not left waiting.
    if (_sdks.mediation->IsRewardedVideoAvailable()) _sdks.mediation->ShowRewardedVideo();
    else OnRewardClosed(nullptr);
}

void IronSourceAdvertising::LoadInterstitialAd() {
    AbstractMobileAdvertising::LoadInterstitialAd();
    // Interstitials need an explicit load for each advert; the answer comes through the ready or
    // load-failed event.
    _sdks.mediation->LoadInterstitial();
}

void IronSourceAdvertising::StartShowInterstitial() {
    if (_sdks.mediation->IsInterstitialReady()) _sdks.mediation->ShowInterstitial();
    // Nothing was shown: a failure for the caller, never the success of a close.
    else OnInterstitialFailedToShow("interstitial not ready");
}

void IronSourceAdvertising::StartShowRewardedInterstitial() {
    throw std::logic_error("rewarded interstitials are not implemented by " + std::string(NAME));
}

void IronSourceAdvertising::LoadOfferwallAd() {
    AbstractMobileAdvertising::LoadOfferwallAd();
    if (_lastLoadOfferwallState) OnOfferwallLoaded();
}

void IronSourceAdvertising::LoadBannerAd(AdSizeType size, AdPosition position) {
    AbstractMobileAdvertising::LoadBannerAd(size, position);
    // Large is the result for any size the switch does not name.
    BannerSize bannerSize = BannerSize::Large;
    switch (size) {
        case AdSizeType::AnchoredAdaptive: bannerSize = BannerSize::Adaptive; break;
        case AdSizeType::SmartBanner: bannerSize = BannerSize::Smart; break;
        case AdSizeType::Standard: bannerSize = BannerSize::Banner; break;
    }
    // Three positions count as top and any other goes to the bottom: SmartBanner at TopLeft
    // becomes Smart at Top.
    const bool top = position == AdPosition::Top || position == AdPosition::TopLeft || position == AdPosition::TopRight;
    _sdks.mediation->LoadBanner(bannerSize, top ? BannerPosition::Top : BannerPosition::Bottom, true);
}

// Displays on every call but logs once per loaded banner: show, hide, show gives one "opened"
// entry, and the next bannerLoaded event allows another.
void IronSourceAdvertising::BannerShow() {
    _sdks.mediation->DisplayBanner();
    if (_wasBannerShowed) return;
    _wasBannerShowed = true;
    AdvertParams extra;
    if (_lastBannerAdInfo) extra["params"] = ParamsText(ToDictionary(*_lastBannerAdInfo));
    SendLog(std::string(BANNER) + " opened", extra);
    Log("Banner opened");
}

void IronSourceAdvertising::BannerHide() { _sdks.mediation->HideBanner(); }

void IronSourceAdvertising::BannerDestroy() {
    // Forgets the banner's information and shown flag, so a later show cannot report the destroyed
    // banner's data.
    _lastBannerAdInfo.reset();
    BannerParams.reset();
    _wasBannerShowed = false;
    AbstractMobileAdvertising::BannerDestroy();
    _sdks.mediation->DestroyBanner();
}

void IronSourceAdvertising::UpdateSegment(const IronSourceServerSegment* segment) {
    // Does nothing without a segment or a living partner; the segment is not kept for a partner
    // made later.
    if (!segment || !_current) return;
    // The SDK gets a yes or no for paying, while the server log below keeps the raw number:
    // is_paying 3 is sent as true and logged as 3. The values are matched by position, so their
    // order must follow the fields of Segment.
    Segment s{segment->level, segment->user_creation_data, segment->is_paying > 0, segment->iap_total};
    _current->_sdks.mediation->SetSegment(s);
    ServerLogs::SendLog("iron_source_set_segment", Json{{"level", segment->level},
                                                        {"user_creation_data", segment->user_creation_data},
                                                        {"is_paying", segment->is_paying},
                                                        {"iap_total", segment->iap_total}});
}

// Both queries ask the SDK at the time of the call, so they can differ from what the last handled
// event said.
bool IronSourceAdvertising::IsRewardAdvertLoaded() const { return _sdks.mediation->IsRewardedVideoAvailable(); }
bool IronSourceAdvertising::IsInterstitialLoaded() const { return _sdks.mediation->IsInterstitialReady(); }

void IronSourceAdvertising::OnApplicationPause(bool paused) { _sdks.mediation->OnApplicationPause(paused); }

} // namespace game
