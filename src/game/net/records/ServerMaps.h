#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "foundation/fields/RecordDecl.h"
#include "game/net/records/WholeNumberConverter.h"

namespace game {

struct Entity;
struct EntityLevel;
class Entities;
struct UnitZone;
class UnitZones;

/// One building or object of a map.
class ServerMapObject {
public:
    std::int32_t EntityId = 0;  ///< "eid"
    std::int32_t LevelId = 0;   ///< "l"; 0: no level
    double ClaimTime = 0;       ///< "t": game-clock milliseconds of the last collection

    /// The entity of "eid", looked up once.
    const game::Entity* Entity(const Entities& entities) const;
    void SetEntity(const game::Entity* entity);
    /// None when "l" <= 0, else the entity's level with that id, looked up once.
    const EntityLevel* Level(const Entities& entities) const;
    void SetLevel(const EntityLevel* level, std::int32_t levelId);
    /// The entity's next level after Level (its first level when there is none).
    const EntityLevel* NextLevel(const Entities& entities) const;

    static void Describe(auto& d) {
        d.Field("eid", &ServerMapObject::EntityId).OmitDefault();
        d.Field("l", &ServerMapObject::LevelId).OmitDefault();
        d.Field("t", &ServerMapObject::ClaimTime, WholeNumberConverter{}).OmitDefault();
    }

private:
    mutable const game::Entity* _entity = nullptr;
    mutable const EntityLevel* _level = nullptr;
};
FIELDS_RECORD(ServerMapObject);

/// A unit spawner of a map.
class ServerSpawner {
public:
    std::int32_t UnitZoneId = 0;          ///< "z"
    double SpawnTime = 0;                 ///< "t": game-clock milliseconds of the last spawn
    std::int32_t CurrentUnitsCount = 0;   ///< "u": units alive from this spawner

    const game::UnitZone* UnitZone(const UnitZones& zones) const;
    void SetUnitZone(const game::UnitZone* zone);
    /// Milliseconds since the last spawn.
    double TimePast() const;
    /// Milliseconds until the next spawn, never below 0.
    double TimeLeftToSpawn(const UnitZones& zones) const;

    static void Describe(auto& d) {
        d.Field("z", &ServerSpawner::UnitZoneId).OmitDefault();
        d.Field("t", &ServerSpawner::SpawnTime, WholeNumberConverter{}).OmitDefault();
        d.Field("u", &ServerSpawner::CurrentUnitsCount).OmitDefault();
    }

private:
    mutable const game::UnitZone* _zone = nullptr;
};
FIELDS_RECORD(ServerSpawner);

/// One map of the player: its objects, spawners and running boosts.
struct ServerMap {
    std::int32_t Id = 0;  ///< "id"
    std::optional<std::map<std::int32_t, ServerMapObject>> Objects;  ///< "objects"
    std::optional<std::map<std::int32_t, ServerSpawner>> Spawners;   ///< "spawners"
    /// Boost item id -> seconds left.
    std::optional<std::map<std::int32_t, float>> BoostTimers;        ///< "boost_timers"

    /// Starts (or restarts, never extends) the boost for its full duration in seconds.
    void StartBoostUse(std::int32_t boostItemId, float durationSeconds);
    /// One second less for the boost, not below 0; nothing without an entry.
    void OnBoostTimer(std::int32_t boostItemId);
    float GetBoostTimeLeft(std::int32_t boostItemId) const;
    bool IsSomeBoostUsing() const;

    static void Describe(auto& d) {
        d.Field("id", &ServerMap::Id);
        d.Field("objects", &ServerMap::Objects).WriteNull();
        d.Field("spawners", &ServerMap::Spawners).WriteNull();
        d.Field("boost_timers", &ServerMap::BoostTimers).WriteNull();
    }
};
FIELDS_RECORD(ServerMap);

/// The player's maps.
struct ServerMaps {
    std::optional<std::int32_t> Current;            ///< "current": the map the player is on
    std::map<std::int32_t, ServerMap> Maps;         ///< "maps"
    std::int32_t BoostMoneyIndex = 0;               ///< "boost_money_index"

    static void Describe(auto& d) {
        d.Field("current", &ServerMaps::Current).OmitDefault();
        d.Field("maps", &ServerMaps::Maps).OmitDefault();
        d.Field("boost_money_index", &ServerMaps::BoostMoneyIndex).OmitDefault();
    }
};
FIELDS_RECORD(ServerMaps);

} // namespace game
