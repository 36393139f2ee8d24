/*
 * Sells a visit to the toxic zone. Init remembers the timer view that opened the window and takes
 * the zone's duration and price from it for the labels. The button leads to TryPurchase, which
 * looks everything up again, takes the price from both the server record and the player's items,
 * writes the visit into the record and starts the timer on the view.
 */
#include "game/windows/map/ToxicZoneWindow.h"

#include "game/core/Game.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerItems.h"
#include "game/net/records/ServerUser.h"
#include "game/player/GameChecks.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/ui/WindowsController.h"
#include "game/world/zones/MapObjectToxicZone.h"
#include "game/world/zones/ToxicZoneTimerView.h"

namespace game {

ToxicZoneWindow* ToxicZoneWindow::Of(ToxicZoneTimerView& toxicZoneTimerView) {
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    return stack ? stack->ScreenChange<ToxicZoneWindow>(
                       true, [&toxicZoneTimerView](ToxicZoneWindow& w) { w.Init(toxicZoneTimerView); })
                 : nullptr;
}

void ToxicZoneWindow::Init(ToxicZoneTimerView& toxicZoneTimerView) {
    _toxicZoneTimerView = &toxicZoneTimerView;
    if (ButtonText* open = _btnOpen.Get()) {
        open->SetText(Game::Localize("open"));
        engine::Handle<ToxicZoneWindow> self(this);
        open->SetOnClick([self] {
            if (ToxicZoneWindow* window = self.Get()) window->TryPurchase();
        });
    }
    const game::Zone* zone = toxicZoneTimerView.Zone();
    if (engine::ui::Text* title = _titleLabel.Get()) title->SetText(Game::Localize("toxic_zone_is_active"));
    // Time is divided by 60 for the text, so 600 is shown as 10; without a zone the text gets 0.
    if (engine::ui::Text* timer = _timerLabel.Get())
        timer->SetText(Game::Localize("toxic_zone_open_desc", {std::to_string(zone ? zone->Time / 60 : 0)}));
    if (engine::ui::Text* desc = _descriptionLabel.Get()) desc->SetText(Game::Localize("toxic_zone_reward_desc"));
    // The emptiness test must come before front(), which is undefined on an empty list.
    if (ItemCountView* price = _itemCountView.Get(); price && zone && !zone->NeedItems.empty())
        price->SetItemCount(zone->NeedItems.front());
}

void ToxicZoneWindow::TryPurchase() {
    ToxicZoneTimerView* view = _toxicZoneTimerView.Get();
    const game::Zone* zone = view ? view->Zone() : nullptr;
    ServerUser* record = Game::Instance() ? Game::ServerUser() : nullptr;
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
    // Everything the purchase needs is checked before the first change, so an early return leaves
    // items and record untouched. A non-null zone also proves that view is non-null, which the
    // TryStartTimer call below relies on.
    if (!zone || !record || !user || !user->Items() || !checks) return;
    if (!checks->EnoughItems(&zone->NeedItems, true, false)) return;
    // The record may hold no item list yet; one is created so that the removal has an object to
    // work on.
    if (!record->Items) record->Items.emplace();
    record->Items->RemoveItems(zone->NeedItems);
    // The same price leaves the player's live items as well, keeping them in step with the server
    // record.
    user->Items()->RemoveItems(zone->NeedItems);
    Game::Save("toxic_zone_open");
    record->ToxicZoneTimer = ToxicZoneTimerView::GetTimerSeconds(zone->Time);
    record->ToxicZoneRevealed.SetValue(true);
    // Called once the record holds the new timer value and the revealed flag.
    view->TryStartTimer();
    Close();
}

} // namespace game
