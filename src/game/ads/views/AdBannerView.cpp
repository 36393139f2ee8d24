/*
 * Drives one banner from request to display. RequestBanner picks a partner and Follow subscribes
 * to its load state, the current screen name and screen resizes; those events lead to
 * ShowOrHideBanner, which hides at once or shows after a delay. A failed load destroys the banner
 * and schedules another RequestBanner. Disabling hides the banner and drops most subscriptions, so
 * enabling has to request again. The partner found first is kept and used by all these steps.
 */
#include "game/ads/views/AdBannerView.h"

#include <sstream>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserAds.h"
#include "game/player/UserData.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/IWindowsController.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

struct BannerTableRow {
    float height;
    float canvasHeight;
};

// Banner height with the canvas height it was measured against. Other sizes give height 0, which
// GetBannerHeight(float) turns into a result of 0.
BannerTableRow Row(AdSizeType size) {
    switch (size) {
        case AdSizeType::Standard: return {50, 800};
        case AdSizeType::AnchoredAdaptive: return {100, 1440};
        default: return {0, 1980};
    }
}

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

void AdBannerView::Log(const std::string& text) const { GameLogger::debug(std::string(TAG) + text); }

UserAdPoint* AdBannerView::AdPoint() {
    UserData* user = UserData::Current();
    UserAds* ads = user ? user->Ads() : nullptr;
    return ads ? ads->GetUserAdPoint(UserAdTypes::AD_BANNER) : nullptr;
}

bool AdBannerView::IsAdAvailable() {
    UserAdPoint* point = AdPoint();
    return point && point->IsAvailableBanner();
}

AdSizeType AdBannerView::BannerSize() {
    if (!Game::Instance()) return AdSizeType::Standard;
    const Settings* settings = Game::Settings();
    return settings ? settings->BannerType : AdSizeType::Standard;
}

// True only with an available banner point, no current screen and an empty window queue. The queue
// can be read only from a WindowsController; with another implementation the screen name alone
// decides.
bool AdBannerView::IsBannerAvailableByGameState() {
    if (!IsAdAvailable() || !Game::Instance()) return false;
    IWindowsController& windows = Game::Windows();
    if (!windows.CurrentScreenName().empty()) return false;
    auto* controller = dynamic_cast<WindowsController*>(&windows);
    return !controller || controller->QueueCount() <= 0;
}

float AdBannerView::GetBannerHeight() { return Row(BannerSize()).height; }
float AdBannerView::GetBannerCanvasHeight() { return Row(BannerSize()).canvasHeight; }

// Scales a table height to the real canvas. For a Standard banner on a canvas 1600 high this is
// 1600 / 800 * 50 = 100; on one 800 high it stays 50.
float AdBannerView::GetBannerHeight(float bannerHeight) {
    if (bannerHeight <= 0) return 0;
    engine::ui::Canvas* canvas = Game::Instance() ? Game::MainCanvas() : nullptr;
    auto* rect = canvas ? canvas->GetGameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    const float canvasHeight = rect ? rect->Size().y : 0.f;
    if (canvasHeight <= 0) return 0;
    const float reference = GetBannerCanvasHeight();
    const float result = canvasHeight / reference * bannerHeight;
    GameLogger::debug(std::string(TAG) + "screen H: " + Number(canvasHeight) + ", banner canvas H: " + Number(reference) +
                      ", banner H: " + Number(bannerHeight) + " /// result: " + Number(result));
    return result;
}

UserPartnersPoint* AdBannerView::GetPartnerPoint() const {
    UserAdPoint* point = AdPoint();
    return point ? point->GetAvailableBannerPartner() : nullptr;
}

// Once a partner is found it is returned for every later call, whatever entry is passed, and the
// shared pointer keeps it alive for this view. A failed lookup is not remembered, so the next
// request searches again.
AbstractMobileAdvertising* AdBannerView::GetPartner(const UserPartnersPoint* partnerPoint) {
    if (_advertPartner) return _advertPartner.get();
    if (!partnerPoint || !Game::Instance()) return nullptr;
    const auto& partners = Game::AdvertisingController().Partners();
    auto it = partners.find(partnerPoint->PartnerName);
    if (it == partners.end() || !it->second) return nullptr;
    _advertPartner = it->second;
    return _advertPartner.get();
}

