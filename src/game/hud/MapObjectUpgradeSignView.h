#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

class MapObjectBase;

/// The upgrade sign over a map object, shown while one of the object's upgrades is
/// affordable. The object binds it at each of its `Init` calls.
class MapObjectUpgradeSignView : public engine::Component {
public:
    virtual void Init(MapObjectBase& mapObject) = 0;
    /// The player's items changed: the sign shows or hides.
    virtual void OnItemsUpdated() = 0;
};

/// Until the HUD draws the sign, the stand-in only keeps the object it was bound to.
class MapObjectUpgradeSignViewHeadless : public MapObjectUpgradeSignView {
public:
    void Init(MapObjectBase& mapObject) override;
    void OnItemsUpdated() override {}
    MapObjectBase* MapObject() const;
    bool Inited() const { return _inits > 0; }
    int Inits() const { return _inits; }

    std::string_view TypeName() const override { return "MapObjectUpgradeSignViewHeadless"; }

private:
    engine::Handle<MapObjectBase> _mapObject;
    int _inits = 0;
};

} // namespace game
