#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "foundation/reactive/Disposable.h"
#include "game/player/EventsController.h"
#include "game/world/MapObjectBase.h"

namespace game {

class EventItemCounter;

/// The place of a timed event on the map: shown while the current event runs, it opens
/// the event's progress window when the player stands still next to it.
class MapEventObject : public MapObjectBase {
public:
    // --- scene settings ------------------------------------------------------------------
    EventType _eventType = EventType::Unknown;
    engine::Handle<EventItemCounter> _eventItemCounter;

    static void Describe(auto& d) {
        d.Field("_eventType", &MapEventObject::_eventType);
        d.Field("_eventItemCounter", &MapEventObject::_eventItemCounter);
    }

    /// The central object's timed events; null without one.
    static game::EventsController* Events();

    void Init(IUserMapObject* userMapObject, MapBase* map) override;
    void OnPlayerCollideStay(PlayerView& player) override;
    void OnPlayerCollideExit(PlayerView& player) override;

    std::string_view TypeName() const override { return "MapEventObject"; }

protected:
    void OnDestroy() override;

private:
    void InitView();
    void HandleEventStarting();
    void HandleEventFinishing();
    void ListenForStart();

    foundation::Disposable _onStarted;
    foundation::Disposable _onFinished;
    bool _wasWindowOpened = false;
};

} // namespace game
