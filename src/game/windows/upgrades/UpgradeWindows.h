#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/Disposable.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"
#include "game/windows/upgrades/UpgradeViews.h"

namespace game {

class IUserMapObject;
class SomeResourcesPanel;
struct Entity;
struct ShopItem;

/// The bot market's window (and any building's through it): the building's upgrades and the
/// player's amounts of what they cost. Hides the HUD. The records passed to the windows are
/// the player's map objects, which outlive them.
class UpgradesWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "UpgradesWindow";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<UpgradesListView> _upgradesList;
    engine::Handle<SomeResourcesPanel> _someResources;
    engine::Handle<InfoPopUp> _infoPopUp;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &UpgradesWindow::_title);
        d.Field("_upgradesList", &UpgradesWindow::_upgradesList);
        d.Field("_someResources", &UpgradesWindow::_someResources);
        d.Field("_infoPopUp", &UpgradesWindow::_infoPopUp);
    }

    /// Closes the others and minimises the top one; none while new windows are locked.
    static UpgradesWindow* Of(IUserMapObject& userMapObject);
    void Init(IUserMapObject& userMapObject);
    void UpdatePrices();
    /// After the stack has emptied: the choose offer when due, else the interstitial gate of
    /// the no-ads offer. Resolved when that step has run.
    static foundation::Promise<void> AfterClose();
    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    foundation::ScopedDisposable _upgradeEvent;
};

/// The upgrade market: the building's own level and its other upgrades. Leaves the HUD
/// visible. Its close may present the one-time offer once the stack is empty.
class UpgradeMarketWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "UpgradeMarketWindow";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<UpgradeObjectPanelView> _upgradeObjectPanelView;
    engine::Handle<UpgradesListView> _upgradesList;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &UpgradeMarketWindow::_title);
        d.Field("_upgradeObjectPanelView", &UpgradeMarketWindow::_upgradeObjectPanelView);
        d.Field("_upgradesList", &UpgradeMarketWindow::_upgradesList);
    }

    static UpgradeMarketWindow* Of(IUserMapObject& userMapObject);
    void Init(IUserMapObject& userMapObject);
    void OnUpgrade(const UpgradeData* upgrade);
    /// The one-time offer's gate for the market `entity` once the stack is empty: level, pause,
    /// nothing of the market affordable, the pack not bought. The offer is reported shown only
    /// when its window opened. Resolves with whether it opened.
    static foundation::Promise<bool> TryShowOneTimeOffer(const Entity* entity);
    bool HideHudAll() const override { return false; }
    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    const IUserMapObject* _userMapObject = nullptr;
    foundation::ScopedDisposable _upgradeEvent;
};

/// A factory: its stock with the claim button, its own level and its other upgrades. Leaves
/// the HUD visible.
class FactoryWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "FactoryWindow";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<UpgradeObjectPanelView> _upgradeObjectPanelView;
    engine::Handle<UpgradesListView> _upgradesList;
    engine::Handle<engine::ui::Image> _itemIcon;
    engine::Handle<engine::ui::Slider> _itemProgressBar;
    engine::Handle<engine::ui::Text> _itemCount;
    engine::Handle<ButtonText> _claimButton;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &FactoryWindow::_title);
        d.Field("_upgradeObjectPanelView", &FactoryWindow::_upgradeObjectPanelView);
        d.Field("_upgradesList", &FactoryWindow::_upgradesList);
        d.Field("_itemIcon", &FactoryWindow::_itemIcon);
        d.Field("_itemProgressBar", &FactoryWindow::_itemProgressBar);
        d.Field("_itemCount", &FactoryWindow::_itemCount);
        d.Field("_claimButton", &FactoryWindow::_claimButton);
    }

    static FactoryWindow* Of(IUserMapObject& userMapObject);
    void Init(IUserMapObject& userMapObject);
    void UpdateCurrentCount();
    void UpdateByCurrentLevel();
    /// The claim button's action.
    void Claim();
    bool HideHudAll() const override { return false; }
    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnDestroy() override { _subscriptions.Dispose(); }

private:
    IUserMapObject* _userMapObject = nullptr;
    foundation::CompositeDisposable _subscriptions;
};

/// One exchange of the currency changer: what is paid, what is received, and its button,
/// enabled exactly while the player holds the price.
class CurrencyChangerItemView : public engine::Component {
public:
    engine::Handle<ButtonText> _btn;
    engine::Handle<ItemCountView> _from;
    engine::Handle<ItemCountView> _to;

    static void Describe(auto& d) {
        d.Field("_btn", &CurrencyChangerItemView::_btn);
        d.Field("_from", &CurrencyChangerItemView::_from);
        d.Field("_to", &CurrencyChangerItemView::_to);
    }

    void Init(const ShopItem& shopItem);
    void UpdateButton();
    /// The button's action; the received items fly once the purchase has gone through.
    foundation::Promise<void> Exchange();
    const ShopItem* Offer() const { return _shopItem; }
    std::string_view TypeName() const override { return "CurrencyChangerItemView"; }

protected:
    void OnDestroy() override { _amount = foundation::ScopedDisposable{}; }

private:
    const ShopItem* _shopItem = nullptr;
    foundation::ScopedDisposable _amount;
};

/// The currency changer: one row per shop item of the building's entity. Leaves the HUD
/// visible.
class CurrencyChangerWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "CurrencyChangerWindow";

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::GameObject> _itemsContainer;
    engine::Handle<CurrencyChangerItemView> _template;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &CurrencyChangerWindow::_title);
        d.Field("_itemsContainer", &CurrencyChangerWindow::_itemsContainer);
        d.Field("_template", &CurrencyChangerWindow::_template);
    }

    static CurrencyChangerWindow* Of(const Entity& entity);
    void Init(const Entity& entity);
    const std::vector<engine::Handle<CurrencyChangerItemView>>& Items() const { return _items; }
    bool HideHudAll() const override { return false; }
    std::string_view TypeName() const override { return TYPE; }

private:
    std::vector<engine::Handle<CurrencyChangerItemView>> _items;
};

} // namespace game
