#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/reactive/Disposable.h"
#include "game/hud/SignView.h"

namespace game {

class MapObjectBase;
struct UpgradeData;

/// The upgrade sign over a map object: shown while the object's zone is open and one of its
/// entity's upgrades is below its maximum and affordable now. The object binds it at each of
/// its `Init` calls; a later bind replaces the earlier one.
class MapObjectUpgradeSignView : public SignView {
public:
    static void Describe(auto& d) { SignView::Describe(d); }

    virtual void Init(MapObjectBase& mapObject);
    /// The player's items changed: the sign shows or hides. An object without upgrades keeps
    /// the sign as the scene has it.
    virtual void OnItemsUpdated();
    /// True when the player can buy `upgrade` now: below its maximum at the entity's level and
    /// every price entry held (items in flight not counted, no bank opened).
    static bool IsAffordable(const UpgradeData& upgrade);

    MapObjectBase* MapObject() const;
    bool Inited() const { return _inited; }
    const std::vector<const UpgradeData*>& Upgrades() const { return _upgrades; }

    std::string_view TypeName() const override { return "MapObjectUpgradeSignView"; }

protected:
    void OnDestroy() override { _itemsUpdated.Dispose(); }

private:
    engine::Handle<MapObjectBase> _mapObject;
    std::vector<const UpgradeData*> _upgrades;
    foundation::ScopedDisposable _itemsUpdated;
    bool _inited = false;
};

} // namespace game
