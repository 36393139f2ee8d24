/*
 * Opens the speed boost's purchase window and carries a purchase through to its callback. Of
 * checks the item and has the window stack run Init, which looks up the advert and currency
 * offers, fills the texts and wires the buttons. Both buttons end in a BuyItem overload, whose
 * success leads to OnBuy, which closes the window and then calls the callback. Shop items are held
 * as plain pointers into the static shop data, and an event listener keeps the advert button's
 * lock current from Init until OnDestroy.
 */
#include "game/windows/app/BoostBuyWindow.h"

#include <cmath>
#include <memory>

#include "game/core/Game.h"
#include "game/core/events/EventController.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/items/Shop.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/hud/shell/BoostIcons.h"
#include "game/net/BaseApiRequest.h"
#include "game/player/UserData.h"
#include "game/player/UserShop.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

using AdsUpdated = GameEvents::UserAdsUpdated;

// Tests the game instance before the settings and static data, so a call made before they exist
// yields null.
const Items* LoadedItems() {
    return Game::Instance() && Game::Settings() ? &Game::Static().Items() : nullptr;
}

UserShop* PlayerShop() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->Shop() : nullptr;
}

} // namespace

void BoostTimerPanel::Set(const std::string& text) {
    if (engine::ui::Text* field = _field.Get()) field->SetText(text);
}

std::string BoostTimerPanel::Text() const {
    engine::ui::Text* field = _field.Get();
    return field ? field->GetText() : std::string();
}

BoostBuyWindow* BoostBuyWindow::Of(const Item* boost, std::function<void()> onBuy) {
    const Items* items = LoadedItems();
    // The item is compared by address, so the caller has to pass the entry of the loaded item
    // table; a copy with the same content is turned down.
    if (!boost || !items || boost != items->SpeedBoost()) return nullptr;
    WindowsController* stack = WindowsController::Current();
    if (!stack) return nullptr;
    // The setup function keeps the boost as a pointer and owns its copy of the callback, so only
    // the item must stay in place until Init has run.
    return stack->ScreenChange<BoostBuySpeedupWindow>(
        true, [boost, onBuy = std::move(onBuy)](BoostBuySpeedupWindow& w) { w.Init(*boost, onBuy); }, true);
}

void BoostBuyWindow::Init(const Item& boost, std::function<void()> onBuy) {
    _onBuyCallback = std::move(onBuy);
    ActionPerformed = false;
    if (engine::ui::Text* title = _title.Get()) title->SetText(Game::Localize(boost.NameKey()));
    // The flag picks the offer: true for the advert one, false for the currency one. Either may be
    // null; its button then gets no click handler and is hidden by the update calls at the end.
    const ShopItems& shop = Game::Static().Shop();
    _adShopItem = shop.GetByItemWithAd(&boost, true);
    _money2Item = shop.GetByItemWithAd(&boost, false);
    _boostTimer = engine::Handle<BoostTimerPanel>(GetGameObject().GetComponentInChildren<BoostTimerPanel>(true));
    if (BoostTimerPanel* panel = _boostTimer.Get()) {
        GameLocalization* texts = Game::Localization();
        // The fraction is dropped before formatting, so a value of 90.7 is shown as the time for
        // 90.
        panel->Set(texts ? TextFormatting::GetCharNumericTime(*texts, std::floor(boost.Value), true, -1, false, false)
                         : std::string());
    }
    // Handlers capture a handle instead of this, so a click or a late answer that arrives after
    // the window is destroyed finds null and does nothing.
    engine::Handle<BoostBuyWindow> self(this);
    if (BasicButton* close = _btnClose.Get()) {
        close->SetOnClick([self] {
            if (BoostBuyWindow* w = self.Get()) w->Close();
        });
    }
    if (_adShopItem) {
        if (ButtonText* ad = _btnAd.Get()) {
            ad->SetText(Game::Localize("free"));
            ad->SetOnClick([self] {
                if (BoostBuyWindow* w = self.Get()) w->OnAdClick();
            });
        }
    }
    if (_money2Item) {
        if (ButtonTextIcon* money = _btnMoney.Get()) {
            if (const ItemCount* price = _money2Item->Price()) money->SetItemCount(*price, std::nullopt);
            money->SetOnClick([self] {
                if (BoostBuyWindow* w = self.Get()) w->OnMoneyClick();
            });
        }
    }
    // Keeps a repeated Init from adding a second listener; OnDestroy relies on the same flag to
    // remove exactly the one that was added.
    if (!_listening) {
        EventController::AddListener(EventController::EventDelegate<AdsUpdated>::Of(this, &BoostBuyWindow::OnAdsUpdated));
        _listening = true;
    }
    UpdateAdBtn();
    UpdateMoneyBtn();
}

