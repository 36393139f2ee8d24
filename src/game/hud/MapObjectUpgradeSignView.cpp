/*
 * A sign variant whose binding keeps the map object and counts Init calls, without subscribing to
 * item changes.
 */
#include "game/hud/MapObjectUpgradeSignView.h"

#include "game/world/MapObjectBase.h"

namespace game {

void MapObjectUpgradeSignViewHeadless::Init(MapObjectBase& mapObject) {
    _mapObject = &mapObject;
    ++_inits;
}

MapObjectBase* MapObjectUpgradeSignViewHeadless::MapObject() const { return _mapObject.Get(); }

} // namespace game
