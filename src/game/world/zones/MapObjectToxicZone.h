#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "foundation/reactive/Disposable.h"
#include "game/world/MapObjectTrigger.h"
#include "game/world/zones/MapObjectZoneGate.h"

namespace game {

class IIntoxicationBarView;
class ServerUser;
class ToxicZoneTimerView;

/// The entrance of the toxic zone: standing at it offers a paid visit; while the visit
/// runs its gate stays open, and the area behind it poisons the player.
class MapObjectToxicZone : public MapObjectZoneGate {
public:
    /// The animator flag of the open gate.
    static const AnimationData& GATE_OPENED();

    // --- scene settings ------------------------------------------------------------------
    engine::Handle<MapObjectTrigger> _mapObjectTrigger;
    engine::Handle<ToxicZoneTimerView> _toxicZoneTimerView;

    static void Describe(auto& d) {
        MapObjectZoneGate::Describe(d);
        d.Field("_mapObjectTrigger", &MapObjectToxicZone::_mapObjectTrigger);
        d.Field("_toxicZoneTimerView", &MapObjectToxicZone::_toxicZoneTimerView);
    }

    static game::ServerUser* ServerUser();
    static game::IIntoxicationBarView* IntoxicationBarView();
    ToxicZoneTimerView* TimerView() const;

    /// An entrance placed without its area trigger stays as placed and offers no visit.
    void Init(IUserMapObject* userMapObject, MapBase* map) override;
    void OpenGate();
    void CloseGate();

    void OnPlayerCollideStay(PlayerView& player) override;
    void OnPlayerCollideExit(PlayerView& player) override;

    std::string_view TypeName() const override { return "MapObjectToxicZone"; }

protected:
    void OnDestroy() override;

private:
    void HandlePlayerEntering();
    void HandlePlayerExiting();

    foundation::Disposable _entered;
    foundation::Disposable _exited;
    bool _wasWindowOpened = false;
    bool _ready = false;
};

} // namespace game
