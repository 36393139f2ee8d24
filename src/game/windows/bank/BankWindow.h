#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"
#include "game/ui/TabPages.h"

namespace game {

struct Item;
struct ItemCountFormula;
struct ShopItem;
class BankWindow;
class SomeResourcesPanel;
class UpgradesItemView;
class UserBankPackItem;
class UserOfferNoAds;

/// A row of the bank: one pack, bought by a tap on the row's own button.
class BankItemView : public engine::Component {
public:
    engine::Handle<engine::ui::Image> _icon;
    engine::Handle<engine::ui::Text> _count;

    static void Describe(auto& d) {
        d.Field("_icon", &BankItemView::_icon);
        d.Field("_count", &BankItemView::_count);
    }

    virtual void Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem);
    /// A real-money pack starts the store purchase; a shop pack pays in game currency.
    virtual void OnBuyClick();
    UserBankPackItem* BankPackItem() const { return _bankPackItem; }
    std::string CountText() const { return _count.Get() ? _count.Get()->GetText() : std::string(); }

protected:
    /// The row object's own button calls `OnBuyClick`.
    void BindOwnButton();

    engine::Handle<BankWindow> _bankWindow;
    UserBankPackItem* _bankPackItem = nullptr;
};

class BankItemForRealView : public BankItemView {
public:
    engine::Handle<engine::ui::Text> _label;

    static void Describe(auto& d) {
        BankItemView::Describe(d);
        d.Field("_label", &BankItemForRealView::_label);
    }

    void Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) override;
    std::string_view TypeName() const override { return "BankItemForRealView"; }
};

/// A real-money row of an event with the extra reward beside it.
class BankItemEventView : public BankItemForRealView {
public:
    engine::Handle<ItemCountView> _additionalRewardLabel;

    static void Describe(auto& d) {
        BankItemForRealView::Describe(d);
        d.Field("_additionalRewardLabel", &BankItemEventView::_additionalRewardLabel);
    }

    void Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) override;
    std::string_view TypeName() const override { return "BankItemEventView"; }
};

/// Copies `itemCountTemplate` beside itself once per entry, each at the player's level;
/// with `skipEmpty` an entry that gives nothing gets no copy. The copies made.
std::vector<ItemCountView*> ListItemCounts(ItemCountView* itemCountTemplate, const std::vector<ItemCountFormula>& items,
                                           bool skipEmpty);

class BankItemSeveralItems : public BankItemView {
public:
    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::ui::Text> _label;
    engine::Handle<ItemCountView> _itemCountTemplate;

    static void Describe(auto& d) {
        BankItemView::Describe(d);
        d.Field("_title", &BankItemSeveralItems::_title);
        d.Field("_label", &BankItemSeveralItems::_label);
        d.Field("_itemCountTemplate", &BankItemSeveralItems::_itemCountTemplate);
    }

    void Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) override;
    const std::vector<ItemCountView*>& ItemViews() const { return _views; }
    std::string_view TypeName() const override { return "BankItemSeveralItems"; }

private:
    std::vector<ItemCountView*> _views;
};

/// A shop item for game currency, or a free one on a timer.
class BankItemShopView : public BankItemView {
public:
    engine::Handle<ItemCountView> _price;
    engine::Handle<engine::ui::Text> _timer;

    static void Describe(auto& d) {
        BankItemView::Describe(d);
        d.Field("_price", &BankItemShopView::_price);
        d.Field("_timer", &BankItemShopView::_timer);
    }

    void Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) override;
    void OnBuyClick() override;
    void OnTimer();
    std::string TimerText() const { return _timer.Get() ? _timer.Get()->GetText() : std::string(); }
    std::string_view TypeName() const override { return "BankItemShopView"; }

protected:
    void OnDestroy() override { _timerSubscription = {}; }

private:
    foundation::ScopedDisposable _timerSubscription;
};

class BankUpgradeItemView : public BankItemView {
public:
    engine::Handle<UpgradesItemView> _upgradesItemView;
    engine::Handle<ItemCountView> _price;
    engine::Handle<engine::GameObject> _maxLevelFader;

