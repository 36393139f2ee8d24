/*
 * Shows a gate's state through its animation controller: Init sets the open look at once for an
 * open zone, while Open plays the transition first. A missing zone or controller leaves the gate
 * as placed.
 */
#include "game/world/zones/MapObjectZoneGate.h"

namespace game {

const AnimationData& MapObjectZoneGate::CLOSE() {
    static const AnimationData value("st_0");
    return value;
}

const AnimationData& MapObjectZoneGate::OPEN_START() {
    static const AnimationData value("st_0-1");
    return value;
}

const AnimationData& MapObjectZoneGate::OPEN() {
    static const AnimationData value("st_1");
    return value;
}

void MapObjectZoneGate::Init(IUserMapObject* userMapObject, MapBase* map) {
    MapObjectBase::Init(userMapObject, map);
    MapObjectZone* zone = Zone();
    AbstractAnimationController* animation = AnimationController();
    if (zone && animation && zone->IsOpened()) animation->Play(OPEN(), true);
}

foundation::Promise<void> MapObjectZoneGate::Open() {
    AbstractAnimationController* animation = AnimationController();
    if (!animation) return foundation::Promise<void>::Resolved();
    // The continuation runs after the opening has played, when the controller may be gone, so it
    // holds a handle and checks it instead of keeping the raw pointer.
    engine::Handle<AbstractAnimationController> handle(animation);
    return animation->Play(OPEN_START(), false).Then([handle] {
        if (AbstractAnimationController* a = handle.Get()) a->Play(OPEN(), true);
    });
}

} // namespace game
