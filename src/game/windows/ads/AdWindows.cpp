/*
 * Runs two advert flows: an offer that gives an item for an advert or for keys, and a countdown
 * that ends in an advert. Both report a watched advert to the server through ReportShown before
 * anything is granted or resolved. The item offer closes before its advert starts, so its flow
 * lives on copied values; the countdown window stays open until the report is answered and settles
 * its result promise then. Callbacks that need a window hold a handle and check it, since the
 * window may be gone when they run.
 */
#include "game/windows/ads/AdWindows.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "foundation/reactive/FramePump.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/items/Item.h"
#include "game/data/items/Shop.h"
#include "game/hud/IHudController.h"
#include "game/hud/shell/SomeResourcesPanel.h"
#include "game/data/static/StaticData.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/IServerDataUpdater.h"
#include "game/player/UserAdPoint.h"
#include "game/player/UserAds.h"
#include "game/player/UserData.h"
#include "game/player/UserShop.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/DropController.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/ItemCountView.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

using AdsUpdated = GameEvents::UserAdsUpdated;

// Asks for the current stack only while a game exists; the Of methods treat null as "cannot open".
WindowsController* Stack() { return Game::Instance() ? WindowsController::Current() : nullptr; }

// The order matters: the game instance is tested before its advertising controller is used. The
// controller and the player's own advert data must both agree.
bool AdvertAvailable(std::int32_t point) {
    return Game::Instance() && Game::AdvertisingController().IsRewardAvailable(point) &&
           UserAds::IsRewardAdAvailable(point, true);
}

/// Reports the view ("adshow"); the answer goes to the player model before the promise settles.
foundation::Promise<void> ReportShown(const AdOptions& options, bool needInfo) {
    IServiceProvider* provider = Game::Instance() ? Game::ServiceProvider() : nullptr;
    // A rejected promise, not a silent return, sends the callers into their Catch and keeps the
    // steps that grant something from running.
    if (!provider)
        return foundation::Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error("no service provider")));
    auto operation = std::make_shared<AdShowOperation>(options.Adp_id, options.PartnerAdp_id, std::string(),
                                                       std::vector<ItemCount>{}, needInfo, options.AdvertParams);
    return provider->RequestPromise(operation, true).Then([](const std::shared_ptr<AdShowResponse>& response) {
        // An empty response skips the update but still resolves the promise, so the following
        // steps go on.
        if (response && Game::Instance()) Game::ServerDataUpdater().Update(*response);
    });
}

/// The item obtained: the caller told, then the item flies from `from` into its HUD counter
/// (the amount already is the player's; the flight holds it back until it lands).
void Obtained(const ItemOfferWindow::OnBuy& onBuy, bool viaAdvert, const ItemCount& bought, glm::vec3 from) {
    // The callback comes before the checks, so the caller hears of the purchase even when nothing
    // can fly, for example with a count of 0 or no game instance.
    if (onBuy) onBuy(viaAdvert);
    if (!Game::Instance() || !bought.Item() || bought.Count <= 0) return;
    if (DropController* drops = Game::HUD().DropController()) drops->DropItem(bought, from, false);
}

} // namespace

// The strings repeat the TYPE constants of the two classes, so a renamed window has to be changed
// in both places.
void RegisterAdWindows() {
    engine::ComponentRegistry::Register<ItemOfferWindow>("ItemOfferWindow");
    engine::ComponentRegistry::Register<InterstitialShowAdWindow>("InterstitialShowAdWindow");
}

// --- ItemOfferWindow -------------------------------------------------------------------------------

ItemOfferWindow* ItemOfferWindow::Of(const Item* item, OnBuy onBuy, bool byChest) {
    WindowsController* stack = Stack();
    if (!stack) return nullptr;
    // The initializer moves onBuy into Init and is mutable for that reason. It can deliver the
    // callback once; a second run would pass on a moved-from function.
    return stack->ScreenChange<ItemOfferWindow>(
        true, [item, onBuy = std::move(onBuy), byChest](ItemOfferWindow& w) mutable { w.Init(item, std::move(onBuy), byChest); },
        true);
}

