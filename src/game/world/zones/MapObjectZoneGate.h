#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "foundation/promise/Promise.h"
#include "game/world/MapObjectBase.h"
#include "game/world/animation/AbstractAnimationController.h"
#include "game/world/animation/AnimationData.h"
#include "game/world/zones/MapObjectZone.h"

namespace game {

/// The gate of a zone: open-looking once its zone is open, and plays its opening when
/// the zone tour reaches it.
class MapObjectZoneGate : public MapObjectBase {
public:
    static const AnimationData& CLOSE();
    static const AnimationData& OPEN_START();
    static const AnimationData& OPEN();

    // --- scene settings ------------------------------------------------------------------
    engine::Handle<MapObjectZone> _zone;
    engine::Handle<AbstractAnimationController> _animationController;

    static void Describe(auto& d) {
        d.Field("_zone", &MapObjectZoneGate::_zone);
        d.Field("_animationController", &MapObjectZoneGate::_animationController);
    }

    /// Null for a gate placed without its zone: it stays as placed.
    MapObjectZone* Zone() const { return _zone.Get(); }
    AbstractAnimationController* AnimationController() const { return _animationController.Get(); }

    void Init(IUserMapObject* userMapObject, MapBase* map) override;
    /// Plays the opening once, then the open look looped; settles when the opening ends
    /// (at once without an animation controller).
    foundation::Promise<void> Open();

    std::string_view TypeName() const override { return "MapObjectZoneGate"; }
};

} // namespace game
