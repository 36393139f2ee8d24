/*
 * Builds the bank window out of the player's packs and sends the clicks on its rows to a purchase.
 * Init sorts the packs into bookmarks and then groups, copies one section per group, and each
 * section picks a row template for each pack. Rows and sections point at packs owned by the
 * player's data, and clicks, timers and events reach them through handles, which turn null when
 * the object goes. A shared instance handle lets Of reuse an open window. ScrollToItem searches
 * the lists Init filled, so it must run after it.
 */
#include "game/windows/bank/BankWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Input.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/items/Shop.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/hud/IHudController.h"
#include "game/hud/shell/SomeResourcesPanel.h"
#include "game/player/EventsController.h"
#include "game/player/GameChecks.h"
#include "game/player/MetaPayments.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserData.h"
#include "game/player/UserOfferNoAds.h"
#include "game/player/UserOffers.h"
#include "game/player/UserShop.h"
#include "game/ui/DropController.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/TweenUtils.h"
#include "game/ui/WindowsController.h"
#include "game/windows/upgrades/UpgradeViews.h"

namespace game {

namespace {

// The game is tested before the player is asked for, and the helpers below pass the null on, so
// callers check only the final result.
UserData* Player() { return Game::Instance() ? UserData::Current() : nullptr; }

IUserBank* Bank() {
    UserData* user = Player();
    return user ? user->Bank() : nullptr;
}

std::int32_t BankPlayerLevel() {
    UserData* user = Player();
    // Without a player the level is 0, and ListItemCounts hands that to the count formulas.
    return user ? user->LevelNumber() : 0;
}

// The pointer form of the cast gives null, not an exception, when the game runs with another kind
// of events controller.
EventsController* BankEvents() { return Game::Instance() ? dynamic_cast<EventsController*>(&Game::EventsController()) : nullptr; }

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

std::string CountText(float count) {
    char buffer[32];
    // %g drops trailing zeros: 3.0 gives "3" and 2.5 gives "2.5".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(count));
    return buffer;
}

/// The count of a bank item's second buy item, when it has one.
std::optional<float> SecondBuyCount(const UserBankItem* bankItem) {
    if (!bankItem) return std::nullopt;
    const std::vector<ItemCount> items = bankItem->BuyItems();
    // Index 1 needs at least two items; with fewer there is no count, and the caller hides the
    // label.
    if (items.size() < 2) return std::nullopt;
    return items[1].Count;
}

} // namespace

// Fills a list by copying the template once per entry, under the template's own parent. The
// returned views belong to the scene, not to the caller. Of three entries whose middle one has no
// count, skipEmpty gives two views; without it there are three, the middle one showing an empty
// count.
std::vector<ItemCountView*> ListItemCounts(ItemCountView* itemCountTemplate, const std::vector<ItemCountFormula>& items,
                                           bool skipEmpty) {
    std::vector<ItemCountView*> views;
    if (!itemCountTemplate) return views;
    engine::GameObject& original = itemCountTemplate->GetGameObject();
    // On while it is copied, off after the loop, so the template is not seen as an extra entry.
    original.SetActive(true);
    const std::int32_t level = BankPlayerLevel();
    for (const ItemCountFormula& entry : items) {
        std::optional<ItemCount> count = entry.GetItemCount(level, 0, 0);
        if (skipEmpty && (!count || count->ItemId == 0)) continue;
        engine::GameObject& copy = original.GetEngine().Instantiate(original, original.Parent());
        if (auto* view = copy.GetComponent<ItemCountView>()) {
            view->SetItemCount(count.value_or(ItemCount()));
            views.push_back(view);
        }
    }
    original.SetActive(false);
    return views;
}

// --- rows ----------------------------------------------------------------------------------

void BankItemView::Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) {
    // Both pointers are stored before the early return, so a row without an icon still knows its
    // pack when clicked. They are not owned: the window and the pack must outlive the row.
    _bankWindow = &bankWindow;
    _bankPackItem = &bankPackItem;
    engine::ui::Image* icon = _icon.Get();
    if (!icon) return;
    // The icon name comes from downloaded data: it only ever names an asset.
    if (bankPackItem.NeedCustomIcon()) {
        IconPlacer::LoadFromAssets(icon, "bank/" + bankPackItem.Icon, true, false, true);
    } else if (std::optional<ItemCount> main = bankPackItem.MainItemCount()) {
        // A pack with neither a custom icon nor a main item keeps the picture the template came
        // with.
        IconPlacer::LoadItemImage(icon, main->Item(), true);
    }
}

