/*
 * Opens and drives the windows of a map building: its upgrades, its market, its factory and its
 * currency exchange. Each static `Of` asks the window stack for a screen and passes a callback
 * that runs `Init` on it, and `Init` fills the child views and subscribes to player data. Those
 * subscriptions hold an engine handle and check it before use, so an event that comes after the
 * window has gone does nothing. Closing the upgrades or the market window starts a chain that
 * waits for the stack to empty and then may show one offer. Steps that run after a wait look up
 * the game and the player again.
 */
#include "game/windows/upgrades/UpgradeWindows.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/core/util/TextFormatting.h"
#include "game/core/util/Utils.h"
#include "game/data/items/Item.h"
#include "game/data/items/Shop.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/hud/IHudController.h"
#include "game/hud/shell/SomeResourcesPanel.h"
#include "game/net/operations/OfferOperations.h"
#include "game/player/GameChecks.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserMaps.h"
#include "game/player/UserOfferChoose.h"
#include "game/player/UserOfferNoAds.h"
#include "game/player/UserOffers.h"
#include "game/player/UserSettings.h"
#include "game/player/UserShop.h"
#include "game/player/UserUpgrades.h"
#include "game/player/UserWindows.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/DropController.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/WindowsController.h"
#include "game/ui/YouReceiveWindow.h"
#include "game/world/MapBase.h"