void ItemOfferWindow::Init(const Item* item, OnBuy onBuy, bool byChest) {
    _onBuy = std::move(onBuy);
    if (engine::ui::Text* t = _title.Get()) t->SetText(Game::Localize("ad_offer_title"));
    if (engine::ui::Text* t = _desc.Get()) t->SetText(Game::Localize("ad_offer_desc"));
    if (engine::ui::Text* t = _openByDesc.Get()) t->SetText(Game::Localize("open_for"));
    SetAdditionalLogParams({{"by_chest", byChest}});
    const ShopItems& shop = Game::Static().Shop();
    // The flag chooses the kind of offer: false for keys, true for an advert. Either pointer may
    // be null, and the matching controls are then hidden. The window does not own the offers.
    _keyOffer = shop.GetRewardOffer(item, false);
    _adOffer = shop.GetRewardOffer(item, true);
    UpdateAdBtn();
    if (ButtonTextIcon* key = _btnForKey.Get()) {
        key->GetGameObject().SetActive(_keyOffer != nullptr);
        if (_keyOffer) {
            if (const ItemCount* price = _keyOffer->Price()) {
                key->SetItemCount(*price);
                if (engine::ui::Image* icon = key->Icon()) IconPlacer::LoadItemImage(icon, price->Item(), true);
            }
            engine::Handle<ItemOfferWindow> self(this);
            key->SetOnClick([self] {
                if (ItemOfferWindow* window = self.Get()) window->OnKeyClick();
            });
        }
    }
    // Shows the reward of the advert offer, not of the key offer. With only a key offer this view
    // is hidden, and DropStart falls back to the window's position.
    if (ItemCountView* reward = _rewardItem.Get()) {
        reward->GetGameObject().SetActive(_adOffer != nullptr);
        if (_adOffer) reward->SetItemCount(_adOffer->BuyItemCount());
    }
    if (SomeResourcesPanel* keys = _keysPanel.Get()) keys->Init(Game::Static().Items().GetAllByType(ItemType::KEY));
    // Added last, when the offers are already set, because the handler refreshes the advert button
    // from them. OnDestroy removes it with the same object and method pair.
    EventController::AddListener(EventController::EventDelegate<AdsUpdated>::Of(this, &ItemOfferWindow::OnAdsUpdatedEvent));
}

bool ItemOfferWindow::IsAdAvailable() const { return _adOffer && AdvertAvailable(_adOffer->AdvertId); }

// Runs from Init and again on each advert update, so the lock follows availability while the
// window is open.
void ItemOfferWindow::UpdateAdBtn() {
    ButtonText* button = _btnForAd.Get();
    if (!button) return;
    button->GetGameObject().SetActive(_adOffer != nullptr);
    if (!_adOffer) return;
    button->SetLock(!IsAdAvailable(), false);
    button->SetText(Game::Localize("get"));
    engine::Handle<ItemOfferWindow> self(this);
    button->SetOnClick([self] {
        if (ItemOfferWindow* window = self.Get()) window->OnAdClick();
    });
}

void ItemOfferWindow::OnKeyClick() {
    if (!_keyOffer || !UserData::Current() || !UserData::Current()->Shop()) return;
    engine::Handle<ItemOfferWindow> self(this);
    // Copied before the request, so the success step does not read the offer again. After a failed
    // purchase the window is left open and nothing is granted.
    const ItemCount bought = _keyOffer->BuyItemCount();
    // Only a buy that went through gives the item and counts as taken.
    UserData::Current()->Shop()->BuyItem(*_keyOffer, true).Then([self, bought] {
        if (ItemOfferWindow* window = self.Get()) window->OnKeyBought(bought);
    }).Catch([](const std::exception_ptr&) {});
}