void BankItemView::BindOwnButton() {
    // The button sits on the row's own object; a row without one simply cannot be clicked.
    auto* button = GetGameObject().GetComponent<BasicButton>();
    if (!button) return;
    engine::Handle<BankItemView> self(this);
    button->SetOnClick([self] {
        if (BankItemView* row = self.Get()) row->OnBuyClick();
    });
}

void BankItemView::OnBuyClick() {
    UserBankPackItem* pack = _bankPackItem;
    IUserBank* bank = Bank();
    if (!pack || !bank) return;
    // The shop position decides how the pack is paid for: 0 or less goes to the bank as an offer,
    // anything above is a shop item paid in game items.
    if (pack->ShopPos <= 0) {
        const UserBankItem* offer = pack->BankItem();
        bank->Buy(offer, std::make_shared<ShopMetaPayment>(offer, true));
        return;
    }
    const ShopItem* shopItem = pack->ShopItemRecord;
    UserData* user = Player();
    GameChecks* checks = Game::Checks();
    if (!shopItem || !user || !user->Shop()) return;
    // An item without prices is free and skips the check. With a price, a player who cannot afford
    // it stops here, before the shop is asked.
    if (!shopItem->Prices.empty() && checks && !checks->EnoughItems(shopItem->Prices.front(), true, false)) return;
    // Copied by value, because the callback runs when the purchase completes and the row may be
    // gone by then.
    const ItemCount bought(shopItem->ItemId, shopItem->Count());
    engine::Handle<engine::ui::Image> icon = _icon;
    engine::Handle<BankItemView> self(this);
    user->Shop()->BuyItem(*shopItem, true).Then([bought, icon, self] {
        // The game is tested again, since it may have ended while the purchase was under way.
        DropController* drops = Game::Instance() ? Game::HUD().DropController() : nullptr;
        if (!drops) return;
        // The drop starts at the icon, or at the row when there is no icon. If both are gone the
        // item is still bought, just without the drop.
        engine::Component* from = icon.Get() ? static_cast<engine::Component*>(icon.Get()) : self.Get();
        if (from) drops->DropItem(bought, from->GetTransform().Position(), false);
    });
}

void BankItemForRealView::Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) {
    BankItemView::Init(bankWindow, bankPackItem);
    const UserBankItem* offer = bankPackItem.BankItem();
    // A pack with no bank offer gets empty texts, not the template's sample ones.
    SetText(_label.Get(), offer ? offer->Label() : std::string());
    const std::optional<ItemCount> first = offer ? offer->BuyItemCount() : std::nullopt;
    SetText(_count.Get(), first ? TextFormatting::ToKiloFormat(first->Count) : std::string());
    BindOwnButton();
}

void BankItemEventView::Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) {
    // The base fills the label, the count of the first item and the click; only the second item is
    // added here. With counts of 100 and 5, the count label shows 100 and the extra view 5.
    BankItemForRealView::Init(bankWindow, bankPackItem);
    ItemCountView* extra = _additionalRewardLabel.Get();
    if (!extra) return;
    const UserBankItem* offer = bankPackItem.BankItem();
    const std::vector<ItemCount> items = offer ? offer->BuyItems() : std::vector<ItemCount>{};
    // Not every offer has a second item: then nothing shows.
    extra->GetGameObject().SetActive(items.size() >= 2);
    if (items.size() >= 2) extra->SetItemCount(items[1]);
}

