/*
 * Imitates an advert network with timers and information windows. Loads report success after
 * LOAD_SECONDS, and a show reports opened, then waits for its window to close before it reports
 * the end of the view. Delayed steps and window handlers check the partner's lifetime first, since
 * either may outlast it.
 */
#include "game/ads/partners/TestAdvertising.h"

#include "engine/core/Handle.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ui/InfoWindow.h"

namespace game {

TestAdvertising::~TestAdvertising() { _windowClosed.Dispose(); }

// Steps may capture this without a check of their own, because the wrapper runs them only while
// the partner is alive.
void TestAdvertising::After(float seconds, std::function<void()> step) {
    foundation::LifetimeHandle alive = Alive();
    foundation::Tween tween = foundation::TweenEngine::Default().DelayedCall(
        seconds,
        [alive, step = std::move(step)] {
            if (alive.IsAlive()) step();
        },
        true);
    tween.SetLink(alive);
}

void TestAdvertising::UpdateData(const std::map<std::string, std::string>& data) {
    SetInited(true);
    LoadRewardAd();
    LoadInterstitialAd();
    // The banner is optional: without an "is_bn" entry no banner is loaded, and with one its value
    // becomes the unit id.
    if (auto banner = data.find("is_bn"); banner != data.end()) {
        BannerUnitId = banner->second;
        LoadTestBannerAd(static_cast<AdSizeType>(0), AdPosition::Bottom);
    }
}

void TestAdvertising::LoadRewardAd() {
    AbstractMobileAdvertising::LoadRewardAd();
    After(LOAD_SECONDS, [this] { OnRewardLoaded(); });
}

void TestAdvertising::LoadInterstitialAd() {
    AbstractMobileAdvertising::LoadInterstitialAd();
    After(LOAD_SECONDS, [this] { OnInterstitialLoaded(nullptr); });
}

void TestAdvertising::LoadTestBannerAd(AdSizeType size, AdPosition position) {
    AbstractMobileAdvertising::LoadBannerAd(size, position);
    OnBannerLoaded(nullptr);
}

void TestAdvertising::StartShowInterstitial() {
    OnInterstitialOpened(nullptr);
    InfoWindow* window = InfoWindow::Of("Interstitial", "this is test interstitial", true, false, false, true);
    // Without a window the advert is over at once: a view must always end.
    if (!window) return OnInterstitialClosed(nullptr);
    foundation::LifetimeHandle alive = Alive();
    // One subscription slot serves both formats, so a new show replaces the previous window's
    // subscription.
    _windowClosed.Dispose();
    _windowClosed = window->OnCloseEvent().Subscribe([this, alive](AbstractWindow* const&) {
        if (alive.IsAlive()) OnInterstitialClosed(nullptr);
    });
}

void TestAdvertising::StartShowReward() {
    OnRewardOpened(nullptr);
    InfoWindow* window = InfoWindow::Of("Reward", "this is test reward. You will rewarded after 5 sec.", true, false, false, true);
    // Reward first, then close. The same pair runs at once when no window could be made.
    auto rewarded = [this] {
        OnRewarded("", nullptr);
        OnRewardClosed(nullptr);
    };
    if (!window) return rewarded();
    foundation::LifetimeHandle alive = Alive();
    _windowClosed.Dispose();
    _windowClosed = window->OnCloseEvent().Subscribe([alive, rewarded](AbstractWindow* const&) {
        if (alive.IsAlive()) rewarded();
    });
    // The window may be closed and gone before the timer fires, so it is held by handle and looked
    // up again. The timer changes the text only; the reward itself hangs on closing, so a window
    // closed after 2 s rewards at 2 s.
    engine::Handle<InfoWindow> handle(window);
    After(REWARD_SECONDS, [handle] {
        if (InfoWindow* open = handle.Get()) open->SetMainText("Rewarded! Close the window");
    });
}

} // namespace game
