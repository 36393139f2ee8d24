/*
 * Runs the entrance of a paid area: standing still at it opens the offer window, and the area
 * trigger behind it starts and stops the poisoning. The timer view decides when the gate opens and
 * closes and calls back into OpenGate and CloseGate. Both sides share the user record: the trigger
 * handlers write ToxicZoneEntered, which the timer reads when the visit's time runs out.
 */
#include "game/world/zones/MapObjectToxicZone.h"

#include "foundation/log/LogSink.h"
#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/hud/IHudController.h"
#include "game/hud/WorldViews.h"
#include "game/net/records/ServerUser.h"
#include "game/ui/IWindowsController.h"
#include "game/world/PlayerView.h"
#include "game/world/zones/ToxicZoneTimerView.h"

namespace game {

const AnimationData& MapObjectToxicZone::GATE_OPENED() {
    static const AnimationData value("GateOpened");
    return value;
}

game::ServerUser* MapObjectToxicZone::ServerUser() { return Game::Instance() ? Game::ServerUser() : nullptr; }

game::IIntoxicationBarView* MapObjectToxicZone::IntoxicationBarView() {
    return Game::Instance() ? Game::HUD().IntoxicationBar() : nullptr;
}

ToxicZoneTimerView* MapObjectToxicZone::TimerView() const { return _toxicZoneTimerView.Get(); }

void MapObjectToxicZone::Init(IUserMapObject* userMapObject, MapBase* map) {
    MapObjectZoneGate::Init(userMapObject, map);
    MapObjectTrigger* trigger = _mapObjectTrigger.Get();
    // Returning before _ready is set keeps the offer in OnPlayerCollideStay off and lets a later
    // Init try again.
    if (!trigger) {
        foundation::LogSink::Warning("[MapObjectToxicZone] " + GetGameObject().Name() + " has no area trigger");
        return;
    }
    // A repeated Init must not subscribe to the trigger or start the timer view a second time.
    if (_ready) return;
    _ready = true;
    if (ToxicZoneTimerView* view = TimerView()) view->Init(this);
    // Runs after the view's Init, which sets an expired timer to -1, so a visit that ran out
    // before loading also clears the toxic level here.
    if (game::ServerUser* user = ServerUser(); user && user->ToxicZoneTimer < 0) user->ToxicLevel.SetValue(0);
    trigger->Init(UserMapObject(), Map());
    _entered = trigger->OnPlayerEntered.AsObservable().Subscribe([this](const foundation::Unit&) { HandlePlayerEntering(); });
    _exited = trigger->OnPlayerExited.AsObservable().Subscribe([this](const foundation::Unit&) { HandlePlayerExiting(); });
    if (game::IIntoxicationBarView* bar = IntoxicationBarView()) bar->Init();
}

void MapObjectToxicZone::OpenGate() {
    if (AbstractAnimationController* animation = AnimationController()) animation->SetBoolean(GATE_OPENED(), true);
}

void MapObjectToxicZone::CloseGate() {
    if (AbstractAnimationController* animation = AnimationController()) animation->SetBoolean(GATE_OPENED(), false);
}

// Called repeatedly while the player stays, so _wasWindowOpened limits the offer to one window per
// visit to the entrance; OnPlayerCollideExit rearms it. A running visit, a moving or catching
// player or another open window holds the offer back without using it up.
void MapObjectToxicZone::OnPlayerCollideStay(PlayerView& player) {
    ToxicZoneTimerView* view = TimerView();
    MapObjectZone* zone = Zone();
    if (!_ready || !view || !zone || !zone->IsOpened() || view->IsOpened || _wasWindowOpened) return;
    if (player.IsMoving() || player.IsCatching()) return;
    if (!Game::Instance() || Game::Windows().OpenedWindowsCount() > 0) return;
    _wasWindowOpened = true;
    Game::Windows().OpenToxicZoneWindow(*view);
}

void MapObjectToxicZone::OnPlayerCollideExit(PlayerView&) { _wasWindowOpened = false; }

void MapObjectToxicZone::HandlePlayerEntering() {
    if (game::ServerUser* user = ServerUser()) user->ToxicZoneEntered = true;
    if (game::IIntoxicationBarView* bar = IntoxicationBarView()) bar->StartPoisoning();
}

// With the flag cleared, the timer's next tick after expiry closes the gate instead of extending
// the visit.
void MapObjectToxicZone::HandlePlayerExiting() {
    if (game::ServerUser* user = ServerUser()) user->ToxicZoneEntered = false;
    if (game::IIntoxicationBarView* bar = IntoxicationBarView()) bar->FinishPoisoning();
}

// The handlers capture this, so both subscriptions must end with the object.
void MapObjectToxicZone::OnDestroy() {
    _entered.Dispose();
    _exited.Dispose();
    MapObjectZoneGate::OnDestroy();
}

} // namespace game