void AdBannerView::SetRectVisible(bool visible) {
    if (engine::ui::RectTransform* rect = _bannerRect.Get()) rect->GetGameObject().SetActive(visible);
}

void AdBannerView::Awake() { SetRectVisible(false); }

void AdBannerView::OnEnable() { RequestBanner(); }

void AdBannerView::OnDisable() { VisualDestroyBanner(false); }

// The failure subscription survives a disable, so it has to be dropped here, together with the
// pending reload.
void AdBannerView::OnDestroy() {
    VisualDestroyBanner(false);
    _partnerBannerOnLoadFailed.Dispose();
    if (_reload.IsActive()) _reload.Kill(false);
}

// True means the view now follows a partner's banner, not that one is visible. Clearing
// IsBannerLoaded first lets the next loaded event size the placeholder again.
bool AdBannerView::RequestBanner() {
    IsBannerLoaded = false;
    if (!IsAdAvailable() || !Game::Instance()) {
        Log("banner ad is not available");
        return false;
    }
    UserPartnersPoint* entry = GetPartnerPoint();
    Log("GetPartnerPoint = " + std::to_string(entry && entry->Point ? entry->Point->Id : 0));
    AbstractMobileAdvertising* partner = GetPartner(entry);
    if (!partner) {
        Log("partner not found");
        return false;
    }
    Log("partner = " + partner->Name());
    if (!partner->Inited()) {
        Log("partner is not inited");
        return false;
    }
    if (!entry) {
        Log("banner ad is not available");
        return false;
    }
    if (partner->IsBannerLoading()) {
        Log("banner already loading");
        // A disable removed the subscriptions: without them this load would never be shown.
        Follow(*partner, *entry);
        return true;
    }
    if (partner->IsBannerLoadedReactive.Value()) Log("existed banner openned");
    Follow(*partner, *entry);
    Log("banner requested");
    return true;
}

// Replaces each earlier subscription, so repeated requests never stack handlers. Needs a live
// game, which RequestBanner has checked.
void AdBannerView::Follow(AbstractMobileAdvertising& partner, const UserPartnersPoint& entry) {
    const EntryCopy copy{entry.Point ? entry.Point->Id : 0, entry.ServerPoint, entry.PartnerName};
    _partnerBannerLoadObservable.Dispose();
    _partnerBannerLoadObservable = partner.IsBannerLoadedReactive.Subscribe([this, copy](const bool& loaded) {
        if (loaded) HandleOnAdLoaded(copy);
    });
    _partnerBannerOnLoadFailed.Dispose();
    _partnerBannerOnLoadFailed = partner.CurrentBannerState.Subscribe(
        [this](const AbstractMobileAdvertising::State& state) { HandleOnAdLoadFailed(state); });
    // Loads only when the partner's banner was destroyed and none is on its way; otherwise the
    // existing banner or the running load is reused. The load comes after the two partner
    // subscriptions, so its outcome cannot be missed.
    if (partner.BannerWasDestroyed && !partner.IsBannerLoading()) partner.LoadBannerAd(BannerSize(), AdPosition::Top);
    _windowObservable.Dispose();
    _windowObservable = Game::Windows().CurrentScreenNameChanged().Subscribe([this](const std::string&) { ShowOrHideBanner(); });
    _screenResize.Dispose();
    _screenResize = Game::Instance()->OnScreenResize().Subscribe([this](const foundation::Unit&) { OnScreenResized(); });
}

void AdBannerView::HandleOnAdLoaded(const EntryCopy& entry) {
    _lastPartnerPoint = entry;
    foundation::LifetimeHandle alive = Lifetime();
    // The step may run later, so the lifetime is tested inside it and not before queuing.
    Game::ExecuteOnMainThread([this, alive] {
        if (!alive.IsAlive()) return;
        if (!IsBannerLoaded) {
            if (engine::ui::RectTransform* rect = _bannerRect.Get()) {
                glm::vec2 size = rect->SizeDelta();
                // The inner call gives the table height and the outer one scales it to the canvas;
                // the width is left alone. This happens once per request, as IsBannerLoaded blocks
                // it for repeated loaded events.
                size.y = GetBannerHeight(GetBannerHeight());
                rect->SetSizeDelta(size);
            }
            IsBannerLoaded = true;
        }
        ShowOrHideBanner();
    });
}

