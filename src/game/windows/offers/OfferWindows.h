/*
 * Declares the windows that sell bank offers: a pick-one offer with cards, a pack shown after
 * death with its confirmation alert, and a one-time pack. They share one pattern: a static Of
 * opens the window through the stack and may return null, Init fills it from the offer, and
 * Describe exposes the interface handles by name. Offers and packs are held as plain pointers that
 * the windows do not own, so they must stay alive while a window uses them. The item views
 * returned for inspection are likewise pointers to scene objects owned elsewhere.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/net/records/ServerOffer.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"

namespace game {

class UserBankItem;
class UserBankPackItem;
class UserOfferChoose;
// Declared ahead because the card's Init takes the window, while the window in turn holds handles
// to cards.
class ChooseOfferWindow;

/// Starts the store purchase of `offer` with a shop meta payment that shows the reward.
void BuyBankOffer(const UserBankItem* offer);

/// One card of the choose offer: its items and its own buy button.
class ChooseOfferTotem : public engine::Component {
public:
    // The model for the item views: copies of it are shown, and it is itself hidden once they are
    // made.
    engine::Handle<ItemCountView> _itemCountTemplate;
    engine::Handle<engine::ui::Text> _offerText;
    engine::Handle<ButtonText> _buyButton;

    // Unlike the windows' versions, this one has no base Describe to call first. A new handle has
    // to be added here as well, or it stays unknown to the descriptor.
    static void Describe(auto& d) {
        d.Field("_itemCountTemplate", &ChooseOfferTotem::_itemCountTemplate);
        d.Field("_offerText", &ChooseOfferTotem::_offerText);
        d.Field("_buyButton", &ChooseOfferTotem::_buyButton);
    }

    // Hides the card when its bank offer cannot be found, so the caller must activate the card
    // before this call, not after.
    void Init(ChooseOfferWindow& window, const ServerOfferChooseTotem& card);
    // Empty until Init has run, and still empty if the card was hidden for lack of an offer.
    const std::vector<ItemCountView*>& ItemViews() const { return _views; }
    std::string_view TypeName() const override { return "ChooseOfferTotem"; }

private:
    std::vector<ItemCountView*> _views;
};

/// The pick-one offer: cards of bank offers and a button that buys the whole set.
class ChooseOfferWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "ChooseOfferWindow";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::ui::Text> _time;
    engine::Handle<engine::ui::Text> _availableCount;
    // The order matters: card i shows offer i of the data. Empty handles are skipped without
    // shifting the others.
    std::vector<engine::Handle<ChooseOfferTotem>> _totems;
    // Buys the whole set; the cards carry their own buttons for single offers.
    engine::Handle<ButtonText> _buyButton;
    engine::Handle<engine::ui::Text> _buttonSale;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &ChooseOfferWindow::_title);
        d.Field("_time", &ChooseOfferWindow::_time);
        d.Field("_availableCount", &ChooseOfferWindow::_availableCount);
        d.Field("_totems", &ChooseOfferWindow::_totems);
        d.Field("_buyButton", &ChooseOfferWindow::_buyButton);
        d.Field("_buttonSale", &ChooseOfferWindow::_buttonSale);
    }

    /// Closes the others; none when refused.
    static ChooseOfferWindow* Of(UserOfferChoose& offer);
    void Init(UserOfferChoose& offer);
    // Rewrites the remaining time. Init calls it once directly, then the time subscription repeats
    // it; before Init it does nothing.
    void UpdateTime();
    UserOfferChoose* Offer() const { return _offer; }
    std::string_view TypeName() const override { return TYPE; }

protected:
    // Ends the time subscription, then lets the base class finish.
    void OnDestroy() override;

private:
    // Not owned; null until Init.
    UserOfferChoose* _offer = nullptr;
    // Owns the GameTime subscription that drives UpdateTime.
    foundation::ScopedDisposable _timer;
};

class KillOfferAlertWindow;

/// The pack offered after the character's death. Its own close asks first.
class KillOfferWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "KillOfferWindow";
    // Looked up on the current map; the level of the object with this id picks the picture from
    // _upgradeIcons.
    static constexpr const char* UPGRADE_MARKET_ID = "UpgradeMarket_1";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::ui::Text> _desc;
    engine::Handle<engine::ui::Text> _bestDeal;
    engine::Handle<ItemCountView> _itemCountTemplate;
    engine::Handle<ButtonText> _btnBuy;
    engine::Handle<BasicButton> _btnClose;
    engine::Handle<engine::ui::Image> _icon;
    /// Asset names of the pictures, one per upgrade market level.
    std::vector<std::string> _upgradeIcons;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &KillOfferWindow::_title);
        d.Field("_desc", &KillOfferWindow::_desc);
        d.Field("_bestDeal", &KillOfferWindow::_bestDeal);
        d.Field("_itemCountTemplate", &KillOfferWindow::_itemCountTemplate);
        d.Field("_btnBuy", &KillOfferWindow::_btnBuy);
        d.Field("_btnClose", &KillOfferWindow::_btnClose);
        d.Field("_icon", &KillOfferWindow::_icon);
        d.Field("_upgradeIcons", &KillOfferWindow::_upgradeIcons);
    }

    static KillOfferWindow* Of(UserBankPackItem& pack);
    void Init(UserBankPackItem& pack);
    /// The player's own close (its button, the back key): asks the alert unless bought.
    void CloseByPlayer();
    // Sends the back key through the same question as the close button, so neither way out skips
    // the alert.
    void Back() override { CloseByPlayer(); }
    /// The picture shown, empty when none.
    const std::string& IconName() const { return _iconName; }
    const std::vector<ItemCountView*>& ItemViews() const { return _views; }
    // Turns true when the buy button is pressed, not when a payment is confirmed.
    bool WasBought() const { return _wasBought; }
    std::string_view TypeName() const override { return TYPE; }

private:
    UserBankPackItem* _pack = nullptr;
    // Lets CloseByPlayer close at once instead of asking.
    bool _wasBought = false;
    // True while the alert's answer is pending. It must be cleared whenever the alert answers or
    // fails to open, or the player's close stays blocked.
    bool _asking = false;
    // Stays empty if the upgrade market is not found or the picture list is empty.
    std::string _iconName;
    std::vector<ItemCountView*> _views;
};

/// Asks whether to leave the kill offer.
class KillOfferAlertWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "KillOfferAlertWindow";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::ui::Text> _desc;
    engine::Handle<ButtonText> _yesBtn;
    engine::Handle<ButtonText> _noBtn;
    engine::Handle<ItemCountView> _itemCountTemplate;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &KillOfferAlertWindow::_title);
        d.Field("_desc", &KillOfferAlertWindow::_desc);
        d.Field("_yesBtn", &KillOfferAlertWindow::_yesBtn);
        d.Field("_noBtn", &KillOfferAlertWindow::_noBtn);
        d.Field("_itemCountTemplate", &KillOfferAlertWindow::_itemCountTemplate);
    }

    /// Keeps the other windows, minimizing the top one.
    static KillOfferAlertWindow* Of(UserBankPackItem& pack, std::function<void(bool)> callback);
    // The callback receives true when the player chooses to leave the offer and false when they
    // stay.
    void Init(UserBankPackItem& pack, std::function<void(bool)> callback);
    // Closes the alert, then passes the answer on; repeated calls do not reach the callback again.
    void Answer(bool yes);
    std::string_view TypeName() const override { return TYPE; }

private:
    // Emptied by the first answer, so it runs at most once. An empty function is accepted and
    // simply not called.
    std::function<void(bool)> _callback;
    UserBankPackItem* _pack = nullptr;
};

/// The one-time pack.
class OneTimeOfferWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "OneTimeOfferWindow";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<ItemCountView> _itemCountTemplate;
    engine::Handle<ButtonText> _btnBuy;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &OneTimeOfferWindow::_title);
        d.Field("_itemCountTemplate", &OneTimeOfferWindow::_itemCountTemplate);
        d.Field("_btnBuy", &OneTimeOfferWindow::_btnBuy);
    }

    static OneTimeOfferWindow* Of(UserBankPackItem& pack);
    // Takes the title, button label and item list from the pack; the buy button closes the window
    // as soon as the purchase has been started.
    void Init(UserBankPackItem& pack);
    const std::vector<ItemCountView*>& ItemViews() const { return _views; }
    std::string_view TypeName() const override { return TYPE; }

private:
    UserBankPackItem* _oneTimeOfferPack = nullptr;
    // Filled by Init from the pack's items; the vector does not own the views.
    std::vector<ItemCountView*> _views;
};

// Has to run before these components are looked up by name in the registry.
void RegisterOfferWindowComponents();

} // namespace game
