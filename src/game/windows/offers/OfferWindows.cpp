/*
 * Fills the offer windows and routes their buy buttons to the bank. Each Of goes through the
 * window stack, which gets a lambda running Init; Init writes the texts, builds the item views
 * from a hidden template and wires the buttons. Purchases go through BuyBankOffer, after which the
 * window closes without waiting for a result. Closing the kill offer by hand takes a detour: an
 * alert opens above it and its answer comes back through a callback. Click handlers hold handles
 * to their windows, so they do nothing to a window that has gone.
 */
#include "game/windows/offers/OfferWindows.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/static/tables/Entities.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserData.h"
#include "game/player/UserOfferChoose.h"
#include "game/player/UserSettings.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/WindowsController.h"
#include "game/windows/bank/BankWindow.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"

namespace game {

namespace {

UserData* Player() { return Game::Instance() ? UserData::Current() : nullptr; }

// Null when there is no game or no player, so callers test one pointer instead of the whole chain.
IUserBank* Bank() {
    UserData* user = Player();
    return user ? user->Bank() : nullptr;
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

WindowsController* Stack() { return Game::Instance() ? WindowsController::Current() : nullptr; }

/// Copies of the template beside it, one per item that gives something.
std::vector<ItemCountView*> ListCounts(ItemCountView* itemCountTemplate, const std::vector<ItemCount>& items) {
    std::vector<ItemCountView*> views;
    if (!itemCountTemplate) return views;
    engine::GameObject& original = itemCountTemplate->GetGameObject();
    // The template is switched on while it is copied, so the copies come from an active object; it
    // is hidden again after the loop.
    original.SetActive(true);
    for (const ItemCount& entry : items) {
        // Id 0 marks an entry that gives nothing: ids 5, 0, 7 produce two views.
        if (entry.ItemId == 0) continue;
        // The copy gets the template's parent, so it sits in the same container.
        engine::GameObject& copy = original.GetEngine().Instantiate(original, original.Parent());
        if (auto* view = copy.GetComponent<ItemCountView>()) {
            view->SetItemCount(entry);
            views.push_back(view);
        }
    }
    original.SetActive(false);
    return views;
}

} // namespace

// Without a bank this does nothing, and it reports no result; the windows close either way.
void BuyBankOffer(const UserBankItem* offer) {
    if (IUserBank* bank = Bank()) bank->Buy(offer, std::make_shared<ShopMetaPayment>(offer, true));
}

// --- choose ----------------------------------------------------------------------------------

ChooseOfferWindow* ChooseOfferWindow::Of(UserOfferChoose& offer) {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<ChooseOfferWindow>(true, [&offer](ChooseOfferWindow& w) { w.Init(offer); })
                 : nullptr;
}

void ChooseOfferWindow::Init(UserOfferChoose& offer) {
    // Only the address is kept. The offer must outlive the window, because the timer keeps reading
    // it through UpdateTime.
    _offer = &offer;
    SetText(_title.Get(), offer.Title());
    const std::optional<ServerOfferChoose>& data = offer.Data;
    // Both the data and its limit are optional; if either is missing the count is an empty string.
    const std::string limit = data && data->BuyLimit ? std::to_string(*data->BuyLimit) : std::string();
    const BasePrefabs* prefabs = Game::FindBasePrefabs();
    // Opaque green stands in when the base prefabs cannot be found.
    const foundation::Color good = prefabs ? prefabs->TextGoodColor : foundation::Color{0, 1, 0, 1};
    // The number is coloured before it goes into the localized sentence, so the colour covers the
    // number alone.
    SetText(_availableCount.Get(), Game::Localize("available_count_left", {TextFormatting::GetColoredText(limit, good)}));
    SetText(_buttonSale.Get(), data ? data->Sale : std::string());
    IUserBank* bank = Bank();
    // The set has its own bank position, separate from the cards' positions. It stays null if the
    // bank, the data or the position is missing, and the button then gets an empty label.
    const UserBankItem* setOffer = bank && data && data->BankPosition ? bank->GetById(*data->BankPosition) : nullptr;
    if (ButtonText* buy = _buyButton.Get()) {
        buy->SetText(Game::Localize("buy_all", {setOffer ? setOffer->Label() : std::string()}));
        engine::Handle<ChooseOfferWindow> self(this);
        buy->SetOnClick([self, setOffer] {
            BuyBankOffer(setOffer);
            if (ChooseOfferWindow* w = self.Get()) w->Close();
        });
    }
    // Cards are matched to offers by index. With three cards and two offers, cards 0 and 1 are
    // filled and card 2 is hidden; offers beyond the last card are not shown.
    for (std::size_t i = 0; i < _totems.size(); ++i) {
        ChooseOfferTotem* totem = _totems[i].Get();
        if (!totem) continue;
        const bool has = data && i < data->Offers.size();
        totem->GetGameObject().SetActive(has);
        // Init comes after SetActive because it may hide the card again; in the opposite order a
        // card without a bank offer would reappear.
        if (has) totem->Init(*this, data->Offers[i]);
    }
    // Fills the time label at once instead of leaving it blank until the first tick.
    UpdateTime();
    engine::Handle<ChooseOfferWindow> self(this);
    // The subscription lives in _timer and reaches the window through a handle, so a late tick
    // cannot touch a destroyed window.
    _timer = GameTime::Subscribe([self] {
        if (ChooseOfferWindow* w = self.Get()) w->UpdateTime();
    });
}

void ChooseOfferWindow::UpdateTime() {
    if (_offer) SetText(_time.Get(), _offer->TimeLeftString());
}

void ChooseOfferWindow::OnDestroy() {
    // Drops the time subscription before the base class tears the window down.
    _timer = {};
    AbstractWindow::OnDestroy();
}

void ChooseOfferTotem::Init(ChooseOfferWindow& window, const ServerOfferChooseTotem& card) {
    IUserBank* bank = Bank();
    const UserBankItem* offer = bank && card.BankPosition ? bank->GetById(*card.BankPosition) : nullptr;
    // A card whose bank offer is unknown cannot be bought: it does not show.
    if (!offer) {
        GetGameObject().SetActive(false);
        return;
    }
    _views = ListCounts(_itemCountTemplate.Get(), offer->BuyItems());
    SetText(_offerText.Get(), Game::Localize("best_deal"));
    if (ButtonText* buy = _buyButton.Get()) {
        buy->SetText(offer->Label());
        // The handle points to the window, not the card: buying one card closes the whole offer.
        engine::Handle<ChooseOfferWindow> owner(&window);
        buy->SetOnClick([owner, offer] {
            BuyBankOffer(offer);
            if (ChooseOfferWindow* w = owner.Get()) w->Close();
        });
    }
}

// --- kill offer ----------------------------------------------------------------------------

KillOfferWindow* KillOfferWindow::Of(UserBankPackItem& pack) {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<KillOfferWindow>(true, [&pack](KillOfferWindow& w) { w.Init(pack); }) : nullptr;
}

void KillOfferWindow::Init(UserBankPackItem& pack) {
    UserData* user = Player();
    // The time is stored on opening, before any early return, so it counts whether or not the
    // player buys.
    if (user && user->Settings()) user->Settings()->SetLastKillOfferTime(GameTime::Now());
    _pack = &pack;
    SetText(_title.Get(), pack.Name());
    SetText(_desc.Get(), Game::Localize("kill_offer_desc"));
    SetText(_bestDeal.Get(), Game::Localize("best_deal"));
    if (BasicButton* close = _btnClose.Get()) {
        engine::Handle<KillOfferWindow> self(this);
        close->SetOnClick([self] {
            if (KillOfferWindow* w = self.Get()) w->CloseByPlayer();
        });
    }

    // The local shared pointer keeps the map alive while the raw pointers taken from it below are
    // in use.
    std::shared_ptr<MapBase> map = Game::Instance() ? Game::Instance()->CurrentMap.Value() : nullptr;
    MapObjectBase* market = map ? map->GetMapObjectById(UPGRADE_MARKET_ID) : nullptr;
    IUserMapObject* marketObject = market ? market->UserMapObject() : nullptr;
    const Entity* entity = marketObject ? marketObject->GetEntity() : nullptr;
    // Without upgrade data on the market's entity, Init ends here with the texts and the close
    // button set, leaving the picture, buy button and items as they were.
    if (!entity || !entity->UpgradeData()) return;

    if (!_upgradeIcons.empty()) {
        // A negative level is raised to 0 before the cast, since as an unsigned value it would
        // become huge and select the last picture. With four pictures, level 2 takes index 2 and
        // level 9 takes min(9, 3) = 3. The emptiness test above keeps size() - 1 from wrapping.
        const std::size_t level = static_cast<std::size_t>(std::max(0, marketObject->Level()));
        // A level past the list shows the last picture.
        _iconName = _upgradeIcons[std::min(level, _upgradeIcons.size() - 1)];
        if (engine::ui::Image* icon = _icon.Get()) IconPlacer::LoadFromAssets(icon, _iconName, true, false, true);
    }
    const UserBankItem* offer = pack.BankItem();
    if (ButtonText* buy = _btnBuy.Get()) {
        buy->SetText(offer ? offer->Label() : std::string());
        engine::Handle<KillOfferWindow> self(this);
        buy->SetOnClick([self, offer] {
            BuyBankOffer(offer);
            if (KillOfferWindow* w = self.Get()) {
                // Set before Close, so a close request from the player after this point skips the
                // alert.
                w->_wasBought = true;
                w->Close();
            }
        });
    }
    _views = ListItemCounts(_itemCountTemplate.Get(), pack.Items(), true);
}

void KillOfferWindow::CloseByPlayer() {
    // After a purchase, or before Init has set a pack, there is nothing to ask about. This test
    // also makes the dereference of _pack below valid.
    if (_wasBought || !_pack) {
        Close();
        return;
    }
    // A second press while the question is pending is ignored, so alerts do not pile up.
    if (_asking) return;
    _asking = true;
    engine::Handle<KillOfferWindow> self(this);
    KillOfferAlertWindow* alert = KillOfferAlertWindow::Of(*_pack, [self](bool leave) {
        KillOfferWindow* w = self.Get();
        if (!w) return;
        // Cleared on either answer, so after a "no" the next close attempt asks again.
        w->_asking = false;
        if (leave) w->Close();
    });
    // If the alert was refused, no answer will come; without this reset the player's close would
    // be ignored from then on.
    if (!alert) _asking = false;
}

KillOfferAlertWindow* KillOfferAlertWindow::Of(UserBankPackItem& pack, std::function<void(bool)> callback) {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<KillOfferAlertWindow>(
                       false, [&pack, callback](KillOfferAlertWindow& w) { w.Init(pack, callback); }, true)
                 : nullptr;
}

void KillOfferAlertWindow::Init(UserBankPackItem& pack, std::function<void(bool)> callback) {
    _pack = &pack;
    _callback = std::move(callback);
    SetText(_title.Get(), Game::Localize("kill_offer_alert_title"));
    SetText(_desc.Get(), Game::Localize("kill_offer_alert_desc"));
    engine::Handle<KillOfferAlertWindow> self(this);
    if (ButtonText* yes = _yesBtn.Get()) {
        yes->SetText(Game::Localize("yes"));
        yes->SetOnClick([self] {
            if (KillOfferAlertWindow* w = self.Get()) w->Answer(true);
        });
    }
    if (ButtonText* no = _noBtn.Get()) {
        no->SetText(Game::Localize("no"));
        no->SetOnClick([self] {
            if (KillOfferAlertWindow* w = self.Get()) w->Answer(false);
        });
    }
    ListItemCounts(_itemCountTemplate.Get(), pack.Items(), true);
}

void KillOfferAlertWindow::Answer(bool yes) {
    // The callback is moved to a local, so it survives whatever Close does to this window. The
    // field is then emptied explicitly, because a moved-from function has no guaranteed state; a
    // second click finds nothing to call.
    std::function<void(bool)> callback = std::move(_callback);
    _callback = {};
    Close();
    // Runs after Close, so the alert is told to close before the offer window reacts to the
    // answer.
    if (callback) callback(yes);
}

// --- one-time offer ------------------------------------------------------------------------

OneTimeOfferWindow* OneTimeOfferWindow::Of(UserBankPackItem& pack) {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<OneTimeOfferWindow>(true, [&pack](OneTimeOfferWindow& w) { w.Init(pack); })
                 : nullptr;
}

void OneTimeOfferWindow::Init(UserBankPackItem& pack) {
    _oneTimeOfferPack = &pack;
    SetText(_title.Get(), pack.Name());
    const UserBankItem* offer = pack.BankItem();
    if (ButtonText* buy = _btnBuy.Get()) {
        // A pack without a bank item still opens, with an empty button label.
        buy->SetText(offer ? offer->Label() : std::string());
        engine::Handle<OneTimeOfferWindow> self(this);
        buy->SetOnClick([self, offer] {
            BuyBankOffer(offer);
            if (OneTimeOfferWindow* w = self.Get()) w->Close();
        });
    }
    _views = ListItemCounts(_itemCountTemplate.Get(), pack.Items(), true);
}

// The registered names match what each class returns from TypeName; keep the two in step when
// renaming.
void RegisterOfferWindowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ChooseOfferWindow>("ChooseOfferWindow");
    ComponentRegistry::Register<ChooseOfferTotem>("ChooseOfferTotem");
    ComponentRegistry::Register<KillOfferWindow>("KillOfferWindow");
    ComponentRegistry::Register<KillOfferAlertWindow>("KillOfferAlertWindow");
    ComponentRegistry::Register<OneTimeOfferWindow>("OneTimeOfferWindow");
}

} // namespace game
