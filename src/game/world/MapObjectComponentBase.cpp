/*
 * Links a component to its map object through a handle; overrides of Init must call this one to
 * set both fields.
 */
#include "game/world/MapObjectComponentBase.h"

#include "game/world/MapObjectBase.h"

namespace game {

MapObjectBase* MapObjectComponentBase::MapObject() const { return _mapObject.Get(); }

void MapObjectComponentBase::Init(MapObjectBase* mapObject) {
    _mapObject = mapObject;
    _inited = true;
}

} // namespace game
