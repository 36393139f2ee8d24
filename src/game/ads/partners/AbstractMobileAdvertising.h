#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Lifetime.h"
#include "foundation/fields/FieldTraits.h"
#include "foundation/fields/RecordDecl.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "foundation/tween/Tween.h"
#include "game/ads/AdTypes.h"
#include "sdk/ads/MobileAds.h"

namespace game {

/// The parameters a partner reports with a finished advert.
using AdvertParams = std::map<std::string, foundation::fields::Json>;

using AdPosition = sdk::AdPosition;
/// Banner size kind (the settings table defines it: Standard 0, SmartBanner 1, AnchoredAdaptive 2).
enum class AdSizeType : std::int32_t;

/// One advertising partner (an advert network): the load state of each format, the
/// callbacks of the view in progress, the server's time-outs and the retry timers. A
/// partner overrides what talks to its SDK and reports every SDK event through the event
/// operations, on the main thread (SDK threads go through `Game::ExecuteOnMainThread`
/// first). Retries are unscaled delayed calls tied to the partner; close and reward
/// events wait until the game is in front again. Main thread only.
class AbstractMobileAdvertising {
public:
    enum class State { NONE = 0, LOADING = 1, LOADED = 2, FAILED = 3 };
    using OnComplete = std::function<void(const AdvertParams&)>;

    static constexpr const char* INTERSTITIAL = "INTERSTITIAL";
    static constexpr const char* REWARDED_INTERSTITIAL = "REWARDED_INTERSTITIAL";
    static constexpr const char* REWARD = "REWARD";
    static constexpr const char* OFFERWALL = "OFFERWALL";
    static constexpr const char* BANNER = "BANNER";
    static constexpr const char* APPOPEN = "APPOPEN";
    static constexpr const char* LOADING_DISLINE_TIMEOUT = "dis_timeout";
    static constexpr const char* LOADING_ERROR_TIMEOUT = "err_timeout";
    static constexpr const char* LOADING_SUCCESS_TIMEOUT = "succ_timeout";
    static constexpr const char* AD_ACTION = "ad";
    /// Interstitial retries do not follow the server's time-outs.
    static constexpr float INTERSTITIAL_ERROR_DELAY = 30.f;
    static constexpr float INTERSTITIAL_NEXT_DELAY = 5.f;

    AbstractMobileAdvertising();
    virtual ~AbstractMobileAdvertising();
    AbstractMobileAdvertising(const AbstractMobileAdvertising&) = delete;
    AbstractMobileAdvertising& operator=(const AbstractMobileAdvertising&) = delete;

    virtual std::string Name() const = 0;
    /// The partner's own server settings (its ad unit keys).
    virtual void UpdateData(const std::map<std::string, std::string>& data) = 0;
    /// Ends the partner at once: pending retries and deferred steps are dropped.
    virtual void Destroy();

    /// "[ADS][" + upper-case name + "] ".
    std::string TAG() const;

    // --- flags and states ------------------------------------------------------------
    /// Configured and allowed to serve; the ad points ignore a partner without it.
    virtual bool Inited() const { return _inited; }
    void SetInited(bool value) { _inited = value; }
    /// A full-screen advert or the offerwall of this partner is on screen.
    bool IsAdShowing() const { return _isAdShowing; }
    /// Seconds a point stays disabled after the player turned its advert down.
    virtual std::int32_t LoadingDislineTimeout() const { return _loadingDislineTimeout; }
    std::int32_t LoadingErrorTimeout() const { return _loadingErrorTimeout; }
    std::int32_t LoadingSuccessTimeout() const { return _loadingSuccessTimeout; }

