/*
 * Counts down a paid visit whose end time lives in the user record as ToxicZoneTimer, with a
 * negative value for no visit. TryStartTimer brings the gate and IsOpened in line with that
 * record, then a repeating OnTimer refreshes the label and either extends or finishes the visit
 * once its time is up.
 */
#include "game/world/zones/ToxicZoneTimerView.h"

#include <string>

#include "engine/Engine.h"
#include "engine/services/Input.h"
#include "engine/ui/Text.h"
#include "game/core/BuildSettings.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/net/records/ServerUser.h"
#include "game/world/zones/MapObjectToxicZone.h"

namespace game {

const game::Zone* ToxicZoneTimerView::Zone() const {
    MapObjectToxicZone* entrance = Entrance();
    MapObjectZone* zone = entrance ? entrance->Zone() : nullptr;
    return zone ? zone->Data() : nullptr;
}

void ToxicZoneTimerView::Init(MapObjectToxicZone* entrance) {
    _mapObjectToxicZone = entrance;
    TryStartTimer();
    // Drops the earlier subscription, so a repeated Init leaves a single ticking callback.
    _timer.Dispose();
    _timer = GameTime::Subscribe([this] { OnTimer(); }, 1000);
}

std::int64_t ToxicZoneTimerView::GetTimerSeconds(std::int64_t seconds) { return GameTime::Now() + seconds; }

// With Now at 1000, a timer of 1060 leaves 60 and opens the gate. Both 990 and -1 give a result
// below zero and end in FinishTimer, which also resets IsOpened.
void ToxicZoneTimerView::TryStartTimer() {
    ServerUser* user = MapObjectToxicZone::ServerUser();
    if (!user) return;
    IsOpened = user->ToxicZoneTimer >= 0;
    if (user->ToxicZoneTimer - GameTime::Now() <= 0) {
        FinishTimer();
        return;
    }
    if (MapObjectToxicZone* entrance = Entrance()) entrance->OpenGate();
}

void ToxicZoneTimerView::FinishTimer() {
    IsOpened = false;
    if (ServerUser* user = MapObjectToxicZone::ServerUser()) user->ToxicZoneTimer = -1;
    SetText({});
    if (MapObjectToxicZone* entrance = Entrance()) entrance->CloseGate();
}

// A player still inside at expiry is not shut in: the end moves to _additionalSeconds from now and
// the loop runs again to show the new time. With 30 extra seconds, the second pass finds 30 left
// and returns.
void ToxicZoneTimerView::OnTimer() {
    ServerUser* user = MapObjectToxicZone::ServerUser();
    while (IsOpened && user) {
        const std::int64_t left = user->ToxicZoneTimer - GameTime::Now();
        if (left > 0) {
            SetText(TextFormatting::GetNumericTime(left));
            return;
        }
        if (!user->ToxicZoneEntered) {
            FinishTimer();
            return;
        }
        user->ToxicZoneTimer = GetTimerSeconds(_additionalSeconds);
    }
}

void ToxicZoneTimerView::Update() {
    // A developer shortcut that ends the paid visit at the next tick.
    if (!BuildSettings::IsEditor() || !GetEngine().GetInput().GetKeyDown(engine::KeyCode::A)) return;
    // Leaves 0 seconds, which OnTimer treats as expired; with the player inside, that tick extends
    // the visit instead.
    if (ServerUser* user = MapObjectToxicZone::ServerUser()) user->ToxicZoneTimer = GameTime::Now();
}

void ToxicZoneTimerView::SetText(const std::string& text) {
    if (engine::ui::Text* label = _timerText.Get()) label->SetText(text);
}

// The timer callback captures this and must not outlive the view.
void ToxicZoneTimerView::OnDestroy() { _timer.Dispose(); }

} // namespace game
