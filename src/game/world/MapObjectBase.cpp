/*
 * Ties a map object to its map and its saved record, and narrows raw trigger callbacks down to
 * those caused by the map's player. Init stores both links, initialises the components and then
 * applies the record; the trigger handlers all go through PlayerOf, which needs the map, so they
 * do nothing before Init. Dispose and OnDestroy both take the object out of the map's registry.
 * The locks are a separate list of keys that does not depend on Init.
 */
#include "game/world/MapObjectBase.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/player/IUserData.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectComponentBase.h"
#include "game/world/PlayerView.h"

namespace game {

MapObjectBase::MapObjectBase() = default;

MapBase* MapObjectBase::Map() const { return _map.Get(); }

bool MapObjectBase::IsActive() const { return GetGameObject().ActiveSelf(); }

bool MapObjectBase::IsAvailableOnZone() const { return _userMapObject && _userMapObject->IsAvailableOnZone(); }

void MapObjectBase::Init(IUserMapObject* userMapObject, MapBase* map) {
    _userMapObject = userMapObject;
    _map = map;
    // OnInit doubles as the first-call flag: a later Init swaps record and map and updates again,
    // but leaves the components alone.
    if (!OnInit.IsResolved()) {
        // Components below inactive children wait for those to be switched on by their owner.
        for (MapObjectComponentBase* component : GetGameObject().GetComponentsInChildren<MapObjectComponentBase>(false)) {
            component->Init(this);
        }
    }
    UpdateByUserMapObject();
    if (MapObjectUpgradeSignView* sign = _upgradeSignView.Get()) sign->Init(*this);
    // Resolved last, so that waiters find the components, the record's state and the sign ready.
    if (OnInit.IsPending()) OnInit.Resolve();
}

PlayerView* MapObjectBase::PlayerOf(engine::Collider& other) const {
    MapBase* map = _map.Get();
    if (!map || !map->MayBePlayerObject(other.GetGameObject())) return nullptr;
    PlayerView* player = map->Player();
    // The map's check above is only a first filter; here the collider must sit on the player's own
    // game object, not on a child of it.
    if (!player || &player->GetGameObject() != &other.GetGameObject()) return nullptr;
    return player;
}

void MapObjectBase::OnTriggerEnter(engine::Collider& other) {
    if (PlayerView* player = PlayerOf(other)) OnPlayerCollideEnter(*player);
}

void MapObjectBase::OnTriggerStay(engine::Collider& other) {
    if (PlayerView* player = PlayerOf(other)) OnPlayerCollideStay(*player);
}

void MapObjectBase::OnTriggerExit(engine::Collider& other) {
    if (PlayerView* player = PlayerOf(other)) OnPlayerCollideExit(*player);
}

void MapObjectBase::Dispose() {
    if (MapBase* map = _map.Get()) map->RemoveMapObject(this);
    if (IsAlive() && !IsDestroying()) GetEngine().Destroy(GetGameObject());
}

void MapObjectBase::OnDestroy() {
    // An object destroyed without Dispose must not stay in the registry as a dangling entry.
    if (MapBase* map = _map.Get()) map->RemoveMapObject(this);
}

std::string MapObjectBase::LockKey(std::string_view key) const {
    return key.empty() ? std::string(TypeName()) : std::string(key);
}

void MapObjectBase::Lock(std::string_view key) { _lockedByKey.push_back(LockKey(key)); }

void MapObjectBase::Unlock(std::string_view key) {
    // Removes one entry per call: after two Lock calls with "a", one Unlock leaves "a" locked. A
    // key that isn't held is ignored.
    auto it = std::find(_lockedByKey.begin(), _lockedByKey.end(), LockKey(key));
    if (it != _lockedByKey.end()) _lockedByKey.erase(it);
}

bool MapObjectBase::IsLockedByKey(std::string_view key) const {
    return std::find(_lockedByKey.begin(), _lockedByKey.end(), LockKey(key)) != _lockedByKey.end();
}

} // namespace game