    bool IsRewardLoading() const { return CurrentRewardState.Value() == State::LOADING; }
    bool IsRewardLoaded() const { return CurrentRewardState.Value() == State::LOADED; }
    bool IsRewardFailed() const { return CurrentRewardState.Value() == State::FAILED; }
    virtual bool IsRewardPossible() const { return IsRewardLoading() || IsRewardLoaded(); }
    bool IsRewardedInterstitialLoading() const { return CurrentRewardedInterstitialState.Value() == State::LOADING; }
    bool IsRewardedInterstitialLoaded() const { return CurrentRewardedInterstitialState.Value() == State::LOADED; }
    bool IsRewardedInterstitialFailed() const { return CurrentRewardedInterstitialState.Value() == State::FAILED; }
    virtual bool IsRewardedInterstitialPossible() const {
        return IsRewardedInterstitialLoading() || IsRewardedInterstitialLoaded();
    }
    bool IsBannerLoading() const { return CurrentBannerState.Value() == State::LOADING; }
    bool IsBannerLoaded() const { return CurrentBannerState.Value() == State::LOADED; }
    bool IsBannerFailed() const { return CurrentBannerState.Value() == State::FAILED; }
    virtual bool IsBannerPossible() const { return !BannerUnitId.empty() || IsBannerLoading() || IsBannerLoaded(); }
    bool IsAppOpenLoading() const { return CurrentAppOpenState.Value() == State::LOADING; }
    bool IsAppOpenLoaded() const { return CurrentAppOpenState.Value() == State::LOADED; }
    virtual bool IsAppOpenPossible() const { return IsAppOpenLoading() || IsAppOpenLoaded(); }
    virtual bool IsNativeBannerPosible() const { return false; }

    foundation::ReactiveProperty<State> CurrentRewardState{State::NONE};
    foundation::ReactiveProperty<State> CurrentRewardedInterstitialState{State::LOADING};
    foundation::ReactiveProperty<State> CurrentBannerState{State::NONE};
    foundation::ReactiveProperty<State> CurrentAppOpenState{State::NONE};
    foundation::ReactiveProperty<bool> IsRewardLoadedReactive{false};
    foundation::ReactiveProperty<bool> IsRewardedInterstitialLoadedReactive{false};
    foundation::ReactiveProperty<bool> IsInterstitialLoadedReactive{false};
    foundation::ReactiveProperty<bool> IsOfferwallLoadedReactive{false};
    foundation::ReactiveProperty<bool> IsBannerLoadedReactive{false};
    foundation::ReactiveProperty<bool> IsBannerShown{false};
    foundation::ReactiveProperty<bool> IsAppOpenLoadedReactive{false};
    /// The last banner paid event; none before one.
    foundation::ReactiveProperty<std::optional<AdvertParams>> OnBannerPaidData{std::nullopt};
    std::string BannerUnitId;
    std::optional<AdvertParams> BannerParams;
    bool BannerWasDestroyed = true;
    /// Game-clock seconds when the last interstitial started, and how long it stayed.
    std::int64_t LastInterstitialTime = 0;
    std::int64_t LastInterstitialWatchTime = 0;

    /// Interstitials loaded this session, over all partners.
    static inline foundation::ReactiveProperty<std::int32_t> InterstitialsCount{0};
    /// Raised after each reward of a rewarded advert, respectively a rewarded interstitial.
    static foundation::Subject<foundation::Unit>& RewardRewarded();
    static foundation::Subject<foundation::Unit>& RewardedInterstitialRewarded();

    // --- shows -------------------------------------------------------------------------
    /// False, calling nothing, when no rewarded advert is loaded or an advert is showing.
    virtual bool ShowRewardAd(UserAdType adType, OnComplete onComplete, std::function<void()> onClose);
    /// False after calling `onClose` when none is loaded.
    virtual bool ShowRewardedInterstitialAd(UserAdType adType, OnComplete onComplete, std::function<void()> onClose);
    /// `onFail` when none is loaded.
    virtual void ShowInterstitial(UserAdType adPoint, OnComplete onComplete, std::function<void()> onFail);
    /// `onClose` (after the close handling) when none is loaded.
    virtual void ShowOfferwallAd(OnComplete onComplete, std::function<void()> onClose);

    /// "dis_timeout", "err_timeout", "succ_timeout" in whole seconds; a value that is not
    /// one keeps the current time-out.
    void UpdateServerSettings(const std::map<std::string, std::string>* data);
    /// The "ad" server log {"name", "stat"}; the second form adds `additional` and writes
    /// the engine log line.
    void SendLog(const std::string& status);
    void SendLog(const std::string& status, const AdvertParams& additional);
    /// Resolved on the main thread once the game is active and ten frames have passed.
    foundation::Promise<void> WaitFromAppActivate();

