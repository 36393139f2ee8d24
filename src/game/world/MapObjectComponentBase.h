#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

class MapObjectBase;

/// A component on a map object or below it, initialised by the object's first `Init`.
class MapObjectComponentBase : public engine::Component {
public:
    MapObjectBase* MapObject() const;
    bool Inited() const { return _inited; }

    virtual void Init(MapObjectBase* mapObject);
    virtual void OnCollideWithMapObject(MapObjectBase* /*mapObject*/) {}

private:
    engine::Handle<MapObjectBase> _mapObject;
    bool _inited = false;
};

} // namespace game
