/*
 * Opens and fills three windows: the no-adverts offer, the forced update and the event update.
 * Each Of asks the current window stack for a screen and gives null when there is no game or
 * stack, or when the stack refuses. A refused forced update is kept in one shared pending record
 * and tried again on frame ticks until it opens or its stack is gone. The event update holds a
 * creation lock on the stack from Init to OnClose.
 */
#include "game/windows/app/UpdateWindows.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/reactive/FramePump.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankItem.h"
#include "game/player/UserOfferNoAds.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

WindowsController* Stack() { return Game::Instance() ? WindowsController::Current() : nullptr; }

std::string CountText(double count) {
    // Whole counts print without a fraction, so 5.0 gives "5". The 1e15 bound keeps the cast well
    // inside long long; other values go through the JSON writer.
    if (std::isfinite(count) && count == std::floor(count) && std::fabs(count) < 1e15)
        return std::to_string(static_cast<long long>(count));
    return foundation::fields::DumpJson(foundation::fields::Json(count));
}

/// A forced update the stack refused, retried each frame until it opens.
struct PendingForcedUpdate {
    // Weak, so that waiting does not keep the stack alive; an expired pointer also means that
    // nothing is pending.
    std::weak_ptr<WindowsController*> stack;
    foundation::Disposable ticks;
};

// One record serves the whole process, shared by OpenWhenPossible, its frame callback and
// IsPending.
PendingForcedUpdate& Pending() {
    static PendingForcedUpdate pending;
    return pending;
}

bool CanOpenClosingOthers(const WindowsController& stack) {
    if (!stack.NewWindowsCreationAvailable()) return false;
    const AbstractWindow* current = stack.CurrentScreen();
    // An empty stack has nothing to close and so passes.
    return !current || current->CanClose.Value();
}

} // namespace

// --- NoAdsWindow ---------------------------------------------------------------------------

NoAdsWindow* NoAdsWindow::Of(UserOfferNoAds& offer) {
    WindowsController* stack = Stack();
    // The window keeps this address for its clicks, so the offer must outlive the window.
    UserOfferNoAds* target = &offer;
    return stack ? stack->ScreenChange<NoAdsWindow>(false, [target](NoAdsWindow& w) { w.Init(*target); }, true)
                 : nullptr;
}

std::optional<std::string> NoAdsWindow::SecondItemCountText(const UserBankItem* position) {
    if (!position) return std::nullopt;
    const std::vector<ItemCount> items = position->BuyItems();
    // The second item sits at index 1: counts of 500 and 3 give "3", and a single item gives none.
    if (items.size() < 2) return std::nullopt;
    return CountText(items[1].Count);
}

void NoAdsWindow::Init(UserOfferNoAds& offer) {
    _offer = &offer;
    if (engine::ui::Text* t = _title.Get()) t->SetText(Game::Localize("no_ads_title"));
    if (engine::ui::Text* t = _descriptionFirst.Get()) t->SetText(Game::Localize("remove_ads1"));
    if (engine::ui::Text* t = _descriptionSecond.Get()) t->SetText(Game::Localize("remove_ads2"));
    if (engine::ui::Text* t = _closeDescription.Get()) t->SetText(Game::Localize("playwithads"));
    const UserBankItem* position = offer.BankPosition;
    // A position without a second item has no count to show.
    if (engine::ui::Text* count = _itemCount.Get()) {
        const std::optional<std::string> text = SecondItemCountText(position);
        count->SetText(text.value_or(std::string()));
        count->GetGameObject().SetActive(text.has_value());
    }
    engine::Handle<NoAdsWindow> self(this);
    if (ButtonText* claim = _claimButton.Get()) {
        // Both the window and its offer are looked up at the click, so a click that comes after
        // the window is gone does nothing.
        auto buy = [self] {
            NoAdsWindow* w = self.Get();
            if (w && w->_offer) w->_offer->BuyBankItem();
        };
        if (position) {
            UserBank::MakeBuyButton(claim, _claimDescription.Get(), nullptr, position, std::move(buy));
        } else {
            claim->SetOnClick(std::move(buy));
            if (engine::ui::Text* description = _claimDescription.Get()) description->SetText(std::string());
        }
        // Set after MakeBuyButton, so this label stands whichever branch ran.
        claim->SetText(Game::Localize("buy_no_ads"));
    }
    if (ButtonText* close = _closeButton.Get()) {
        close->SetOnClick([self] {
            if (NoAdsWindow* w = self.Get()) w->OnCloseClick();
        });
    }
}