void BankItemSeveralItems::Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) {
    BankItemView::Init(bankWindow, bankPackItem);
    SetText(_title.Get(), bankPackItem.Name());
    const UserBankItem* offer = bankPackItem.BankItem();
    SetText(_label.Get(), offer ? offer->Label() : std::string());
    BindOwnButton();
    // Empty entries are kept, so the number of views follows the number of entries in the pack.
    _views = ListItemCounts(_itemCountTemplate.Get(), bankPackItem.Items(), false);
}

void BankItemShopView::Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) {
    BankItemView::Init(bankWindow, bankPackItem);
    const ShopItem* shopItem = bankPackItem.ShopItemRecord;
    // Decides the look of the row: with a price the price shows, without one the timer label takes
    // its place.
    const bool hasPrice = shopItem && !shopItem->Prices.empty();
    if (ItemCountView* price = _price.Get()) {
        price->GetGameObject().SetActive(hasPrice);
        if (hasPrice) price->SetItemCount(shopItem->Prices.front());
    }
    SetActive(_timer.Get(), !hasPrice);
    if (!hasPrice) {
        engine::Handle<BankItemShopView> self(this);
        // Only rows without a price listen to the game clock. The tick goes through a handle, so
        // one that arrives after the row is gone does nothing.
        _timerSubscription = GameTime::Subscribe([self] {
            if (BankItemShopView* row = self.Get()) row->OnTimer();
        });
        // Called once by hand, so the label is right before the first tick.
        OnTimer();
    }
    SetText(_count.Get(), shopItem ? TextFormatting::ToKiloFormat(shopItem->Count()) : std::string());
    if (auto* button = GetGameObject().GetComponent<BasicButton>()) {
        engine::Handle<BankItemShopView> self(this);
        button->SetOnClick([self] {
            if (BankItemShopView* row = self.Get()) row->OnBuyClick();
        });
    }
}

void BankItemShopView::OnBuyClick() {
    BankItemView::OnBuyClick();
    // Refreshes the label straight after the click, without waiting for the next tick.
    OnTimer();
}

void BankItemShopView::OnTimer() {
    IUserBank* bank = Bank();
    const ShopItem* shopItem = _bankPackItem ? _bankPackItem->ShopItemRecord : nullptr;
    if (!bank || !shopItem) return;
    const std::int64_t left = bank->GetTimeLeftForFreeShopItem(*shopItem);
    // Time left shows as a countdown; at 0 or below the item can be taken and the label says so.
    SetText(_timer.Get(), left > 0 ? TextFormatting::GetNumericTime(left, true, true) : Game::Localize("free"));
}

// The data lives in the nested upgrade view, so this is null for a row without that view, and
// UpdateVisual then stops early.
const UpgradeData* BankUpgradeItemView::UpgradeData() const {
    UpgradesItemView* view = _upgradesItemView.Get();
    return view ? view->Data : nullptr;
}

void BankUpgradeItemView::Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) {
    BankItemView::Init(bankWindow, bankPackItem);
    // Inside this class the plain name finds the method UpgradeData, so the struct keyword is
    // needed to name the type. An unknown upgrade id gives null and leaves the nested view without
    // Init.
    const struct UpgradeData* upgrade =
        Game::Instance() ? Game::Static().Upgrades().Get(bankPackItem.Upgrades, false) : nullptr;
    if (UpgradesItemView* view = _upgradesItemView.Get(); view && upgrade) view->Init(*upgrade);
    BindOwnButton();
    UpdateVisual();
}

void BankUpgradeItemView::OnBuyClick() {
    if (UpgradesItemView* view = _upgradesItemView.Get()) view->TryPurchase();
    // A purchase can change the level, and with it the price and the top-level state, so the row
    // is drawn again whatever the outcome.
    UpdateVisual();
}

