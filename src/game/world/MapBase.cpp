/*
 * Brings one map to life, keeps its registry of map objects and runs the scenes in which the
 * camera leaves the player. Init wires the scene in a fixed order: objects, player, spawners,
 * tutor, bot counts, save timer, navigation. Most later queries go through the list of object
 * handles that InitMapObjects fills, and the role handles it sets along the way. Showing a target
 * or touring newly opened zones takes control and camera from the player, and both come back once
 * a window closes. Work that finishes later holds the map by handle, and OnDestroy releases
 * subscriptions, input locks and the core's reference.
 */
#include "game/world/MapBase.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/routine/Routine.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/core/GameReloader.h"
#include "game/core/time/GameTime.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/records/ServerUser.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserOfferChoose.h"
#include "game/player/UserOffers.h"
#include "game/player/UserSettings.h"
#include "game/world/MapObjectBase.h"
#include "game/world/PlayerView.h"
#include "engine/camera/Camera.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Locker.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/IHudController.h"
#include "game/player/EventsController.h"
#include "game/store/IRateUsController.h"
#include "game/ui/IWindowsController.h"
#include "game/world/tutorial/CameraControls.h"
#include "game/world/tutorial/TutorController.h"
#include "game/world/zones/MapObjectToxicZone.h"
#include "game/world/zones/MapObjectZoneGate.h"
#include "game/world/buildings/MapObjectMain.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/buildings/WindowBuildings.h"
#include "game/world/spawners/MapBoostSpawner.h"
#include "foundation/log/LogSink.h"