void NoAdsWindow::OnCloseClick() {
    // The advert is asked for before the window closes, while the offer is still at hand.
    if (_offer) _offer->ShowAd();
    Close();
}

// --- ForcedUpdateWindow --------------------------------------------------------------------

ForcedUpdateWindow* ForcedUpdateWindow::Of() {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<ForcedUpdateWindow>(true, [](ForcedUpdateWindow& w) { w.Init(); }, true)
                 : nullptr;
}

void ForcedUpdateWindow::OpenWhenPossible(WindowsController& stack) {
    if (stack.GetOpenWindow<ForcedUpdateWindow>()) return;
    PendingForcedUpdate& pending = Pending();
    if (Of()) return;
    // An earlier refusal is already being retried; a second subscription would try twice a frame.
    if (IsPending()) return;
    GameLogger::warning("[ForcedUpdateWindow] refused now, opens when a window can");
    pending.stack = stack.Self();
    pending.ticks = foundation::FramePump::Default().EveryFrame().Subscribe([](const long long&) {
        PendingForcedUpdate& p = Pending();
        std::shared_ptr<WindowsController*> owner = p.stack.lock();
        // Of opens on the current stack, so waiting makes sense only while that is still the stack
        // that refused. Otherwise the wait ends without a window.
        if (!owner || !*owner || WindowsController::Current() != *owner) {
            p.ticks.Dispose();
            return;
        }
        // Checked first, so that Of is not called on each frame of the wait.
        if (!CanOpenClosingOthers(**owner)) return;
        // If Of is refused once more, the subscription stays and the next frame tries again.
        if ((*owner)->GetOpenWindow<ForcedUpdateWindow>() || Of()) p.ticks.Dispose();
    });
}

bool ForcedUpdateWindow::IsPending() {
    PendingForcedUpdate& pending = Pending();
    // Before the first refusal the weak pointer is empty, which already gives false; after a
    // successful retry the disposed ticks do.
    return !pending.stack.expired() && pending.ticks.IsDisposed() == false;
}

void ForcedUpdateWindow::Init() {
    // This also makes CanOpenClosingOthers answer false while this window is on top.
    CanClose.SetValue(false);
    CanCloseByBackButton = false;
    if (engine::ui::Text* t = _attention.Get()) t->SetText(Game::Localize("update_game_title"));
    if (engine::ui::Text* t = _message.Get()) t->SetText(Game::Localize("update_game_desc"));
    if (ButtonText* button = _btn.Get()) {
        button->SetText(Game::Localize("update"));
        // Listeners already on the button go first, so a click does nothing but start the update.
        // The window stays open behind it.
        button->onClick().RemoveAllListeners();
        button->SetOnClick([] { Game::UpdateBuild(); });
    }
}

// --- EventUpdateWindow ---------------------------------------------------------------------

EventUpdateWindow* EventUpdateWindow::Of(const std::optional<Map>& logParams) {
    WindowsController* stack = Stack();
    return stack ? stack->ScreenChange<EventUpdateWindow>(false, [](EventUpdateWindow& w) { w.Init(); }, true, logParams)
                 : nullptr;
}

void EventUpdateWindow::Init() {
    // Taken here, once the stack has accepted this window, because a lock set before ScreenChange
    // would stand in its own way. OnClose must release it under the same key.
    if (WindowsController* stack = Stack()) stack->AddNewWindowsCreationAvailableLockOnce(EVENT_UPDATE_WIN_LOCK);
    if (engine::ui::Text* t = _attention.Get()) t->SetText(Game::Localize("event_update_title"));
    if (engine::ui::Text* t = _message.Get()) t->SetText(Game::Localize("event_update_message"));
    if (ButtonText* button = _btn.Get()) {
        button->SetText(Game::Localize("update"));
        engine::Handle<EventUpdateWindow> self(this);
        button->SetOnClick([self] {
            // Unlike the forced update, this window closes before the update starts.
            if (EventUpdateWindow* w = self.Get()) w->Close();
            Game::UpdateBuild();
        });
    }
}

void EventUpdateWindow::OnClose() {
    AbstractWindow::OnClose();
    if (WindowsController* stack = Stack()) stack->RemoveAllNewWindowsCreationAvailableLocks(EVENT_UPDATE_WIN_LOCK);
}

} // namespace game
