#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "foundation/reactive/CompositeDisposable.h"

namespace game {

struct Item;
struct UnitData;
struct Zone;
class Items;
class Units;
class AdOfferIcon;
class MapBase;
class MapObjectBase;
class UnitView;

/// A place where the boost units may appear; its zone is named like its parent object.
class SpawnPoint : public engine::Component {
public:
    /// The zone, looked up once on first use; null when the parent names none.
    const game::Zone* Zone() const;
    bool IsAvailableOnZone() const;

    std::string_view TypeName() const override { return "SpawnPoint"; }

private:
    mutable const game::Zone* _zone = nullptr;
    mutable bool _looked = false;
};

/// Places the offer-boost unit on the map while the HUD's advert icon offers something,
/// at the nearest available spawn point far enough from the player.
class MapBoostSpawner : public engine::Component {
public:
    /// Squared distance from the player a point must exceed (about 24.5 units).
    static constexpr float MIN_SQUARED_DISTANCE = 600.f;

    void Init(MapBase* map);
    /// The same with the tables and the icon given (tests).
    void Init(MapBase* map, const Items* items, const Units* units, AdOfferIcon* icon);

    void UpdateCurrentOffer();
    /// Creates the boost's unit; nothing for an item without one, or while one is on the map.
    UnitView* Generate(const Item& boost);
    bool IsBoostAvailableToSpawn(const Item& boost) const;
    glm::vec3 GetRandomSpawnPosition() const;
    /// The unit of the boost now on the map; null when none.
    UnitView* BoostOnMap(const Item& boost) const;
    /// One step of the boost countdowns: advances the map's boost timers and, for a boost
    /// with no unit on the map and not in use, brings its unit once its countdown has run
    /// out. The offer boost is left to the advert offer. Nothing schedules it.
    void OnTimer();
    /// Steps left before the boost's unit comes back; 0 for an unknown boost.
    std::int32_t SpawnCountdown(const Item& boost) const;

    std::string_view TypeName() const override { return "MapBoostSpawner"; }

protected:
    void OnDestroy() override;

private:
    engine::Handle<MapBase> _map;
    std::vector<engine::Handle<SpawnPoint>> _points;
    std::vector<const Item*> _boosts;
    std::map<const Item*, std::int32_t> _boostSpawnTimers;
    std::map<const Item*, engine::Handle<UnitView>> _boostsOnMap;
    const Items* _items = nullptr;
    const Units* _units = nullptr;
    AdOfferIcon* _icon = nullptr;
    foundation::CompositeDisposable _subscriptions;
};

} // namespace game
