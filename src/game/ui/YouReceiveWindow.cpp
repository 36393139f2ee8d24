/*
 * Shows the player what they received, as item rows or as one sprite with a number, and can offer
 * to double it for watching an advert. The `Of` overloads open the window through the current
 * controller with an initialiser that calls `Init`, which leads to `InitBase` for the buttons.
 * While an advert and its server request run, `_doubling` keeps the green button locked; a failure
 * unlocks it and a success closes the window. `FreeLiveView` at the end stands apart from this
 * flow: it fills a view with a user name and a take button.
 */
#include "game/ui/YouReceiveWindow.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/events/EventController.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/sound/SoundManager.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/IServerDataUpdater.h"
#include "game/services/IServiceProvider.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

using AdsUpdated = GameEvents::UserAdsUpdated;

// Null without a controller, and also when the controller refuses the window or its template does
// not load, so callers must check the result. The `true` asks for the top screen to be minimised.
YouReceiveWindow* Open(bool closeOther, std::function<void(YouReceiveWindow&)> init) {
    WindowsController* windows = WindowsController::Current();
    if (!windows) return nullptr;
    return windows->ScreenChange<YouReceiveWindow>(closeOther, std::move(init), true, std::nullopt);
}

} // namespace

YouReceiveWindow* YouReceiveWindow::Of(const ItemCount& itemCount, bool closeOther, std::optional<UserAdType> x2Point) {
    return Of(std::vector<ItemCount>{itemCount}, closeOther, x2Point);
}

YouReceiveWindow* YouReceiveWindow::Of(const std::vector<ItemCount>& itemCounts, bool closeOther,
                                       std::optional<UserAdType> x2Point) {
    // Captured by value: the initialiser owns its list and does not depend on how long the
    // caller's vector lives.
    return Open(closeOther, [itemCounts, x2Point](YouReceiveWindow& w) { w.Init(itemCounts, x2Point); });
}

YouReceiveWindow* YouReceiveWindow::Of(engine::ui::SpritePtr sprite, float count, bool closeOther) {
    return Open(closeOther, [sprite, count](YouReceiveWindow& w) { w.Init(sprite, count); });
}

// Chooses the button layout from `_adPoint`, so that field has to be settled before the call. With
// an ad point green doubles and plain claims; without one green claims and plain is hidden.
void YouReceiveWindow::InitBase() {
    if (engine::ui::Text* title = _title.Get()) title->SetText(Game::Localize("you_receive"));
    ButtonText* green = _greenButton.Get();
    ButtonText* plain = _plainButton.Get();
    if (_adPoint) {
        if (green) {
            green->SetText(Game::Localize("double"));
            green->SetOnClick([this] { StartDoubling(); });
        }
        if (plain) {
            plain->GetGameObject().SetActive(true);
            plain->SetText(Game::Localize("claim"));
            plain->SetOnClick([this] { Close(); });
        }
        // The flag keeps a repeated initialisation from adding a second listener, and tells
        // `OnDestroy` whether there is one to remove.
        if (!_listening) {
            EventController::AddListener(EventController::EventDelegate<AdsUpdated>::Of(this, &YouReceiveWindow::OnAdsUpdated));
            _listening = true;
        }
    } else {
        if (plain) plain->GetGameObject().SetActive(false);
        if (green) {
            green->SetText(Game::Localize("claim"));
            green->SetOnClick([this] { Close(); });
        }
    }
    UpdateGreenButton();
}

void YouReceiveWindow::UpdateGreenButton() {
    ButtonText* green = _greenButton.Get();
    if (!green) return;
    if (!_adPoint) {
        // Without doubling the green button is the claim.
        green->GetGameObject().SetActive(true);
        green->SetLock(false, true);
        return;
    }
    green->GetGameObject().SetActive(true);
    // Stays false without a game instance, which leaves the doubling button visible but locked.
    bool available = false;
    if (Game::Instance()) {
        IAdvertisingController& ads = Game::AdvertisingController();
        available = ads.IsRewardAvailable(*_adPoint) && ads.GetAdPointState(*_adPoint).IsAvailableReward;
    }
    // An advert that is ready with nothing running gives `SetLock(false, true)`; once `_doubling`
    // is set the same advert gives `SetLock(true, false)`.
    const bool locked = _doubling || !available;
    green->SetLock(locked, !locked);
}

void YouReceiveWindow::OnAdsUpdated(const AdsUpdated&) { UpdateGreenButton(); }