void ItemOfferWindow::OnAdClick() {
    if (!_adOffer) return;
    if (_adOffer->AdvertId == 0) {
        GameLogger::warning("Buy UserShopItem fail, adType: NONE");
        return;
    }
    // Checked again at the click, since availability may have changed after the button was last
    // refreshed.
    if (!IsAdAvailable()) {
        GameLogger::warning("Buy UserShopItem fail, ad unavailable");
        return;
    }
    // The window is gone when the advert ends: the flow keeps what it needs, the offer by
    // its id (the static data may be loaded anew meanwhile).
    const std::int32_t adOfferId = _adOffer->Id;
    const std::int32_t advertId = _adOffer->AdvertId;
    const ItemCount bought = _adOffer->BuyItemCount();
    // Read before Close, while the reward view is still in place to give a position.
    const glm::vec3 from = DropStart();
    OnBuy onBuy = _onBuy;
    Close();
    // The steps run strictly in turn: report the view, buy the offer, then tell the caller and
    // start the flight. A rejection at any step skips the rest. No failure callback is passed, as
    // the window is already closed.
    Game::AdvertisingController().ShowAdPoint(
        advertId,
        [adOfferId, onBuy, bought, from](const AdOptions& options) {
            ReportShown(options, false)
                .Then([adOfferId, options] {
                    UserData* user = UserData::Current();
                    const ShopItem* offer = Game::Instance() ? Game::Static().Shop().Get(adOfferId, false) : nullptr;
                    // Rejecting here keeps the next step from announcing an item that was not
                    // bought.
                    if (!user || !user->Shop() || !offer)
                        return foundation::Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error("no offer")));
                    return user->Shop()->BuyItem(*offer, options);
                })
                .Then([onBuy, bought, from] { Obtained(onBuy, true, bought, from); })
                .Catch([](const std::exception_ptr&) {});
        },
        nullptr);
}

void ItemOfferWindow::OnKeyBought(const ItemCount& bought) {
    // DropStart is evaluated before Obtained runs, so the position is taken before the callback
    // can change anything and before the window closes.
    Obtained(_onBuy, false, bought, DropStart());
    Close();
}

glm::vec3 ItemOfferWindow::DropStart() const {
    if (const ItemCountView* reward = _rewardItem.Get(); reward && reward->GetGameObject().ActiveInHierarchy())
        return reward->GetTransform().Position();
    return GetTransform().Position();
}

void ItemOfferWindow::OnDestroy() {
    EventController::RemoveListener(EventController::EventDelegate<AdsUpdated>::Of(this, &ItemOfferWindow::OnAdsUpdatedEvent));
    AbstractWindow::OnDestroy();
}

// --- InterstitialShowAdWindow --------------------------------------------------------------------

foundation::Promise<std::optional<AdOptions>> InterstitialShowAdWindow::Of(const std::string& title, const std::string& main,
                                                                          UserAdType adType, float showTime) {
    WindowsController* stack = Stack();
    auto init = [title, main, adType, showTime](InterstitialShowAdWindow& w) { w.Init(title, main, adType, showTime); };
    InterstitialShowAdWindow* window = stack ? stack->ScreenChange<InterstitialShowAdWindow>(false, init, false) : nullptr;
    // A window that could not open yields an already resolved empty result, so callers handle it
    // just like a declined advert.
    if (!window) return foundation::Promise<std::optional<AdOptions>>::Resolved(std::nullopt);
    // This is the promise Init created, so the initializer must have run inside ScreenChange; a
    // promise taken earlier would be a different one.
    return window->_closeResult;
}

void InterstitialShowAdWindow::Init(const std::string& title, const std::string& main, UserAdType adType, float showTime) {
    CanClose.SetValue(false);
    _adverStarted = false;
    if (engine::ui::Text* t = _titleText.Get()) t->SetText(title);
    if (engine::ui::Text* t = _mainText.Get()) t->SetText(main);
    if (engine::ui::Text* t = _closeText.Get()) t->SetText(Game::Localize("no_ths"));
    if (ButtonText* button = _closeButton.Get()) {
        engine::Handle<InterstitialShowAdWindow> self(this);
        button->SetOnClick([self] {
            if (InterstitialShowAdWindow* window = self.Get()) window->OnRewardCancel();
        });
    }
    _adType = adType;
    _showTime = showTime;
    _timePassed = 0;
    _closeResult = foundation::Promise<std::optional<AdOptions>>();
    if (engine::ui::Canvas* canvas = _windowCanvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("Foreground");
        canvas->SetSortingOrder(25);
    }
    // Drops a timer left by an earlier Init, so that two of them do not both advance _timePassed.
    _timerSubscribe.Dispose();
    engine::Handle<InterstitialShowAdWindow> self(this);
    _timerSubscribe = foundation::FramePump::Default().Interval(TIME_INTERVAL, true).Subscribe([self](const long long&) {
        if (InterstitialShowAdWindow* window = self.Get()) window->UpdateTimer(false);
    });
    // Draws the first number without counting time. It must follow the subscription: with a
    // showTime of 0 this call disposes the timer and goes straight to the advert.
    UpdateTimer(true);
}

