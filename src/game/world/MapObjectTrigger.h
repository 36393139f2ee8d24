#pragma once

#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/world/MapObjectBase.h"

namespace game {

/// A map object that only tells when the player enters or leaves its area.
class MapObjectTrigger : public MapObjectBase {
public:
    foundation::Subject<foundation::Unit> OnPlayerEntered;
    foundation::Subject<foundation::Unit> OnPlayerExited;

    void OnPlayerCollideEnter(PlayerView& /*player*/) override { OnPlayerEntered.OnNext(foundation::Unit{}); }
    void OnPlayerCollideExit(PlayerView& /*player*/) override { OnPlayerExited.OnNext(foundation::Unit{}); }

    std::string_view TypeName() const override { return "MapObjectTrigger"; }
};

} // namespace game