void BankUpgradeItemView::UpdateVisual() {
    UpgradesItemView* view = _upgradesItemView.Get();
    const struct UpgradeData* upgrade = UpgradeData();
    if (!view || !upgrade) return;
    const bool atMax = view->IsMaxLevelAchieved();
    // At the top level there is no next price to read; the fader covers the row and the price is
    // hidden below.
    if (!atMax) {
        const std::vector<ItemCount> price = view->GetUpgradePrice();
        if (ItemCountView* priceView = _price.Get(); priceView && !price.empty()) priceView->SetItemCount(price.front());
    }
    if (!upgrade->Rewards().empty()) {
        // The first reward alone picks the description: a type named "Abc" gives the key
        // "bank_abc".
        std::string type(UpgradeTypeName(upgrade->Rewards().front().Type));
        // The unsigned char parameter matters, as tolower is undefined for negative char values.
        std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
        view->UpdateDescVisual("bank_" + type);
    }
    if (engine::GameObject* fader = _maxLevelFader.Get()) fader->SetActive(atMax);
    SetActive(_price.Get(), !atMax);
}

void OneTimeOfferView::Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) {
    BankItemView::Init(bankWindow, bankPackItem);
    SetText(_title.Get(), bankPackItem.Name());
    // This row buys through a button of its own, not one on the row object, so BindOwnButton is
    // not used.
    if (ButtonText* buy = _btnBuy.Get()) {
        const UserBankItem* offer = bankPackItem.BankItem();
        buy->SetText(offer ? offer->Label() : std::string());
        engine::Handle<OneTimeOfferView> self(this);
        buy->SetOnClick([self] {
            if (OneTimeOfferView* row = self.Get()) row->OnBuyClick();
        });
    }
    ListItemCounts(_itemCountTemplate.Get(), bankPackItem.Items(), false);
}

void NoAdsItemView::Init(BankWindow& bankWindow, UserOfferNoAds& noAds) {
    _bankWindow = &bankWindow;
    _noAds = &noAds;
    UserOfferNoAds* offer = &noAds;
    // The callback holds the offer itself and not the row, so the offer must outlive the button.
    UserBank::MakeBuyButton(_btn.Get(), nullptr, noAds.BankPosition, [offer] { offer->BuyBankItem(); });
    SetText(_description.Get(), Game::Localize("remove_ads1") + "\n" + Game::Localize("remove_ads2"));
    const std::optional<float> count = SecondBuyCount(noAds.BankPosition);
    // The built-in no-ads position has no second item: no count then.
    SetText(_itemCount.Get(), count ? CountText(*count) : std::string());
    SetActive(_itemCount.Get(), count.has_value());
}

void BankPayToRemoveInterstitialPanel::Init() {
    SetText(_text.Get(), Game::Localize("pay_to_remove_interstitial"));
    IUserBank* bank = Bank();
    // Shown only while the player's buy weight is 0, and hidden when there is no bank to ask.
    GetGameObject().SetActive(bank && bank->UserBuyWeight() == 0);
}

// --- sections ------------------------------------------------------------------------------

template <class T>
void BankGroupView::AddRow(T* rowTemplate, BankWindow& bankWindow, UserBankPackItem& pack) {
    engine::GameObject* container = _itemsContainer.Get();
    // Without the template or the container the pack gets no row and the rest of the section goes
    // on.
    if (!rowTemplate || !container) return;
    engine::GameObject& copy = container->GetEngine().Instantiate(rowTemplate->GetGameObject(), container);
    if (auto* row = copy.GetComponent<T>()) {
        row->Init(bankWindow, pack);
        // Added after Init, so the rows in Items already have the pack that ScrollToItem compares.
        Items.emplace_back(row);
    }
}