void AdBannerView::CancelDelayedShow() {
    if (_bannerShowDelay.IsActive()) _bannerShowDelay.Kill(false);
}

// Reached after a load, a screen change or a resize. Without a partner there is nothing to show or
// hide.
void AdBannerView::ShowOrHideBanner() {
    Log("ShowOrHideBanner " + (_advertPartner ? _advertPartner->Name() : std::string("null")));
    if (!_advertPartner) return;
    if (!IsBannerAvailableByGameState()) {
        Log("Banner is not available by game state");
        CancelDelayedShow();
        // A window over the banner leaves the placeholder as it is; it is switched off only when
        // the banner point itself is no longer available.
        if (!IsAdAvailable()) SetRectVisible(false);
        _advertPartner->BannerHide();
        return;
    }
    Log("Banner is available by game state");
    // Each call restarts the wait. With a delay of 1 s, a screen change 0.6 s into it moves the
    // showing to 1.6 s after the first call.
    CancelDelayedShow();
    float delay = 1;
    if (const Settings* settings = Game::Settings()) delay = settings->BannerShowDelay;
    _bannerShowDelay = foundation::TweenEngine::Default().DelayedCall(
        delay,
        [this] {
            // Checked again because the state can change during the wait without a screen name
            // event, for instance when a window is queued.
            if (!IsBannerAvailableByGameState() || !_advertPartner) return;
            SetRectVisible(true);
            _advertPartner->BannerShow();
            // The banner is already visible here, so a missing provider or entry costs only the
            // report. A failed report is swallowed and does not affect the banner.
            IServiceProvider* provider = Game::ServiceProvider();
            if (!provider || !_lastPartnerPoint) return;
            auto operation = std::make_shared<AdShowOperation>(_lastPartnerPoint->adPoint, _lastPartnerPoint->serverPoint,
                                                               _lastPartnerPoint->partnerName, std::vector<ItemCount>{},
                                                               true, _advertPartner->BannerParams);
            provider->RequestPromise(operation, true).Catch([](const std::exception_ptr&) {});
        },
        true);
    _bannerShowDelay.SetLink(Lifetime());
}

// Hides the banner and sends it through the normal delayed show again, so it returns only if the
// game state still allows it.
void AdBannerView::OnScreenResized() {
    if (!IsBannerLoaded || !_advertPartner) return;
    CancelDelayedShow();
    _advertPartner->BannerHide();
    ShowOrHideBanner();
}

// Ignores every state but FAILED. The banner is destroyed even while the view is disabled, but a
// reload is scheduled only when it is active; the wait is BannerReloadDelay, or 30 s without
// settings.
void AdBannerView::HandleOnAdLoadFailed(AbstractMobileAdvertising::State state) {
    if (state != AbstractMobileAdvertising::State::FAILED) return;
    VisualDestroyBanner(true);
    if (!IsActiveAndEnabled()) return;
    std::int32_t delay = 30;
    if (const Settings* settings = Game::Instance() ? Game::Settings() : nullptr) delay = settings->BannerReloadDelay;
    // Keeps at most one reload pending, so several failures in a row lead to one request.
    if (_reload.IsActive()) _reload.Kill(false);
    _reload = foundation::TweenEngine::Default().DelayedCall(
        static_cast<float>(delay),
        [this] {
            if (IsActiveAndEnabled()) RequestBanner();
        },
        true);
    _reload.SetLink(Lifetime());
}

// With false the partner's banner is only hidden and can be shown again by a later request; with
// true it is destroyed too. The failure subscription is deliberately not touched here, so a load
// that fails while the view is disabled is still handled.
void AdBannerView::VisualDestroyBanner(bool destroyBanner) {
    Log("VisualDestroyBanner");
    _screenResize.Dispose();
    if (_advertPartner) {
        CancelDelayedShow();
        _advertPartner->BannerHide();
    }
    if (destroyBanner && _advertPartner) {
        Log("VisualDestroyBanner real destroy");
        _advertPartner->BannerDestroy();
    }
    _partnerBannerLoadObservable.Dispose();
    _windowObservable.Dispose();
}

void AdBannerView::DestroyBanner() { VisualDestroyBanner(true); }

} // namespace game
