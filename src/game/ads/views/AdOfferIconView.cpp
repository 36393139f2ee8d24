/*
 * Counts down once per timer tick and, at zero, either brings up a new offer or withdraws the one
 * shown. While _currentItemCount is set an offer is on screen and _time is its remaining time;
 * otherwise the same _time is the wait for the next one. NextOffer fills the offer state, a click
 * opens the item window, and the window's callback or the end of the countdown leads through
 * OnBuySuccess or OnBuyFail to Hide. Hide clears the state and starts the wait again, so both
 * outcomes must do their lookup by id before calling it.
 */
#include "game/ads/views/AdOfferIconView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Shop.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/records/ServerUser.h"
#include "game/player/GameChecks.h"
#include "game/player/UserAds.h"
#include "game/player/UserDailyQuests.h"
#include "game/player/UserData.h"
#include "game/player/UserSettings.h"
#include "game/core/time/GameTime.h"
#include "game/ui/IWindowsController.h"
#include "game/windows/ads/AdWindows.h"

namespace game {

namespace {

// Falls back to 60 without a game or its settings, so the view can awake before either exists.
std::int64_t OfferDelay() {
    const Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    return settings ? settings->AdOfferDelay : 60;
}

std::int64_t OfferShowTime() {
    const Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    return settings ? settings->AdOfferShowTime : 10;
}

} // namespace

void AdOfferIconView::Awake() {
    // The first offer comes only after one whole delay.
    _time = OfferDelay();
    ShowIcon(false);
    // The callbacks hold a handle instead of this: one that fires after the view is gone finds
    // null and does nothing.
    engine::Handle<AdOfferIconView> self(this);
    _timer = GameTime::Subscribe(
        [self] {
            if (AdOfferIconView* icon = self.Get()) icon->OnTimer();
        },
        1000);
    if (BasicButton* button = _btn.Get())
        button->SetOnClick([self] {
            if (AdOfferIconView* icon = self.Get()) icon->OnClick(false);
        });
    if (Game::Instance()) {
        IWindowsController& windows = Game::Windows();
        // The name is read once here because a window may already be open when the view awakes;
        // later changes come through the subscription.
        _timerActive = windows.CurrentScreenName().empty();
        _window = windows.CurrentScreenNameChanged().Subscribe([self](const std::string& name) {
            if (AdOfferIconView* icon = self.Get()) icon->_timerActive = name.empty();
        });
    }
}

void AdOfferIconView::OnDestroy() {
    _timer.Dispose();
    _window.Dispose();
}

bool AdOfferIconView::IconShown() const {
    engine::GameObject* icon = _icon.Get();
    return icon && icon->ActiveSelf();
}

void AdOfferIconView::ShowIcon(bool visible) {
    if (engine::GameObject* icon = _icon.Get()) icon->SetActive(visible);
}

const ItemOffer* AdOfferIconView::CurrentItemOffer() const {
    if (!_currentOfferId || !Game::Instance()) return nullptr;
    return Game::Static().ItemOffers().Get(*_currentOfferId, false);
}

void AdOfferIconView::OnTimer() {
    UserData* user = UserData::Current();
    // These early returns leave _time untouched, so the countdown goes on from where it stopped.
    if (!user || !user->Settings() || user->Settings()->TutorStep() <= 0 || !_timerActive) return;
    if (!Game::Instance() || !Game::Instance()->CurrentMap.Value()) return;
    _time = std::max<std::int64_t>(0, _time - 1);
    // With the default values, 60 ticks bring _time to 0 and NextOffer sets it to 10 in the same
    // tick. If it showed an offer, ten more ticks lead to OnBuyFail, and Hide sets 60 again.
    if (_time <= 0) {
        if (_currentItemCount) OnBuyFail();
        else NextOffer();
    }
    // Tested anew after the branch above: a fresh offer shows its full time at once, and a
    // withdrawn one no longer writes the text.
    if (_currentItemCount) {
        if (engine::ui::Text* text = _progressText.Get()) text->SetText(TextFormatting::GetNumericTime(_time));
    }
}

void AdOfferIconView::NextOffer() {
    ServerUser* local = Game::ServerUser();
    const Item* item = nullptr;
    const ItemOffer* offer = nullptr;
    if (local) {
        if (!local->ItemOffers) local->ItemOffers.emplace();
        const ServerUserUpgrades* upgrades = local->Upgrades ? &*local->Upgrades : nullptr;
        // The item is returned and its offer record is written to `offer`; both are needed below.
        // A user without a level counts as level 1.
        item = local->ItemOffers->GenerateItemOffer(offer, Game::Static().ItemOffers(), local->Level.value_or(1), upgrades,
                                                    _random);
    }
    bool shown = false;
    if (item && offer) {
        const ShopItems& shop = Game::Static().Shop();
        const ShopItem* adOffer = shop.GetRewardOffer(item, true);
        const ShopItem* keyOffer = shop.GetRewardOffer(item, false);
        const bool adOpen = adOffer && Game::AdvertisingController().IsRewardAvailable(adOffer->AdvertId) &&
                            UserAds::IsRewardAdAvailable(adOffer->AdvertId, true);
        // A keys entry without a price counts as open. With a price the user must have enough, and
        // without Checks it stays closed.
        const ItemCount* price = keyOffer ? keyOffer->Price() : nullptr;
        const bool keyOpen = keyOffer && (!price || (Game::Checks() && Game::Checks()->EnoughItems(*price, false, false)));
        // The advert entry is required even when only the keys are open, because the item count,
        // the reward text and the log are taken from it.
        if ((adOpen || keyOpen) && adOffer) {
            _currentOfferId = offer->Id;
            _currentItemCount = adOffer->BuyItemCount();
            CurrentOffer.SetValue(_currentItemCount->ItemId);
            // The text shows a whole number, so a count of 4.6 reads 5, while the log below gets
            // the unrounded count.
            if (engine::ui::Text* reward = _reward.Get())
                reward->SetText(std::to_string(static_cast<long long>(std::lround(_currentItemCount->Count))));
            ShowIcon(true);
            ServerLogs::SendLog("ad_offer", foundation::fields::Json{{"id", adOffer->Id}, {"cnt", _currentItemCount->Count}});
            shown = true;
        }
    }
    if (!shown) {
        _currentOfferId.reset();
        CurrentOffer.SetValue(std::nullopt);
        ShowIcon(false);
    }
    // Set in both outcomes: after an attempt that showed nothing, the next one follows after the
    // show time, not after the longer default delay.
    _time = OfferShowTime();
}

void AdOfferIconView::OnClick(bool byChest) {
    if (!_currentItemCount) return;
    engine::Handle<AdOfferIconView> self(this);
    ItemOfferWindow::Of(_currentItemCount->Item(), [self](bool viaAdvert) {
        if (AdOfferIconView* icon = self.Get()) icon->OnBuySuccess(viaAdvert);
    }, byChest);
}

void AdOfferIconView::OnBuySuccess(bool viaAdvert) {
    // Null once the offer has been cleared; a late answer from the window then only runs Hide.
    if (const ItemOffer* offer = CurrentItemOffer()) {
        UserData* user = UserData::Current();
        // Keys paid for the item: no advert was watched.
        if (viaAdvert && user && user->DailyQuests()) user->DailyQuests()->Data.OnAdRewardWatched();
        if (ServerUser* local = Game::ServerUser(); local && local->ItemOffers) local->ItemOffers->OnSuccess(*offer);
        Game::Save("advert_offer_success", {{"id", offer->Id}});
    }
    Hide();
}

void AdOfferIconView::OnBuyFail() {
    if (const ItemOffer* offer = CurrentItemOffer()) {
        if (ServerUser* local = Game::ServerUser()) {
            if (!local->ItemOffers) local->ItemOffers.emplace();
            local->ItemOffers->OnFail(*offer);
        }
        Game::Save("advert_offer_fail", {{"id", offer->Id}});
    }
    Hide();
}

void AdOfferIconView::Hide() {
    // With the count cleared, the next zero in OnTimer leads to NextOffer instead of OnBuyFail.
    _currentItemCount.reset();
    _time = OfferDelay();
    _currentOfferId.reset();
    CurrentOffer.SetValue(std::nullopt);
    ShowIcon(false);
}

} // namespace game