void BankGroupView::Init(engine::ui::ScrollRect* scroll, BankWindow& bankWindow,
                         const std::vector<UserBankPackItem*>& packs, const std::string& title) {
    // The first pack speaks for the whole section: its event id decides whether the section
    // belongs to an event.
    const std::int32_t eventId = packs.empty() ? 0 : packs.front()->EventId;
    if (eventId > 0) {
        EventsController* events = BankEvents();
        if (events) {
            engine::Handle<BankGroupView> self(this);
            _eventFinished = events->OnEventFinished().Subscribe([self](const foundation::Unit&) {
                if (BankGroupView* section = self.Get()) section->HandleEventFinishing();
            });
        }
        // A section of an event that is not the current one hides itself and makes no rows. Its
        // Items stay empty, so ScrollToItem passes over it.
        if (!events || !events->CurrentEvent || events->CurrentEvent->EventId != eventId) {
            GetGameObject().SetActive(false);
            return;
        }
    }
    Scroll = scroll;
    SetText(_title.Get(), title);
    engine::Component* templates[] = {_itemShopTemplate.Get(), _itemForRealTemplate.Get(),
                                      _itemSeveralForRealTemplate.Get(), _bankUpgradeItemViewTemplate.Get(),
                                      _bankItemEventView.Get()};
    // Some templates may be unset; SetActive skips null ones. All are on while rows are copied and
    // off again at the end.
    for (engine::Component* t : templates) SetActive(t, true);
    for (UserBankPackItem* pack : packs) {
        // The order of the tests matters: a pack with an event id gets the event row even if it
        // also has a shop position. Then come shop items, then upgrades, and what remains is a
        // bank offer.
        if (pack->EventId > 0) {
            AddRow(_bankItemEventView.Get(), bankWindow, *pack);
        } else if (pack->ShopPos > 0) {
            AddRow(_itemShopTemplate.Get(), bankWindow, *pack);
        } else if (pack->BankPos <= 0) {
            if (!pack->Upgrades.empty()) AddRow(_bankUpgradeItemViewTemplate.Get(), bankWindow, *pack);
        } else {
            const UserBankItem* offer = pack->BankItem();
            // More than one bought item takes the row that lists them. A single item, or a pack
            // whose offer is not found, takes the plain row.
            if (offer && offer->BuyItems().size() > 1) AddRow(_itemSeveralForRealTemplate.Get(), bankWindow, *pack);
            else AddRow(_itemForRealTemplate.Get(), bankWindow, *pack);
        }
    }
    for (engine::Component* t : templates) SetActive(t, false);
}

// The section is only switched off; its rows stay in Items.
void BankGroupView::HandleEventFinishing() { GetGameObject().SetActive(false); }

// --- the window ----------------------------------------------------------------------------

engine::Handle<BankWindow> BankWindow::_instance;

BankWindow* BankWindow::Of() {
    // A window already open is returned as it is, without Init, so its sections are not built
    // twice.
    if (BankWindow* open = _instance.Get()) return open;
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    return stack ? stack->ScreenChange<BankWindow>(true, [](BankWindow& w) { w.Init(nullptr); }) : nullptr;
}

BankWindow* BankWindow::Of(const Item& needItem) {
    if (BankWindow* open = _instance.Get()) {
        // An open window scrolls at once. A new one only remembers the item in Init and scrolls in
        // OnShow. Either way the address is kept, so the item must outlive the window.
        open->_needItem = &needItem;
        open->ScrollToItem(&needItem);
        return open;
    }
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    const Item* item = &needItem;
    return stack ? stack->ScreenChange<BankWindow>(true, [item](BankWindow& w) { w.Init(item); }) : nullptr;
}