// Runs from Init and again on each advert update event. Without an advert offer the button is
// hidden; with one it stays visible but locked until an advert is ready.
void BoostBuyWindow::UpdateAdBtn() {
    ButtonText* ad = _btnAd.Get();
    if (!ad) return;
    ad->GetGameObject().SetActive(_adShopItem != nullptr);
    if (_adShopItem) ad->SetLock(!IsBoostAdvertReady(*_adShopItem), false);
}

void BoostBuyWindow::UpdateMoneyBtn() {
    if (ButtonTextIcon* money = _btnMoney.Get()) money->GetGameObject().SetActive(_money2Item != nullptr);
}

void BoostBuyWindow::OnMoneyClick() {
    if (_money2Item) BuyItem(*_money2Item);
}

void BoostBuyWindow::OnAdClick() {
    if (!_adShopItem) return;
    engine::Handle<BoostBuyWindow> self(this);
    // The pointer is copied out so that the advert callback, which may come later, buys the offer
    // that was clicked even if Init has since replaced the member.
    const ShopItem* shopItem = _adShopItem;
    BuyShopItemForAdvert(*shopItem, [self, shopItem](const AdOptions& options) {
        if (BoostBuyWindow* w = self.Get()) w->BuyItem(*shopItem, options);
    });
}

// Success goes on to OnBuy. A failure is only logged and leaves the window open, so the player can
// try again.
void BoostBuyWindow::BuyItem(const ShopItem& shopItem) {
    UserShop* shop = PlayerShop();
    if (!shop) return;
    engine::Handle<BoostBuyWindow> self(this);
    shop->BuyItem(shopItem, true)
        .Then([self] {
            if (BoostBuyWindow* w = self.Get()) w->OnBuy();
        })
        .Catch([](const std::exception_ptr& error) {
            GameLogger::info("[BoostBuyWindow] not bought: " + foundation::DescribeException(error));
        });
}

void BoostBuyWindow::BuyItem(const ShopItem& shopItem, const AdOptions& adOptions) {
    UserShop* shop = PlayerShop();
    if (!shop) return;
    engine::Handle<BoostBuyWindow> self(this);
    shop->BuyItem(shopItem, adOptions)
        .Then([self] {
            if (BoostBuyWindow* w = self.Get()) w->OnBuy();
        })
        .Catch([](const std::exception_ptr& error) {
            GameLogger::warning("[BoostBuyWindow] not bought: " + foundation::DescribeException(error));
        });
}

// ActionPerformed is set before Close, so code reacting to the close can tell a purchase from a
// dismissal. The callback is copied to a local first, because the window and its members may not
// outlive Close.
void BoostBuyWindow::OnBuy() {
    ActionPerformed = true;
    std::function<void()> callback = _onBuyCallback;
    Close();
    if (callback) callback();
}

void BoostBuyWindow::OnDestroy() {
    if (_listening) {
        // A delegate built from the same object and method as in Init identifies the listener to
        // remove. Leaving it registered would let a later event call into a destroyed window.
        EventController::RemoveListener(EventController::EventDelegate<AdsUpdated>::Of(this, &BoostBuyWindow::OnAdsUpdated));
        _listening = false;
    }
    AbstractWindow::OnDestroy();
}

} // namespace game
