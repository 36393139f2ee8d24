#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/tween/Tween.h"
#include "game/ads/partners/AbstractMobileAdvertising.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class UserAdPoint;
class UserPartnersPoint;

/// The HUD's banner slot: asks the banner point's partner for a banner at the top, sizes
/// the placeholder to it, shows it a moment after the last window closed (and reports
/// each showing), hides it while a window is open or queued, and asks again after a
/// failed load. Main thread only; the banner-loaded step may come from a partner's hand-over.
class AdBannerView : public engine::Component {
public:
    static constexpr const char* TAG = "[ADS]<color=cyan>[BANNER]</color> ";

    engine::Handle<engine::ui::RectTransform> _bannerRect;

    static void Describe(auto& d) { d.Field("_bannerRect", &AdBannerView::_bannerRect); }
    std::string_view TypeName() const override { return "AdBannerView"; }

    bool RequestBanner();
    void DestroyBanner();
    /// The point's first entry for which a banner is possible; null when none.
    UserPartnersPoint* GetPartnerPoint() const;
    AbstractMobileAdvertising* GetPartner(const UserPartnersPoint* partnerPoint);
    /// The banner's height on the main canvas: 0 without a height or a canvas.
    static float GetBannerHeight(float bannerHeight);
    static float GetBannerHeight();
    static float GetBannerCanvasHeight();
    static AdSizeType BannerSize();
    static UserAdPoint* AdPoint();
    static bool IsAdAvailable();
    static bool IsBannerAvailableByGameState();

    engine::ui::RectTransform* BannerRect() const { return _bannerRect.Get(); }
    bool IsBannerLoaded = false;
    /// A delayed show is pending.
    bool IsShowPending() const { return _bannerShowDelay.IsActive(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The entry whose banner was loaded last, copied: the point may be replaced meanwhile.
    struct EntryCopy {
        std::int32_t adPoint = 0;
        std::int32_t serverPoint = 0;
        std::string partnerName;
    };

    void Follow(AbstractMobileAdvertising& partner, const UserPartnersPoint& entry);
    void HandleOnAdLoaded(const EntryCopy& entry);
    void HandleOnAdLoadFailed(AbstractMobileAdvertising::State state);
    void ShowOrHideBanner();
    void OnScreenResized();
    void VisualDestroyBanner(bool destroyBanner);
    void CancelDelayedShow();
    void SetRectVisible(bool visible);
    void Log(const std::string& text) const;

    std::shared_ptr<AbstractMobileAdvertising> _advertPartner;
    std::optional<EntryCopy> _lastPartnerPoint;  // whose banner was loaded last
    foundation::Disposable _windowObservable, _partnerBannerLoadObservable, _partnerBannerOnLoadFailed, _screenResize;
    foundation::Tween _bannerShowDelay, _reload;
};

} // namespace game
