/*
 * Keeps the load, show and close bookkeeping for rewarded adverts, rewarded interstitials,
 * interstitials, an offerwall and a banner. A load call resets the format's flags, the handlers
 * record what the network reports, and a show call stores the caller's callbacks before it starts
 * the view. The callbacks sit in slots that are emptied before they are called, so one stored
 * callback cannot run twice. Interstitials borrow the rewarded slots, and one showing flag serves
 * all the full-screen formats. Steps queued for the main thread or for the app's return are
 * dropped once Destroy has ended the lifetime.
 */
#include "game/ads/partners/AbstractMobileAdvertising.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/GameReloader.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/Utils.h"
#include "game/data/sound/SoundManager.h"
#include "game/net/logs/ServerLogs.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"

namespace game {

namespace {

foundation::fields::Json ToJson(const AdvertParams& params) {
    foundation::fields::Json json = foundation::fields::Json::object();
    for (const auto& [key, value] : params) json[key] = value;
    return json;
}

// Nests the parameters under one "params" key, so {"a": 1} becomes {"params": {"a": 1}} and a
// parameter called "name" or "stat" cannot overwrite the log's own fields. Null gives an empty
// map.
AdvertParams WithParams(const AdvertParams* params) {
    AdvertParams additional;
    if (params) additional["params"] = ToJson(*params);
    return additional;
}

// Empties the slot before calling, so the callback runs at most once and may itself store a new
// callback in the same slot. The explicit null is needed because a moved-from std::function has an
// unspecified value.
void Call(std::function<void()>& slot) {
    if (!slot) return;
    auto callback = std::move(slot);
    slot = nullptr;
    callback();
}

// The same one-shot rule for completion callbacks, which also receive the advert's parameters.
void Call(AbstractMobileAdvertising::OnComplete& slot, const AdvertParams& params) {
    if (!slot) return;
    auto callback = std::move(slot);
    slot = nullptr;
    callback(params);
}

} // namespace

AbstractMobileAdvertising::AbstractMobileAdvertising() {
    // The HUD's advert buttons and the advert windows redraw on this event.
    auto raise = [](const bool&) { EventController::TriggerEvent(GameEvents::UserAdsUpdated{}); };
    // The subscriptions are kept so that Destroy can dispose of them. The banner flag is not among
    // them, so a banner change does not raise UserAdsUpdated.
    _flagSubscriptions.push_back(IsRewardLoadedReactive.Subscribe(raise));
    _flagSubscriptions.push_back(IsRewardedInterstitialLoadedReactive.Subscribe(raise));
    _flagSubscriptions.push_back(IsInterstitialLoadedReactive.Subscribe(raise));
    _flagSubscriptions.push_back(IsOfferwallLoadedReactive.Subscribe(raise));
}

// The qualified call runs this class's part only: by now a subclass's members are already gone.
// After an earlier Destroy the subscription list is empty and killed timers are skipped.
AbstractMobileAdvertising::~AbstractMobileAdvertising() { AbstractMobileAdvertising::Destroy(); }

void AbstractMobileAdvertising::Destroy() {
    // Ended first, so that steps already queued by OnMain, AfterActivate or Schedule find the
    // partner dead and do not touch its members.
    _lifetime.End();
    for (foundation::Disposable& subscription : _flagSubscriptions) subscription.Dispose();
    _flagSubscriptions.clear();
    for (foundation::Tween* timer :
         {&errorRewardTimer, &errorRewardedInterstitialTimer, &errorInterstitialTimer, &errorOfferwallTimer})
        if (timer->IsActive()) timer->Kill(false);
}

// One subject shared by all partners, made on first use. A listener learns that some partner gave
// a reward, not which one, and need not resubscribe when partners are replaced.
foundation::Subject<foundation::Unit>& AbstractMobileAdvertising::RewardRewarded() {
    static foundation::Subject<foundation::Unit> subject;
    return subject;
}

foundation::Subject<foundation::Unit>& AbstractMobileAdvertising::RewardedInterstitialRewarded() {
    static foundation::Subject<foundation::Unit> subject;
    return subject;
}

std::string AbstractMobileAdvertising::TAG() const {
    std::string name = Name();
    // toupper is undefined for negative values, hence the unsigned char parameter. A partner named
    // "abc" gets the tag "[ADS][ABC] ".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "[ADS][" + name + "] ";
}

void AbstractMobileAdvertising::Log(const std::string& text) const { GameLogger::debug(TAG() + text); }

void AbstractMobileAdvertising::SendLog(const std::string& status) {
    ServerLogs::SendLog(AD_ACTION, foundation::fields::Json{{"name", Name()}, {"stat", status}});
}

// Extra fields are written after "name" and "stat", so an equal key would replace them. Unlike the
// overload without fields, this one also writes the status to the local log.
void AbstractMobileAdvertising::SendLog(const std::string& status, const AdvertParams& additional) {
    foundation::fields::Json data{{"name", Name()}, {"stat", status}};
    for (const auto& [key, value] : additional) data[key] = value;
    ServerLogs::SendLog(AD_ACTION, data);
    Log(status);
}

// Queues a step that uses this object. The lifetime handle is taken now and checked when the step
// runs, so a partner destroyed in between is not touched.
void AbstractMobileAdvertising::OnMain(std::function<void()> step) {
    foundation::LifetimeHandle alive = Alive();
    Game::ExecuteOnMainThread([alive, step = std::move(step)] {
        if (alive.IsAlive()) step();
    });
}

// Resolves ten frames after the app is active again, or after ten frames alone when there is no
// reloader. Finally is used at both waits so that a rejected wait still resolves the result and
// the advert's outcome is not lost.
foundation::Promise<void> AbstractMobileAdvertising::WaitFromAppActivate() {
    foundation::Promise<void> done;
    Game::ExecuteOnMainThread([done]() mutable {
        auto afterFrames = [done]() mutable {
            Utils::NextFrame(10).Finally([done]() mutable { done.TryResolve(); });
        };
        GameReloader* reloader = GameReloader::Current();
        if (!reloader) {
            afterFrames();
            return;
        }
        reloader->WaitActivate().Finally(afterFrames);
    });
    return done;
}

// Runs the step after the activation wait plus extraFrames more. Handlers use the difference to
// order themselves: for events reported together, 0 extra frames comes before 1.
void AbstractMobileAdvertising::AfterActivate(int extraFrames, std::function<void()> step) {
    foundation::LifetimeHandle alive = Alive();
    WaitFromAppActivate().Then([alive, extraFrames, step = std::move(step)] {
        // Checked here and again below, because the partner can be destroyed during either wait.
        if (!alive.IsAlive()) return;
        Utils::NextFrame(extraFrames).Then([alive, step] {
            if (alive.IsAlive()) step();
        });
    });
}

foundation::Tween AbstractMobileAdvertising::Schedule(std::int32_t seconds, void (AbstractMobileAdvertising::*load)()) {
    // A negative delay means "do not load again" and returns an empty tween; 0 is a valid delay.
    // The float overload has no such check.
    if (seconds < 0) return {};
    return Schedule(static_cast<float>(seconds), load);
}

foundation::Tween AbstractMobileAdvertising::Schedule(float seconds, void (AbstractMobileAdvertising::*load)()) {
    foundation::LifetimeHandle alive = Alive();
    foundation::Tween tween = foundation::TweenEngine::Default().DelayedCall(
        seconds,
        [this, alive, load] {
            // A call through a member pointer still dispatches virtually, so for a virtual load
            // the subclass's override runs.
            if (alive.IsAlive()) (this->*load)();
        },
        true);
    // Links the timer to the partner's lifetime too. This matters for the reload timers whose
    // tween is not stored in a member and which Destroy therefore cannot kill by hand.
    tween.SetLink(alive);
    return tween;
}

void AbstractMobileAdvertising::RaiseWatchStatus(int status) {
    EventController::TriggerEvent(GameEvents::UserAdsWatchStatusUpdate(static_cast<AdUpdateStatus>(status)));
}

// Mutes through the same call the sound manager offers for deactivation; SoundOn is the
// counterpart. Both do nothing without a sound manager.
void AbstractMobileAdvertising::SoundOff() {
    if (SoundManager* sound = Game::Sound()) sound->OnDeactivate();
}

void AbstractMobileAdvertising::SoundOn() {
    if (SoundManager* sound = Game::Sound()) sound->OnActivate();
}

// Reads the three timeouts from the server's settings. Null data or an absent key leaves the
// current value, and a timer that is already running keeps the delay it was started with.
void AbstractMobileAdvertising::UpdateServerSettings(const std::map<std::string, std::string>* data) {
    if (!data) return;
    auto read = [this, data](const char* key, std::int32_t& target) {
        auto it = data->find(key);
        if (it == data->end()) return;
        const std::string& text = it->second;
        std::int32_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number that fits: "30" and "-1" are taken, while "30s", " 30",
        // an empty text and an overflowing value are logged and the old timeout stays. A negative
        // value turns off the reloads that use it.
        if (ec != std::errc{} || end != text.data() + text.size()) {
            GameLogger::warning(TAG() + key + " is not a whole number: " + text);
            return;
        }
        target = value;
    };
    read(LOADING_DISLINE_TIMEOUT, _loadingDislineTimeout);
    read(LOADING_ERROR_TIMEOUT, _loadingErrorTimeout);
    read(LOADING_SUCCESS_TIMEOUT, _loadingSuccessTimeout);
}

// --- rewarded adverts ---------------------------------------------------------------------

void AbstractMobileAdvertising::LoadRewardAd() {
    // Only resets the state, so that ShowRewardAd refuses until OnRewardLoaded sets LOADED;
    // nothing here asks the network for an advert.
    OnMain([this] { Log("Reward start to load"); });
    IsRewardLoadedReactive.SetValue(false);
    CurrentRewardState.SetValue(State::LOADING);
}

void AbstractMobileAdvertising::OnRewardLoaded() {
    SendLog("REWARD loaded");
    OnMain([this] {
        IsRewardLoadedReactive.SetValue(true);
        CurrentRewardState.SetValue(State::LOADED);
        Log("Reward Loaded");
        RaiseWatchStatus(static_cast<int>(AdUpdateStatus::None));
    });
}

void AbstractMobileAdvertising::OnRewardLoadFailed(const std::string& errMsg, bool needFail) {
    SendLog("REWARD failed: " + errMsg);
    OnMain([this, errMsg] { Log("Reward Load failed: " + errMsg); });
    // The guard leaves the stored timer alone when retries are turned off by a negative timeout.
    if (_loadingErrorTimeout >= 0) errorRewardTimer = Schedule(_loadingErrorTimeout, &AbstractMobileAdvertising::LoadRewardAd);
    IsRewardLoadedReactive.SetValue(false);
    // With needFail false the state stays LOADING, so watchers of the state do not see this
    // attempt as a failure.
    CurrentRewardState.SetValue(needFail ? State::FAILED : State::LOADING);
    // A view that ends this way is over: left set, the flag would refuse every later advert.
    _isAdShowing = false;
    Call(_onCloseReward);
}

// Starts a loaded rewarded advert. It refuses when none is loaded or another full-screen view is
// on, and then returns false without calling either callback, so the caller has to act on the
// result.
bool AbstractMobileAdvertising::ShowRewardAd(UserAdType adType, OnComplete onComplete, std::function<void()> onClose) {
    if (CurrentRewardState.Value() != State::LOADED || _isAdShowing) {
        Log("ShowRewardAd Not Loaded");
        return false;
    }
    SendLog("REWARD start show", {{"ad_point", adType}});
    _isAdShowing = true;
    // Callbacks and type are stored before the view starts, since the start may report a failure
    // at once and OnRewardFailedToShow must find them.
    _onCompleteReward = std::move(onComplete);
    _onCloseReward = std::move(onClose);
    _lastRewardType = adType;
    SoundOff();
    StartShowReward();
    return true;
}

void AbstractMobileAdvertising::OnRewardOpened(const AdvertParams* params) {
    if (params) SendLog("REWARD opened", WithParams(params));
    else SendLog("REWARD opened");
    OnMain([this] { Log("Reward opened"); });
}

void AbstractMobileAdvertising::OnRewardRecordImpression() {
    SendLog("REWARD record impression");
    Log("Reward Record Inpression");
}

void AbstractMobileAdvertising::OnRewardPaidEvent(const std::string& text) {
    SendLog("REWARD paid event: " + text);
    Log("Reward Paid Event: " + text);
}

void AbstractMobileAdvertising::OnRewardFailedToShow(const std::string& errMsg) {
    SendLog("REWARD failed to show: " + errMsg);
    Log("Reward Failed to show: " + errMsg);
    if (_loadingErrorTimeout >= 0) errorRewardTimer = Schedule(_loadingErrorTimeout, &AbstractMobileAdvertising::LoadRewardAd);
    IsRewardLoadedReactive.SetValue(false);
    // FAILED makes ShowRewardAd refuse until a new load succeeds; the timer above starts that load
    // unless the timeout is negative.
    CurrentRewardState.SetValue(State::FAILED);
    _isAdShowing = false;
    Call(_onCloseReward);
    _onCompleteReward = nullptr;
}

void AbstractMobileAdvertising::OnRewarded(const std::string& message, const AdvertParams* params) {
    std::optional<AdvertParams> copy;
    // Copied because the step runs many frames later, when the caller's object behind the pointer
    // may be gone.
    if (params) copy = *params;
    AfterActivate(0, [this, message, copy] {
        if (copy) SendLog("rewarded", WithParams(&*copy));
        else SendLog("rewarded");
        if (UserData* user = UserData::Current())
            if (UserSettings* settings = user->Settings()) settings->SetLastRewardTime(GameTime::Now());
        Log("Reward rewarded " + message);
        OnComplete complete = std::move(_onCompleteReward);
        // Type 0 means that no rewarded view is waiting for its reward. A second report for the
        // same view therefore calls no callback, though the shared subject below still fires.
        const bool inProgress = _lastRewardType != 0;
        _onCompleteReward = nullptr;
        // Dropping the close callback makes the reward the view's only outcome: when
        // OnRewardClosed runs later, it finds the slot empty and does not report a view without
        // reward.
        _onCloseReward = nullptr;
        _lastRewardType = 0;
        if (inProgress && complete) complete(copy ? *copy : AdvertParams{});
        RewardRewarded().OnNext({});
    });
}

void AbstractMobileAdvertising::OnRewardClosed(const AdvertParams* params) {
    std::optional<AdvertParams> copy;
    if (params) copy = *params;
    // One frame more than OnRewarded waits, 10 + 1 against 10 + 0, so that a reward reported
    // together with the close is handled first. With equal waits the caller could be told the view
    // closed without a reward.
    AfterActivate(1, [this, copy] {
        SoundOn();
        if (!IsRewardLoadedReactive.Value()) {
            // A retry's load or a load failure during the view cleared the flag: the view
            // still ends for its caller, only the bookkeeping of a loaded advert is skipped.
            _isAdShowing = false;
            Call(_onCloseReward);
            return;
        }
        // The shown advert is used up, so the state leaves LOADED at once and ShowRewardAd refuses
        // until the next one arrives.
        CurrentRewardState.SetValue(State::LOADING);
        if (copy) SendLog("REWARD closed", WithParams(&*copy));
        else SendLog("REWARD closed");
        _isAdShowing = false;
        Log("Reward closed");
        RaiseWatchStatus(static_cast<int>(AdUpdateStatus::Closed));
        // With a negative timeout no load is scheduled here, and the state stays LOADING until
        // something else calls LoadRewardAd.
        if (_loadingSuccessTimeout >= 0) Schedule(_loadingSuccessTimeout, &AbstractMobileAdvertising::LoadRewardAd);
        IsRewardLoadedReactive.SetValue(false);
        // Reaches the caller only when no reward came, because OnRewarded empties this slot.
        Call(_onCloseReward);
    });
}

void AbstractMobileAdvertising::OnRewardComplete() {
    // Reports success to the watchers of the status only; the caller's callbacks are left to
    // OnRewarded and OnRewardClosed.
    AfterActivate(0, [this] {
        _isAdShowing = false;
        Log("Reward Completed");
        RaiseWatchStatus(static_cast<int>(AdUpdateStatus::Successed));
    });
}

// --- rewarded interstitials -------------------------------------------------------------

void AbstractMobileAdvertising::LoadRewardedInterstitialAd() {
    OnMain([this] { Log("Rewarded Interstitial start to load"); });
    IsRewardedInterstitialLoadedReactive.SetValue(false);
    CurrentRewardedInterstitialState.SetValue(State::LOADING);
}

void AbstractMobileAdvertising::OnRewardedInterstitialLoaded() {
    SendLog("REWARDED_INTERSTITIAL loaded");
    OnMain([this] {
        IsRewardedInterstitialLoadedReactive.SetValue(true);
        CurrentRewardedInterstitialState.SetValue(State::LOADED);
        Log("Rewarded Interstitial Loaded");
        RaiseWatchStatus(static_cast<int>(AdUpdateStatus::None));
    });
}

void AbstractMobileAdvertising::OnRewardedInterstitialLoadFailed(const std::string& errMsg, bool needFail) {
    SendLog("REWARDED_INTERSTITIAL failed: " + errMsg);
    Log("Rewarded Interstitial Load failed: " + errMsg);
    if (_loadingErrorTimeout >= 0)
        errorRewardedInterstitialTimer = Schedule(_loadingErrorTimeout, &AbstractMobileAdvertising::LoadRewardedInterstitialAd);
    IsRewardedInterstitialLoadedReactive.SetValue(false);
    // As for rewarded adverts, needFail decides whether the failure shows in the state or still
    // counts as loading.
    CurrentRewardedInterstitialState.SetValue(needFail ? State::FAILED : State::LOADING);
    // As for rewarded adverts: a view that ends this way is over.
    _isAdShowing = false;
    Call(_onCloseRewardedInterstitial);
    _onCompleteRewardedInterstitial = nullptr;
}

// Unlike ShowRewardAd, a refusal calls onClose and also returns false, so a caller that reacts to
// both would handle one refusal twice.
bool AbstractMobileAdvertising::ShowRewardedInterstitialAd(UserAdType adType, OnComplete onComplete,
                                                           std::function<void()> onClose) {
    if (CurrentRewardedInterstitialState.Value() != State::LOADED) {
        Log("ShowRewardedInterstitialAd Not Loaded");
        if (onClose) onClose();
        return false;
    }
    SendLog("REWARDED_INTERSTITIAL start show", {{"ad_point", adType}});
    _isAdShowing = true;
    // Stored before the start, so that a failure reported at once can reach the caller.
    _onCompleteRewardedInterstitial = std::move(onComplete);
    _onCloseRewardedInterstitial = std::move(onClose);
    _lastRewardedInterstitialType = adType;
    StartShowRewardedInterstitial();
    return true;
}

void AbstractMobileAdvertising::OnRewardedInterstitialOpened() {
    SendLog("REWARDED_INTERSTITIAL opened");
    Log("Rewarded Interstitial opened");
}

void AbstractMobileAdvertising::OnRewardedInterstitialPresentFullScreenContent() {
    SendLog("REWARDED_INTERSTITIAL oppened full screen");
    Log("Rewarded Interstitial oppened full screen");
}

void AbstractMobileAdvertising::OnRewardedInterstitialRecordImpression() {
    SendLog("REWARDED_INTERSTITIAL record impression");
    Log("Rewarded Interstitial record impression");
}

void AbstractMobileAdvertising::OnRewardedInterstitialPaidEvent() {
    SendLog("REWARDED_INTERSTITIAL paid event");
    Log("Rewarded Interstitial paid event");
}

void AbstractMobileAdvertising::OnRewardedInterstitialRewarded(const std::string& message) {
    SendLog("REWARDED_INTERSTITIAL rewarded");
    // Waits only for the main thread, while the dismiss handler also waits for activation and ten
    // frames. The reward thus normally clears the type and the close slot before the dismiss looks
    // at them.
    OnMain([this, message] {
        Log("Rewarded Interstitial rewarded " + message);
        OnComplete complete = std::move(_onCompleteRewardedInterstitial);
        const bool inProgress = _lastRewardedInterstitialType != 0;
        _onCompleteRewardedInterstitial = nullptr;
        _onCloseRewardedInterstitial = nullptr;
        _lastRewardedInterstitialType = 0;
        // The rewarded view's dismiss stops early: the reward ends the view.
        _isAdShowing = false;
        if (inProgress && complete) complete(AdvertParams{});
        RewardedInterstitialRewarded().OnNext({});
    });
    // The next load is scheduled here because the dismiss that follows a reward returns early and
    // does not get to its own scheduling.
    if (_loadingSuccessTimeout >= 0) Schedule(_loadingSuccessTimeout, &AbstractMobileAdvertising::LoadRewardedInterstitialAd);
    IsRewardedInterstitialLoadedReactive.SetValue(false);
}

void AbstractMobileAdvertising::OnRewardedInterstitialDismiss() {
    AfterActivate(0, [this] {
        // A reward has already cleared both values, and a failure has emptied the slot. In either
        // case the view was reported, so a late dismiss must not raise Closed or schedule a second
        // load.
        if (_lastRewardedInterstitialType == 0 || !_onCloseRewardedInterstitial) return;
        CurrentRewardedInterstitialState.SetValue(State::LOADING);
        SendLog("REWARDED_INTERSTITIAL dismiss");
        _isAdShowing = false;
        Log("Rewarded Interstitial dismiss");
        RaiseWatchStatus(static_cast<int>(AdUpdateStatus::Closed));
        if (_loadingSuccessTimeout >= 0)
            Schedule(_loadingSuccessTimeout, &AbstractMobileAdvertising::LoadRewardedInterstitialAd);
        IsRewardedInterstitialLoadedReactive.SetValue(false);
        Call(_onCloseRewardedInterstitial);
        _onCompleteRewardedInterstitial = nullptr;
    });
}

void AbstractMobileAdvertising::OnRewardedInterstitialFailedFullScreen() {
    CurrentRewardedInterstitialState.SetValue(State::LOADING);
    SendLog("REWARDED_INTERSTITIAL failed full screen");
    _isAdShowing = false;
    OnMain([this] {
        Log("Rewarded Interstitial failed full screen");
        RaiseWatchStatus(static_cast<int>(AdUpdateStatus::Closed));
    });
    // The next load waits for the success timeout here, not for the error timeout that a failed
    // load uses.
    if (_loadingSuccessTimeout >= 0)
        Schedule(_loadingSuccessTimeout, &AbstractMobileAdvertising::LoadRewardedInterstitialAd);
    IsRewardedInterstitialLoadedReactive.SetValue(false);
    Call(_onCloseRewardedInterstitial);
    _onCompleteRewardedInterstitial = nullptr;
}

void AbstractMobileAdvertising::OnRewardedInterstitialComplete() {
    AfterActivate(0, [this] {
        _isAdShowing = false;
        Log("Rewarded Interstitial Completed");
        RaiseWatchStatus(static_cast<int>(AdUpdateStatus::Successed));
    });
}

// --- interstitials -------------------------------------------------------------------------

void AbstractMobileAdvertising::LoadInterstitialAd() {
    OnMain([this] { Log("Interstitial start to load"); });
    // Interstitials have no state property: this flag alone decides whether ShowInterstitial may
    // start.
    IsInterstitialLoadedReactive.SetValue(false);
}

void AbstractMobileAdvertising::OnInterstitialLoaded(const AdvertParams* params) {
    if (params) SendLog("INTERSTITIAL loaded", WithParams(params));
    else SendLog("INTERSTITIAL loaded");
    IsInterstitialLoadedReactive.SetValue(true);
    OnMain([this] {
        // Counts loads, not views: an advert that is loaded but not shown adds one as well.
        InterstitialsCount.SetValue(InterstitialsCount.Value() + 1);
        Log("Interstitial Loaded");
    });
}

void AbstractMobileAdvertising::OnInterstitialLoadFailed(const std::string& errMsg) {
    IsInterstitialLoadedReactive.SetValue(false);
    SendLog("INTERSTITIAL failed: " + errMsg);
    OnMain([this, errMsg] { Log("Interstitial Load Failed : " + errMsg); });
    // Interstitial retries use a fixed delay, so the timeouts sent by the server do not change
    // them.
    errorInterstitialTimer = Schedule(INTERSTITIAL_ERROR_DELAY, &AbstractMobileAdvertising::LoadInterstitialAd);
}

void AbstractMobileAdvertising::OnInterstitialFailedToShow(const std::string& errMsg) {
    IsInterstitialLoadedReactive.SetValue(false);
    SendLog("INTERSTITIAL failed to show: " + errMsg);
    Log("Interstitial Failed to show: " + errMsg);
    _isAdShowing = false;
    // The slot is the rewarded one, which ShowInterstitial fills with its onFail; calling it tells
    // the interstitial's caller that the view failed.
    Call(_onCloseReward);
    _onCompleteReward = nullptr;
    errorInterstitialTimer = Schedule(INTERSTITIAL_ERROR_DELAY, &AbstractMobileAdvertising::LoadInterstitialAd);
}

// Shows an interstitial in a step on the main thread. The method returns before the outcome is
// known, so success and failure arrive only through the callbacks.
void AbstractMobileAdvertising::ShowInterstitial(UserAdType adPoint, OnComplete onComplete, std::function<void()> onFail) {
    auto show = [this, adPoint, onComplete = std::move(onComplete), onFail = std::move(onFail)]() mutable {
        // Tested inside the queued step, because the flag can change between the call and the
        // step.
        if (!IsInterstitialLoadedReactive.Value()) {
            if (onFail) onFail();
            return;
        }
        SendLog("INTERSTITIAL start show", {{"ad_point", adPoint}});
        _isAdShowing = true;
        // Start of the view, from which OnInterstitialClosed works out the watch time.
        LastInterstitialTime = GameTime::Now();
        SoundOff();
        // Stored first: a failure the start reports at once must find them.
        _onCompleteReward = std::move(onComplete);
        _onCloseReward = std::move(onFail);
        StartShowInterstitial();
    };
    OnMain(std::move(show));
}

void AbstractMobileAdvertising::OnInterstitialOpened(const AdvertParams* params) {
    if (params) SendLog("INTERSTITIAL opened", WithParams(params));
    else SendLog("INTERSTITIAL opened");
    Log("Interstitial Opened");
}

void AbstractMobileAdvertising::OnInterstitialRecordImpression() {
    SendLog("INTERSTITIAL record impression");
    Log("Interstitial Record Inpression");
}

void AbstractMobileAdvertising::OnInterstitialPaidEvent(const std::string& text) {
    SendLog("INTERSTITIAL paid event: " + text);
    Log("Interstitial Paid Event: " + text);
}

void AbstractMobileAdvertising::OnInterstitialClosed(const AdvertParams* params) {
    std::optional<AdvertParams> copy;
    if (params) copy = *params;
    AfterActivate(0, [this, copy] {
        // An interstitial has no separate reward, so closing it is its success: onComplete runs,
        // and the stored onFail is dropped uncalled.
        OnComplete complete = std::move(_onCompleteReward);
        _onCompleteReward = nullptr;
        _onCloseReward = nullptr;
        if (complete) complete(copy ? *copy : AdvertParams{});
        IsInterstitialLoadedReactive.SetValue(false);
        if (copy) SendLog("INTERSTITIAL closed", WithParams(&*copy));
        else SendLog("INTERSTITIAL closed");
        _isAdShowing = false;
        // A view started at 100 and closed at 130 gives 30. If the game clock was set back to 95
        // meanwhile, the difference of -5 becomes 0.
        LastInterstitialWatchTime = std::max<std::int64_t>(GameTime::Now() - LastInterstitialTime, 0);
        Log("Interstitial Closed. LastInterstitialWatchTime = " + std::to_string(LastInterstitialWatchTime));
        Schedule(INTERSTITIAL_NEXT_DELAY, &AbstractMobileAdvertising::LoadInterstitialAd);
        SoundOn();
    });
}

// --- offerwall ------------------------------------------------------------------------------

void AbstractMobileAdvertising::LoadOfferwallAd() {
    OnMain([this] { Log("OFFERWALL start to load"); });
    IsOfferwallLoadedReactive.SetValue(false);
}

void AbstractMobileAdvertising::OnOfferwallLoaded() {
    SendLog("OFFERWALL loaded");
    OnMain([this] {
        IsOfferwallLoadedReactive.SetValue(true);
        Log("Offerwall Loaded");
        RaiseWatchStatus(static_cast<int>(AdUpdateStatus::None));
    });
}

void AbstractMobileAdvertising::OnOfferwallLoadFailed(const std::string& errMsg) {
    IsOfferwallLoadedReactive.SetValue(false);
    SendLog("OFFERWALL failed: " + errMsg);
    OnMain([this, errMsg] { Log("Offerwall Load failed: " + errMsg); });
    if (_loadingErrorTimeout >= 0) errorOfferwallTimer = Schedule(_loadingErrorTimeout, &AbstractMobileAdvertising::LoadOfferwallAd);
    // Ends the flow of a caller whose offerwall was still open when the load failed; with no
    // callback stored it does nothing.
    Call(_onCloseOfferwall);
}

void AbstractMobileAdvertising::ShowOfferwallAd(OnComplete onComplete, std::function<void()> onClose) {
    if (!IsOfferwallLoadedReactive.Value()) {
        Log("ShowOfferwallAd Not Loaded");
        // Clears the flags and schedules a fresh load. It can only call a close callback stored by
        // an earlier view, since this call's onClose has not been stored.
        OnOfferwallClosed();
        // The caller's flow must end too: nothing else would ever call it back.
        if (onClose) onClose();
        return;
    }
    Log("ShowOfferwallAd");
    SendLog("OFFERWALL start show");
    _isAdShowing = true;
    _onCompleteOfferwall = std::move(onComplete);
    _onCloseOfferwall = std::move(onClose);
    SoundOff();
    StartShowOfferwall();
}

void AbstractMobileAdvertising::OnOfferwallOpened() {
    SendLog("OFFERWALL opened");
    Log("Offerwall opened");
}

void AbstractMobileAdvertising::OnOfferwallClosed() {
    IsOfferwallLoadedReactive.SetValue(false);
    SendLog("OFFERWALL closed");
    _isAdShowing = false;
    OnMain([this] {
        Log("Offerwall closed");
        RaiseWatchStatus(static_cast<int>(AdUpdateStatus::Closed));
    });
    // This also serves a refused show, so asking for an offerwall that is not loaded starts a new
    // load after the success timeout.
    if (_loadingSuccessTimeout >= 0) Schedule(_loadingSuccessTimeout, &AbstractMobileAdvertising::LoadOfferwallAd);
    Call(_onCloseOfferwall);
    SoundOn();
}

void AbstractMobileAdvertising::OnOfferwallRewarded(const AdvertParams& data) {
    SendLog("OFFERWALL rewarded");
    Log("OFFERWALL reward data:");
    for (const auto& [key, value] : data) {
        std::string text;
        // dump would put quotes around a string, so strings are taken as they are: "gold" prints
        // as gold, the number 5 as 5, and null as an empty text.
        if (!value.is_null()) text = value.is_string() ? value.get<std::string>() : value.dump();
        Log("OFFERWALL : " + key + " - " + text);
    }
    // The close callback stays stored, so unlike a rewarded advert the caller hears of the reward
    // and later also of the close.
    Call(_onCompleteOfferwall, data);
}

// --- banner ----------------------------------------------------------------------------------

void AbstractMobileAdvertising::LoadBannerAd(AdSizeType, AdPosition) {
    OnMain([this] { Log("Banner start to load"); });
    IsBannerLoadedReactive.SetValue(false);
    CurrentBannerState.SetValue(State::LOADING);
    // Cleared for the new load; otherwise an earlier BannerDestroy would make OnBannerLoaded
    // discard this banner.
    BannerWasDestroyed = false;
}

void AbstractMobileAdvertising::OnBannerLoaded(const AdvertParams* params) {
    if (params) SendLog("BANNER loaded", WithParams(params));
    else SendLog("BANNER loaded");
    OnMain([this] {
        // The load may finish after BannerDestroy. Without this check the late result would mark a
        // banner as loaded that the game has already given up.
        if (BannerWasDestroyed) {
            Log("Banner Was Destroyed Before Loaded");
            return;
        }
        // Notifies even when the flag is already true, so subscribers also hear of a banner that
        // replaces a loaded one.
        IsBannerLoadedReactive.SetValueAndForceNotify(true);
        CurrentBannerState.SetValue(State::LOADED);
        Log("Banner Loaded");
    });
}

void AbstractMobileAdvertising::OnBannerOpened() {
    SendLog("BANNER opened");
    Log("Banner opened");
}

void AbstractMobileAdvertising::OnBannerClosed() {
    AfterActivate(1, [this] {
        // A destroyed or failed banner has already lowered the flag, so its late close neither
        // logs nor overwrites the state, for example FAILED with NONE.
        if (!IsBannerLoadedReactive.Value()) return;
        CurrentBannerState.SetValue(State::NONE);
        SendLog("BANNER closed");
        Log("Banner closed");
        IsBannerLoadedReactive.SetValue(false);
    });
}

void AbstractMobileAdvertising::OnBannerLoadFailed(const std::string& message) {
    SendLog("BANNER failed: " + message);
    // No retry is scheduled for banners here; the state stays FAILED until LoadBannerAd or
    // BannerDestroy changes it.
    CurrentBannerState.SetValue(State::FAILED);
    IsBannerLoadedReactive.SetValue(false);
    OnMain([this, message] { Log("Banner Load Failed : " + message); });
}

void AbstractMobileAdvertising::BannerDestroy() {
    IsBannerLoadedReactive.SetValue(false);
    CurrentBannerState.SetValue(State::NONE);
    // Remembered for a load still under way, whose result OnBannerLoaded then drops.
    BannerWasDestroyed = true;
}

void AbstractMobileAdvertising::OnBannerPaidEvent(const AdvertParams& data) {
    // The data is captured by value, because the reference may no longer be valid when the step
    // runs.
    OnMain([this, data] {
        Log("Banner Paid Event");
        OnBannerPaidData.SetValue(data);
    });
}

} // namespace game