namespace game {

namespace {

// Null without a game instance; every `Of` below then returns null and opens nothing.
WindowsController* Stack() { return Game::Instance() ? WindowsController::Current() : nullptr; }
UserData* Player() { return Game::Instance() ? UserData::Current() : nullptr; }

UserUpgrades* PlayerUpgrades() {
    UserData* user = Player();
    return user ? user->Upgrades() : nullptr;
}

std::string NameOf(const Entity* entity) { return entity ? Game::Localize(entity->NameKey()) : std::string(); }

void SetTitle(const engine::Handle<engine::ui::Text>& title, const std::string& text) {
    if (engine::ui::Text* label = title.Get()) label->SetText(text);
}

// Gives an empty Disposable when there is no player, so a window still initialises but gets no
// upgrade events. The windows store the result in a member that they reset in `OnDestroy`.
foundation::Disposable FollowUpgrades(std::function<void(const UpgradeData*)> onUpgrade) {
    UserUpgrades* upgrades = PlayerUpgrades();
    if (!upgrades) return {};
    return upgrades->OnUpgrade().Subscribe([onUpgrade = std::move(onUpgrade)](const UpgradeData* const& u) { onUpgrade(u); });
}

/// After two frames, once no window is open or queued.
foundation::Promise<void> WhenStackEmpty() {
    // The game instance is read inside the continuation because it may be gone after the two
    // frames. In that case the promise resolves at once, so whatever is chained on it still runs
    // and must check for the game itself.
    return Utils::NextFrame(2).Then([]() -> foundation::Promise<void> {
        IWindowsController* windows = Game::Instance() ? &Game::Windows() : nullptr;
        return windows ? windows->WhenAllClosed() : foundation::Promise<void>::Resolved();
    });
}

} // namespace

// --- upgrades window -----------------------------------------------------------------------------

UpgradesWindow* UpgradesWindow::Of(IUserMapObject& userMapObject) {
    WindowsController* stack = Stack();
    // The callback holds the record by reference, so the record must still exist when the stack
    // runs it.
    return stack ? stack->ScreenChange<UpgradesWindow>(
                       true, [&userMapObject](UpgradesWindow& w) { w.Init(userMapObject); }, true)
                 : nullptr;
}

void UpgradesWindow::Init(IUserMapObject& userMapObject) {
    SetTitle(_title, NameOf(userMapObject.GetEntity()));
    // The native advert slot stays hidden until native adverts exist.
    if (UpgradesListView* list = _upgradesList.Get()) {
        list->Init(userMapObject);
        // Rows that have no pop-up of their own share the window's single one; a row that already
        // has one keeps it. This reads `Items()`, so it has to follow the list's `Init`.
        if (InfoPopUp* popUp = _infoPopUp.Get())
            for (const auto& row : list->Items())
                if (UpgradesItemView* view = row.Get(); view && !view->_infoPopUp.Get()) view->_infoPopUp = popUp;
    }
    engine::Handle<UpgradesWindow> self(this);
    _upgradeEvent = FollowUpgrades([self](const UpgradeData*) {
        if (UpgradesWindow* window = self.Get()) window->UpdatePrices();
    });
    // Fills the resource panel now, without waiting for a first upgrade event.
    UpdatePrices();
}

// Runs again after each upgrade because a row's price depends on its level, and the next level may
// cost other items. Rows priced in items 3 and 5, and in 5 and 7, give a panel of 3, 5 and 7.
void UpgradesWindow::UpdatePrices() {
    SomeResourcesPanel* panel = _someResources.Get();
    UpgradesListView* list = _upgradesList.Get();
    if (panel && list) panel->Init(list->GetUniqPriceItems());
}

void UpgradesWindow::OnClose() {
    AbstractWindow::OnClose();
    AfterClose();
}

// The chain captures nothing of the window, so it can finish after the window is destroyed. The
// choose offer goes first; the no-ads offer is tried when there is no map, no choose offer, or
// `CheckOffers` returns false.
foundation::Promise<void> UpgradesWindow::AfterClose() {
    return WhenStackEmpty().Then([] {
        UserData* user = Player();
        UserOffers* offers = user ? user->Offers() : nullptr;
        if (!offers) return;
        Game* game = Game::Instance();
        MapBase* map = game ? game->CurrentMap.Value().get() : nullptr;
        UserOfferChoose* choose = nullptr;
        if (map && offers->TryGetOffer(choose)) {
            // Set before `CheckOffers`, and it stays set even if that call returns false and the
            // no-ads offer follows.
            if (UserSettings* settings = user->Settings()) settings->SetWasShownChooseOfferFirstTime(true);
            if (map->CheckOffers()) return;
        }
        UserOfferNoAds* noAds = nullptr;
        if (offers->TryGetOffer(noAds)) noAds->ShowAdWithWindow();
    });
}

void UpgradesWindow::OnDestroy() {
    _upgradeEvent = foundation::ScopedDisposable{};
    AbstractWindow::OnDestroy();
}

// --- upgrade market window -----------------------------------------------------------------------

UpgradeMarketWindow* UpgradeMarketWindow::Of(IUserMapObject& userMapObject) {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<UpgradeMarketWindow>(
                       true, [&userMapObject](UpgradeMarketWindow& w) { w.Init(userMapObject); })
                 : nullptr;
}

void UpgradeMarketWindow::Init(IUserMapObject& userMapObject) {
    // Kept as a bare pointer and read again in `OnClose`, so the record must outlive the window.
    _userMapObject = &userMapObject;
    SetTitle(_title, NameOf(userMapObject.GetEntity()));
    if (UpgradesListView* list = _upgradesList.Get()) list->Init(userMapObject);
    if (UpgradeObjectPanelView* panel = _upgradeObjectPanelView.Get()) panel->Init(userMapObject);
    engine::Handle<UpgradeMarketWindow> self(this);
    _upgradeEvent = FollowUpgrades([self](const UpgradeData* u) {
        if (UpgradeMarketWindow* window = self.Get()) window->OnUpgrade(u);
    });
    // Draws the panel for the current level; null is fine here because the handler ignores its
    // argument.
    OnUpgrade(nullptr);
}

void UpgradeMarketWindow::OnUpgrade(const UpgradeData*) {
    if (UpgradeObjectPanelView* panel = _upgradeObjectPanelView.Get()) panel->UpdateByCurrentLevel();
}

void UpgradeMarketWindow::OnClose() {
    AbstractWindow::OnClose();
    // The entity is taken now and passed by pointer, so the offer chain needs neither the window
    // nor the map record later.
    TryShowOneTimeOffer(_userMapObject ? _userMapObject->GetEntity() : nullptr);
}

// Resolves to true only when the offer window really opened. The checks on player level and pause
// come before the wait, so a player who fails them costs no waiting. The rest, about what the
// player can afford and has bought, is checked once the stack is empty.
foundation::Promise<bool> UpgradeMarketWindow::TryShowOneTimeOffer(const Entity* entity) {
    using BoolPromise = foundation::Promise<bool>;
    UserData* user = Player();
    const Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    if (!user || !settings || !entity) return BoolPromise::Resolved(false);
    // The limit itself passes: with `OneTimeOfferLevel` 5, level 4 stops here and level 5 goes on.
    if (user->LevelNumber() < settings->OneTimeOfferLevel) return BoolPromise::Resolved(false);
    UserWindows* windows = user->Windows();
    // A pause that has just run out passes too: with a pause of 600, a time of 599 stops and 600
    // goes on. Without a windows record the pause is not checked.
    if (windows && windows->GetTimeSinceLastOpen("one_time", 0) < settings->OfferPauseWindow)
        return BoolPromise::Resolved(false);
    return WhenStackEmpty().Then([entity]() -> bool {
        UserData* player = Player();
        UserUpgrades* upgrades = PlayerUpgrades();
        const Settings* table = Game::Instance() ? Game::Settings() : nullptr;
        GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
        if (!player || !upgrades || !table || !checks) return false;
        const std::int32_t marketLevel = upgrades->Data.GetEntityLevel(entity);
        for (const auto& [id, upgrade] : Game::Static().Upgrades().All()) {
            // Compares addresses, so `entity` must be the table's own record; an equal copy would
            // match no upgrade.
            if (upgrade.Entity() != entity) continue;
            // Each upgrade is priced at its own current level and the building's level. One
            // affordable upgrade is enough to withhold the offer; an upgrade without a price is
            // passed over.
            UpgradeData::Price price = upgrade.GetPrice(upgrades->Data.GetCurrentLevel(&upgrade), marketLevel);
            if (price && checks->EnoughItems(price.get(), false, false)) return false;
        }
        UserBankPacks* packs = player->BankPacks();
        UserBankPackItem* pack = packs ? packs->GetById(table->OneTimeOfferId) : nullptr;
        if (!pack) return false;
        // Without a bank record the pack counts as not bought.
        if (IUserBank* bank = player->Bank(); bank && bank->IsPositionBought(pack->BankPos)) return false;
        // Only a window that opened counts as shown.
        if (!Game::Windows().OpenOneTimeOfferWindow(*pack)) return false;
        if (IServiceProvider* provider = Game::ServiceProvider()) {
            // Reports the showing under the same key and number that the pause check reads. The
            // result does not wait for the answer: the promise gives true even if the request
            // fails, and the failure is swallowed.
            provider->RequestPromise(std::make_shared<OfferWindowShowedOperation>("one_time", 0), true)
                .Then([](const std::shared_ptr<BaseApiResponse>& response) {
                    if (response && Game::Instance()) Game::ServerDataUpdater().Update(*response);
                })
                .Catch([](std::exception_ptr) {});
        }
        return true;
    });
}

void UpgradeMarketWindow::OnDestroy() {
    _upgradeEvent = foundation::ScopedDisposable{};
    AbstractWindow::OnDestroy();
}

// --- factory window ------------------------------------------------------------------------------

FactoryWindow* FactoryWindow::Of(IUserMapObject& userMapObject) {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<FactoryWindow>(true, [&userMapObject](FactoryWindow& w) { w.Init(userMapObject); })
                 : nullptr;
}

// Three sources keep the window current: changes of capacity or rate refresh the level panel and
// the bar's maximum, a per-frame callback refreshes the count, and the button starts a claim.
void FactoryWindow::Init(IUserMapObject& userMapObject) {
    _userMapObject = &userMapObject;
    if (UpgradeObjectPanelView* panel = _upgradeObjectPanelView.Get()) panel->Init(userMapObject);
    if (UpgradesListView* list = _upgradesList.Get()) list->Init(userMapObject);
    engine::Handle<FactoryWindow> self(this);
    // Capacity and rate are reached through the concrete `UserMapObject`; for another kind of
    // record these two subscriptions are left out and the rest of the window still works.
    if (auto* record = dynamic_cast<UserMapObject*>(&userMapObject)) {
        for (const auto* value : {record->Capacity(), record->Rate()}) {
            if (!value) continue;
            _subscriptions.Add(value->Subscribe([self](const float&) {
                if (FactoryWindow* window = self.Get()) window->UpdateByCurrentLevel();
            }));
        }
    }
    const Entity* entity = userMapObject.GetEntity();
    SetTitle(_title, NameOf(entity));
    if (engine::ui::Image* icon = _itemIcon.Get()) IconPlacer::LoadItemImage(icon, entity ? entity->Item() : nullptr, true);
    // The count inside is polled each frame, so everything in `UpdateCurrentCount` has to stay
    // cheap.
    _subscriptions.Add(Utils::ForEachFrame([self] {
        if (FactoryWindow* window = self.Get()) window->UpdateCurrentCount();
    }));
    UpdateCurrentCount();
    if (ButtonText* claim = _claimButton.Get()) {
        claim->SetText(Game::Localize("claim"));
        claim->SetOnClick([self] {
            if (FactoryWindow* window = self.Get()) window->Claim();
        });
    }
    // The native advert slot stays hidden until native adverts exist.
    if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void FactoryWindow::UpdateByCurrentLevel() {
    if (UpgradeObjectPanelView* panel = _upgradeObjectPanelView.Get()) panel->UpdateByCurrentLevel();
    auto* record = dynamic_cast<UserMapObject*>(_userMapObject);
    if (engine::ui::Slider* bar = _itemProgressBar.Get(); bar && record && record->Capacity())
        bar->SetMaxValue(record->Capacity()->Value());
}

void FactoryWindow::UpdateCurrentCount() {
    if (!_userMapObject) return;
    const float inside = _userMapObject->ItemCountInside();
    if (engine::ui::Text* count = _itemCount.Get()) count->SetText(TextFormatting::ToKiloFormat(inside));
    if (engine::ui::Slider* bar = _itemProgressBar.Get()) bar->SetValue(inside);
    if (ButtonText* claim = _claimButton.Get()) {
        const bool locked = !_userMapObject->CanClaim();
        // Calls `SetLock` only when the lock flag or the touch state disagrees with the wanted
        // state, as this runs every frame. For example, with `locked` false, a button whose flag
        // is already false but which is not touchable is still set again.
        if (claim->Locked != locked || claim->Touchable() == locked) claim->SetLock(locked, false);
    }
}

// An ordinary factory is emptied at once, without doubling. The one that is `Factory_1` goes
// through a reward window first, and its items are claimed only when that window completes.
void FactoryWindow::Claim() {
    auto* record = dynamic_cast<UserMapObject*>(_userMapObject);
    if (!record) return;
    const Entity* entity = record->GetEntity();
    const bool first = entity && Game::Settings() && entity == Game::Static().Entities().Factory_1();
    if (!first) {
        record->ClaimItemInside(false);
        UpdateCurrentCount();
        return;
    }
    // `entity` cannot be null here, since `first` requires it. An entity without an item gives id
    // 0.
    const Item* item = entity->Item();
    YouReceiveWindow* reward = YouReceiveWindow::Of(ItemCount(item ? item->Id : 0, record->ItemCountInside()), true,
                                                    UserAdTypes::FACTORY_REWARD_DOUBLE);
    // If the reward window does not open, nothing is claimed and the items stay inside.
    if (!reward) return;
    engine::Handle<YouReceiveWindow> window(reward);
    reward->OnCompletePromise.Then([window, record] {
        YouReceiveWindow* done = window.Get();
        // A window that is already gone counts as not doubled, so the claim still goes through at
        // the plain amount.
        const bool doubled = done && done->WasRewardDoubled;
        // The drop uses the amount this call returns, not the one shown when the reward window
        // opened. An empty result means no drop.
        std::optional<ItemCount> claimed = record->ClaimItemInside(doubled);
        if (!claimed || !Game::Instance()) return;
        if (DropController* drops = Game::HUD().DropController()) drops->DropItem(*claimed, glm::vec3(0.f), true, false, false);
    });
}

// --- currency changer ----------------------------------------------------------------------------

void CurrencyChangerItemView::Init(const ShopItem& shopItem) {
    // Only the address is kept, so the shop item must outlive the row; the window passes entries
    // of the static shop table.
    _shopItem = &shopItem;
    if (ItemCountView* from = _from.Get(); from && shopItem.Price()) from->SetItemCount(*shopItem.Price());
    if (ItemCountView* to = _to.Get()) to->SetItemCount(shopItem.BuyItemCount());
    UserData* user = Player();
    UserItems* items = user ? user->Items() : nullptr;
    const ItemCount* price = shopItem.Price();
    engine::Handle<CurrencyChangerItemView> self(this);
    // Follows the player's amount of the price item, so the button changes as soon as that amount
    // does. An item without a price has nothing to follow.
    if (UserItems::Amount* held = items && price ? items->GetReactiveProperty(price->ItemId) : nullptr) {
        _amount = held->Subscribe([self](const double&) {
            if (CurrencyChangerItemView* row = self.Get()) row->UpdateButton();
        });
    }
    if (ButtonText* button = _btn.Get()) {
        button->SetText(Game::Localize("get"));
        button->SetOnClick([self] {
            if (CurrencyChangerItemView* row = self.Get()) row->Exchange();
        });
    }
    UpdateButton();
}

void CurrencyChangerItemView::UpdateButton() {
    ButtonText* button = _btn.Get();
    if (!button || !_shopItem) return;
    const ItemCount* price = _shopItem->Price();
    GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
    // An item without a price is always available; a priced one stays disabled while there are no
    // checks to ask.
    const bool enough = !price || (checks && checks->EnoughItems(*price, false, false));
    button->SetEnabled(enough);
}

// The returned promise resolves in every early exit, so a caller cannot tell from it whether
// anything was bought. The price is checked again here, whatever state the button was in.
foundation::Promise<void> CurrencyChangerItemView::Exchange() {
    UserData* user = Player();
    UserShop* shop = user ? user->Shop() : nullptr;
    GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
    if (!_shopItem || !shop || !checks) return foundation::Promise<void>::Resolved();
    if (const ItemCount* price = _shopItem->Price(); price && !checks->EnoughItems(*price, true, false))
        return foundation::Promise<void>::Resolved();
    // Copied before the purchase starts, so the continuation does not depend on the row for the
    // amount to drop.
    const ItemCount received = _shopItem->BuyItemCount();
    engine::Handle<CurrencyChangerItemView> self(this);
    // The reward flies once the purchase went through: a refused exchange shows nothing.
    return shop->BuyItem(*_shopItem, true)
        .Then([self, received] {
            CurrencyChangerItemView* row = self.Get();
            // If the row has gone, only the flying reward is skipped; the purchase itself is
            // already complete.
            if (!row || !Game::Instance()) return;
            ItemCountView* to = row->_to.Get();
            const glm::vec3 from = to ? to->GetTransform().Position() : glm::vec3(0.f);
            if (DropController* drops = Game::HUD().DropController()) drops->DropItem(received, from, true, false, false);
            row->UpdateButton();
        })
        .Catch([self](std::exception_ptr) {
            // A failed purchase ends here as a resolved promise, and the button is worked out
            // afresh from the current amount.
            if (CurrencyChangerItemView* row = self.Get()) row->UpdateButton();
        });
}

CurrencyChangerWindow* CurrencyChangerWindow::Of(const Entity& entity) {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<CurrencyChangerWindow>(true, [&entity](CurrencyChangerWindow& w) { w.Init(entity); })
                 : nullptr;
}

void CurrencyChangerWindow::Init(const Entity& entity) {
    SetTitle(_title, NameOf(&entity));
    CurrencyChangerItemView* original = _template.Get();
    engine::GameObject* container = _itemsContainer.Get();
    if (!original || !container || !Game::Settings()) return;
    // The template is switched on while it is copied and off again after the loop, so that the
    // copies show and the template does not.
    original->GetGameObject().SetActive(true);
    for (const auto& [id, shopItem] : Game::Static().Shop().All()) {
        // Matches by address, so the window must be opened with the entity record that the shop
        // table refers to. If none matches, the list stays empty.
        if (shopItem.Entity() != &entity) continue;
        engine::GameObject& copy = GetEngine().Instantiate(original->GetGameObject(), container);
        if (auto* row = copy.GetComponent<CurrencyChangerItemView>()) {
            row->Init(shopItem);
            _items.emplace_back(row);
        }
    }
    original->GetGameObject().SetActive(false);
}

} // namespace game