void BankWindow::Init(const Item* needItem) {
    // Set first, so a call to Of made while the window is being built finds this one.
    _instance = this;
    _needItem = needItem;
    if (BankPayToRemoveInterstitialPanel* note = _payToRemoveInterstitialPanel.Get()) note->Init();
    CheckOneTimeOffer();
    CheckNoAds();
    UserData* user = Player();
    UserBankPacks* packs = user ? user->BankPacks() : nullptr;
    if (packs) {
        // The callback captures the handle of the mark and not the window, so it needs only the
        // mark to be alive.
        engine::Handle<engine::GameObject> alarm = _dnaAlarm;
        _alarm = packs->NeedDNAAlarm.Subscribe([alarm](const bool& on) {
            if (engine::GameObject* mark = alarm.Get()) mark->SetActive(on);
        });
    }

    // The order of the two entries fixes the tab numbers used below: 0 is the common page and 1
    // the other. A page that is not set goes in as an empty handle.
    _tabs.Tabs().clear();
    _tabs.Tabs().push_back({engine::Handle<BasicButton>(_btnCommon.Get()),
                            _commonContent.Get() ? engine::Handle<engine::GameObject>(&_commonContent.Get()->GetGameObject())
                                                 : engine::Handle<engine::GameObject>()});
    _tabs.Tabs().push_back({engine::Handle<BasicButton>(_btnDNA.Get()),
                            _dnaContent.Get() ? engine::Handle<engine::GameObject>(&_dnaContent.Get()->GetGameObject())
                                              : engine::Handle<engine::GameObject>()});
    engine::Handle<BankWindow> self(this);
    _tabs.Init(
        [](BasicButton* button, bool isSelected, int) {
            if (button) TweenUtils::SetAlphaTween(button, isSelected ? 1.f : 0.75f, 0.25f);
        },
        [self](engine::GameObject* page, bool isSelected, int index) {
            TabPages::SetPageSelected(page, isSelected, index);
            // Keeps the stored tab in step when the player switches by tapping, which does not
            // pass through SelectTab.
            if (BankWindow* w = self.Get(); w && isSelected) w->_selectedTab = index;
        },
        false);
    SetText(_btnCommon.Get() ? _btnCommon.Get()->Label() : nullptr, Game::Localize("bank_bookmark_1"));
    SetText(_btnDNA.Get() ? _btnDNA.Get()->Label() : nullptr, Game::Localize("bank_bookmark_2"));

    if (SomeResourcesPanel* counters = _someResourcesPanel.Get(); counters && Game::Instance()) {
        const Items& items = Game::Static().Items();
        counters->Init({items.Money1(), items.Money3(), items.Money2()});
    }

    _bookmarks.clear();
    _bookmarkOrder.clear();
    const std::int32_t level = BankPlayerLevel();
    if (packs) {
        for (const auto& pack : packs->All()) {
            // Packs without a group and those above the player's level are left out: at level 5 a
            // start level of 5 is kept and 6 is not.
            if (pack->Group <= 0 || pack->StartLevel > level) continue;
            // A vector with a linear search keeps the bookmarks in the order their first packs
            // appear, which a map sorted by key would not.
            auto it = std::find_if(_bookmarks.begin(), _bookmarks.end(),
                                   [&](const auto& entry) { return entry.first == pack->Bookmark; });
            if (it == _bookmarks.end()) {
                _bookmarks.push_back({pack->Bookmark, {}});
                it = std::prev(_bookmarks.end());
            }
            it->second.push_back(pack.get());
        }
    }
    int firstTab = 0;
    // With one bookmark there is nothing to switch between, so the tab bar is hidden and the
    // page's lower left offset is set to zero to take up its room.
    if (_bookmarks.size() == 1) {
        if (engine::GameObject* bar = _bottom.Get()) bar->SetActive(false);
        // The only bookmark's own tab is the one shown, whichever it is.
        firstTab = TabOf(_bookmarks.front().first);
        engine::ui::ScrollRect* scroll = firstTab == 0 ? _commonContent.Get() : _dnaContent.Get();
        if (auto* rect = scroll ? scroll->GetGameObject().GetComponent<engine::ui::RectTransform>() : nullptr)
            rect->SetOffsetMin({0.f, 0.f});
    }
    SelectTab(firstTab);

    BankGroupView* sectionTemplate = _groupTemplate.Get();
    SetActive(sectionTemplate, true);
    for (const auto& [bookmark, bookmarkPacks] : _bookmarks) {
        _bookmarkOrder.push_back(bookmark);
        // Bookmark 1 goes to the common page and every other number to the second page.
        engine::ui::ScrollRect* scroll = bookmark == 1 ? _commonContent.Get() : _dnaContent.Get();
        engine::ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
        std::vector<std::pair<std::int32_t, std::vector<UserBankPackItem*>>> groups;
        for (UserBankPackItem* pack : bookmarkPacks) {
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == pack->Group; });
            if (it == groups.end()) {
                groups.push_back({pack->Group, {}});
                it = std::prev(groups.end());
            }
            it->second.push_back(pack);
        }
        // Groups are ordered by the Sort of their first pack. For first packs with 30, 10 and 10,
        // both tens come first, in the order they were found, since the sort is stable. A group is
        // never empty, because it is created together with its first pack.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const auto& a, const auto& b) { return a.second.front()->Sort < b.second.front()->Sort; });
        if (!sectionTemplate || !content) continue;
        for (const auto& [group, groupPacks] : groups) {
            engine::GameObject& copy = GetEngine().Instantiate(sectionTemplate->GetGameObject(), &content->GetGameObject());
            if (auto* section = copy.GetComponent<BankGroupView>()) {
                // The title comes from the group number: group 3 looks up "bank_group_title_3".
                const std::string titleKey = "bank_group_title_" + std::to_string(group);
                section->Init(scroll, *this, groupPacks, Game::Localize(titleKey));
                _groups.emplace_back(section);
            }
        }
    }
    SetActive(sectionTemplate, false);
    UpdateNativeAd();
}

