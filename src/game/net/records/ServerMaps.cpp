/*
 * Resolves the ids stored in map records to table entries, and works out spawn and boost times.
 * Entities, levels and zones are looked up on demand and kept as pointers beside their ids, so the
 * setters exist to change both together. Spawn times are measured against the environment's clock,
 * while boost timers count down by calls to OnBoostTimer.
 */
#include "game/net/records/ServerMaps.h"

#include <algorithm>

#include "foundation/fields/Json.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/RecordsEnvironment.h"

namespace game {

const Entity* ServerMapObject::Entity(const Entities& entities) const {
    // A found entity is kept and wins over EntityId and the table passed later; a failed lookup is
    // tried again on the next call.
    if (!_entity && EntityId > 0) _entity = entities.Get(EntityId);
    return _entity;
}

void ServerMapObject::SetEntity(const game::Entity* entity) {
    _entity = entity;
    // The cached level belongs to the old entity. LevelId stays, so Level looks up the same id in
    // the new one.
    _level = nullptr;
    EntityId = entity ? entity->Id : 0;
}

const EntityLevel* ServerMapObject::Level(const Entities& entities) const {
    if (LevelId <= 0) return nullptr;
    if (!_level) {
        if (const game::Entity* entity = Entity(entities)) _level = entity->GetLevelById(LevelId);
    }
    return _level;
}

void ServerMapObject::SetLevel(const EntityLevel* level, std::int32_t levelId) {
    _level = level;
    LevelId = level ? levelId : 0;
}

const EntityLevel* ServerMapObject::NextLevel(const Entities& entities) const {
    const game::Entity* entity = Entity(entities);
    return entity ? entity->GetNextLevel(Level(entities)) : nullptr;
}

const UnitZone* ServerSpawner::UnitZone(const UnitZones& zones) const {
    if (!_zone && UnitZoneId > 0) _zone = zones.Get(UnitZoneId);
    return _zone;
}

void ServerSpawner::SetUnitZone(const game::UnitZone* zone) {
    _zone = zone;
    UnitZoneId = zone ? zone->Id : 0;
}

double ServerSpawner::TimePast() const { return RecordsEnvironment::Current().NowMilliseconds() - SpawnTime; }

double ServerSpawner::TimeLeftToSpawn(const UnitZones& zones) const {
    const game::UnitZone* zone = UnitZone(zones);
    // The zone gives seconds, TimePast milliseconds: compare in milliseconds.
    double spawnMilliseconds = zone ? static_cast<double>(zone->SpawnTime) * 1000.0 : 0.0;
    // A zone of 30 seconds with 12000 ms past leaves 18000 ms; without a zone the wait counts as
    // 0.
    return std::max(0.0, spawnMilliseconds - TimePast());
}

void ServerMap::StartBoostUse(std::int32_t boostItemId, float durationSeconds) {
    if (!BoostTimers) BoostTimers.emplace();
    (*BoostTimers)[boostItemId] = durationSeconds;
}

void ServerMap::OnBoostTimer(std::int32_t boostItemId) {
    if (!BoostTimers) return;
    auto it = BoostTimers->find(boostItemId);
    if (it != BoostTimers->end()) it->second = std::max(0.0f, it->second - 1.0f);
}

float ServerMap::GetBoostTimeLeft(std::int32_t boostItemId) const {
    if (!BoostTimers) return 0;
    auto it = BoostTimers->find(boostItemId);
    return it == BoostTimers->end() ? 0 : it->second;
}

bool ServerMap::IsSomeBoostUsing() const {
    if (!BoostTimers) return false;
    // Run-out boosts keep their entry at 0, so the values are tested, not whether the map is
    // empty.
    return std::any_of(BoostTimers->begin(), BoostTimers->end(), [](const auto& entry) { return entry.second > 0; });
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerMapObject)
FIELDS_RECORD_DEFINE(ServerSpawner)
FIELDS_RECORD_DEFINE(ServerMap)
FIELDS_RECORD_DEFINE(ServerMaps)

} // namespace game
