#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "game/net/records/ServerMaps.h"
#include "game/world/MapObjectBase.h"

namespace game {

struct UnitZone;
class UnitZones;
class UnitView;

/// A spawner of one unit zone: keeps its zone stocked up to the zone's `UnitsCount`, one
/// unit back per `SpawnTime` seconds. The count and the respawn clock live in the player's
/// map record, so a restart finds the same numbers. Idle until `CreateOnStart`.
class MapObjectSpawner : public MapObjectBase {
public:
    static constexpr std::int64_t TICK_MILLISECONDS = 1000;

    bool _isEventSpawner = false;
    float _spawnRadius = 3.f;
    float _patrolRadius = 6.f;
    engine::Handle<engine::ui::Text> _timeLeft;

    static void Describe(auto& d) {
        d.Field("_isEventSpawner", &MapObjectSpawner::_isEventSpawner);
        d.Field("_spawnRadius", &MapObjectSpawner::_spawnRadius);
        d.Field("_patrolRadius", &MapObjectSpawner::_patrolRadius);
        d.Field("_timeLeft", &MapObjectSpawner::_timeLeft);
    }

    /// The rule named like the scene object, from the loaded static data.
    void Init(IUserMapObject* userMapObject, MapBase* map) override;
    /// The same with the table given (null: no rule, the spawner stays idle).
    void Init(IUserMapObject* userMapObject, MapBase* map, const UnitZones* zones);

    const game::UnitZone* UnitZone() const { return _unitZone; }
    /// The record in the player's map; null before `Init` or without a rule.
    ServerSpawner* ServerData() const { return _serverData; }
    bool IsEventSpawner() const { return _isEventSpawner; }
    /// The live units, in creation order.
    std::vector<UnitView*> Units() const;
    /// How many of them there are, counted without a list.
    int UnitsCount() const;
    /// Calls `f(UnitView&)` on each live unit in creation order; `f` must not create or
    /// end units of this spawner.
    template <class F>
    void ForEachUnit(F&& f) const {
        for (const auto& h : _units) {
            if (UnitView* u = h.Get()) f(*u);
        }
    }
    /// Quest-only units, units with only a quest reward and event spawners start first.
    bool IsSpecial() const;

    /// True without a map zone, else when the player's level reaches the zone's.
    bool IsAvailableOnZone() const override;
    bool IsAvailableOnZoneAtLevel(std::int32_t playerLevel) const override;

    glm::vec3 GetRandomSpawnPosition() const;
    glm::vec3 GetRandomPatrolPosition() const;

    void CreateOnStart();
    /// The one-second step: tops the spawner up.
    void OnTimer();
    /// Creates one unit; null when its template cannot be had.
    UnitView* CreateUnit();

    /// Seconds of the respawn clock since it last restarted.
    double SecondsSinceRestart() const;
    /// Seconds until the next unit comes back, never below 0.
    double SecondsLeftToSpawn() const;

    std::string_view TypeName() const override { return "MapObjectSpawner"; }

protected:
    void OnDestroy() override;

private:
    void OnQuestsUpdate();
    bool IsQuestActive() const;
    bool EventCheck() const;
    void RestartClock();
    void ShowTimeLeft(bool visible);

    const game::UnitZone* _unitZone = nullptr;
    ServerSpawner* _serverData = nullptr;
    /// Holds the record when the player's map keeps none (it is then not saved).
    std::optional<ServerSpawner> _ownData;
    std::vector<engine::Handle<UnitView>> _units;
    foundation::CompositeDisposable _subscriptions;
    bool _startCreated = false;
    bool _createFailureLogged = false;
};

} // namespace game
