#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "foundation/reactive/Disposable.h"
#include "sdk/ads/MobileAds.h"

namespace sdk {

/// How one call of the scripted SDK answers.
struct ScriptedAnswer {
    /// Cancel: a load fails with "cancelled" (unless a message is given), the start-up
    /// lists no adapter, the consent form closes without error and leaves the status.
    enum class Result { Success, Failure, Cancel };
    Result result = Result::Success;
    std::string message;
    /// Late: after this many frames, else seconds of real time; never: no answer at all.
    int frames = 0;
    double seconds = 0;
    bool never = false;
    /// Raised from a worker thread instead of the caller's.
    bool worker = false;
};

/// The native advert the scripted SDK serves.
struct ScriptedNativeAd {
    std::string headline = "Headline";
    std::string callToAction = "Install";
    std::string advertiser = "Advertiser";
    std::string body = "Body";
    /// Raised once, right after the advert loaded.
    std::optional<AdValue> paid;
};

/// The stand-ins' answers: one list per kind of call, taken in order, the last one
/// repeated; an empty list answers with a failure "no fill" (nothing to show headless).
struct AdsScript {
    ScriptedAnswer init;
    AdapterStatusMap adapters;
    std::vector<ScriptedAnswer> native;
    ScriptedNativeAd nativeAd;
    std::vector<ScriptedAnswer> banner;
    std::vector<ScriptedAnswer> appOpen;
    ScriptedAnswer consentForm;
    /// The status the consent form leaves when it closes normally.
    ConsentStatus consentStatus = ConsentStatus::Granted;
};

/// Reads the "ads" section of an SDK script into `script`; false with the reason (the
/// key path) when it does not fit.
bool ReadAdsSection(const foundation::fields::Json& section, AdsScript& script, std::string& error);
/// Reads the "consent" section.
bool ReadConsentSection(const foundation::fields::Json& section, AdsScript& script, std::string& error);

/// The mobile ads SDK and consent service played from a script: the headless form (an
/// empty script: the start-up lists no adapter, no advert ever loads, the form closes
/// granted). Late answers ride on the frame pump and the tween engine's unscaled delayed
/// calls, so the main thread must keep stepping. It records what it was asked.
class MobileAdsScripted : public IMobileAds, public IConsentService {
public:
    explicit MobileAdsScripted(AdsScript script = {});
    ~MobileAdsScripted() override;

    void Initialize(std::function<void(const AdapterStatusMap&)> onDone) override;
    std::shared_ptr<INativeAdLoader> CreateNativeLoader(const std::string& unitId) override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    void LoadAppOpenAd(const std::string& unitId,
                       std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<AdError>)> onDone) override;
    int SubscribeAppState(std::function<void(AppState)> onChange) override;
    void UnsubscribeAppState(int id) override;
    void SetMediationConsent(bool consent) override { mediationConsent = consent; }
    IConsentService& Consent() override { return *this; }

    void ShowPrivacyOptionsForm(std::function<void(std::optional<AdError>)> onClosed) override;
    ConsentStatus Status() const override { return _status; }

    /// Tells every application-state subscriber, from a worker thread when asked.
    void RaiseAppState(AppState state, bool worker = false);
    /// Runs `event` as the SDK would: at once, or on a worker thread (joined before return).
    static void Raise(const std::function<void()>& event, bool worker);

    AdsScript script;
    int initCalls = 0;
    int formsShown = 0;
    std::optional<bool> mediationConsent;
    std::vector<std::string> nativeUnits;  // one per native load
    std::vector<std::string> appOpenUnits;
    struct BannerRecord {
        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        std::weak_ptr<IBannerView> view;
        int loads = 0, shows = 0, hides = 0;
        bool destroyed = false;
    };
    std::vector<std::shared_ptr<BannerRecord>> banners;
    /// The adverts handed out, so a test can raise their events.
    std::vector<std::weak_ptr<INativeAd>> nativeAds;
    std::vector<std::weak_ptr<IAppOpenAd>> appOpenAds;

private:
    /// Answers `answer` by running `deliver` at its time and on its thread.
    void Answer(const ScriptedAnswer& answer, std::function<void()> deliver);
    static const ScriptedAnswer& Next(std::vector<ScriptedAnswer>& list, std::size_t& used);

    std::size_t _nativeUsed = 0, _bannerUsed = 0, _appOpenUsed = 0;
    ConsentStatus _status = ConsentStatus::Unknown;
    std::vector<std::pair<int, std::function<void(AppState)>>> _appState;
    int _nextAppStateId = 1;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<foundation::Disposable> _waits;
};

} // namespace sdk
