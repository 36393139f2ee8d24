/*
 * Drives a catchable unit: its look, health, movement and the signs above it. `Init` takes the
 * data from the spawner's zone, and `Update` then runs the periodic decision, checks whether the
 * player is near and shows or refills health. A change of nearness switches the speed and picks a
 * new movement; `CheckNoneState` chooses between fleeing, attacking, patrolling and resting.
 * `Attack` drains health until `Die`, while `OnDead` resolves only in `Dispose` or `OnDestroy`. A
 * variant at the end takes its zone from static data and opens an ad offer when the player stands
 * still against it.
 */
#include "game/world/units/UnitView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/BasePrefabs.h"
#include "game/hud/IHudController.h"
#include "game/core/Game.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/Bars.h"
#include "game/hud/MapObjectPanels.h"
#include "game/net/records/ServerMaps.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/player/UserSettings.h"
#include "game/player/UserUpgrades.h"
#include "game/ui/Util.h"
#include "game/world/MapBase.h"
#include "game/world/tutorial/TutorController.h"
#include "game/world/PlayerView.h"
#include "game/world/animation/AbstractAnimationController.h"
#include "game/world/buildings/StayRule.h"
#include "game/world/character/CharacterBase.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/WorldData.h"
#include "game/world/units/WorldRandom.h"