    // --- virtual slots -----------------------------------------------------------------
    virtual void StartShowInterstitial() = 0;
    virtual void LoadInterstitialAd();
    virtual void OnInterstitialLoadFailed(const std::string& errMsg);
    virtual void OnInterstitialFailedToShow(const std::string& errMsg);
    virtual void OnInterstitialRecordImpression();
    virtual void OnInterstitialPaidEvent(const std::string& text);
    virtual void StartShowReward() = 0;
    virtual void LoadRewardAd();
    virtual void OnRewardLoadFailed(const std::string& errMsg, bool needFail);
    virtual void OnRewardFailedToShow(const std::string& errMsg);
    virtual void OnRewardRecordImpression();
    virtual void OnRewardPaidEvent(const std::string& text);
    virtual void ShowAppOpenAd() {}
    virtual void StartShowRewardedInterstitial() = 0;
    virtual void LoadRewardedInterstitialAd();
    virtual void OnRewardedInterstitialLoadFailed(const std::string& errMsg, bool needFail);
    virtual void StartShowOfferwall() {}
    virtual void LoadOfferwallAd();
    virtual void BannerShow() {}
    virtual void BannerHide() {}
    virtual void BannerDestroy();
    virtual void LoadBannerAd(AdSizeType size, AdPosition position);
    virtual void OnBannerPaidEvent(const AdvertParams& data);

    // --- events of the partners ----------------------------------------------------------
    void OnRewardLoaded();
    void OnRewardOpened(const AdvertParams* params);
    void OnRewarded(const std::string& message, const AdvertParams* params);
    void OnRewardClosed(const AdvertParams* params);
    void OnRewardComplete();
    void OnRewardedInterstitialLoaded();
    void OnRewardedInterstitialOpened();
    void OnRewardedInterstitialPresentFullScreenContent();
    void OnRewardedInterstitialRecordImpression();
    void OnRewardedInterstitialPaidEvent();
    void OnRewardedInterstitialRewarded(const std::string& message);
    void OnRewardedInterstitialDismiss();
    void OnRewardedInterstitialFailedFullScreen();
    void OnRewardedInterstitialComplete();
    void OnInterstitialLoaded(const AdvertParams* params);
    void OnInterstitialOpened(const AdvertParams* params);
    void OnInterstitialClosed(const AdvertParams* params);
    void OnOfferwallLoaded();
    void OnOfferwallLoadFailed(const std::string& errMsg);
    void OnOfferwallOpened();
    void OnOfferwallClosed();
    void OnOfferwallRewarded(const AdvertParams& data);
    void OnBannerLoaded(const AdvertParams* params);
    void OnBannerOpened();
    void OnBannerClosed();
    void OnBannerLoadFailed(const std::string& message);

    /// Retry timers; inactive when none is pending.
    foundation::Tween errorRewardTimer, errorRewardedInterstitialTimer, errorInterstitialTimer, errorOfferwallTimer;

protected:
    /// The engine log line: `TAG` + text.
    void Log(const std::string& text) const;
    /// An unscaled delayed call tied to the partner; none for a negative delay.
    foundation::Tween Schedule(std::int32_t seconds, void (AbstractMobileAdvertising::*load)());
    foundation::Tween Schedule(float seconds, void (AbstractMobileAdvertising::*load)());
    /// Runs `step` on the main thread while the partner lives.
    void OnMain(std::function<void()> step);
    /// Runs `step` after `WaitFromAppActivate` (and `extraFrames` more) while the partner lives.
    void AfterActivate(int extraFrames, std::function<void()> step);
    static void RaiseWatchStatus(int status);
    static void SoundOff();
    static void SoundOn();
    foundation::LifetimeHandle Alive() const { return _lifetime.Handle(); }

    bool _inited = false;
    bool _isAdShowing = false;
    std::int32_t _loadingDislineTimeout = 600;
    std::int32_t _loadingErrorTimeout = 900;
    std::int32_t _loadingSuccessTimeout = 2;
    UserAdType _lastRewardType = 0;
    OnComplete _onCompleteReward;
    std::function<void()> _onCloseReward;
    UserAdType _lastRewardedInterstitialType = 0;
    OnComplete _onCompleteRewardedInterstitial;
    std::function<void()> _onCloseRewardedInterstitial;
    OnComplete _onCompleteOfferwall;
    std::function<void()> _onCloseOfferwall;

private:
    foundation::Lifetime _lifetime;
    std::vector<foundation::Disposable> _flagSubscriptions;
};

} // namespace game