namespace game {

namespace {

/// The entity whose code is exactly `name`, or null; asks without logging a miss.
const Entity* EntityByCode(const Entities* entities, const std::string& name) {
    // A linear scan of the whole table, since the lookup is by ModelId and not by the id that keys
    // the rows. The result points into the table, so it is good only as long as that table stays
    // loaded.
    if (!entities) return nullptr;
    for (const auto& [id, entity] : entities->All()) {
        if (entity.ModelId == name) return &entity;
    }
    return nullptr;
}

/// The static settings block; null without the central object or before the static data.
const Settings* LoadedSettings() { return Game::Instance() ? Game::Settings() : nullptr; }

} // namespace

MapBase::MapBase() = default;

MapBase::~MapBase() {
    // A map destroyed before it woke gets no OnDestroy: the core must not keep it either.
    if (Game* game = Game::Instance()) {
        // The identity test matters when maps are swapped: if a newer map is already published,
        // the old one going away must not clear it.
        if (game->CurrentMap.Value().get() == this) game->CurrentMap.SetValue(nullptr);
    }
}

PlayerView* MapBase::Player() const { return _player.Get(); }

// The view and its game object change together, and null clears both.
void MapBase::SetPlayer(PlayerView* player) {
    _player = player;
    _playerObject = player ? &player->GetGameObject() : nullptr;
}

foundation::Promise<void> MapBase::Init(const IUserMap* userMap, Progress onProgress) {
    // No static data loaded: every object counts as one without an entity.
    return Init(userMap, std::move(onProgress), LoadedSettings() ? &Game::Static().Entities() : nullptr);
}

// Does the real work; the table is a parameter, so a caller can supply its own or null. The
// promise is already resolved on return, because everything here runs synchronously.
foundation::Promise<void> MapBase::Init(const IUserMap* userMap, Progress onProgress, const Entities* entities) {
    engine::GameObject* root = &GetGameObject();
    // Pool of corpse models keyed by an index into DeadUnitTemplates. With three templates the
    // keys 0 to 2 are valid, while -1 and 3 give null. Templates are looked up when the pool asks
    // for them, and the root is held by handle so a late request after the map has gone also gives
    // null.
    _deadUnitsPool = std::make_unique<PoolObjectList<int, engine::Transform>>(
        root, [handle = engine::Handle<engine::GameObject>(root)](const int& key) -> const engine::Transform* {
            game::BasePrefabs* prefabs = Game::FindBasePrefabs();
            engine::GameObject* owner = handle.Get();
            if (!prefabs || !owner || key < 0 || key >= static_cast<int>(prefabs->DeadUnitTemplates.size())) return nullptr;
            const engine::Template* t = owner->GetEngine().LoadTemplate(prefabs->DeadUnitTemplates[static_cast<std::size_t>(key)]);
            return t && t->Root() ? &t->Root()->GetTransform() : nullptr;
        });
    // Must be set before InitMapObjects, which reads each object's record from it; without a user
    // map, objects that have an entity are left out.
    _userMap = userMap;
    _navMeshSurface = GetComponent<engine::NavMeshSurface>();
    _boostSpawner = root->GetComponentInChildren<MapBoostSpawner>(true);
    if (MapBoostSpawner* boosts = _boostSpawner.Get()) boosts->Init(this);

    // The order counts: the objects settle the roles and the home base first, so both are in place
    // when the player is initialised with this map.
    InitMapObjects(entities);
    InitPlayer();
    InitSpawners();
    if (TutorController* tutor = Tutor()) tutor->Init(this);
    SubscribeBotCounts();
    StartSaveTimer();

    // Built only when the surface carries no data yet, and after the objects have been
    // initialised.
    if (engine::NavMeshSurface* surface = _navMeshSurface.Get(); surface && !surface->HasData()) surface->BuildNavMesh();
    _inited = true;

    if (game::GameReloader* reloader = game::GameReloader::Current()) {
        // These callbacks hold a bare pointer to the map, so they must sit in _subscriptions,
        // which OnDestroy disposes before anything else.
        _subscriptions.Add(reloader->ApplicationFocus().Subscribe([this](const foundation::Unit&) { OnApplicationFocus(); }));
        _subscriptions.Add(reloader->ApplicationUnFocus().Subscribe([this](const foundation::Unit&) { OnApplicationUnFocus(); }));
    }
    (void)onProgress;  // the map comes to life in one go: the loader reports its end
    return foundation::Promise<void>::Resolved();
}

// Saves repeatedly at the configured interval. A missing settings block, zero or a negative
// duration falls back to DEFAULT_SAVE_SECONDS. The value is widened to 64 bits before it is turned
// into milliseconds: 30 becomes 30000, and a large setting can't overflow.
void MapBase::StartSaveTimer() {
    const game::Settings* settings = LoadedSettings();
    std::int32_t seconds = settings ? settings->SaveDuration : DEFAULT_SAVE_SECONDS;
    if (seconds <= 0) seconds = DEFAULT_SAVE_SECONDS;
    _subscriptions.Add(GameTime::Subscribe([] { Game::Save(); }, static_cast<std::int64_t>(seconds) * 1000));
}

// Works in two passes over a list taken beforehand, so objects that appear during an Init are not
// visited. Objects without an entity are initialised and registered first, then those whose name
// matches an entity code. With a null table everything falls into the first pass.
void MapBase::InitMapObjects(const Entities* entities) {
    const std::vector<MapObjectBase*> all = GetEngine().FindObjectsOfType<MapObjectBase>(true);
    std::vector<std::pair<MapObjectBase*, const Entity*>> named;
    named.reserve(all.size());
    for (MapObjectBase* o : all) {
        // The character of the map is made by the map and never joins the registry.
        if (dynamic_cast<PlayerView*>(o)) continue;
        named.emplace_back(o, EntityByCode(entities, o->GetGameObject().Name()));
    }
    for (auto& [object, entity] : named) {
        if (entity) continue;
        object->Init(nullptr, this);
        AddMapObject(object);
        // The first toxic zone found keeps the place, so one without an entity wins over one that
        // has an entity, whatever their order in the scene.
        if (auto* toxic = dynamic_cast<MapObjectToxicZone*>(object); toxic && !_toxicZone.Get()) _toxicZone = toxic;
    }
    for (auto& [object, entity] : named) {
        if (!entity || !_userMap) continue;
        IUserMapObject* record = _userMap->GetObjectById(entity->Id);
        // An object whose entity has no record for this user is neither initialised nor
        // registered, so MapObjects and GetMapObjectById don't find it.
        if (!record) continue;
        object->Init(record, this);
        AddMapObject(object);
        // The toxic entrance may carry its entity's code ("ToxicGate").
        if (auto* toxic = dynamic_cast<MapObjectToxicZone*>(object); toxic && !_toxicZone.Get()) _toxicZone = toxic;
        AssignRole(object);
    }
}

// Reached only from the second pass, so an object without an entity can't take a role. A second
// object of the same kind is still registered but changes nothing here; a second main building,
// for example, leaves the home base where it was.
void MapBase::AssignRole(MapObjectBase* mapObject) {
    // The first of each kind takes the role.
    if (auto* main = dynamic_cast<MapObjectMain*>(mapObject)) {
        if (!_main.IsValid()) {
            _main = main;
            // The player respawns and unloads at the home base.
            SetHomeBase(&main->GetTransform(), main->SpawnPoint());
        }
    } else if (auto* market = dynamic_cast<MapObjectBotMarket*>(mapObject)) {
        if (!_botMarket.IsValid()) _botMarket = market;
    } else if (auto* mainQuest = dynamic_cast<MapObjectQuestMain*>(mapObject)) {
        if (!_mainQuest.IsValid()) _mainQuest = mainQuest;
    } else if (auto* ship = dynamic_cast<MapObjectShip*>(mapObject)) {
        if (!_ship.IsValid()) _ship = ship;
    }
}

MapObjectMain* MapBase::Main() const { return _main.Get(); }
MapObjectBotMarket* MapBase::BotMarket() const { return _botMarket.Get(); }
MapObjectQuestMain* MapBase::MainQuest() const { return _mainQuest.Get(); }
MapObjectShip* MapBase::Ship() const { return _ship.Get(); }
MapBoostSpawner* MapBase::BoostSpawner() const { return _boostSpawner.Get(); }

glm::vec3 MapBase::PlayerSpawnPosition() const {
    const engine::Transform* spawn = _playerSpawn.Get();
    return spawn ? spawn->Position() : GetTransform().Position();
}

// Falls back in steps: the bot market's spawn point, then the player's spawn, then the map's own
// position.
glm::vec3 MapBase::BotSpawnPosition() const {
    if (MapObjectBotMarket* market = BotMarket()) {
        if (engine::Transform* point = market->SpawnPoint()) return point->Position();
    }
    return PlayerSpawnPosition();
}

glm::vec3 MapBase::HomePosition() const {
    if (MapObjectMain* main = Main()) return main->GetTransform().Position();
    return PlayerSpawnPosition();
}

// Returns a fresh list of the objects still alive, in registration order. Callers may therefore
// add or remove map objects while walking it. Dead handles are skipped but stay in the registry.
std::vector<MapObjectBase*> MapBase::MapObjects() const {
    std::vector<MapObjectBase*> out;
    out.reserve(_mapObjects.size());
    for (const auto& h : _mapObjects) {
        if (MapObjectBase* o = h.Get()) out.push_back(o);
    }
    return out;
}

void MapBase::AddMapObject(MapObjectBase* mapObject) {
    if (mapObject) _mapObjects.emplace_back(mapObject);
}

// Erases the first match only, and does nothing when the object isn't registered.
void MapBase::RemoveMapObject(const MapObjectBase* mapObject) {
    auto it = std::find_if(_mapObjects.begin(), _mapObjects.end(),
                           [mapObject](const engine::Handle<MapObjectBase>& h) { return h.Get() == mapObject; });
    if (it != _mapObjects.end()) _mapObjects.erase(it);
}

// The id here is the scene object's name, compared exactly. When names repeat, the one registered
// first is returned.
MapObjectBase* MapBase::GetMapObjectById(std::string_view id) const {
    for (MapObjectBase* o : MapObjects()) {
        if (o->GetGameObject().Name() == id) return o;
    }
    return nullptr;
}

// Returns null quietly when no player template is configured, but logs an error when one is named
// and yields no PlayerView.
PlayerView* MapBase::InitPlayer() {
    // A character already given to the map (a test's stand-in) stays its player.
    if (PlayerView* given = Player()) return given;
    game::BasePrefabs* prefabs = Game::Instance() ? Game::FindBasePrefabs() : nullptr;
    if (!prefabs || prefabs->PlayerTemplate.empty()) return nullptr;
    engine::Engine& engine = GetEngine();
    const engine::Template* original = engine.LoadTemplate(prefabs->PlayerTemplate);
    engine::GameObject* object = original ? engine.Instantiate(*original, &GetGameObject()) : nullptr;
    PlayerView* player = object ? object->GetComponent<PlayerView>() : nullptr;
    if (!player) {
        foundation::LogSink::Error("[Map] No player template: " + prefabs->PlayerTemplate);
        // The copy exists but lacks the component, so it is removed again instead of staying in
        // the scene as a stray.
        if (object) engine.Destroy(*object);
        return nullptr;
    }
    // Comes before the player's Init, so that code asking the map for its player during the calls
    // below already finds it.
    SetPlayer(player);
    ServerUser* user = Game::ServerUser();
    if (user && !user->Player) user->Player.emplace();  // a profile without a player starts an empty record
    // The player receives a pointer into the user's own record, so that record must stay in place
    // while the player uses it. Without a user it gets null.
    player->Init(user ? &*user->Player : nullptr, this);
    player->GetTransform().SetPosition(GetPlayerInitPosition(user));
    return player;
}

engine::Transform* MapBase::HomeSpawnPoint() const {
    if (engine::Transform* spawn = _homeSpawnPoint.Get()) return spawn;
    return _playerSpawn.Get();
}

void MapBase::SetHomeBase(engine::Transform* homeBase, engine::Transform* spawnPoint) {
    _homeBase = homeBase;
    _homeSpawnPoint = spawnPoint;
}

glm::vec3 MapBase::GetPlayerInitPosition() { return GetPlayerInitPosition(Game::ServerUser()); }

// Chooses between the saved place and the spawn. Both coordinates must be present and finite, and
// height is not restored: a saved x of 3 and z of 5 give (3, 0, 5). A player who had entered the
// toxic zone returns there only while the toxic timer is active.
glm::vec3 MapBase::GetPlayerInitPosition(ServerUser* user) {
    if (user && user->Player) {
        const ServerPlayer& saved = *user->Player;
        // A number that is not finite would put the player nowhere: treated as absent.
        const bool hasPosition = saved.x && saved.z && std::isfinite(*saved.x) && std::isfinite(*saved.z);
        if (hasPosition && (!user->ToxicZoneEntered || user->IsToxicTimerActive())) return {*saved.x, 0.f, *saved.z};
    }
    // The fallback has side effects: it clears the toxic flag and moves an existing player to the
    // spawn, so calling this is more than a query.
    if (user) user->ToxicZoneEntered = false;
    const engine::Transform* spawn = _playerSpawn.Get();
    const glm::vec3 position = spawn ? spawn->Position() : GetTransform().Position();
    if (PlayerView* player = Player()) player->GetTransform().SetPosition(position);
    return position;
}

// Takes control away, points the camera at the target and opens the window. The returned promise
// resolves after the window has closed and control is back.
foundation::Promise<void> MapBase::ShowTarget(engine::Transform* target, const std::string& title, int needLevel) {
    if (PlayerView* player = Player()) player->ControlAvailable = false;
    if (engine::VirtualCamera* camera = Game::TargetVirtualCamera()) {
        camera->SetFollow(target);
        camera->SetLookAt(target);
        Game::SetActiveCamera(camera);
    }
    std::optional<foundation::Promise<void>> closed;
    if (Game::Instance()) closed = Game::Windows().OpenTargetDetectedWindow(title, needLevel);
    engine::Handle<MapBase> self(this);
    // The map is held by handle because it may be gone when the window closes. The common camera
    // is made active even then, since it doesn't depend on this map.
    auto restore = [self] {
        if (MapBase* map = self.Get()) {
            if (PlayerView* player = map->Player()) player->ControlAvailable = true;
        }
        Game::SetActiveCamera(Game::CommonVirtualCamera());
    };
    // Without a window nothing would ever give control back.
    if (!closed) {
        restore();
        return foundation::Promise<void>::Resolved();
    }
    return closed->Then(restore);
}

// Shows at most one thing, and only when no window is open: the first factory's window if that
// factory is full, otherwise a due choose offer. After the factory window, the offer waits until
// all windows are closed.
void MapBase::CheckOnStart() {
    if (!Game::Instance()) return;
    IWindowsController& windows = Game::Windows();
    if (windows.OpenedWindowsCount() > 0) return;
    // Asked without the table's missing-code warning: a map may well have no factory.
    const Entity* factoryEntity =
        LoadedSettings() ? EntityByCode(&Game::Static().Entities(), Entity::FACTORY_1) : nullptr;
    IUserMapObject* factory = nullptr;
    if (factoryEntity) {
        for (MapObjectBase* o : MapObjects()) {
            IUserMapObject* record = o->UserMapObject();
            // Comparing addresses is enough as long as both entities come from the same loaded
            // table.
            if (record && record->GetEntity() == factoryEntity) {
                factory = record;
                break;
            }
        }
    }
    // A map without that factory has nothing to show first.
    if (!factory || !factory->IsFull()) {
        CheckChooseOffer();
        return;
    }
    std::optional<foundation::Promise<void>> closed = windows.OpenFactoryWindow(*factory);
    if (!closed) {
        CheckChooseOffer();
        return;
    }
    engine::Handle<MapBase> self(this);
    closed->Then([self] {
        MapBase* map = self.Get();
        if (!map) return;
        // The coroutine lambda captures nothing and takes the handle as a parameter: parameters
        // are copied into the coroutine's frame, while captures would die with the temporary
        // lambda at the first suspension.
        map->StartRoutine([](engine::Handle<MapBase> me) -> engine::Routine {
            // The window stack is asked only after two frames, so a window opened in that time is
            // waited for as well.
            co_await engine::NextFrame{};
            co_await engine::NextFrame{};
            if (!Game::Instance()) co_return;
            auto allClosed = std::make_shared<bool>(false);
            // The callback owns its own share of the flag, so it can still write to it after this
            // routine has ended.
            Game::Windows().WhenAllClosed().Then([allClosed] { *allClosed = true; });
            // The awaited condition holds a plain pointer: g++ 12 destroys a temporary of a
            // co_await expression twice, so a captured shared pointer was released twice.
            const bool* closedFlag = allClosed.get();
            co_await engine::WaitUntil{[closedFlag] { return *closedFlag; }};
            if (MapBase* m = me.Get()) m->CheckChooseOffer();
        }(self));
    });
}

bool MapBase::CheckOffers() { return CheckChooseOffer(); }

// Presents the first choose offer that is due and returns true, so one call shows no more than
// one. Returns false until the first choose offer has been recorded as shown in the settings.
bool MapBase::CheckChooseOffer() {
    UserData* user = UserData::Current();
    UserSettings* settings = user ? user->Settings() : nullptr;
    if (!settings || !settings->WasShownChooseOfferFirstTime()) return false;
    UserOffers* offers = user->Offers();
    if (!offers) return false;
    for (const UserOffers::OfferPtr& offer : offers->All()) {
        auto* choose = dynamic_cast<UserOfferChoose*>(offer.get());
        if (!choose || !choose->NeedWindowShow()) continue;
        // Held here: the window may end the offer before it is reported shown.
        const UserOffers::OfferPtr keep = offer;
        choose->OnIconClick(nullptr);
        choose->OnWindowShow();
        // Leaving at once also matters because the window may have changed the list being walked.
        return true;
    }
    return false;
}

TutorController* MapBase::Tutor() const { return _tutor.Get(); }

MapObjectToxicZone* MapBase::ToxicZone() const { return _toxicZone.Get(); }

namespace {

// Null when the game's controller is of another type, so callers treat the timer flag as optional.
game::EventsController* TimedEvents() {
    return Game::Instance() ? dynamic_cast<game::EventsController*>(&Game::EventsController()) : nullptr;
}

bool HasZone(const std::vector<const Zone*>& zones, const Zone* zone) {
    if (!zone) return false;
    // Compared by id: a reload of the tables keeps ids, not addresses.
    return std::any_of(zones.begin(), zones.end(), [zone](const Zone* z) { return z && z->Id == zone->Id; });
}

} // namespace

// State of one tour, shared by its delayed callbacks. The index names the next target to visit,
// and targets are handles because they may be destroyed between steps.
struct MapBase::ZoneTour {
    std::vector<engine::Handle<MapObjectBase>> targets;
    std::size_t next = 0;
    foundation::Promise<void> done;
};

// Reacts to the exact level: reaching 5 shows zones that need 5, not those needing 4. The returned
// promise is resolved at once and doesn't wait for the tour.
foundation::Promise<void> MapBase::OnLevelUp(int levelId) {
    if (!LoadedSettings()) return foundation::Promise<void>::Resolved();
    std::vector<const Zone*> zones;
    for (const auto& [id, zone] : Game::Static().Zones().All())
        if (zone.NeedLevel == levelId) zones.push_back(&zone);
    if (zones.empty()) return foundation::Promise<void>::Resolved();
    // Must be cleared before the tour starts: with nothing to show, the tour's promise is already
    // resolved, and its continuation turns the flag back on.
    if (game::EventsController* events = TimedEvents()) events->CanOpenWindowFromTimer = false;
    engine::Handle<MapBase> self(this);
    ShowZoneGates(zones).Then([self] {
        if (MapBase* map = self.Get()) map->CheckEvents();
        else if (game::EventsController* events = TimedEvents()) events->CanOpenWindowFromTimer = true;
    });
    return foundation::Promise<void>::Resolved();
}

// Collects what to show, gates first and then the other objects of those zones, each group in
// registration order. With no targets it returns before taking control or the lock.
foundation::Promise<void> MapBase::ShowZoneGates(const std::vector<const Zone*>& zones) {
    auto tour = std::make_shared<ZoneTour>();
    std::vector<MapObjectBase*> others;
    for (MapObjectBase* o : MapObjects()) {
        if (auto* gate = dynamic_cast<MapObjectZoneGate*>(o)) {
            MapObjectZone* zone = gate->Zone();
            if (zone && HasZone(zones, zone->Data())) tour->targets.emplace_back(gate);
            continue;
        }
        IUserMapObject* record = o->UserMapObject();
        const Entity* entity = record ? record->GetEntity() : nullptr;
        if (entity && HasZone(zones, entity->MapZone())) others.push_back(o);
    }
    for (MapObjectBase* o : others) tour->targets.emplace_back(o);
    if (tour->targets.empty()) return foundation::Promise<void>::Resolved();

    if (PlayerView* player = Player()) player->ControlAvailable = false;
    if (game::Locker* locker = Game::Instance() ? Game::Locker() : nullptr) {
        locker->Lock(SHOW_ZONE_GATES_LOCK);
        // Counts the locks actually taken, so EndTour and OnDestroy can release exactly as many.
        ++_toursRunning;
    }
    TourStep(tour);
    return tour->done;
}

// Shows one target and schedules the next step, skipping any destroyed meanwhile. With three
// targets and the second destroyed, the index goes from 0 to 1, then past the dead one to 3, and
// the following call ends the tour.
void MapBase::TourStep(const std::shared_ptr<ZoneTour>& tour) {
    while (tour->next < tour->targets.size() && !tour->targets[tour->next].Get()) ++tour->next;
    if (tour->next >= tour->targets.size()) {
        EndTour(tour);
        return;
    }
    MapObjectBase* target = tour->targets[tour->next++].Get();
    if (engine::VirtualCamera* camera = Game::Instance() ? Game::TargetVirtualCamera() : nullptr) {
        camera->SetFollow(&target->GetTransform());
        camera->SetLookAt(&target->GetTransform());
        Game::SetActiveCamera(camera);
    }
    engine::Handle<MapBase> self(this);
    engine::Handle<MapObjectBase> object(target);
    foundation::TweenEngine::Default()
        .DelayedCall(TOUR_STEP_SECONDS,
                     [self, object, tour] {
                         MapBase* map = self.Get();
                         if (!map) return;
                         // Gives null both for an ordinary object and for one destroyed during the
                         // delay; either way there is nothing to open and the tour moves on.
                         auto* gate = dynamic_cast<MapObjectZoneGate*>(object.Get());
                         if (!gate) {
                             map->TourStep(tour);
                             return;
                         }
                         if (MapObjectZone* zone = gate->Zone()) zone->UpdateByPlayerLevel(true);
                         // The toxic zone's arrow waits for its zone to open.
                         if (PlayerView* player = map->Player()) player->UpdateToxicZoneIndicator();
                         // The next step waits for the gate to finish opening, so the camera stays
                         // on it until then.
                         gate->Open().Then([self, tour] {
                             if (MapBase* m = self.Get()) m->TourStep(tour);
                         });
                     },
                     false)
        .SetLink(GetGameObject().Lifetime());
}

// Unlocks input before the zone window opens, so the player can use it. Movement control, the
// common camera and the rating prompt follow once it closes, and only then does the tour's promise
// resolve.
void MapBase::EndTour(const std::shared_ptr<ZoneTour>& tour) {
    if (_toursRunning > 0) {
        --_toursRunning;
        if (game::Locker* locker = Game::Instance() ? Game::Locker() : nullptr) locker->Unlock(SHOW_ZONE_GATES_LOCK);
    }
    engine::Handle<MapBase> self(this);
    auto finish = [self, tour] {
        if (MapBase* map = self.Get()) {
            if (PlayerView* player = map->Player()) player->ControlAvailable = true;
        }
        if (Game::Instance()) {
            Game::SetActiveCamera(Game::CommonVirtualCamera());
            if (IRateUsController* rateUs = Game::RateUsController()) rateUs->ShowRateUs();
        }
        tour->done.TryResolve();
    };
    std::optional<foundation::Promise<void>> closed;
    if (Game::Instance()) closed = Game::Windows().OpenZoneWindow();
    // Without a window nothing would ever give control back.
    if (closed) closed->Then(finish);
    else finish();
}

void MapBase::CheckEvents() {
    if (!Game::Instance()) return;
    Game::HUD().UpdateEventsPanel();
    if (game::EventsController* events = TimedEvents()) events->CanOpenWindowFromTimer = true;
}

// Rebuilds navigation over several frames, reporting progress each frame and 1 at the end. Without
// a surface the promise resolves at once and no progress is reported.
foundation::Promise<void> MapBase::UpdateNavmesh(Progress onProgress) {
    foundation::Promise<void> done;
    engine::NavMeshSurface* surface = _navMeshSurface.Get();
    if (!surface) {
        done.Resolve();
        return done;
    }
    StartRoutine([](engine::Handle<engine::NavMeshSurface> s, Progress progress, foundation::Promise<void> result) -> engine::Routine {
        if (engine::NavMeshSurface* first = s.Get()) first->UpdateNavMesh();
        // The handle is read again each frame, because the surface may be destroyed between
        // frames. That ends the loop too, and the promise still resolves.
        while (engine::NavMeshSurface* now = s.Get()) {
            if (!now->IsUpdating()) break;
            if (progress) progress(now->UpdateProgress());
            co_await engine::NextFrame{};
        }
        if (progress) progress(1.f);
        result.TryResolve();
    }(surface, std::move(onProgress), done));
    return done;
}

void MapBase::OnApplicationUnFocus() { _lastActiveTime = GameTime::Now(); }

void MapBase::OnApplicationFocus() {
    const std::int64_t now = GameTime::Now();
    // An absence of exactly FOCUS_CHECK_SECONDS is still too short; only a longer one repeats the
    // start check.
    if (now - _lastActiveTime <= FOCUS_CHECK_SECONDS) return;
    _lastActiveTime = now;
    CheckOnStart();
}

void MapBase::OnDestroy() {
    _subscriptions.Dispose();
    // A tour cut short by the unload must not leave the input locked.
    if (_toursRunning > 0) {
        if (game::Locker* locker = Game::Instance() ? Game::Locker() : nullptr) {
            // Each running tour holds its own lock, so two tours cut short need two unlocks.
            for (; _toursRunning > 0; --_toursRunning) locker->Unlock(SHOW_ZONE_GATES_LOCK);
        }
        _toursRunning = 0;
    }
    if (engine::Camera* camera = Game::Instance() ? Game::MainCamera() : nullptr) {
        // The main camera may outlive this map, so its controls must let go of a target that is
        // about to disappear.
        if (auto* controls = camera->GetComponent<CameraControls>()) controls->SetTarget(nullptr);
    }
    // The core holds the map without owning it: let go before the component goes.
    if (Game* game = Game::Instance()) {
        if (game->CurrentMap.Value().get() == this) game->CurrentMap.SetValue(nullptr);
    }
}

} // namespace game