void BankWindow::SelectTab(int index) {
    _tabs.SelectTab(index);
    _selectedTab = index;
}

void BankWindow::CheckOneTimeOffer() {
    OneTimeOfferView* row = _oneTimeOffer.Get();
    if (!row) return;
    UserData* user = Player();
    IUserBank* bank = user ? user->Bank() : nullptr;
    UserBankPackItem* pack = nullptr;
    // The settings name the pack of this offer; without a bank, packs or settings it stays null
    // and the row is hidden.
    if (bank && user->BankPacks() && Game::Settings()) pack = user->BankPacks()->GetById(Game::Settings()->OneTimeOfferId);
    // The bank can be used here, as a pack is found only when there is one. Once the position is
    // bought, the row no longer shows.
    const bool show = pack && !bank->IsPositionBought(pack->BankPos);
    row->GetGameObject().SetActive(show);
    if (show) row->Init(*this, *pack);
}

void BankWindow::CheckNoAds() {
    NoAdsItemView* row = _noAdsItem.Get();
    if (!row) return;
    UserData* user = Player();
    UserOfferNoAds* noAds = nullptr;
    // TryGetOffer fills the pointer, which is read only when the call gave true.
    const bool show = user && user->Offers() && user->Offers()->TryGetOffer(noAds);
    row->GetGameObject().SetActive(show);
    if (show) row->Init(*this, *noAds);
}

void BankWindow::UpdateNativeAd() {
    if (engine::GameObject* slot = _nativeAd.Get()) slot->SetActive(false);
}

// Works in two passes: the first finds a bookmark with the item and opens its tab, the second
// finds the built section that holds it and scrolls there. If the matching pack has no row, as in
// a hidden event section, the tab still changes but nothing scrolls.
void BankWindow::ScrollToItem(const Item* item) {
    if (!item) return;
    auto holds = [item](const UserBankPackItem* pack) {
        // Upgrade packs never match, even if their main item is the one looked for.
        if (!pack || !pack->Upgrades.empty()) return false;
        const std::optional<ItemCount> main = pack->MainItemCount();
        return main && main->ItemId == item->Id;
    };
    for (const auto& [bookmark, packs] : _bookmarks) {
        if (std::any_of(packs.begin(), packs.end(), holds)) {
            SelectTab(TabOf(bookmark));
            break;
        }
    }
    for (const auto& handle : _groups) {
        BankGroupView* section = handle.Get();
        if (!section) continue;
        const bool found = std::any_of(section->Items.begin(), section->Items.end(), [&](const auto& row) {
            return row.Get() && holds(row.Get()->BankPackItem());
        });
        if (found) {
            ScrollTo(section);
            return;
        }
    }
}

