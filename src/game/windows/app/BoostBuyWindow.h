#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/core/events/GameEvents.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"

namespace game {

struct AdOptions;
struct Item;
struct ShopItem;

/// The duration line of the boost window.
class BoostTimerPanel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _field;

    static void Describe(auto& d) { d.Field("_field", &BoostTimerPanel::_field); }

    /// Empty for none.
    void Set(const std::string& text);
    std::string Text() const;
    std::string_view TypeName() const override { return "BoostTimerPanel"; }
};

/// Sells a boost for its currency shop item or for a rewarded advert.
class BoostBuyWindow : public AbstractWindow {
public:
    engine::Handle<BasicButton> _btnClose;
    engine::Handle<ButtonTextIcon> _btnMoney;
    engine::Handle<ButtonText> _btnAd;
    engine::Handle<engine::ui::Text> _title;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_btnClose", &BoostBuyWindow::_btnClose);
        d.Field("_btnMoney", &BoostBuyWindow::_btnMoney);
        d.Field("_btnAd", &BoostBuyWindow::_btnAd);
        d.Field("_title", &BoostBuyWindow::_title);
    }

    /// Only the speed boost has a window (closing the others, the top one minimised);
    /// none for any other item.
    static BoostBuyWindow* Of(const Item* boost, std::function<void()> onBuy = {});

    virtual void Init(const Item& boost, std::function<void()> onBuy);
    virtual void BuyItem(const ShopItem& shopItem);
    virtual void BuyItem(const ShopItem& shopItem, const AdOptions& adOptions);
    void UpdateAdBtn();
    void UpdateMoneyBtn();
    void OnMoneyClick();
    void OnAdClick();
    void OnBuy();

    bool ActionPerformed = false;
    const ShopItem* AdShopItem() const { return _adShopItem; }
    const ShopItem* MoneyShopItem() const { return _money2Item; }
    BoostTimerPanel* TimerPanel() const { return _boostTimer.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnAdsUpdated(const GameEvents::UserAdsUpdated&) { UpdateAdBtn(); }

    engine::Handle<BoostTimerPanel> _boostTimer;
    const ShopItem* _adShopItem = nullptr;
    const ShopItem* _money2Item = nullptr;
    std::function<void()> _onBuyCallback;
    bool _listening = false;
};

/// The speed boost's window.
class BoostBuySpeedupWindow : public BoostBuyWindow {
public:
    static constexpr std::string_view TYPE = "BoostBuySpeedupWindow";
    std::string_view TypeName() const override { return TYPE; }
};

} // namespace game
