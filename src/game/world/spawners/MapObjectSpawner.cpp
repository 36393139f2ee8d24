/*
 * Keeps the units of one zone on the map at the number its record allows. Init binds the spawner
 * to a zone and a record and subscribes to the game clock and quest updates, but ticks do nothing
 * until CreateOnStart. From then on OnTimer turns elapsed time or an active quest into a higher
 * CurrentUnitsCount, and CreateUnit adds live units until they match it. A unit's death lowers
 * that count and, from a full spawner, restarts the clock. Init has to run first, since the other
 * steps read the zone and record it sets.
 */
#include "game/world/spawners/MapObjectSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "foundation/log/LogSink.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/SafePath.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/EventsController.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/world/MapBase.h"
#include "game/world/units/UnitView.h"
#include "game/world/units/WorldData.h"
#include "game/world/units/WorldRandom.h"

namespace game {

namespace {

/// A template name from downloaded data names an asset key, never a path of its own.
bool IsAssetKey(const std::string& name) { return name.find('/') == std::string::npos && SafePath::IsSafeRelativeName(name); }

// With a running game the assets manager creates the object; without one, or without a manager,
// the engine loads the template itself. Null when that template cannot be loaded.
engine::GameObject* CreateObjectSync(const std::string& path, engine::GameObject& parent) {
    if (Game::Instance()) {
        if (AssetsManager* assets = Game::Assets()) return assets->CreateSync(path, &parent);
    }
    const engine::Template* t = parent.GetEngine().LoadTemplate(path);
    return t ? parent.GetEngine().Instantiate(*t, &parent) : nullptr;
}

} // namespace

void MapObjectSpawner::Init(IUserMapObject* userMapObject, MapBase* map) {
    const StaticData* data = LoadedStatic();
    Init(userMapObject, map, data ? &data->UnitZones() : nullptr);
}

// Without a zone this returns before any subscription is made, so the spawner never ticks.
void MapObjectSpawner::Init(IUserMapObject* userMapObject, MapBase* map, const UnitZones* zones) {
    MapObjectBase::Init(userMapObject, map);
    _unitZone = zones ? zones->Get(GetGameObject().Name()) : nullptr;
    if (!_unitZone) return;

    ServerMap* serverMap = map && map->UserMap() ? map->UserMap()->ServerData() : nullptr;
    if (serverMap) {
        if (!serverMap->Spawners) serverMap->Spawners.emplace();
        // A zone the saved map does not know yet starts empty with its clock at 0.
        auto [it, added] = serverMap->Spawners->try_emplace(_unitZone->Id);
        if (added) it->second.UnitZoneId = _unitZone->Id;
        // The pointer leads into the player's own record, so later changes to count and clock land
        // there directly.
        _serverData = &it->second;
    } else {
        _ownData.emplace();
        _ownData->UnitZoneId = _unitZone->Id;
        _serverData = &*_ownData;
    }
    // A clock that is not a number would never refill; a count out of range would
    // create units without bound.
    if (!std::isfinite(_serverData->SpawnTime)) _serverData->SpawnTime = 0;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A saved
    // count of 9 in a zone of 3 becomes 3.
    _serverData->CurrentUnitsCount = std::clamp(_serverData->CurrentUnitsCount, 0, std::max(0, _unitZone->UnitsCount));

    if (UserData* user = CurrentUser(); user && user->Quests()) {
        // The callbacks hold a handle instead of `this`, so a call that comes after the spawner is
        // gone does nothing.
        engine::Handle<MapObjectSpawner> self(this);
        _subscriptions.Add(user->Quests()->OnQuestUpdate().Subscribe([self](const Quest*) {
            if (MapObjectSpawner* spawner = self.Get()) spawner->OnQuestsUpdate();
        }));
    }
    engine::Handle<MapObjectSpawner> self(this);
    _subscriptions.Add(GameTime::Subscribe(
        [self] {
            if (MapObjectSpawner* spawner = self.Get()) spawner->OnTimer();
        },
        TICK_MILLISECONDS));
}

void MapObjectSpawner::OnDestroy() {
    _subscriptions.Dispose();
    MapObjectBase::OnDestroy();
}

std::vector<UnitView*> MapObjectSpawner::Units() const {
    std::vector<UnitView*> out;
    out.reserve(_units.size());
    for (const auto& h : _units) {
        if (UnitView* u = h.Get()) out.push_back(u);
    }
    return out;
}

int MapObjectSpawner::UnitsCount() const {
    int count = 0;
    // Handles of vanished units stay in the list until a later death prunes them, so the list's
    // size may be larger than this count.
    for (const auto& h : _units) count += h.IsValid() ? 1 : 0;
    return count;
}

bool MapObjectSpawner::IsSpecial() const {
    const UnitData* unit = _unitZone ? _unitZone->Unit() : nullptr;
    return _isEventSpawner || (unit && (unit->SpawnOnlyForQuest || unit->HasOnlyQuestReward()));
}

bool MapObjectSpawner::IsAvailableOnZone() const {
    const Zone* zone = _unitZone ? _unitZone->MapZone() : nullptr;
    if (!zone) return true;
    UserData* user = CurrentUser();
    // Without a loaded player the zone is checked against level 0.
    return zone->IsAvailableByLevel(user ? user->Level() : 0);
}

bool MapObjectSpawner::IsAvailableOnZoneAtLevel(std::int32_t playerLevel) const {
    const Zone* zone = _unitZone ? _unitZone->MapZone() : nullptr;
    return !zone || zone->IsAvailableByLevel(playerLevel);
}

glm::vec3 MapObjectSpawner::GetRandomSpawnPosition() const {
    return RandomPointInDisc(GetTransform().Position(), _spawnRadius);
}

glm::vec3 MapObjectSpawner::GetRandomPatrolPosition() const {
    return RandomPointInDisc(GetTransform().Position(), _patrolRadius);
}

void MapObjectSpawner::CreateOnStart() {
    // The flag has to be set before the call, because OnTimer returns at once without it. Calling
    // it here fills the zone now instead of at the next tick.
    _startCreated = true;
    OnTimer();
}

double MapObjectSpawner::SecondsSinceRestart() const {
    if (!_serverData) return 0;
    // The record keeps game-clock milliseconds.
    return (GameTime::NowMilli() * 1000.0 - _serverData->SpawnTime) / 1000.0;
}

double MapObjectSpawner::SecondsLeftToSpawn() const {
    if (!_unitZone) return 0;
    return std::max(0.0, static_cast<double>(_unitZone->SpawnTime) - SecondsSinceRestart());
}

void MapObjectSpawner::RestartClock() {
    if (_serverData) _serverData->SpawnTime = GameTime::NowMilli() * 1000.0;
}

bool MapObjectSpawner::EventCheck() const {
    if (!_isEventSpawner) return true;
    if (!Game::Instance()) return false;
    // A controller of another type counts as having no active event, which keeps an event spawner
    // idle.
    auto* events = dynamic_cast<const EventsController*>(&Game::EventsController());
    return events && events->IsCurrentEventActive();
}

bool MapObjectSpawner::IsQuestActive() const {
    const UnitData* unit = _unitZone ? _unitZone->Unit() : nullptr;
    UserData* user = CurrentUser();
    const StaticData* data = LoadedStatic();
    if (!unit || !user || !user->Quests() || !data) return false;
    return user->Quests()->Data.GetActiveByUnit(data->Quests(), *unit) != nullptr;
}

// Raises only the stored count; the units themselves appear at the next tick. When the quest ends
// nothing is lowered here, so units already out stay.
void MapObjectSpawner::OnQuestsUpdate() {
    const UnitData* unit = _unitZone ? _unitZone->Unit() : nullptr;
    if (unit && unit->SpawnOnlyForQuest && _serverData && IsQuestActive()) {
        _serverData->CurrentUnitsCount = _unitZone->UnitsCount;
    }
}

void MapObjectSpawner::OnTimer() {
    if (!_startCreated || !_unitZone || !_serverData || !EventCheck()) return;
    const UnitData* unit = _unitZone->Unit();
    const int most = std::max(0, _unitZone->UnitsCount);
    if (UnitsCount() < most) {
        if (unit && !unit->SpawnOnlyForQuest) {
            // A zone without a respawn time refills at once.
            const double k = _unitZone->SpawnTime > 0
                                 ? std::min<double>(most, SecondsSinceRestart() / static_cast<double>(_unitZone->SpawnTime))
                                 : static_cast<double>(most);
            // Whole respawn periods passed, capped at the zone's limit before the cast so that a
            // very long absence still fits an int. With 3 units, 20 seconds each and 45 seconds
            // elapsed, k is 2.25 and two units are due.
            const int whole = static_cast<int>(k);
            if (whole >= 1) {
                // The restart drops the unused fraction, 5 seconds in that example, so the next
                // unit waits a full period.
                RestartClock();
                _serverData->CurrentUnitsCount = std::min(most, _serverData->CurrentUnitsCount + whole);
            }
        } else if (unit && IsQuestActive()) {
            _serverData->CurrentUnitsCount = most;
        }
        // The stored count is the goal and the live count is what exists. After a load the record
        // may say 2 with no unit on the map, and this loop creates both.
        while (UnitsCount() < _serverData->CurrentUnitsCount) {
            // A unit that cannot be made now is tried again at the next tick.
            if (!CreateUnit()) break;
        }
        // The countdown shows only while the zone has no live unit; the early return skips the
        // call below that hides it.
        if (_timeLeft.IsValid() && SecondsLeftToSpawn() > 0 && UnitsCount() == 0) {
            ShowTimeLeft(true);
            return;
        }
    }
    ShowTimeLeft(false);
}

void MapObjectSpawner::ShowTimeLeft(bool visible) {
    engine::ui::Text* text = _timeLeft.Get();
    if (!text) return;
    text->GetGameObject().SetActive(visible);
    if (!visible) return;
    // The cast cuts off fractions, so 12.9 seconds left is shown as 12.
    const std::string time = TextFormatting::GetNumericTime(static_cast<std::int64_t>(SecondsLeftToSpawn()), true, true);
    GameLocalization* localization = Game::Instance() ? Game::Localization() : nullptr;
    text->SetText(localization ? localization->Localize("next_unit_time", std::vector<std::string>{time}) : time);
}

UnitView* MapObjectSpawner::CreateUnit() {
    MapBase* map = Map();
    const UnitData* unit = _unitZone ? _unitZone->Unit() : nullptr;
    if (!map || !unit) return nullptr;
    const std::string name = unit->TemplateName.empty() ? unit->ModelId : unit->TemplateName;
    // A name that is not a plain asset key leaves the object null and takes the same failure path
    // as a missing template.
    engine::GameObject* object = IsAssetKey(name) ? CreateObjectSync(unit->TemplatePath(), map->GetGameObject()) : nullptr;
    UnitView* view = object ? object->GetComponent<UnitView>() : nullptr;
    if (!view) {
        // An object without a UnitView is removed again, or each retry would leave another one on
        // the map.
        if (object) GetEngine().DestroyImmediate(*object);
        // OnTimer retries every second, so the error is logged once per spawner.
        if (!_createFailureLogged) {
            _createFailureLogged = true;
            foundation::LogSink::Error("[MapObjectSpawner] no unit template for " + GetGameObject().Name() + ": " + name);
        }
        return nullptr;
    }
    // Stored before Init and the map calls, so the unit already counts as live while they run.
    _units.emplace_back(view);
    view->Init(this, map);
    map->AddMapObject(view);
    // The position is set before the map is told of the new unit, so OnUnitCreated sees it in its
    // place.
    view->SetPosition(GetRandomSpawnPosition());
    map->OnUnitCreated(*view);

    engine::Handle<MapObjectSpawner> self(this);
    engine::Handle<UnitView> unitHandle(view);
    view->OnDead.Then([self, unitHandle] {
        MapObjectSpawner* spawner = self.Get();
        if (!spawner) return;
        // A full spawner that loses its first unit starts the respawn clock.
        if (spawner->UnitsCount() >= spawner->_unitZone->UnitsCount) spawner->RestartClock();
        auto& units = spawner->_units;
        // Matching by id finds the entry even if the unit object is already gone.
        units.erase(std::remove_if(units.begin(), units.end(),
                                   [&](const engine::Handle<UnitView>& h) { return h.Id() == unitHandle.Id() || !h.IsValid(); }),
                    units.end());
        // Without this the next tick would find fewer live units than the goal and replace the
        // dead one at once, skipping the respawn time.
        if (spawner->_serverData) spawner->_serverData->CurrentUnitsCount = std::max(0, spawner->_serverData->CurrentUnitsCount - 1);
        if (MapBase* m = spawner->Map()) {
            if (UnitView* u = unitHandle.Get()) m->OnUnitDied(*u);
        }
    });
    return view;
}

} // namespace game
