/*
 * Puts boost units on a map and keeps at most one unit for each boost item. Init gathers the spawn
 * points and boosts, after which two triggers lead to Generate: OnTimer counts down the ordinary
 * boosts, and a change of the HUD's offer creates or removes the offer boost's unit. Generate
 * records what it made in _boostsOnMap, and both triggers depend on that record to tell whether a
 * boost is free to spawn. Spawn points judge for themselves whether their zone is open at the
 * user's level.
 */
#include "game/world/spawners/MapBoostSpawner.h"

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "foundation/log/LogSink.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/IHudController.h"
#include "game/net/records/ServerMaps.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitView.h"
#include "game/world/units/WorldData.h"

namespace game {

const Zone* SpawnPoint::Zone() const {
    // The first call settles the answer, a failed lookup included, so the static data has to be
    // loaded before anyone asks. The zone is found by the name of the parent object.
    if (!_looked) {
        _looked = true;
        const StaticData* data = LoadedStatic();
        const engine::GameObject* parent = GetGameObject().Parent();
        if (data && parent) _zone = data->Zones().Get(parent->Name());
    }
    return _zone;
}

bool SpawnPoint::IsAvailableOnZone() const {
    const game::Zone* zone = Zone();
    // A point outside any known zone is open to everyone, while a missing user counts as level 0.
    if (!zone) return true;
    UserData* user = CurrentUser();
    return zone->IsAvailableByLevel(user ? user->Level() : 0);
}

void MapBoostSpawner::Init(MapBase* map) {
    const StaticData* data = LoadedStatic();
    AdOfferIcon* icon = Game::Instance() ? Game::HUD().OfferIcon() : nullptr;
    // Null tables are accepted: Generate then returns null, and without an icon no offers are
    // followed.
    Init(map, data ? &data->Items() : nullptr, data ? &data->Units() : nullptr, icon);
}

void MapBoostSpawner::Init(MapBase* map, const Items* items, const Units* units, AdOfferIcon* icon) {
    _map = map;
    _items = items;
    _units = units;
    _icon = icon;
    _points.clear();
    for (SpawnPoint* point : GetGameObject().GetComponentsInChildren<SpawnPoint>(true)) _points.emplace_back(point);
    _boosts = items ? items->GetAllByType(ItemType::MAP_BOOST) : std::vector<const Item*>{};
    for (const Item* boost : _boosts) {
        // A boost already known keeps its running countdown, and try_emplace likewise leaves a
        // recorded unit in place.
        if (!_boostSpawnTimers.count(boost)) _boostSpawnTimers[boost] = boost->SpawnTime;
        _boostsOnMap.try_emplace(boost);
    }
    if (_icon) {
        // The callback holds a handle instead of this, so it does nothing once the spawner can no
        // longer be resolved.
        engine::Handle<MapBoostSpawner> self(this);
        _subscriptions.Add(_icon->CurrentOffer.Subscribe([self](const std::optional<std::int32_t>&) {
            if (MapBoostSpawner* spawner = self.Get()) spawner->UpdateCurrentOffer();
        }));
    }
}

void MapBoostSpawner::OnDestroy() { _subscriptions.Dispose(); }

UnitView* MapBoostSpawner::BoostOnMap(const Item& boost) const {
    // A missing entry and an empty handle both give null, which is what marks the boost as free to
    // spawn.
    auto it = _boostsOnMap.find(&boost);
    return it == _boostsOnMap.end() ? nullptr : it->second.Get();
}

bool MapBoostSpawner::IsBoostAvailableToSpawn(const Item& boost) const { return BoostOnMap(boost) == nullptr; }

void MapBoostSpawner::UpdateCurrentOffer() {
    const Item* offerBoost = _items ? _items->OfferBoost() : nullptr;
    if (!offerBoost) return;
    // A present offer asks for a unit, and Generate ignores the request if one is already out. An
    // absent offer falls through to the removal below.
    if (_icon && _icon->CurrentOffer.Value()) {
        Generate(*offerBoost);
        return;
    }
    if (UnitView* unit = BoostOnMap(*offerBoost)) unit->Dispose();
    // Cleared here so that the next offer can spawn whether or not Dispose has emptied the handle
    // by then.
    _boostsOnMap[offerBoost] = {};
}

UnitView* MapBoostSpawner::Generate(const Item& boost) {
    MapBase* map = _map.Get();
    if (!map || !_items || !_units) return nullptr;
    const UnitData* data = nullptr;
    // The choice goes by address, so the boost must be the very item held by the tables; an equal
    // copy, or any other map boost, finds no unit data and spawns nothing.
    if (&boost == _items->SpeedBoost()) data = _units->BoostSpeed();
    else if (&boost == _items->OfferBoost()) data = _units->BoostOffer();
    if (!data) return nullptr;
    // One unit per boost: a second offer must not leave the first one on the map for ever.
    if (!IsBoostAvailableToSpawn(boost)) return nullptr;
    const engine::Template* t = GetEngine().LoadTemplate(data->TemplatePath());
    if (!t) {
        foundation::LogSink::Error("[MapBoostSpawner] no unit template " + data->TemplatePath());
        return nullptr;
    }
    engine::GameObject* object = GetEngine().Instantiate(*t, &map->GetGameObject());
    UnitView* unit = object ? object->GetComponent<UnitView>() : nullptr;
    if (!unit) {
        // An instance without a UnitView could not be tracked or removed later, so it is destroyed
        // at once.
        if (object) GetEngine().DestroyImmediate(*object);
        return nullptr;
    }
    unit->Data = data;
    unit->Init(static_cast<MapObjectSpawner*>(nullptr), map);
    map->AddMapObject(unit);
    unit->SetPosition(GetRandomSpawnPosition());
    // Recorded only after every check has passed, so a failed attempt leaves the boost free to
    // spawn.
    _boostsOnMap[&boost] = unit;
    return unit;
}

// Each call takes one off the countdowns: with a SpawnTime of 3 the unit appears on the third
// call. A countdown stands still while its unit is on the map.
void MapBoostSpawner::OnTimer() {
    MapBase* map = _map.Get();
    ServerMap* serverMap = map && map->UserMap() ? map->UserMap()->ServerData() : nullptr;
    for (const Item* boost : _boosts) {
        // The server map is told about every boost, before the checks below can skip it, so its
        // own timers also run for the offer boost and for boosts already out.
        if (serverMap) serverMap->OnBoostTimer(boost->Id);
        // The offer boost's unit follows the HUD's advert offer, not a countdown.
        if (boost == _items->OfferBoost() || !IsBoostAvailableToSpawn(*boost)) continue;
        std::int32_t& countdown = _boostSpawnTimers[boost];
        countdown -= 1;
        if (countdown > 0) continue;
        // While the server still reports time left, the countdown goes on falling below zero, and
        // the unit appears on the first call after that time is up.
        if (serverMap && serverMap->GetBoostTimeLeft(boost->Id) > 0) continue;
        Generate(*boost);
        // Restarted even if Generate returned null, so a failed spawn waits a full SpawnTime
        // before the next try.
        countdown = boost->SpawnTime;
    }
}

std::int32_t MapBoostSpawner::SpawnCountdown(const Item& boost) const {
    // An unknown boost reads as 0, and a boost held back by the server may read as negative.
    auto it = _boostSpawnTimers.find(&boost);
    return it == _boostSpawnTimers.end() ? 0 : it->second;
}

// Nothing is drawn at random: the result is the open point nearest to the player, leaving out
// those within the minimum distance. If the squared limit were 25, points at squared distances 16,
// 49 and 81 would give the one at 49. Without a player distances count from the world origin.
glm::vec3 MapBoostSpawner::GetRandomSpawnPosition() const {
    MapBase* map = _map.Get();
    PlayerView* player = map ? map->Player() : nullptr;
    const glm::vec3 from = player ? player->GetTransform().Position() : glm::vec3(0.f);
    const SpawnPoint* best = nullptr;
    float bestDistance = 0;
    for (const auto& h : _points) {
        const SpawnPoint* point = h.Get();
        if (!point || !point->IsAvailableOnZone()) continue;
        const glm::vec3 d = point->GetTransform().Position() - from;
        const float squared = glm::dot(d, d);
        if (squared <= MIN_SQUARED_DISTANCE) continue;
        // The null check admits the first candidate, as bestDistance starts at 0; on a tie the
        // earlier point stays.
        if (!best || squared < bestDistance) {
            best = point;
            bestDistance = squared;
        }
    }
    // With no suitable point the unit goes to the world origin.
    return best ? best->GetTransform().Position() : glm::vec3(0.f);
}

} // namespace game
