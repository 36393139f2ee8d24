/*
 * Shows a map object while an event runs and hides it between events. It waits on one of two
 * subscriptions: Init chooses the event's start or finish by whether an event is active now, and
 * each handler drops its own subscription and takes up the other, so the cycle repeats. Contact
 * with the player runs beside this cycle and opens the progress window once per approach.
 */
#include "game/world/events/MapEventObject.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/hud/WorldViews.h"
#include "game/ui/IWindowsController.h"
#include "game/world/PlayerView.h"

namespace game {

game::EventsController* MapEventObject::Events() {
    if (!Game::Instance()) return nullptr;
    return dynamic_cast<game::EventsController*>(&Game::EventsController());
}

void MapEventObject::Init(IUserMapObject* userMapObject, MapBase* map) {
    MapObjectBase::Init(userMapObject, map);
    // Subscriptions of an earlier Init are dropped first, so that running it again leaves no
    // second listener behind.
    _onStarted.Dispose();
    _onFinished.Dispose();
    GetGameObject().SetActive(false);
    game::EventsController* events = Events();
    if (events && events->IsCurrentEventActive()) {
        InitView();
        return;
    }
    ListenForStart();
}

void MapEventObject::ListenForStart() {
    _onStarted.Dispose();
    if (game::EventsController* events = Events()) {
        _onStarted = events->OnEventStarted().Subscribe([this](const foundation::Unit&) { HandleEventStarting(); });
    }
}

void MapEventObject::InitView() {
    _onFinished.Dispose();
    if (game::EventsController* events = Events()) {
        _onFinished = events->OnEventFinished().Subscribe([this](const foundation::Unit&) { HandleEventFinishing(); });
    }
    GetGameObject().SetActive(true);
    if (EventItemCounter* counter = _eventItemCounter.Get()) counter->Initialize(-1);
}

void MapEventObject::HandleEventStarting() {
    _onStarted.Dispose();
    InitView();
}

void MapEventObject::HandleEventFinishing() {
    GetGameObject().SetActive(false);
    _onFinished.Dispose();
    // The next event of the same session shows the object again.
    ListenForStart();
}

void MapEventObject::OnPlayerCollideStay(PlayerView& player) {
    // Contact is tested again and again, so the window waits until the player stands still, is not
    // catching and has no other window open. The flag then keeps a closed window from reopening
    // until the player steps away.
    if (_wasWindowOpened || player.IsMoving() || player.IsCatching()) return;
    if (!Game::Instance() || Game::Windows().OpenedWindowsCount() > 0) return;
    game::EventsController* events = Events();
    if (!events) return;
    _wasWindowOpened = true;
    events->ShowEventProgressWindow(static_cast<std::int32_t>(_eventType));
}

void MapEventObject::OnPlayerCollideExit(PlayerView&) { _wasWindowOpened = false; }

void MapEventObject::OnDestroy() {
    _onStarted.Dispose();
    _onFinished.Dispose();
    MapObjectBase::OnDestroy();
}

} // namespace game