namespace game {

namespace {

constexpr float STAY_SECONDS = 2.f;
constexpr float TURN_SECONDS = 1.f;
constexpr const char* FIRST_CATCH_ZONE = "Spawner_0_1";
constexpr const char* CATCH_BONE = "spine";

float GameSeconds(const engine::Engine& engine) { return static_cast<float>(engine.GetTime().Seconds()); }

// Null for an empty path or a template that does not load; otherwise the copy becomes a child of
// `parent`.
engine::GameObject* InstantiateTemplate(engine::GameObject& parent, const std::string& path) {
    if (path.empty()) return nullptr;
    const engine::Template* t = parent.GetEngine().LoadTemplate(path);
    return t ? parent.GetEngine().Instantiate(*t, &parent) : nullptr;
}

// Direction on the ground plane, height ignored: an offset of (3, 5, 4) has length 5 and gives
// (0.6, 0, 0.8). Points that nearly coincide give zero instead of a division by almost nothing.
glm::vec3 DirectionTo(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d = to - from;
    d.y = 0.f;
    const float length = glm::length(d);
    return length < 1e-5f ? glm::vec3(0.f) : d / length;
}

bool IsZero(const glm::vec3& v) { return v.x == 0.f && v.y == 0.f && v.z == 0.f; }

// Never destroyed: a listener may let go of them after the statics at exit.
foundation::Subject<UnitView*>& AnyDisabledSubject() {
    static auto* subject = new foundation::Subject<UnitView*>();
    return *subject;
}

foundation::Subject<engine::Handle<UnitView>>& AnyEndSubject() {
    static auto* subject = new foundation::Subject<engine::Handle<UnitView>>();
    return *subject;
}

} // namespace

UnitView::UnitView() = default;

UnitView::~UnitView() = default;

// Null and harpoons already held are ignored, so one `RemoveHarpoon` undoes any number of adds.
// The count decides where the harpoons live: up to `INLINE_HARPOONS` in the fixed array, above
// that all of them in the list.
void UnitView::AddHarpoon(HarpoonView* harpoon) {
    const std::span<HarpoonView* const> held = Harpoons();
    if (!harpoon || std::find(held.begin(), held.end(), harpoon) != held.end()) return;
    if (_harpoonCount < INLINE_HARPOONS) {
        _inlineHarpoons[_harpoonCount] = harpoon;
    } else {
        // The first harpoon beyond the array takes the others along, so the list holds the whole
        // set and not just the surplus.
        if (_harpoonCount == INLINE_HARPOONS) _moreHarpoons.assign(_inlineHarpoons.begin(), _inlineHarpoons.end());
        _moreHarpoons.push_back(harpoon);
    }
    ++_harpoonCount;
}

// Looks in whichever store the count points to; a harpoon that is not held changes nothing.
void UnitView::RemoveHarpoon(HarpoonView* harpoon) {
    if (_harpoonCount > INLINE_HARPOONS) {
        auto it = std::find(_moreHarpoons.begin(), _moreHarpoons.end(), harpoon);
        if (it == _moreHarpoons.end()) return;
        _moreHarpoons.erase(it);
        --_harpoonCount;
        // Back within the room: the list keeps its capacity for the next time.
        if (_harpoonCount == INLINE_HARPOONS) {
            std::copy(_moreHarpoons.begin(), _moreHarpoons.end(), _inlineHarpoons.begin());
            _moreHarpoons.clear();
        }
        return;
    }
    auto end = _inlineHarpoons.begin() + static_cast<std::ptrdiff_t>(_harpoonCount);
    auto it = std::find(_inlineHarpoons.begin(), end, harpoon);
    if (it == end) return;
    // Closes the gap by shifting, which keeps the order in which the harpoons were added.
    std::copy(it + 1, end, it);
    --_harpoonCount;
}

engine::Transform& UnitView::CatchBone() const {
    engine::Transform* bone = _catchBone.Get();
    return bone ? *bone : GetTransform();
}

engine::GameObject& UnitView::CurrentContent() const {
    engine::GameObject* content = _currentContent.Get();
    return content ? *content : GetGameObject();
}

const UnitZone* UnitView::Zone() const {
    const MapObjectSpawner* spawner = _unitSpawner.Get();
    return spawner ? spawner->UnitZone() : nullptr;
}

// 0 when the spawner, its zone or the map zone is missing, so no level is asked for.
int UnitView::ZoneNeedLevel() const {
    const UnitZone* zone = Zone();
    const game::Zone* mapZone = zone ? zone->MapZone() : nullptr;
    return mapZone ? mapZone->NeedLevel : 0;
}

void UnitView::Init(MapObjectSpawner* spawner, MapBase* map) {
    if (!_iconContainer.IsValid()) _iconContainer = &GetTransform();
    _unitSpawner = spawner;
    _spawner = spawner;
    // Set before `ChooseContent`, which picks the variant by this data, and before the health and
    // speed that are read from it.
    if (spawner && spawner->UnitZone()) Data = spawner->UnitZone()->Unit();
    ChooseContent();
    if (Data) Health = static_cast<float>(Data->Health);
    Bot::Init(nullptr, map);
    // Fast units check sand and water more often.
    if (Data && Data->ActiveSpeed > 39.f) _areaChecker.emplace(0.05f);
    // Must follow `Bot::Init`, which creates the agent: earlier, the acceleration would have no
    // agent to go to.
    SetNormalSpeed();
    if (UserData* user = CurrentUser(); user && user->Quests()) {
        engine::Handle<UnitView> self(this);
        _subscriptions.Add(user->Quests()->OnQuestUpdate().Subscribe([self](const Quest*) {
            if (UnitView* unit = self.Get()) unit->UpdateAlarm();
        }));
    }
    UpdateAlarm();
    if (auto* renderer = GetGameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) IsVisible = renderer->IsVisible();
    // Set last: until then `Update` and `CheckNoneState` make no decisions for a half-built unit.
    _behaviourInited = true;
}

// Hands out the variants in turn for each kind of data: with three variants the calls give 0, 1,
// 2, 0. `variants` must be above 0, which `ChooseContent` ensures by returning early on an empty
// list.
int UnitView::NextContentIndex(const UnitData* data, int variants) {
    auto it = _contentIndexes.find(data);
    const int index = it == _contentIndexes.end() ? 0 : (it->second + 1) % variants;
    _contentIndexes[data] = index;
    return index;
}

// Without variants, content and bone that are already set are kept and only the missing ones are
// looked up. With variants, content, bone and animator are all replaced to match the chosen one.
void UnitView::ChooseContent() {
    std::vector<engine::GameObject*> variants;
    for (const auto& h : _levelContents) {
        if (engine::GameObject* variant = h.Get()) variants.push_back(variant);
    }
    if (variants.empty()) {
        if (!_currentContent.IsValid()) {
            if (engine::Animator* animator = _contentAnimator.Get()) _currentContent = &animator->GetGameObject();
        }
        if (!_catchBone.IsValid()) _catchBone = Util::FindInChildrenRecursively(&GetTransform(), CATCH_BONE);
        return;
    }
    const int index = NextContentIndex(Data, static_cast<int>(variants.size()));
    engine::GameObject* content = nullptr;
    // The first variant's parent decides for the whole list, so variants must be either all
    // children of the unit or all kept elsewhere.
    if (variants.front()->Parent() == &GetGameObject()) {
        for (int i = 0; i < static_cast<int>(variants.size()); ++i) variants[i]->SetActive(i == index);
        content = variants[index];
    } else {
        // Variants kept elsewhere are templates: the unit wears a copy of one.
        content = &GetEngine().Instantiate(*variants[index], &GetGameObject());
        content->SetActive(true);
    }
    _currentContent = content;
    _catchBone = Util::FindInChildrenRecursively(&content->GetTransform(), CATCH_BONE);
    _contentAnimator = content->GetComponentInChildren<engine::Animator>(true);
}

// 1 unless the map's server data shows time left on the catch boost; missing static data, map or
// boost item also means 1.
float UnitView::CatchFactor() const {
    const StaticData* data = LoadedStatic();
    MapBase* map = Map();
    const ServerMap* serverMap = map && map->UserMap() ? map->UserMap()->ServerData() : nullptr;
    const Item* boost = data ? data->Items().CatchBoost() : nullptr;
    if (!serverMap || !boost || !(serverMap->GetBoostTimeLeft(boost->Id) > 0)) return 1.f;
    return Game::Settings()->BoostCatchFactor;
}

// Called with the health to take in this step. The negated comparison also turns away NaN, and
// open windows pause the catch.
void UnitView::Attack(float health) {
    if (IsDead || !Data || !(health > 0.f)) return;
    if (OpenedWindowsCount() > 0) return;
    float loss = CatchFactor() * health;
    // The cap makes one harpoon need at least MinCatchTime.
    if (const std::optional<float> perSecond = Data->MaxHealthLossPerSecond()) {
        // The cap comes after the boost, so a boost cannot exceed it: at 50 per second and a 0.02
        // s frame, one call takes at most 1.
        loss = std::min(loss, *perSecond * GetEngine().GetTime().DeltaTime());
    }
    // Clamping to exactly 0 is what makes the equality test on the next line reliable.
    Health = std::max(0.f, Health - loss);
    if (Health == 0.f) Die();
}

// Ends movement and plays the catch animation but leaves `OnDead` pending, since the object is
// still in use until it is disposed.
void UnitView::Die() {
    if (IsDead) return;
    IsDead = true;
    if (INavAgent* agent = Agent()) agent->SetEnabled(false);
    if (AbstractAnimationController* animator = Animator()) animator->Play(CharacterAnimations::CATCHED(), true);
    if (engine::GameObject* alarm = _alarmPanel.Get()) alarm->SetActive(false);
}

// The harpoons are let go before `OnDead` resolves, so its listeners find a unit that holds none.
// The `Try` form matters because `OnDestroy` resolves the same promise again.
void UnitView::Dispose() {
    _moreHarpoons.clear();
    _harpoonCount = 0;
    OnDead.TryResolve();
    MapObjectBase::Dispose();
}

// Falls back to the unit's own position, which would read as distance 0; `CheckPlayerNear`
// therefore asks `HasPlayer` first.
glm::vec3 UnitView::PlayerPosition() const {
    MapBase* map = Map();
    PlayerView* player = map ? map->Player() : nullptr;
    return player ? player->GetTransform().Position() : Position();
}

bool UnitView::HasPlayer() const {
    MapBase* map = Map();
    return map && map->Player();
}

void UnitView::Update() {
    const UnitZone* zone = Zone();
    // An unseen unit skips everything below, including detection and refilling, unless its zone
    // keeps its units moving.
    if (!IsVisible && !(zone && zone->AlwaysMoving)) return;
    BotStep();
    if (!_behaviourInited || !Data) return;
    CheckPlayerNear();

    const float full = static_cast<float>(Data->Health);
    if (Health < full && !IsDead) {
        // The bar is created at the first loss of health, so units that are never hit carry none;
        // later it is only shown and hidden.
        if (!_healthBar.IsValid()) {
            BasePrefabs* prefabs = Game::FindBasePrefabs();
            if (engine::GameObject* bar = prefabs ? InstantiateTemplate(GetGameObject(), prefabs->HealthBarTemplate) : nullptr)
                _healthBar = bar;
        }
        if (engine::GameObject* bar = _healthBar.Get()) {
            bar->SetActive(true);
            if (!_healthBarInited) {
                _healthBarInited = true;
                if (auto* view = bar->GetComponent<HealthBarView>()) view->Init(*this);
            }
        }
    } else if (engine::GameObject* bar = _healthBar.Get()) {
        bar->SetActive(false);
    }
    if (IsUnderAttack()) return;
    // Per frame, not per second: a released unit refills in 60 frames.
    if (Health < full) Health = std::min(Health + full / 60.f, full);
}

// An unavailable zone wins over everything, even an attack in progress. Otherwise the player is
// near within the detection radius, its edge included, and a unit under attack counts him as near
// at any distance.
void UnitView::CheckPlayerNear() {
    const MapObjectSpawner* spawner = _unitSpawner.Get();
    if (!spawner || !spawner->IsAvailableOnZone()) {
        SetPlayerNear(false);
    } else if (Data && Data->DetectionRadius > 0 && HasPlayer() &&
               glm::distance(PlayerPosition(), Position()) <= Data->DetectionRadius) {
        SetPlayerNear(true);
    } else {
        SetPlayerNear(IsUnderAttack());
    }
}

void UnitView::SetPlayerNear(bool value) {
    // Stored before the early return and before `CheckNoneState`, which reads it to choose fleeing
    // or attacking.
    IsPlayerNear = value;
    // Called every step, but speed and destination change only when the value flips; otherwise a
    // calm unit would get a new patrol point each frame.
    if (_appliedPlayerNear == value) return;
    _appliedPlayerNear = value;
    if (value) {
        SetActiveSpeed();
        IsStaying = false;
        CheckNoneState();
    } else {
        SetNormalSpeed();
        TryToMoveToDestination(GetRandomPatrolPosition());
    }
}

void UnitView::SetNormalSpeed() {
    if (!Data) return;
    SetSpeed(Data->NormalSpeed);
    if (INavAgent* agent = Agent()) agent->SetAcceleration(Data->NormalAcceleration);
}

void UnitView::SetActiveSpeed() {
    if (!Data) return;
    float s = Data->ActiveSpeed > 0 ? Data->ActiveSpeed : Data->NormalSpeed;
    UserData* user = CurrentUser();
    // The upgrade takes a share of the speed: 40 with a slowdown of 0.25 gives 30. It is read when
    // the speed is set, so a later purchase shows at the next switch to active speed.
    if (UserUpgrades* upgrades = user ? user->Upgrades() : nullptr) s -= s * upgrades->SlowDown().Value();
    // A slowdown above 1 would make the speed negative and turn fleeing into approaching.
    SetSpeed(std::max(0.f, s));
    if (INavAgent* agent = Agent(); agent && Data->ActiveAcceleration > 0) agent->SetAcceleration(Data->ActiveAcceleration);
    IsStaying = false;
}

bool UnitView::IsAttackAvailable() const {
    if (!Data || Data->Behaviour != UnitBehaviour::ATTACKER) return false;
    // A boss attacks only on land: water under either the boss or the player rules it out.
    if (Data->IsBoss) {
        MapBase* map = Map();
        const PlayerView* player = map ? map->Player() : nullptr;
        const auto* character = dynamic_cast<const CharacterBase*>(player);
        if (IsOnWater || (character && character->IsOnWater)) return false;
    }
    return GameSeconds(GetEngine()) > _lastDamageTime + Data->DamageDelay;
}

// Reached from the periodic step and directly from `SetPlayerNear`, so it repeats the checks for a
// ready, living unit on the mesh. Fleeing and attacking are renewed at every decision, while
// patrol and rest are chosen only when the unit has arrived and is not resting.
void UnitView::CheckNoneState() {
    if (!_behaviourInited || !Data || IsDead) return;
    INavAgent* agent = Agent();
    if (agent && !agent->IsOnNavMesh()) return;
    if (Data->Behaviour == UnitBehaviour::ESCAPER && (IsPlayerNear || IsUnderAttack())) {
        MoveOutOfPlayer();
    } else if (Data->Behaviour == UnitBehaviour::ATTACKER && IsPlayerNear && IsAttackAvailable()) {
        MoveToPlayer();
    } else if (!IsMoving() && !IsStaying) {
        const UnitZone* zone = Zone();
        // A unit that is under attack or in an always-moving zone patrols at once; the others move
        // on or rest with equal chance.
        if (IsUnderAttack() || (zone && zone->AlwaysMoving) || WorldRandom().Range(0.f, 1.f) < 0.5f) {
            TryToMoveToDestination(GetRandomPatrolPosition());
        } else {
            IsStaying = true;
            // The rest may outlast the unit, so the callback goes through a handle and the call is
            // also linked to the unit's lifetime.
            engine::Handle<UnitView> self(this);
            foundation::TweenEngine::Default()
                .DelayedCall(STAY_SECONDS, [self] {
                    if (UnitView* unit = self.Get()) unit->IsStaying = false;
                }, false)
                .SetLink(Lifetime());
        }
    }
}

glm::vec3 UnitView::GetRandomPatrolPosition() const {
    const MapObjectSpawner* spawner = _unitSpawner.Get();
    return spawner ? spawner->GetRandomPatrolPosition() : Position();
}

// The result is dropped on purpose of simplicity: without a complete path the unit keeps what it
// was doing, and a later decision tries another point.
void UnitView::TryToMoveToDestination(const glm::vec3& position) {
    if (INavAgent* agent = Agent(); agent && agent->IsOnNavMesh()) agent->TrySetCompletePath(position);
}

void UnitView::MoveOutOfPlayer() {
    IsStaying = false;
    INavAgent* agent = Agent();
    if (!agent) return;
    const glm::vec3 d = DirectionTo(Position(), PlayerPosition());
    TryStartTurning(0.1f);
    // The direction to the player reversed: (0.6, 0, 0.8) becomes (-0.6, 0, -0.8), which at speed
    // 10 is a velocity of (-6, 0, -8).
    glm::vec3 v(-d.x, 0.f, -d.z);
    if (_isTurning) v = _turningQuaternion * v;
    agent->SetVelocity(v * Speed());
    // Without a velocity the agent still needs somewhere to go: one second of flight away
    // from here, not the origin.
    if (IsZero(agent->Velocity())) agent->SetDestination(Position() + v * Speed() * 1.f);
}

// Bends the flight by up to 45 degrees to either side, and the same angle holds until the timer
// ends. With a chance of 0.1 and a decision every 0.1 s, a new turn begins after about a second on
// average.
void UnitView::TryStartTurning(float chance) {
    if (_isTurning || !(WorldRandom().Range(0.f, 1.f) < chance)) return;
    const float angle = glm::radians(WorldRandom().Range(-45.f, 45.f));
    _turningQuaternion = glm::angleAxis(angle, glm::vec3(0.f, 1.f, 0.f));
    _isTurning = true;
    engine::Handle<UnitView> self(this);
    foundation::TweenEngine::Default()
        .DelayedCall(TURN_SECONDS, [self] {
            if (UnitView* unit = self.Get()) unit->_isTurning = false;
        }, true)
        .SetLink(Lifetime());
}

void UnitView::MoveToPlayer() {
    IsStaying = false;
    INavAgent* agent = Agent();
    if (!agent) return;
    const glm::vec3 d = DirectionTo(Position(), PlayerPosition());
    agent->SetVelocity(d * Speed());
    // The fallback goes to the player, not towards the origin.
    if (IsZero(agent->Velocity())) agent->SetDestination(PlayerPosition());
}

void UnitView::OnPlayerCollideStay(PlayerView& player) {
    if (IsDead || !Data || !(Data->Damage > 0) || !IsAttackAvailable()) return;
    // Starts the delay before the hit. Until it has passed, `IsAttackAvailable` is false, so the
    // unit also stops chasing and `CheckNoneState` falls through to patrolling.
    _lastDamageTime = GameSeconds(GetEngine());
    AttackPlayer(player);
}

void UnitView::Move() {
    AbstractAnimationController* animator = Animator();
    if (!animator) return;
    // An agent that has arrived still reports its set speed, so the animation gets 0 explicitly
    // when the unit is not moving.
    animator->SetFloat(CharacterAnimations::SPEED(), IsMoving() ? Speed() : 0.f);
    if (IsPlayerNear) {
        if (IsAttackAvailable()) animator->SetBoolean(CharacterAnimations::ATTACK(), true);
        else animator->SetBoolean(CharacterAnimations::SINKING(), true);
    } else {
        animator->SetBoolean(CharacterAnimations::ATTACK(), false);
        animator->SetBoolean(CharacterAnimations::SINKING(), false);
    }
}

// The flag follows the ground even for a dead unit, but its animation is left alone so that the
// catch keeps playing.
void UnitView::OnSand() {
    IsOnWater = false;
    if (AbstractAnimationController* animator = Animator(); animator && !IsDead)
        animator->SetBoolean(CharacterAnimations::SWIM(), false);
}

void UnitView::OnWater() {
    IsOnWater = true;
    if (AbstractAnimationController* animator = Animator(); animator && !IsDead)
        animator->SetBoolean(CharacterAnimations::SWIM(), true);
}

// The sign is shown for a unit that an active quest asks for, or in the first-catch zone until the
// first catch is done. It can be called repeatedly: an existing sign is kept, and one no longer
// needed is destroyed and its handle cleared.
void UnitView::UpdateAlarm() {
    bool need = false;
    UserData* user = CurrentUser();
    const StaticData* data = LoadedStatic();
    if (Data && user && user->Quests() && data) need = user->Quests()->Data.GetActiveByUnit(data->Quests(), *Data) != nullptr;
    if (!need) {
        const UnitZone* zone = Zone();
        need = zone && zone->ModelId == FIRST_CATCH_ZONE && !IsFirstCatchDone();
    }
    if (need && !_alarmPanel.IsValid()) {
        BasePrefabs* prefabs = Game::FindBasePrefabs();
        engine::Transform* container = _iconContainer.Get();
        if (prefabs && container) {
            if (engine::GameObject* alarm = InstantiateTemplate(container->GetGameObject(), prefabs->AlarmTemplate)) _alarmPanel = alarm;
        }
    } else if (!need) {
        if (engine::GameObject* alarm = _alarmPanel.Get()) GetEngine().Destroy(*alarm);
        _alarmPanel = {};
    }
}

void UnitView::OnEnable() {
    Bot::OnEnable();
    // A unit that is switched on again starts with full health; before `Init` there is no spawner
    // and nothing to restore.
    if (_unitSpawner.IsValid() && Data) Health = static_cast<float>(Data->Health);
    _onEnabled.OnNext(this);
}

void UnitView::OnDisable() {
    Bot::OnDisable();
    // Listeners of this unit hear of it before those that watch all units.
    _onDisabled.OnNext(this);
    AnyDisabledSubject().OnNext(this);
}

foundation::Observable<UnitView*> UnitView::AnyDisabled() { return AnyDisabledSubject().AsObservable(); }

foundation::Observable<engine::Handle<UnitView>> UnitView::AnyAnnouncedEnd() { return AnyEndSubject().AsObservable(); }

// Repeated calls add no second announcement. The unit travels as a handle, because `OnDead` may
// resolve while the object is being destroyed.
void UnitView::AnnounceEnd() {
    if (_endAnnounced) return;
    _endAnnounced = true;
    OnDead.Then([unit = engine::Handle<UnitView>(this)] { AnyEndSubject().OnNext(unit); });
}

void UnitView::OnDestroy() {
    _subscriptions.Dispose();
    // Harpoons waiting on the unit's end must hear of it also without Dispose.
    OnDead.TryResolve();
    Bot::OnDestroy();
}

bool UnitView::IsFirstCatchDone() const {
    // The map's tutorial knows; the saved step also counts the money step, which a new
    // player's starting money finishes at once.
    MapBase* map = Map();
    if (const TutorController* tutor = map ? map->Tutor() : nullptr) return tutor->IsEatFirstDone();
    UserData* user = CurrentUser();
    UserSettings* settings = user ? user->Settings() : nullptr;
    // Without settings the catch counts as done, so no sign appears.
    return !settings || settings->TutorStep() > 0;
}

// Replaces the spawner's zone with the boost offer's own; null until static data is loaded.
const UnitZone* BoostOfferUnit::Zone() const {
    const StaticData* data = LoadedStatic();
    return data ? data->UnitZones().BoostOfferZone() : nullptr;
}

void BoostOfferUnit::OnPlayerCollideEnter(PlayerView& /*player*/) { _collideTimer = STAY_SECONDS; }

// Counts down only while the player stands still; moving pauses the count without resetting it. At
// 0.02 s a frame, the 2 s take about 100 still frames.
void BoostOfferUnit::OnPlayerCollideStay(PlayerView& player) {
    if (!IsPlayerStill(player) || _collideTimer < 0) return;
    _collideTimer -= GetEngine().GetTime().DeltaTime();
    if (_collideTimer > 0) return;
    // A negative timer marks this contact as used, even when no offer was there to open; only a
    // new `OnPlayerCollideEnter` starts it again.
    _collideTimer = -1;
    AdOfferIcon* icon = Game::Instance() ? Game::HUD().OfferIcon() : nullptr;
    if (icon && icon->CurrentOffer.Value()) icon->OnClick(true);
}

} // namespace game