foundation::Promise<void> BankWindow::ScrollTo(BankGroupView* section) {
    engine::ui::ScrollRect* scroll = section ? section->Scroll.Get() : nullptr;
    engine::ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
    engine::ui::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    auto* sectionRect = section ? section->GetGameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    // With no content or section to move there is nothing to wait for, so the promise comes back
    // already resolved.
    if (!content || !sectionRect) return foundation::Promise<void>::Resolved();
    const float viewportY = viewport ? viewport->AnchoredPosition().y : 0.f;
    // The content moves by the opposite of the section's offset: with the viewport at 0 and a
    // section at -300, the content goes to 300, which brings the section to the top.
    const float target = viewportY - sectionRect->AnchoredPosition().y;
    // The tween reads and writes through this handle, and is linked to the content's lifetime, so
    // it does not touch a page that is gone.
    engine::Handle<engine::ui::RectTransform> handle(content);
    _scrollTween = foundation::TweenEngine::Default()
                       .To<float>(
                           [handle] { return handle.Get() ? handle.Get()->AnchoredPosition().y : 0.f; },
                           [handle](const float& y) {
                               if (engine::ui::RectTransform* c = handle.Get())
                                   c->SetAnchoredPosition({c->AnchoredPosition().x, y});
                           },
                           target, 0.5f)
                       .SetEase(foundation::Ease::InOutQuart)
                       .SetLink(content->GetGameObject().Lifetime());
    foundation::Promise<void> done;
    // Resolving on kill means a scroll that is cut short also releases whoever waits for it.
    _scrollTween.OnKill([done]() mutable { done.TryResolve(); });
    return done;
}

void BankWindow::OnShow() {
    AbstractWindow::OnShow();
    // Follows up the item that Init stored; opened without one, the window stays at its start
    // position.
    if (_needItem) ScrollToItem(_needItem);
}

void BankWindow::Update() {
    // The W key scrolls to the current event's item, when the events controller has one.
    if (!Game::Instance() || !GetEngine().GetInput().GetKeyDown(engine::KeyCode::W)) return;
    EventsController* events = BankEvents();
    if (const Item* item = events ? events->GetEventItem(-1) : nullptr) ScrollToItem(item);
}

void BankWindow::OnBeforeClose() {
    // Cleared only if it still points here, so that closing an old window does not drop a newer
    // one. From this moment Of opens a fresh window.
    if (_instance.Get() == this) _instance = {};
    AbstractWindow::OnBeforeClose();
}

void BankWindow::OnDestroy() {
    // Repeated here for a window destroyed without going through the close. Resetting the alarm
    // drops its subscription.
    if (_instance.Get() == this) _instance = {};
    _alarm = {};
    AbstractWindow::OnDestroy();
}

void RegisterBankComponents() {
    using engine::ComponentRegistry;
    // BankItemView itself is not registered; only the row kinds built on it are.
    ComponentRegistry::Register<BankWindow>("BankWindow");
    ComponentRegistry::Register<BankGroupView>("BankGroupView");
    ComponentRegistry::Register<BankItemForRealView>("BankItemForRealView");
    ComponentRegistry::Register<BankItemEventView>("BankItemEventView");
    ComponentRegistry::Register<BankItemSeveralItems>("BankItemSeveralItems");
    ComponentRegistry::Register<BankItemShopView>("BankItemShopView");
    ComponentRegistry::Register<BankUpgradeItemView>("BankUpgradeItemView");
    ComponentRegistry::Register<OneTimeOfferView>("OneTimeOfferView");
    ComponentRegistry::Register<NoAdsItemView>("NoAdsItemView");
    ComponentRegistry::Register<BankPayToRemoveInterstitialPanel>("BankPayToRemoveInterstitialPanel");
}

} // namespace game
