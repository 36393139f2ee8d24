/*
 * Runs the quest givers on the map, the pirates and the ship whose look follows quest progress,
 * and the cloud flights between them. A giver takes its quest from the static data at Init, then
 * re-evaluates itself on each quest update and on contact with the player. Quest state is looked
 * up anew through CurrentQuests each time rather than kept. Both cloud scenes go through
 * RunCloudMove, which takes the player's control, the camera and the lock, and gives them back
 * before its promise settles.
 */
#include "game/world/buildings/MapObjectQuest.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Template.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/log/LogSink.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/animation/ParticlesView.h"
#include "game/world/buildings/StayRule.h"
#include "game/world/units/WorldData.h"

namespace game {

namespace {

// Null while there is no current user, so callers check the result before each use.
UserQuests* CurrentQuests() {
    UserData* user = CurrentUser();
    return user ? user->Quests() : nullptr;
}

const Quests* StaticQuests() {
    const StaticData* data = LoadedStatic();
    return data ? &data->Quests() : nullptr;
}

/// The map object of the quest's giver, only when it is a quest giver.
MapObjectQuest* GiverOnMap(const MapBase* map, const Quest& quest) {
    const Entity* entity = quest.QuestGiverEntity();
    if (!map || !entity) return nullptr;
    return dynamic_cast<MapObjectQuest*>(map->GetMapObjectById(entity->ModelId));
}

/// Flies `cloud` from the giver to `target`; `onArrive` runs when the move ends, then
/// after `wait` seconds the control, camera and lock come back and the promise settles.
foundation::Promise<void> RunCloudMove(MapBase* map, engine::GameObject& cloud, const glm::vec3& from,
                                       const glm::vec3& target, std::function<void()> onArrive, float wait) {
    // The promise is returned and also captured by `finish`; both copies refer to the same state,
    // so resolving one settles the promise the caller holds.
    foundation::Promise<void> done;
    cloud.GetTransform().SetPosition(from);
    // What is taken from here on, the control, the camera and the lock, is given back in `finish`.
    // Anything added here needs its counterpart there.
    if (PlayerView* player = map ? map->Player() : nullptr) player->ControlAvailable = false;
    if (engine::VirtualCamera* camera = Game::Instance() ? Game::TargetVirtualCamera() : nullptr) {
        camera->SetFollow(&cloud.GetTransform());
        camera->SetLookAt(&cloud.GetTransform());
        Game::SetActiveCamera(camera);
    }
    if (Locker* locker = Game::Instance() ? Game::Locker() : nullptr) locker->Lock(CloudMove::LOCK);

    // The flight outlasts this call, and the map or the cloud may be destroyed meanwhile. The
    // callbacks therefore hold handles and test them instead of keeping raw pointers.
    engine::Handle<MapBase> mapHandle(map);
    engine::Handle<engine::GameObject> cloudHandle(&cloud);
    auto finish = [mapHandle, done]() mutable {
        // The lock is released whether or not the map still exists, since it belongs to the game
        // and would otherwise outlive the scene.
        if (Locker* locker = Game::Instance() ? Game::Locker() : nullptr) locker->Unlock(CloudMove::LOCK);
        if (MapBase* m = mapHandle.Get()) {
            if (PlayerView* player = m->Player()) player->ControlAvailable = true;
        }
        if (Game::Instance()) Game::SetActiveCamera(Game::CommonVirtualCamera());
        done.TryResolve();
    };
    // Shared by the copies of the callback, so that the arrival is handled once.
    auto arrived = std::make_shared<bool>(false);
    const float seconds = CloudMove::Duration(glm::distance(from, target));
    // OnKill runs after a normal end and also when the cloud goes first.
    engine::DOMove(cloud.GetTransform(), target, seconds)
        .SetEase(foundation::Ease::Linear)
        .OnKill([arrived, cloudHandle, onArrive = std::move(onArrive), finish, wait]() mutable {
            if (*arrived) return;
            *arrived = true;
            if (engine::GameObject* c = cloudHandle.Get()) c->GetEngine().Destroy(*c);
            if (onArrive) onArrive();
            // The wait starts at arrival, not at take-off. The whole scene lasts the flight plus
            // `wait`, which is 2 seconds for a pirate and 0.5 for a ship part.
            foundation::TweenEngine::Default().DelayedCall(wait, finish, false);
        });
    return done;
}

// Null for an empty path or a template that does not load; both callers then skip the scene with a
// resolved promise, before anything is locked.
engine::GameObject* CreateCloud(const std::string& path, engine::GameObject& parent) {
    if (path.empty()) return nullptr;
    const engine::Template* t = parent.GetEngine().LoadTemplate(path);
    if (!t) return nullptr;
    return parent.GetEngine().Instantiate(*t, &parent);
}

void PlayBoom(MapBase* map, const std::string& path, const glm::vec3& at) {
    if (!map || path.empty()) return;
    if (ParticlesView* boom = ParticlesView::Create(&map->GetGameObject(), path)) {
        boom->SetPosition(at);
        boom->Play();
        // Nobody keeps a pointer to the effect, so it has to free itself after playing.
        boom->FreeWhenCompleted();
    }
}

} // namespace

// Flights shorter than MIN_SECONDS / SECONDS_PER_UNIT all last MIN_SECONDS; beyond that the time
// grows in step with the distance.
float CloudMove::Duration(float distance) { return std::max(MIN_SECONDS, distance * SECONDS_PER_UNIT); }

void MapObjectQuest::Init(IUserMapObject* userMapObject, MapBase* map) {
    MapObjectBase::Init(userMapObject, map);
    if (!userMapObject) return;
    if (QuestIconView* view = _questView.Get()) view->Init(*this);
    const Quests* quests = StaticQuests();
    const Entity* entity = userMapObject->GetEntity();
    if (quests && entity) {
        const std::vector<const game::Quest*> given = quests->GetByQuestGiverEntity(entity);
        // When an entity gives several quests, this giver follows the first in the table's order.
        if (!given.empty()) _quest = given.front();
    }
    // A giver whose entity gives no quest stays idle.
    if (!_quest) return;
    // Called once by hand, because the subscription below reports only later updates and a giver
    // whose quest is already spent must be hidden from the start.
    OnQuestUpdate(_quest);
    if (UserQuests* userQuests = CurrentQuests()) {
        engine::Handle<MapObjectQuest> self(this);
        // Drops the subscription of an earlier Init, so that a second one does not handle each
        // update twice.
        _questUpdates.Dispose();
        _questUpdates = userQuests->OnQuestUpdate().Subscribe([self](const game::Quest* q) {
            if (MapObjectQuest* giver = self.Get()) giver->OnQuestUpdate(q);
        });
    }
    if (QuestIconView* view = _questView.Get()) view->Show(false);
    if (QuestSignView* sign = _sign.Get()) sign->Init(*this);
}

ServerQuest* MapObjectQuest::QuestState() const {
    UserQuests* userQuests = CurrentQuests();
    return userQuests && _quest ? userQuests->Get(*_quest) : nullptr;
}

bool MapObjectQuest::IsQuestLocked() const {
    if (!_quest) return true;
    UserQuests* userQuests = CurrentQuests();
    if (!userQuests) return true;
    // A quest that already has a state counts as unlocked, even if it could not be started now.
    // Without a state, CanInitQuest decides.
    return !userQuests->Get(*_quest) && !userQuests->CanInitQuest(*_quest);
}

// The argument is ignored: an update of another quest can matter too, so the giver's own quest is
// looked at afresh each time.
void MapObjectQuest::OnQuestUpdate(const game::Quest* /*quest*/) {
    const Quests* quests = StaticQuests();
    if (!_quest || !quests) return;
    ServerQuest* state = QuestState();
    // Spent means completed with no reward left to take. A completed quest whose reward still
    // waits keeps the giver on the map.
    const bool spent = state && state->IsCompleted(*quests) && !state->CanGetReward(*quests);
    GetGameObject().SetActive(!spent);
    if (!state || !state->CanGetReward(*quests) || !_questView.IsValid() || OpenedWindowsCount() > 0) return;
    MapBase* map = Map();
    PlayerView* player = map ? map->Player() : nullptr;
    // CollectQuestItems comes last because it takes goods out of the player's cargo, which must
    // not happen unless the other conditions for opening the window hold. The window opens only if
    // something was collected.
    if (player && CollectQuestItems(*player)) _questView.Get()->OnClickInvoke();
}

void MapObjectQuest::OnPlayerCollideEnter(PlayerView& player) {
    if (!_quest) return;
    if (IsQuestLocked()) {
        // A locked giver only shows its icon, which OnPlayerCollideExit hides again; no goods are
        // taken for it.
        if (QuestIconView* view = _questView.Get()) view->Show(true);
        return;
    }
    CollectQuestItems(player);
}

void MapObjectQuest::OnPlayerCollideStay(PlayerView& player) {
    if (!_quest || IsQuestLocked()) return;
    QuestIconView* view = _questView.Get();
    // _wasWindowOpened allows one opening per contact. A player who closes the window and stays
    // put is not shown it again until they leave and return. The stillness test keeps it from
    // opening on someone merely passing by.
    if (_wasWindowOpened || !view || OpenedWindowsCount() > 0 || !IsPlayerStill(player)) return;
    _wasWindowOpened = true;
    view->OnClickInvoke();
}

void MapObjectQuest::OnPlayerCollideExit(PlayerView& /*player*/) {
    _wasWindowOpened = false;
    if (QuestIconView* view = _questView.Get()) view->Show(false);
}

void MapObjectQuest::OnDestroy() {
    // Ends the quest updates before the base class tears the object down.
    _questUpdates.Dispose();
    MapObjectBase::OnDestroy();
}

void MapObjectQuestMain::Init(IUserMapObject* userMapObject, MapBase* map) {
    MapObjectQuest::Init(userMapObject, map);
    // Needs no quest of its own: each pirate is tied to a quest by id, so this also runs when the
    // base Init found none.
    UpdatePirates();
}

void MapObjectQuestMain::UpdatePirates() {
    const Quests* quests = StaticQuests();
    UserQuests* userQuests = CurrentQuests();
    for (const Pirate& pirate : _pirates) {
        engine::GameObject* object = pirate.PirateObject.Get();
        if (!object) continue;
        const game::Quest* quest = quests ? quests->Get(pirate.QuestId) : nullptr;
        const ServerQuest* state = quest && userQuests ? userQuests->Get(*quest) : nullptr;
        // A pirate is visible only once its quest is rewarded. Missing static data, user quests or
        // state all hide it.
        object->SetActive(state && state->IsRewarded);
    }
}

engine::GameObject* MapObjectQuestMain::GetPirateByQuest(const game::Quest& quest) const {
    for (const Pirate& pirate : _pirates) {
        if (pirate.QuestId == quest.ModelId) return pirate.PirateObject.Get();
    }
    return nullptr;
}

foundation::Promise<void> MapObjectQuestMain::ShowPirateMove(const game::Quest& quest) {
    MapBase* map = Map();
    MapObjectQuest* giver = GiverOnMap(map, quest);
    engine::GameObject* pirate = GetPirateByQuest(quest);
    // Nothing to fly from or to: the scene is skipped before anything is taken.
    if (!giver || !pirate) return foundation::Promise<void>::Resolved();
    BasePrefabs* prefabs = Game::FindBasePrefabs();
    engine::GameObject* cloud = CreateCloud(prefabs ? prefabs->PirateCloudTemplate : std::string(), GetGameObject());
    if (!cloud) return foundation::Promise<void>::Resolved();
    engine::Handle<MapObjectQuestMain> self(this);
    engine::Handle<engine::GameObject> pirateHandle(pirate);
    // Copied now, because the landing callback runs after this call has returned and the pirate
    // may be gone by then.
    const glm::vec3 target = pirate->GetTransform().Position();
    return RunCloudMove(map, *cloud, giver->GetTransform().Position(), target,
                        [self, target] {
                            if (MapObjectQuestMain* main = self.Get()) {
                                // The pirates are refreshed on landing, so a newly rewarded one
                                // appears as the cloud vanishes and the burst plays in its place.
                                main->UpdatePirates();
                                PlayBoom(main->Map(), main->_boomParticles, target);
                            }
                        },
                        2.f);
}

const std::vector<AnimationData>& MapObjectShip::LEVELS() {
    static const std::vector<AnimationData> levels{AnimationData("ship_lvl_0"), AnimationData("ship_lvl_1"),
                                                   AnimationData("ship_lvl_2"), AnimationData("ship_lvl_3"),
                                                   AnimationData("ship_lvl_4")};
    return levels;
}

// Entry i shows the repair from level i to i + 1, so there is one entry fewer than in LEVELS.
const std::vector<AnimationData>& MapObjectShip::LEVELS_PROCESS() {
    static const std::vector<AnimationData> levels{AnimationData("ship_lvl_0-1"), AnimationData("ship_lvl_1-2"),
                                                   AnimationData("ship_lvl_2-3"), AnimationData("ship_lvl_3-4")};
    return levels;
}

void MapObjectShip::SetIsRepairing(bool value) {
    if (_isRepairing == value) return;
    // Stored before the update is sent out. The update may come back through OnQuestUpdate to this
    // method with the same value, and the test above then ends the loop.
    _isRepairing = value;
    UserQuests* userQuests = CurrentQuests();
    if (userQuests && _quest) userQuests->InvokeQuestUpdate(*_quest);
}

void MapObjectShip::OnQuestUpdate(const game::Quest* /*quest*/) {
    const Quests* quests = StaticQuests();
    UserQuests* userQuests = CurrentQuests();
    if (!_quest || !quests || !userQuests) return;
    if (!_childQuestsFilled) {
        // The child quests come from static data, so they are gathered once and reused on later
        // updates.
        _childQuests = quests->GetByParent(_quest);
        _childQuestsFilled = true;
    }
    ServerQuest* current = nullptr;
    for (const game::Quest* child : _childQuests) {
        ServerQuest* state = userQuests->Get(*child);
        if (state && state->IsRewarded && (state->TimeEnd == 0 || state->TimeLeft() > 0)) {
            current = state;
            break;
        }
    }
    ServerQuest* own = userQuests->Get(*_quest);
    // Stage 0 stands in when the ship's quest has no state yet.
    const int stage = own ? own->Value().Value() : 0;
    AbstractAnimationController* animator = _animator.Get();
    if (current && current->TimeLeft() > 0) {
        SetIsRepairing(true);
        // Clamped to the four process entries: stage 1 plays "ship_lvl_1-2", and stage 4 or more
        // stays at "ship_lvl_3-4".
        if (animator) animator->Play(LEVELS_PROCESS()[static_cast<std::size_t>(std::clamp(stage, 0, 3))], false);
    } else {
        SetIsRepairing(false);
        // Five resting levels here, so the clamp goes up to 4: stage 6 still plays "ship_lvl_4".
        if (animator) animator->Play(LEVELS()[static_cast<std::size_t>(std::clamp(stage, 0, 4))], false);
    }
}

foundation::Promise<void> MapObjectShip::ShowPartMove(const game::Quest& quest) {
    MapBase* map = Map();
    MapObjectQuest* giver = GiverOnMap(map, quest);
    if (!giver) return foundation::Promise<void>::Resolved();
    BasePrefabs* prefabs = Game::FindBasePrefabs();
    engine::GameObject* cloud = CreateCloud(prefabs ? prefabs->ShipPartCloudTemplate : std::string(), GetGameObject());
    if (!cloud) return foundation::Promise<void>::Resolved();
    if (auto* view = cloud->GetComponent<ShipPartCloudView>()) {
        const StaticData* data = LoadedStatic();
        // The cloud carries the quest's first reward item. The item is null when the static data
        // is not loaded or the quest has no reward.
        const Item* item = data && !quest.Reward.empty() ? data->Items().Get(quest.Reward.front().ItemId) : nullptr;
        view->Init(item);
    }
    // The ship may be destroyed during the flight; the handle then reads null and the burst is
    // skipped, while the lock and camera still come back.
    engine::Handle<MapObjectShip> self(this);
    const glm::vec3 target = GetTransform().Position();
    return RunCloudMove(map, *cloud, giver->GetTransform().Position(), target,
                        [self, target] {
                            if (MapObjectShip* ship = self.Get()) PlayBoom(ship->Map(), ship->_boomParticles, target);
                        },
                        0.5f);
}

} // namespace game