    static void Describe(auto& d) {
        BankItemView::Describe(d);
        d.Field("_upgradesItemView", &BankUpgradeItemView::_upgradesItemView);
        d.Field("_price", &BankUpgradeItemView::_price);
        d.Field("_maxLevelFader", &BankUpgradeItemView::_maxLevelFader);
    }

    void Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) override;
    void OnBuyClick() override;
    void UpdateVisual();
    const struct UpgradeData* UpgradeData() const;
    std::string_view TypeName() const override { return "BankUpgradeItemView"; }
};

/// The one-time pack above the tabs.
class OneTimeOfferView : public BankItemView {
public:
    engine::Handle<engine::ui::Text> _title;
    engine::Handle<ButtonText> _btnBuy;
    engine::Handle<ItemCountView> _itemCountTemplate;

    static void Describe(auto& d) {
        BankItemView::Describe(d);
        d.Field("_title", &OneTimeOfferView::_title);
        d.Field("_btnBuy", &OneTimeOfferView::_btnBuy);
        d.Field("_itemCountTemplate", &OneTimeOfferView::_itemCountTemplate);
    }

    void Init(BankWindow& bankWindow, UserBankPackItem& bankPackItem) override;
    std::string_view TypeName() const override { return "OneTimeOfferView"; }
};

/// The no-ads offer above the tabs.
class NoAdsItemView : public engine::Component {
public:
    engine::Handle<ButtonText> _btn;
    engine::Handle<engine::ui::Text> _description;
    engine::Handle<engine::ui::Text> _itemCount;

    static void Describe(auto& d) {
        d.Field("_btn", &NoAdsItemView::_btn);
        d.Field("_description", &NoAdsItemView::_description);
        d.Field("_itemCount", &NoAdsItemView::_itemCount);
    }

    void Init(BankWindow& bankWindow, UserOfferNoAds& noAds);
    std::string_view TypeName() const override { return "NoAdsItemView"; }

private:
    engine::Handle<BankWindow> _bankWindow;
    UserOfferNoAds* _noAds = nullptr;
};

/// The note that a purchase removes interstitial adverts.
class BankPayToRemoveInterstitialPanel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _text;

    static void Describe(auto& d) { d.Field("_text", &BankPayToRemoveInterstitialPanel::_text); }

    /// Shown while the player has never paid.
    void Init();
    std::string_view TypeName() const override { return "BankPayToRemoveInterstitialPanel"; }
};

/// A section of a tab: one group of packs with its title.
class BankGroupView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _title;
    engine::Handle<BankItemShopView> _itemShopTemplate;
    engine::Handle<BankItemForRealView> _itemForRealTemplate;
    engine::Handle<BankItemSeveralItems> _itemSeveralForRealTemplate;
    engine::Handle<BankUpgradeItemView> _bankUpgradeItemViewTemplate;
    engine::Handle<BankItemEventView> _bankItemEventView;
    engine::Handle<engine::GameObject> _itemsContainer;

    static void Describe(auto& d) {
        d.Field("_title", &BankGroupView::_title);
        d.Field("_itemShopTemplate", &BankGroupView::_itemShopTemplate);
        d.Field("_itemForRealTemplate", &BankGroupView::_itemForRealTemplate);
        d.Field("_itemSeveralForRealTemplate", &BankGroupView::_itemSeveralForRealTemplate);
        d.Field("_bankUpgradeItemViewTemplate", &BankGroupView::_bankUpgradeItemViewTemplate);
        d.Field("_bankItemEventView", &BankGroupView::_bankItemEventView);
        d.Field("_itemsContainer", &BankGroupView::_itemsContainer);
    }

    void Init(engine::ui::ScrollRect* scroll, BankWindow& bankWindow, const std::vector<UserBankPackItem*>& packs,
              const std::string& title);
    void HandleEventFinishing();

    std::vector<engine::Handle<BankItemView>> Items;
    engine::Handle<engine::ui::ScrollRect> Scroll;
    std::string Title() const { return _title.Get() ? _title.Get()->GetText() : std::string(); }
    std::string_view TypeName() const override { return "BankGroupView"; }

