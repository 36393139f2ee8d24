#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/Subject.h"
#include "game/world/units/Bot.h"

namespace game {

class HarpoonView;
class MapObjectSpawner;
class PlayerView;
struct UnitData;
struct UnitZone;

/// A catchable creature of the map. This is the side the harpoons link to: who holds it,
/// whether it is dead or being collected, where the rope's tip holds it, and its end.
/// The creature's own behaviour builds on it.
class UnitView : public Bot, public engine::IVisibilityHandler {
public:
    UnitView();
    ~UnitView() override;

    engine::Handle<engine::Transform> _catchBone;
    engine::Handle<engine::GameObject> _currentContent;
    /// Where the alarm marker goes; the unit itself when unset.
    engine::Handle<engine::Transform> _iconContainer;
    /// Units that exist only while a timed event runs.
    bool _isEventUnit = false;

    static void Describe(auto& d) {
        CharacterBase::Describe(d);
        d.Field("_catchBone", &UnitView::_catchBone);
        d.Field("_currentContent", &UnitView::_currentContent);
        d.Field("_iconContainer", &UnitView::_iconContainer);
        d.Field("_isEventUnit", &UnitView::_isEventUnit);
    }

    // --- harpoon link --------------------------------------------------------------------
    /// The harpoons on the unit, in the order they latched; not owned.
    std::span<HarpoonView* const> Harpoons() const {
        return {_harpoonCount > INLINE_HARPOONS ? _moreHarpoons.data() : _inlineHarpoons.data(), _harpoonCount};
    }
    void AddHarpoon(HarpoonView* harpoon);
    void RemoveHarpoon(HarpoonView* harpoon);
    bool IsUnderAttack() const { return _harpoonCount > 0; }

    bool IsDead = false;
    bool IsCollecting = false;
    /// Set while the unit is inside some catching sphere; the unit's own check rewrites it
    /// every frame and reacts when it changes.
    bool IsPlayerNear = false;

    /// Where the rope's tip holds the unit: the catch bone, else the unit itself.
    engine::Transform& CatchBone() const;
    /// The unit's visual object: the content, else its own object.
    engine::GameObject& CurrentContent() const;

    /// The unit's static record; null until its spawner (or a test) sets it.
    const UnitData* Data = nullptr;
    /// The spawner that made the unit; null for units without one (the boost units).
    MapObjectBase* Spawner() const { return _spawner.Get(); }
    void SetSpawner(MapObjectBase* spawner) { _spawner = spawner; }
    /// The boost offer unit is never caught.
    virtual bool IsBoostOfferUnit() const { return false; }
    /// Catching the speed boost unit offers the speed boost.
    virtual bool IsBoostSpeedUnit() const { return false; }
    /// The level the map zone of the spawner's unit zone needs; 0 without one.
    virtual int ZoneNeedLevel() const;

    /// Resolved when the unit is disposed.
    foundation::Promise<void> OnDead;
    /// Told when the unit's object is deactivated / activated.
    foundation::Observable<UnitView*> OnDisabled() const { return _onDisabled.AsObservable(); }
    foundation::Observable<UnitView*> OnEnabled() const { return _onEnabled.AsObservable(); }
    /// Told of every unit deactivated, after its own `OnDisabled`: a listener of many units
    /// subscribes once rather than to each. Main thread only.
    static foundation::Observable<UnitView*> AnyDisabled();
    /// Told of the end (`OnDead`) of every unit `AnnounceEnd` was called on, with its
    /// handle (the unit may be going). Main thread only.
    static foundation::Observable<engine::Handle<UnitView>> AnyAnnouncedEnd();
    /// Makes the unit's end told through `AnyAnnouncedEnd`; one continuation of `OnDead`
    /// however often it is called.
    void AnnounceEnd();

    /// A harpoon drains the unit: at most `Data.Health / MinCatchTime` per second, so one
    /// harpoon needs at least `MinCatchTime`; nothing while a window is open.
    virtual void Attack(float health);
    /// Health 0: the unit stops and waits for the harpoon to collect it.
    void Die();
    /// Resolves `OnDead`, leaves the map and goes.
    void Dispose() override;

    /// Health left; the behaviour sets it from the data when the unit spawns.
    float Health = 0.f;

