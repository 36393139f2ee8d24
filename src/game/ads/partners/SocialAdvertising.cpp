/*
 * Turns the hosting page's yes-or-no answers into the load, open, reward and close events of the
 * base partner. Loading any format runs the base step and then one shared PREPARE request, so a
 * single yes marks all three formats loaded. Showing reports the view as opened, locks input,
 * mutes the sound and sends SHOW; the answer then leads either to the completion events or to
 * OnShowFailed, and both restore input and sound through OnActivate. Answers arrive later, so
 * their handlers test a lifetime handle before touching the partner.
 */
#include "game/ads/partners/SocialAdvertising.h"

#include "foundation/tween/TweenEngine.h"
#include "game/ads/IAdvertisingController.h"
#include "game/ads/partners/TestAdvertising.h"
#include "game/core/BuildSettings.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/Locker.h"
#include "game/data/static/StaticData.h"
#include "game/platform/ISocialNetwork.h"
#include "game/platform/adapters/WebSocialAdapter.h"
#include "game/platform/web/ExternalInterface.h"
#include "game/platform/web/SocialActions.h"
#include "game/player/GameChecks.h"

namespace game {

namespace {

using Json = foundation::fields::Json;

// The group falls back to 1 when no game exists, giving for example {"ref": "AdvShow", "loc": 1}.
Json AdvertParamsFor(const char* ref) {
    const int group = Game::Instance() ? Game::Static().Group() : 1;
    return Json{{"ref", ref}, {"loc", group}};
}

// A missing game comes back as a rejected promise, not a thrown exception, so callers deal with it
// in the same Catch as a failed request.
foundation::Promise<Json> RequestAdvert(const char* state, const char* ref) {
    if (!Game::Instance()) return foundation::Promise<Json>::Rejected(std::make_exception_ptr(std::runtime_error("no game")));
    return Game::Social().Request(Advertising(state, AdvertParamsFor(ref)));
}

// Strict on purpose of type: JSON true is the one value accepted, while 1, "true", null or an
// object count as no.
bool IsTrue(const Json& answer) { return answer.is_boolean() && answer.get<bool>(); }

} // namespace

// The settings map is ignored and the Inited guard makes later calls do nothing. The interstitial
// is not loaded here, yet a yes to either of the two requests below reports it loaded as well.
void SocialAdvertising::UpdateData(const std::map<std::string, std::string>&) {
    if (Inited()) return;
    Log("Init");
    SetInited(true);
    LoadRewardAd();
    LoadRewardedInterstitialAd();
}

void SocialAdvertising::LoadInterstitialAd() {
    AbstractMobileAdvertising::LoadInterstitialAd();
    VerifyAdvExistence();
}

void SocialAdvertising::LoadRewardAd() {
    AbstractMobileAdvertising::LoadRewardAd();
    VerifyAdvExistence();
}

void SocialAdvertising::LoadRewardedInterstitialAd() {
    AbstractMobileAdvertising::LoadRewardedInterstitialAd();
    VerifyAdvExistence();
}

// The returned promise tells a waiter that the check is over, not how it went; the outcome travels
// through the load events.
foundation::Promise<void> SocialAdvertising::VerifyAdvExistence() {
    for (foundation::Tween* timer : {&errorRewardTimer, &errorRewardedInterstitialTimer, &errorInterstitialTimer, &errorOfferwallTimer})
        if (timer->IsActive()) timer->Kill(false);
    // A promise separate from the request's own: both handlers resolve it outside the lifetime
    // test, so a waiter is released even if the partner was destroyed before the answer came.
    foundation::Promise<void> result;
    foundation::LifetimeHandle alive = Alive();
    RequestAdvert(Advertising::PREPARE, "AdvPrepare")
        .Then([this, alive, result](const Json& answer) mutable {
            if (alive.IsAlive()) {
                if (IsTrue(answer)) {
                    OnRewardLoaded();
                    OnInterstitialLoaded(nullptr);
                    OnRewardedInterstitialLoaded();
                } else {
                    OnRewardLoadFailed("No Ad", false);
                    GameLogger::info(TAG() + "Ad failed to load. No Ad.");
                }
            }
            result.TryResolve();
        })
        .Catch([this, alive, result](const std::exception_ptr&) mutable {
            if (alive.IsAlive()) {
                OnRewardLoadFailed("", false);
                GameLogger::info(TAG() + "Error to load ad.");
            }
            result.TryResolve();
        });
    return result;
}

// Must be paired with OnActivate, which unlocks with the same tag. Without a locker the input step
// is skipped but the sound is still switched.
void SocialAdvertising::OnDeactivate() {
    if (Locker* locker = Game::Locker()) locker->Lock(TAG());
    SoundOff();
}

void SocialAdvertising::OnActivate() {
    if (Locker* locker = Game::Locker()) locker->Unlock(TAG());
    SoundOn();
}

void SocialAdvertising::ShowAdv(RewardType rewardType) {
    // This test comes before any event or lock, so a refused show leaves nothing to undo. Without
    // a checks object the show goes ahead.
    if (GameChecks* checks = Game::Checks(); checks && !checks->IsSocialAdvAvailable()) return;
    switch (rewardType) {
    case RewardType::RewardedIntestitial: OnRewardedInterstitialOpened(); break;
    case RewardType::Reward: OnRewardOpened(nullptr); break;
    case RewardType::Interstitial: OnInterstitialOpened(nullptr); break;
    }
    if (Game::Instance()) Game::AdvertisingController().SetViewTime();
    // From here on, a path that ends the view has to call OnActivate and send "showGame" where the
    // page interface is available; the success handler and OnShowFailed both do.
    OnDeactivate();
    if (web::ExternalInterface::IsAvailable()) web::ExternalInterface::CallFromIframe("hideGame");
    GameLogger::info(TAG() + "try show video");
    foundation::LifetimeHandle alive = Alive();
    RequestAdvert(Advertising::SHOW, "AdvShow")
        .Then([this, alive, rewardType](const Json& answer) {
            if (!alive.IsAlive()) return;
            // Only a page that says the advert was watched earns the reward.
            if (!IsTrue(answer)) return OnShowFailed(rewardType);
            GameLogger::info(TAG() + "video was showed. Get reward..");
            if (web::ExternalInterface::IsAvailable()) web::ExternalInterface::CallFromIframe("showGame");
            OnActivate();
            if (rewardType == RewardType::Reward) OnRewardComplete();
            if (rewardType == RewardType::RewardedIntestitial) OnRewardedInterstitialComplete();
            // The complete event fires at once and the rest follows after REWARD_DELAY. For Reward
            // that means OnRewardComplete at 0 s, then OnRewarded and OnRewardClosed, in that
            // order, at 0.2 s. A plain interstitial has no complete event here and just closes at
            // 0.2 s.
            foundation::Tween later = foundation::TweenEngine::Default().DelayedCall(
                REWARD_DELAY,
                [this, alive, rewardType] {
                    if (!alive.IsAlive()) return;
                    switch (rewardType) {
                    case RewardType::RewardedIntestitial: OnRewardedInterstitialRewarded(""); break;
                    case RewardType::Interstitial: OnInterstitialClosed(nullptr); break;
                    case RewardType::Reward:
                        OnRewarded("", nullptr);
                        OnRewardClosed(nullptr);
                        break;
                    }
                },
                true);
            later.SetLink(alive);
        })
        .Catch([this, alive, rewardType](const std::exception_ptr&) {
            if (alive.IsAlive()) OnShowFailed(rewardType);
        });
}

// Shared end for a no from the page and for a rejected request. It first undoes what ShowAdv did
// to the page, input and sound, then reports the failure.
void SocialAdvertising::OnShowFailed(RewardType rewardType) {
    if (web::ExternalInterface::IsAvailable()) web::ExternalInterface::CallFromIframe("showGame");
    GameLogger::warning(TAG() + "video error");
    OnActivate();
    IAdvertisingController::OnEmptyVideo();
    OnRewardLoadFailed("video error", false);
    // The failure above ends the rewarded and interstitial slot's view; a rewarded
    // interstitial's caller has its own close callback.
    _isAdShowing = false;
    // The callback is moved out and both members are cleared before the call, so a close handler
    // that starts another show can set new callbacks without having them wiped afterwards. The
    // complete callback is dropped uncalled, because nothing was watched.
    if (rewardType == RewardType::RewardedIntestitial && _onCloseRewardedInterstitial) {
        auto close = std::move(_onCloseRewardedInterstitial);
        _onCloseRewardedInterstitial = nullptr;
        _onCompleteRewardedInterstitial = nullptr;
        close();
    }
}

// The game test must stay ahead of Game::Social() in the condition. An adapter of another type
// makes the cast null, and the function then goes on to the test name and finally to null.
std::shared_ptr<AbstractMobileAdvertising> MakeBuildPartner(const std::string& name) {
    if (name == SocialAdvertising::SOCIAL && Game::Instance() &&
        dynamic_cast<const WebSocialAdapter*>(Game::Social().Adapter()) != nullptr)
        return std::make_shared<SocialAdvertising>();
    if (name == TestAdvertising::NAME && (BuildSettings::IsTest() || BuildSettings::IsEditor())) return std::make_shared<TestAdvertising>();
    return nullptr;
}

} // namespace game