protected:
    void OnDestroy() override { _eventFinished = {}; }

private:
    template <class T>
    void AddRow(T* rowTemplate, BankWindow& bankWindow, UserBankPackItem& pack);

    foundation::ScopedDisposable _eventFinished;
};

/// The shop: currency counters, the no-ads and one-time rows, and two tabs of sections of
/// the player's bank packs. At most one is open.
class BankWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "BankWindow";

    engine::Handle<engine::ui::ScrollRect> _commonContent;
    engine::Handle<engine::ui::ScrollRect> _dnaContent;
    engine::Handle<ButtonText> _btnCommon;
    engine::Handle<ButtonText> _btnDNA;
    engine::Handle<engine::GameObject> _dnaAlarm;
    engine::Handle<engine::GameObject> _bottom;
    engine::Handle<BankGroupView> _groupTemplate;
    engine::Handle<SomeResourcesPanel> _someResourcesPanel;
    engine::Handle<NoAdsItemView> _noAdsItem;
    engine::Handle<OneTimeOfferView> _oneTimeOffer;
    engine::Handle<BankPayToRemoveInterstitialPanel> _payToRemoveInterstitialPanel;
    engine::Handle<engine::GameObject> _nativeAd;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_commonContent", &BankWindow::_commonContent);
        d.Field("_dnaContent", &BankWindow::_dnaContent);
        d.Field("_btnCommon", &BankWindow::_btnCommon);
        d.Field("_btnDNA", &BankWindow::_btnDNA);
        d.Field("_dnaAlarm", &BankWindow::_dnaAlarm);
        d.Field("_bottom", &BankWindow::_bottom);
        d.Field("_groupTemplate", &BankWindow::_groupTemplate);
        d.Field("_someResourcesPanel", &BankWindow::_someResourcesPanel);
        d.Field("_noAdsItem", &BankWindow::_noAdsItem);
        d.Field("_oneTimeOffer", &BankWindow::_oneTimeOffer);
        d.Field("_payToRemoveInterstitialPanel", &BankWindow::_payToRemoveInterstitialPanel);
        d.Field("_nativeAd", &BankWindow::_nativeAd);
    }

    /// The open bank, else a new one (closing the others); none when refused.
    static BankWindow* Of();
    /// The same, scrolled to `needItem`: at once on an open bank, else once shown.
    static BankWindow* Of(const Item& needItem);
    /// The open bank, or null.
    static BankWindow* Instance() { return _instance.Get(); }

    void Init(const Item* needItem);
    void ScrollToItem(const Item* item);
    foundation::Promise<void> ScrollTo(BankGroupView* section);
    void CheckOneTimeOffer();
    void CheckNoAds();
    /// The native advert slot stays hidden: this build has no native adverts.
    void UpdateNativeAd();

    const std::vector<engine::Handle<BankGroupView>>& Groups() const { return _groups; }
    TabPages& Tabs() { return _tabs; }
    /// The selected tab's index, -1 before one is.
    int SelectedTab() const { return _selectedTab; }
    /// Bookmarks in the order their tabs' contents were built.
    const std::vector<std::int32_t>& Bookmarks() const { return _bookmarkOrder; }
    const Item* NeedItem() const { return _needItem; }
    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnShow() override;
    void OnBeforeClose() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SelectTab(int index);
    /// The tab of a bookmark: 0 for bookmark 1, else 1.
    static int TabOf(std::int32_t bookmark) { return bookmark == 1 ? 0 : 1; }

    static engine::Handle<BankWindow> _instance;
    std::vector<engine::Handle<BankGroupView>> _groups;
    const Item* _needItem = nullptr;
    std::vector<std::pair<std::int32_t, std::vector<UserBankPackItem*>>> _bookmarks;
    std::vector<std::int32_t> _bookmarkOrder;
    TabPages _tabs;
    int _selectedTab = -1;
    foundation::ScopedDisposable _alarm;
    foundation::Tween _scrollTween;
};

/// Registers the bank's components for templates.
void RegisterBankComponents();

} // namespace game