    // --- behaviour ------------------------------------------------------------------------
    /// The spawner's zone; null for units without a spawner.
    virtual const game::UnitZone* Zone() const;
    /// Called by the spawner (or the boost spawner, without one) right after creation.
    virtual void Init(MapObjectSpawner* spawner, MapBase* map);
    void Init(IUserMapObject* userMapObject, MapBase* map) override { Bot::Init(userMapObject, map); }
    bool IsVisible = true;
    bool IsStaying = false;
    bool IsEventUnit() const { return _isEventUnit; }
    /// The catch boost's factor while it runs on the map, else 1.
    float CatchFactor() const;
    bool IsAttackAvailable() const;
    virtual void SetNormalSpeed();
    void SetActiveSpeed();
    virtual void TryToMoveToDestination(const glm::vec3& position);
    virtual void MoveOutOfPlayer();
    virtual void MoveToPlayer();
    virtual glm::vec3 GetRandomPatrolPosition() const;
    void CheckPlayerNear();
    /// Applies a change of `IsPlayerNear`: alarmed speed and a decision at once, or back
    /// to patrolling.
    void SetPlayerNear(bool value);
    /// Whether the alarm marker shows now.
    bool HasAlarm() const { return _alarmPanel.IsValid(); }
    bool IsTurning() const { return _isTurning; }
    /// The last content variant given per unit kind.
    static void ResetContentIndexes() { _contentIndexes.clear(); }

    void OnPlayerCollideStay(PlayerView& player) override;
    void OnSand() override;
    void OnWater() override;
    void Move() override;
    void CheckNoneState() override;

    void OnBecameVisible() override { IsVisible = true; }
    void OnBecameInvisible() override { IsVisible = false; }

    std::string_view TypeName() const override { return "UnitView"; }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The alarm rule: an active quest for the unit, or the first catch of the tutorial.
    void UpdateAlarm();
    /// Picks the visual content from the level contents, else the animator's object, and
    /// the catch bone below it.
    void ChooseContent();
    /// The variant the next unit of a kind wears: 0 first, then each in turn.
    static int NextContentIndex(const UnitData* data, int variants);
    glm::vec3 PlayerPosition() const;
    bool HasPlayer() const;
    /// The bite on the player.
    void AttackPlayer(PlayerView& player);
    /// With that chance, and unless already turning, swerve by a random yaw of up to 45
    /// degrees for 1 s of unscaled time.
    void TryStartTurning(float chance);
    /// The tutorial's first catch is behind the player.
    bool IsFirstCatchDone() const;

    bool _isTurning = false;
    glm::quat _turningQuaternion{1.f, 0.f, 0.f, 0.f};
    float _lastDamageTime = -1e9f;
    bool _behaviourInited = false;
    bool _appliedPlayerNear = false;

private:
    // A unit seldom carries more than a few harpoons: those live in the unit itself, so
    // that latching allocates nothing. Past that room all of them move to the list.
    static constexpr std::size_t INLINE_HARPOONS = 4;
    std::array<HarpoonView*, INLINE_HARPOONS> _inlineHarpoons{};
    std::vector<HarpoonView*> _moreHarpoons;
    std::size_t _harpoonCount = 0;
    engine::Handle<MapObjectBase> _spawner;
    engine::Handle<MapObjectSpawner> _unitSpawner;
    engine::Handle<engine::GameObject> _alarmPanel;
    engine::Handle<engine::GameObject> _healthBar;
    bool _healthBarInited = false;
    foundation::Subject<UnitView*> _onDisabled;
    foundation::Subject<UnitView*> _onEnabled;
    bool _endAnnounced = false;
    foundation::CompositeDisposable _subscriptions;
    static inline std::map<const UnitData*, int> _contentIndexes;
};

/// The standing unit that offers the current advert offer: the player stands still next to
/// it for 1 s and the offer opens, once per visit. Harpoons never take it.
class BoostOfferUnit : public UnitView {
public:
    static constexpr float STAY_SECONDS = 1.f;

    bool IsBoostOfferUnit() const override { return true; }
    const game::UnitZone* Zone() const override;
    glm::vec3 GetRandomPatrolPosition() const override { return Position(); }
    void OnPlayerCollideEnter(PlayerView& player) override;
    void OnPlayerCollideExit(PlayerView& /*player*/) override {}
    void OnPlayerCollideStay(PlayerView& player) override;

    std::string_view TypeName() const override { return "BoostOfferUnit"; }

private:
    float _collideTimer = 0;
};

} // namespace game
