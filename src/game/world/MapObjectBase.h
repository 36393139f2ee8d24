#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "foundation/promise/Promise.h"
#include "game/hud/MapObjectUpgradeSignView.h"

namespace game {

class IUserMapObject;
class MapBase;
class PlayerView;

/// Base of every object of the map that takes part in play: buildings, zones, spawners,
/// characters. Inert until its owner calls `Init`; turns the trigger callbacks of its
/// colliders into player hooks. Main thread only.
class MapObjectBase : public engine::Component, public engine::ITriggerHandler {
public:
    MapObjectBase();

    /// Alternative visual contents of the object; a unit shows one of them.
    std::vector<engine::Handle<engine::GameObject>> _levelContents;
    /// The upgrade sign over the object, or none.
    engine::Handle<MapObjectUpgradeSignView> _upgradeSignView;

    /// Subclasses with settings of their own call this first.
    static void Describe(auto& d) {
        d.Field("_levelContents", &MapObjectBase::_levelContents);
        d.Field("_upgradeSignView", &MapObjectBase::_upgradeSignView);
    }

    /// The map it was initialised with; null before `Init`.
    MapBase* Map() const;
    /// The player's saved record; null for objects without an entity. Owned by the
    /// player's map.
    IUserMapObject* UserMapObject() const { return _userMapObject; }

    /// Resolved once, at the end of the first `Init`.
    foundation::Promise<void> OnInit;
    bool Inited() const { return OnInit.IsResolved(); }
    bool IsActive() const;
    bool IsLocked() const { return !_lockedByKey.empty(); }

    virtual bool IsAvailableOnZone() const;
    /// The same answer with the player's level (`UserData::Level`) read once by a caller
    /// that asks many objects in a row; objects whose zone follows their own record
    /// ignore it.
    virtual bool IsAvailableOnZoneAtLevel(std::int32_t /*playerLevel*/) const { return IsAvailableOnZone(); }
    /// Stores the record and the map; the first call also initialises the object's
    /// components. Subclasses call this first.
    virtual void Init(IUserMapObject* userMapObject, MapBase* map);
    virtual void UpdateByUserMapObject() {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    virtual void OnPlayerCollideEnter(PlayerView& /*player*/) {}
    virtual void OnPlayerCollideExit(PlayerView& /*player*/) {}
    virtual void OnPlayerCollideStay(PlayerView& /*player*/) {}

    /// Leaves the map's registry and destroys the scene object.
    virtual void Dispose();

    /// Named locks; a key may be held several times. An empty key stands for the
    /// concrete class's name, in all four calls alike.
    void Lock(std::string_view key);
    void Unlock(std::string_view key);
    bool IsLockedByKey(std::string_view key) const;
    void ClearAllLocks() { _lockedByKey.clear(); }

protected:
    void OnDestroy() override;

private:
    std::string LockKey(std::string_view key) const;
    /// The player when the collider belongs to the map's player, else null.
    PlayerView* PlayerOf(engine::Collider& other) const;

    engine::Handle<MapBase> _map;
    IUserMapObject* _userMapObject = nullptr;
    std::vector<std::string> _lockedByKey;
};

} // namespace game
