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
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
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
class MapObjectToxicZone;
class TutorController;
struct Zone;
class MapObjectMain;
class MapObjectBotMarket;
class MapObjectQuestMain;
class MapObjectShip;
class MapObjectSpawner;
class MapBoostSpawner;
class UnitView;
struct Quest;
class BotDelivery;
class BotCatcher;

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
    engine::Handle<TutorController> _tutor;

    static void Describe(auto& d) {
        d.Field("_playerSpawn", &MapBase::_playerSpawn);
        d.Field("_exit", &MapBase::_exit);
        d.Field("_tutor", &MapBase::_tutor);
    }

    engine::Transform* Exit() const { return _exit.Get(); }

    // --- state ---------------------------------------------------------------------------
    /// The player's record of this map; owned by the player model, set by `Init`.
    const IUserMap* UserMap() const { return _userMap; }
    /// The player's character; null until one is made for this map.
    PlayerView* Player() const;
    void SetPlayer(PlayerView* player);
    /// Whether the object may be the player's, without resolving the player or reading the
    /// object: the trigger handlers ask it for every pair they are in. A yes is confirmed
    /// through `Player()`, since a new object may have taken a gone player's address.
    bool MayBePlayerObject(const engine::GameObject& object) const { return &object == _playerObject; }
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
    /// Calls `f(T&)` on each registered object of type T in registry order, without a
    /// list; `f` must not add or remove map objects.
    template <class T, class F>
    void ForEachMapObject(F&& f) const {
        for (const auto& h : _mapObjects) {
            if (T* t = dynamic_cast<T*>(h.Get())) f(*t);
        }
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
    /// Tours the gates and objects of the zones the level opens; resolved at once, the
    /// tour runs on its own.
    virtual foundation::Promise<void> OnLevelUp(int levelId);
    /// The camera visits each gate of the zones (opening it), then each of their other
    /// objects, then the zone-opened window; control comes back when that window closes
    /// (at once when none opened). Resolved at once when the zones have nothing here.
    foundation::Promise<void> ShowZoneGates(const std::vector<const Zone*>& zones);
    /// Refreshes the HUD's events panel and lets timed-event windows open again.
    void CheckEvents();
    /// The map's tutorial; null when the scene has none.
    TutorController* Tutor() const;
    /// The toxic entrance found by the first pass; null when the scene has none.
    MapObjectToxicZone* ToxicZone() const;
    /// The used capacity of the player's cargo, followed by the tutorial; null while the
    /// player carries none.
    virtual const foundation::IReadOnlyReactiveProperty<float>* PlayerCargo() const;
    static constexpr const char* SHOW_ZONE_GATES_LOCK = "ShowZoneGates";
    /// Seconds the tour's camera rests on each object before going on.
    static constexpr float TOUR_STEP_SECONDS = 1.f;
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

    // --- role objects, units and bots ------------------------------------------------------
    /// The home base, bot market, main quest giver and ship found by `InitMapObjects`;
    /// null when the scene has none.
    MapObjectMain* Main() const;
    MapObjectBotMarket* BotMarket() const;
    MapObjectQuestMain* MainQuest() const;
    MapObjectShip* Ship() const;
    /// The boost-unit spawner among the root's descendants; null when none.
    MapBoostSpawner* BoostSpawner() const;
    /// Where the player starts when no saved position applies.
    glm::vec3 PlayerSpawnPosition() const;
    /// Where bots start: the bot market's spawn point, else the player's spawn.
    glm::vec3 BotSpawnPosition() const;
    /// Where loaded bots go: the home base, else the player's spawn.
    glm::vec3 HomePosition() const;

    /// Starts the spawners, special ones first, then the ordinary ones nearest first,
    /// 0.3 s of game time apart.
    void InitSpawners();
    /// The spawners in their start order (see `InitSpawners`).
    std::vector<MapObjectSpawner*> SpawnersInStartOrder() const;
    static constexpr float SPAWNER_START_DELAY = 0.3f;
    /// A spawner made a unit / lost one.
    void OnUnitCreated(UnitView& unit);
    void OnUnitDied(UnitView& unit);
    foundation::Observable<UnitView*> OnUnitCreatedEvent() const { return _onUnitCreated.AsObservable(); }
    /// The unit of that record nearest to the player; null when none.
    engine::Transform* GetUnitForTarget(const UnitData& unit) const;
    /// Where a quest points; `needLevel` is the level the place needs (0: open).
    engine::Transform* GetTransformForQuest(const Quest& quest, int& needLevel) const;
    /// Bring the helper bots up to the upgrade values; bots are never removed.
    void UpdateDeliversCount();
    void UpdateCatchersCount();
    void UpdateDeliversCount(int wanted);
    void UpdateCatchersCount(int wanted);
    /// Makes the bot of entry `index` of the profile's "delivers" / "catchers" list under
    /// the map's root, placed at its saved position or the bot market's spawn point, and
    /// registers it. Null (logged) when the template cannot be had.
    BotDelivery* InitDeliver(std::size_t index);
    BotCatcher* InitCatcher(std::size_t index);

protected:
    void OnDestroy() override;

private:
    struct ZoneTour;
    bool CheckChooseOffer();
    void StartSaveTimer();
    void TourStep(const std::shared_ptr<ZoneTour>& tour);
    void EndTour(const std::shared_ptr<ZoneTour>& tour);
    /// Follows the bot-count upgrade values for the map's lifetime.
    void SubscribeBotCounts();

    const IUserMap* _userMap = nullptr;
    engine::Handle<PlayerView> _player;
    const engine::GameObject* _playerObject = nullptr;  // compared, never read through
    engine::Handle<engine::Transform> _homeBase;
    engine::Handle<engine::Transform> _homeSpawnPoint;
    engine::Handle<engine::NavMeshSurface> _navMeshSurface;
    std::unique_ptr<PoolObjectList<int, engine::Transform>> _deadUnitsPool;
    std::vector<engine::Handle<MapObjectBase>> _mapObjects;
    foundation::CompositeDisposable _subscriptions;
    std::int64_t _lastActiveTime = 0;
    bool _inited = false;
    engine::Handle<MapObjectToxicZone> _toxicZone;
    int _toursRunning = 0;

    void AssignRole(MapObjectBase* mapObject);
    engine::Handle<MapObjectMain> _main;
    engine::Handle<MapObjectBotMarket> _botMarket;
    engine::Handle<MapObjectQuestMain> _mainQuest;
    engine::Handle<MapObjectShip> _ship;
    engine::Handle<MapBoostSpawner> _boostSpawner;
    foundation::Subject<UnitView*> _onUnitCreated;
};

/// The map controller component that every map scene carries on its root.
class Map final : public MapBase {
public:
    std::string_view TypeName() const override { return "Map"; }
};

} // namespace game
