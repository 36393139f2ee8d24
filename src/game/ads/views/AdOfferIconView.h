#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/data/items/ItemCount.h"
#include "foundation/random/Random.h"
#include "foundation/reactive/Disposable.h"
#include "game/ads/IAdvertisingController.h"
#include "game/ui/BasicButton.h"

namespace game {

struct ItemOffer;

/// The HUD's advert offer icon: every `AdOfferDelay` seconds it offers an item for a
/// rewarded advert (or for keys) for `AdOfferShowTime` seconds. The countdown pauses while
/// a window is open, before the tutorial started and while no map is loaded. Main thread only.
class AdOfferIconView : public engine::Component, public AdOfferIcon {
public:
    engine::Handle<engine::GameObject> _icon;  // the visible part
    engine::Handle<BasicButton> _btn;
    engine::Handle<engine::ui::Text> _progressText, _reward;

    static void Describe(auto& d) {
        d.Field("_icon", &AdOfferIconView::_icon);
        d.Field("_btn", &AdOfferIconView::_btn);
        d.Field("_progressText", &AdOfferIconView::_progressText);
        d.Field("_reward", &AdOfferIconView::_reward);
    }
    std::string_view TypeName() const override { return "AdOfferIconView"; }

    void OnClick(bool byChest) override;
    /// The window's item was obtained; only an advert counts for the daily quests.
    void OnBuySuccess(bool viaAdvert);
    void OnBuyFail();
    void Hide();
    void OnTimer();

    std::int64_t Time() const { return _time; }
    /// The static offer record behind the offer shown; null while none.
    const ItemOffer* CurrentItemOffer() const;
    std::optional<ItemCount> CurrentItemCount() const { return _currentItemCount; }
    bool TimerActive() const { return _timerActive; }
    bool IconShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowIcon(bool visible);
    void NextOffer();

    std::int64_t _time = 0;
    std::optional<ItemCount> _currentItemCount;
    std::optional<std::int32_t> _currentOfferId;  // by id: the static data may be loaded anew
    bool _timerActive = true;
    foundation::Disposable _timer, _window;
    foundation::Random _random;
};

} // namespace game
