#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "game/ads/partners/AbstractMobileAdvertising.h"
#include "game/core/events/GameEvents.h"
#include "game/data/items/ItemCount.h"
#include "game/net/BaseApiRequest.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"

namespace engine::ui {
class Canvas;
}

namespace game {

class ItemCountView;
class SomeResourcesPanel;
struct Item;
struct ShopItem;

/// Registers the advert windows' components for templates.
void RegisterAdWindows();

/// The offer of an item for an advert, or for keys without one.
class ItemOfferWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "ItemOfferWindow";

    engine::Handle<SomeResourcesPanel> _keysPanel;
    engine::Handle<engine::ui::Text> _title, _desc, _openByDesc;
    engine::Handle<ItemCountView> _rewardItem;
    engine::Handle<ButtonText> _btnForAd;
    engine::Handle<ButtonTextIcon> _btnForKey;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_keysPanel", &ItemOfferWindow::_keysPanel);
        d.Field("_title", &ItemOfferWindow::_title);
        d.Field("_desc", &ItemOfferWindow::_desc);
        d.Field("_openByDesc", &ItemOfferWindow::_openByDesc);
        d.Field("_rewardItem", &ItemOfferWindow::_rewardItem);
        d.Field("_btnForAd", &ItemOfferWindow::_btnForAd);
        d.Field("_btnForKey", &ItemOfferWindow::_btnForKey);
    }
    std::string_view TypeName() const override { return TYPE; }

    /// Told once the item was obtained: through the advert (true) or for keys (false).
    using OnBuy = std::function<void(bool viaAdvert)>;
    /// Closes every other window; none while new windows are locked.
    static ItemOfferWindow* Of(const Item* item, OnBuy onBuy, bool byChest);
    void Init(const Item* item, OnBuy onBuy, bool byChest);
    void OnAdClick();
    void OnKeyClick();
    /// Both advert checks pass for the offer's point.
    bool IsAdAvailable() const;
    const ShopItem* AdOffer() const { return _adOffer; }
    const ShopItem* KeyOffer() const { return _keyOffer; }

protected:
    void OnDestroy() override;

private:
    void UpdateAdBtn();
    void OnAdsUpdatedEvent(const GameEvents::UserAdsUpdated&) { UpdateAdBtn(); }
    /// The item was bought for keys: the callback, the flight into the counters, the close.
    void OnKeyBought(const ItemCount& bought);
    /// Where the reward's flight starts: the reward view, else the window.
    glm::vec3 DropStart() const;

    const ShopItem* _keyOffer = nullptr;
    const ShopItem* _adOffer = nullptr;
    OnBuy _onBuy;
};

/// Counts down, then shows the advert of an ad point; the player may decline before it starts.
class InterstitialShowAdWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "InterstitialShowAdWindow";
    static constexpr float TIME_INTERVAL = 0.5f;

    engine::Handle<engine::ui::Canvas> _windowCanvas;
    engine::Handle<engine::ui::Text> _titleText, _mainText, _timerText, _closeText;
    engine::Handle<ButtonText> _closeButton;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_windowCanvas", &InterstitialShowAdWindow::_windowCanvas);
        d.Field("_titleText", &InterstitialShowAdWindow::_titleText);
        d.Field("_mainText", &InterstitialShowAdWindow::_mainText);
        d.Field("_timerText", &InterstitialShowAdWindow::_timerText);
        d.Field("_closeText", &InterstitialShowAdWindow::_closeText);
        d.Field("_closeButton", &InterstitialShowAdWindow::_closeButton);
    }
    std::string_view TypeName() const override { return TYPE; }

    /// Opens over the other windows; the options after a completed and reported advert,
    /// none when the window closed otherwise (or could not open).
    static foundation::Promise<std::optional<AdOptions>> Of(const std::string& title, const std::string& main,
                                                            UserAdType adType, float showTime);
    virtual void Init(const std::string& title, const std::string& main, UserAdType adType, float showTime);
    virtual void BeforeShowAd();
    /// The decline button.
    void OnRewardCancel();
    bool AdverStarted() const { return _adverStarted; }
    foundation::Promise<std::optional<AdOptions>> CloseResult() const { return _closeResult; }

protected:
    void OnClose() override;

private:
    void UpdateTimer(bool start);
    void ShowAd();
    void OnRewardComplete(const AdOptions& options);
    void OnRewardFailed();
    void CloseManual();

    float _showTime = 0;
    float _timePassed = 0;
    UserAdType _adType = 0;
    bool _adverStarted = false;
    foundation::Disposable _timerSubscribe;
    foundation::Promise<std::optional<AdOptions>> _closeResult;
};

} // namespace game