void YouReceiveWindow::Init(const std::vector<ItemCount>& itemCounts, std::optional<UserAdType> x2Point) {
    // Set before `InitBase`, which reads it to wire the buttons.
    _adPoint = x2Point;
    InitBase();
    ItemCountView* view = _itemView.Get();
    if (!view) return;
    engine::GameObject& tmpl = view->GetGameObject();
    // The view serves as the template for the rows. It is switched on while being copied and off
    // afterwards, so three items give three rows beside a hidden template, and an empty list shows
    // no row.
    tmpl.SetActive(true);
    for (const ItemCount& itemCount : itemCounts) {
        engine::GameObject& copy = GetEngine().Instantiate(tmpl, tmpl.Parent());
        if (auto* copyView = copy.GetComponent<ItemCountView>()) copyView->SetItemCount(itemCount);
    }
    tmpl.SetActive(false);
}

// Fills the view itself instead of copying it, and takes no ad point.
void YouReceiveWindow::Init(engine::ui::SpritePtr sprite, float count) {
    InitBase();
    ItemCountView* view = _itemView.Get();
    if (!view) return;
    view->GetGameObject().SetActive(true);
    if (engine::ui::Text* text = view->CountText()) text->SetText("+" + TextFormatting::ToKiloFormat(count));
    if (engine::ui::Image* icon = view->Icon()) icon->SetSprite(std::move(sprite));
}

void YouReceiveWindow::StartDoubling() {
    // `_doubling` also stops a second click from starting another advert while the first is in
    // progress.
    if (!_adPoint || _doubling || !Game::Instance()) return;
    _doubling = true;
    UpdateGreenButton();
    // The advert and the request may outlast the window, so the callbacks hold a handle and look
    // the window up again each time instead of capturing `this`.
    engine::Handle<YouReceiveWindow> self(this);
    Game::AdvertisingController().ShowAdPoint(
        *_adPoint,
        [self](const AdOptions& options) {
            YouReceiveWindow* window = self.Get();
            IServiceProvider* provider = Game::ServiceProvider();
            if (!window || !provider) {
                if (window) window->EndDoubling();
                return;
            }
            auto operation =
                std::make_shared<AdShowOperation>(options.Adp_id, 0, std::string(), std::vector<ItemCount>{}, false,
                                                  options.AdvertParams);
            provider->RequestPromise(operation, true)
                .Then([self](const std::shared_ptr<AdShowResponse>& response) {
                    YouReceiveWindow* w = self.Get();
                    if (!response) {
                        if (w) w->EndDoubling();
                        return;
                    }
                    // Applied before the window check, so the server's data reaches the game even
                    // if the window is already gone.
                    Game::ServerDataUpdater().Update(*response);
                    if (!w) return;
                    // A refused advert is no doubling.
                    if (response->Error && !response->Error->empty()) {
                        w->EndDoubling();
                        return;
                    }
                    // Set before `Close`, so code reacting to the close already sees the doubled
                    // result. `_doubling` is left set here, which keeps the button locked.
                    w->WasRewardDoubled = true;
                    w->Close();
                })
                .Catch([self](const std::exception_ptr&) {
                    if (YouReceiveWindow* w = self.Get()) w->EndDoubling();
                });
        },
        [self] {
            if (YouReceiveWindow* window = self.Get()) window->EndDoubling();
        });
}

void YouReceiveWindow::EndDoubling() {
    _doubling = false;
    UpdateGreenButton();
}

void YouReceiveWindow::OnShowPlaySound() {
    if (!Game::Instance()) return;
    if (SoundManager* sound = Game::Sound()) sound->RewardWindowOpened();
}

void YouReceiveWindow::OnClose() {
    AbstractWindow::OnClose();
    // No interstitial follows this dialog: its hook is done at once.
    OnCompletePromise.TryResolve();
}

// The listener is bound to a raw `this`, so it must be removed before the object goes away. The
// delegate is built from the same object and method as in `InitBase`.
void YouReceiveWindow::OnDestroy() {
    if (_listening) {
        EventController::RemoveListener(EventController::EventDelegate<AdsUpdated>::Of(this, &YouReceiveWindow::OnAdsUpdated));
        _listening = false;
    }
    // Gone without a close (a reload): the opener still hears the end.
    OnCompletePromise.TryResolve();
    AbstractWindow::OnDestroy();
}

void FreeLiveView::Init(const std::string& userName, std::function<bool()> onTake) {
    if (engine::ui::Text* name = _userName.Get()) {
        // Another player's name: shown as typed, never as markup.
        name->SetRichText(false);
        name->SetText(userName);
    }
    if (engine::ui::Text* description = _description.Get()) description->SetText(Game::Localize("send_you_life"));
    ButtonText* button = _takeButton.Get();
    if (!button) return;
    button->SetText(Game::Localize("take"));
    engine::Handle<ButtonText> handle(button);
    // `onTake` decides whether the take went through: true removes the button's listeners so it
    // cannot be taken twice, false leaves them for another try. The button is looked up again
    // after the call because `onTake` may have destroyed it.
    button->SetOnClick([handle, onTake] {
        if (onTake && onTake()) {
            if (ButtonText* b = handle.Get()) b->onClick().RemoveAllListeners();
        }
    });
}

} // namespace game