// The remaining time is cut to whole seconds. With showTime 3 the text starts at 3, then the 0.5 s
// ticks show 2, 2, 1, 1, 0, and the sixth tick reaches zero and shows the advert.
void InterstitialShowAdWindow::UpdateTimer(bool start) {
    if (!start) _timePassed += TIME_INTERVAL;
    const float remaining = _showTime - _timePassed;
    if (remaining <= 0) {
        // Stopped first, so no later tick can start a second advert.
        _timerSubscribe.Dispose();
        ShowAd();
        return;
    }
    if (engine::ui::Text* t = _timerText.Get())
        t->SetText(Game::Localize("video_after", {std::to_string(static_cast<long long>(remaining))}));
}

void InterstitialShowAdWindow::ShowAd() {
    if (!Game::Instance() || !Game::AdvertisingController().IsAdvertAvailable(_adType)) {
        CloseManual();
        return;
    }
    // Comes before the request, so a decline click made while the advert is starting is already
    // ignored.
    BeforeShowAd();
    engine::Handle<InterstitialShowAdWindow> self(this);
    Game::AdvertisingController().ShowAdPoint(
        _adType,
        [self](const AdOptions& options) {
            if (InterstitialShowAdWindow* window = self.Get()) window->OnRewardComplete(options);
        },
        [self] {
            if (InterstitialShowAdWindow* window = self.Get()) window->OnRewardFailed();
        });
}

// An override must call this version: the flag is private, and without it the decline button would
// stay active during the advert.
void InterstitialShowAdWindow::BeforeShowAd() { _adverStarted = true; }

void InterstitialShowAdWindow::OnRewardComplete(const AdOptions& options) {
    GameLogger::debug("Rewarded Interstitial complete watching");
    engine::Handle<InterstitialShowAdWindow> self(this);
    ReportShown(options, true)
        .Then([self, options] {
            InterstitialShowAdWindow* window = self.Get();
            if (!window) return;
            // Must precede CloseManual. Closing runs OnClose, which offers an empty result, and
            // that only counts if the promise is still unsettled.
            window->_closeResult.TryResolve(options);
            window->CloseManual();
        })
        .Catch([self](const std::exception_ptr&) {
            // Nothing else could close it now: the decline button no longer acts.
            if (InterstitialShowAdWindow* window = self.Get()) window->CloseManual();
        });
}

void InterstitialShowAdWindow::OnRewardFailed() {
    GameLogger::debug("Rewarded Interstitial failed watching");
    CloseManual();
}

void InterstitialShowAdWindow::OnRewardCancel() {
    if (_adverStarted) return;
    GameLogger::debug("Rewarded Interstitial canceled");
    // The player's ad point is told of the decline only while the advert could have been shown. A
    // missing user or point skips that step, but the window closes all the same.
    if (Game::Instance() && Game::AdvertisingController().IsAdvertAvailable(_adType)) {
        UserData* user = UserData::Current();
        if (UserAdPoint* point = user && user->Ads() ? user->Ads()->GetUserAdPoint(_adType) : nullptr) point->DislinePoint();
    }
    CloseManual();
}

// Init sets CanClose to false, so it has to be lifted before Close is called.
void InterstitialShowAdWindow::CloseManual() {
    CanClose.SetValue(true);
    Close();
}

// Stops the countdown so a closed window cannot start an advert, and settles the promise with an
// empty result if no completed advert did, so nobody is left waiting.
void InterstitialShowAdWindow::OnClose() {
    _timerSubscribe.Dispose();
    _closeResult.TryResolve(std::nullopt);
    AbstractWindow::OnClose();
}

} // namespace game
