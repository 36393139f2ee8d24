#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "game/world/PoolObjectList.h"

namespace engine {
class NavMeshSurface;
}

namespace game {

struct UnitData;
class Entities;
class IUserMap;
class MapObjectBase;
class PlayerView;
class ServerUser;

/// The controller of the loaded map (`Game.CurrentMap`): a component on the map scene's
/// root. `Init` brings the scene's objects to life and matches them to the player's saved
/// records; the controller keeps the registry of live map objects, answers lookups, saves
/// on a cadence and re-checks the start-of-play prompts on focus. Main thread only.
class MapBase : public engine::Component {
public:
    using Progress = std::function<void(float fraction)>;
    /// Above this many seconds in the background, focus runs the start-of-play check.
    static constexpr std::int64_t FOCUS_CHECK_SECONDS = 60;
    /// `Settings.SaveDuration` at or below 0 would save every frame.
    static constexpr std::int32_t DEFAULT_SAVE_SECONDS = 10;

    MapBase();
    ~MapBase() override;

    // --- scene settings ------------------------------------------------------------------
    engine::Handle<engine::Transform> _playerSpawn;
    engine::Handle<engine::Transform> _exit;

    static void Describe(auto& d) {
        d.Field("_playerSpawn", &MapBase::_playerSpawn);
        d.Field("_exit", &MapBase::_exit);
    }

    engine::Transform* Exit() const { return _exit.Get(); }

    // --- state ---------------------------------------------------------------------------
    /// The player's record of this map; owned by the player model, set by `Init`.
    const IUserMap* UserMap() const { return _userMap; }
    /// The player's character; null until one is made for this map.
    PlayerView* Player() const;
    void SetPlayer(PlayerView* player);
    bool Inited() const { return _inited; }
    /// Eaten-unit decorations by template index, under the map's root; made by `Init`.
    PoolObjectList<int, engine::Transform>* DeadUnitsPool() const { return _deadUnitsPool.get(); }

    /// Brings the map to life (see the class comment); resolved when it returns.
    foundation::Promise<void> Init(const IUserMap* userMap, Progress onProgress);
    /// The same with the entity table given (null: no object has an entity).
    foundation::Promise<void> Init(const IUserMap* userMap, Progress onProgress, const Entities* entities);
    /// Initialises the scene's map objects: entity-less ones first, then the entity-named
    /// ones that the player's map has a record for. Others stay inert and unregistered.
    void InitMapObjects(const Entities* entities);

    // --- registry ------------------------------------------------------------------------
    /// The live registered objects, in the order they were added.
    std::vector<MapObjectBase*> MapObjects() const;
    void AddMapObject(MapObjectBase* mapObject);
    void RemoveMapObject(const MapObjectBase* mapObject);
    /// The registered objects of type T, in registry order, as the registry is now.
    template <class T>
    std::vector<T*> GetMapObjects() const {
        std::vector<T*> out;
        for (MapObjectBase* o : MapObjects()) {
            if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetFirstMapObject() const {
        for (MapObjectBase* o : MapObjects()) {
            if (T* t = dynamic_cast<T*>(o)) return t;
        }
        return nullptr;
    }
    /// The first registered object whose scene object is named exactly `id`; else null.
    MapObjectBase* GetMapObjectById(std::string_view id) const;

    // --- play ----------------------------------------------------------------------------
    /// Where the player starts: the saved position unless it lies in a toxic zone whose
    /// timer ran out, else the spawn point (and the toxic flag is cleared).
    glm::vec3 GetPlayerInitPosition();
    glm::vec3 GetPlayerInitPosition(ServerUser* user);
    /// Camera on the target with the target window; control and camera come back when
    /// it closes (at once when no window opened).
    foundation::Promise<void> ShowTarget(engine::Transform* target, const std::string& title, int needLevel);
    /// When no window is open: the full first factory's window, then the offer check.
    virtual void CheckOnStart();
    /// True when the choose-offer window was opened.
    bool CheckOffers();
    /// The player reached the level: the map opens what the level unlocks. Resolves when
    /// the map's reaction has finished.
    virtual foundation::Promise<void> OnLevelUp(int /*levelId*/) { return foundation::Promise<void>::Resolved(); }
    /// The unit data of the first unit on the map marked as the event unit; null when none.
    virtual const UnitData* FindEventUnitData() const { return nullptr; }

    // --- player --------------------------------------------------------------------------
    /// Makes the player from the base templates' player template under the map's root,
    /// initialises it with the saved record and places it. Null (logged) without a template.
    PlayerView* InitPlayer();
    /// The home base (where goods fly and the home arrow points) and its spawn point; set by
    /// whoever finds the home base. The spawn point falls back to the player's spawn.
    engine::Transform* HomeBase() const { return _homeBase.Get(); }
    engine::Transform* HomeSpawnPoint() const;
    void SetHomeBase(engine::Transform* homeBase, engine::Transform* spawnPoint);

    /// Rebuilds the navigation data over frames; progress 0..1.
    foundation::Promise<void> UpdateNavmesh(Progress onProgress);

    void OnApplicationFocus();
    void OnApplicationUnFocus();

protected:
    void OnDestroy() override;

private:
    bool CheckChooseOffer();
    void StartSaveTimer();

    const IUserMap* _userMap = nullptr;
    engine::Handle<PlayerView> _player;
    engine::Handle<engine::Transform> _homeBase;
    engine::Handle<engine::Transform> _homeSpawnPoint;
    engine::Handle<engine::NavMeshSurface> _navMeshSurface;
    std::unique_ptr<PoolObjectList<int, engine::Transform>> _deadUnitsPool;
    std::vector<engine::Handle<MapObjectBase>> _mapObjects;
    foundation::CompositeDisposable _subscriptions;
    std::int64_t _lastActiveTime = 0;
    bool _inited = false;
};

/// The map controller component that every map scene carries on its root.
class Map final : public MapBase {
public:
    std::string_view TypeName() const override { return "Map"; }
};

} // namespace game
