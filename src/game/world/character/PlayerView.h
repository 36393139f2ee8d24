#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/world/TimeDelayChecker.h"
#include "game/world/animation/AnimationData.h"
#include "game/world/character/CharacterBase.h"

namespace engine {
class CharacterController;
class Rigidbody;
}

namespace game {

class CharacterDeliveryComponent;
class DirectionIndicator;
class HarpoonController;
class IPlayerController;
class ParticlesView;
class QuestsIndicatorsController;
class UserUpgrades;
struct ServerPlayer;
struct UnitData;

/// The player's character: moves with the joystick, owns the cargo and the harpoons, has
/// health that units take and that regenerates, dies and respawns at the home base, and
/// writes its position, health and cargo into the saved player record. Main thread only.
class PlayerView : public CharacterBase {
public:
    /// Skins that exist: the animator's booleans "skin_0" to "skin_4".
    static constexpr int SKIN_COUNT = 5;
    /// Health when the player has no upgrades to say (a map without a profile).
    static constexpr float DEFAULT_HP_MAX = 100.f;

    PlayerView();
    ~PlayerView() override;

    // --- scene settings ------------------------------------------------------------------
    engine::Handle<engine::GameObject> _boostIndicator;
    engine::Handle<ParticlesView> HealTemplate;
    engine::Handle<DirectionIndicator> _homeIndicator;
    engine::Handle<DirectionIndicator> _toxicZoneIndicator;
    engine::Handle<QuestsIndicatorsController> _questsIndicators;
    std::vector<engine::Handle<engine::GameObject>> _toxicEffects;

    static void Describe(auto& d) {
        CharacterBase::Describe(d);
        d.Field("_boostIndicator", &PlayerView::_boostIndicator);
        d.Field("HealTemplate", &PlayerView::HealTemplate);
        d.Field("_homeIndicator", &PlayerView::_homeIndicator);
        d.Field("_toxicZoneIndicator", &PlayerView::_toxicZoneIndicator);
        d.Field("_questsIndicators", &PlayerView::_questsIndicators);
        d.Field("_toxicEffects", &PlayerView::_toxicEffects);
    }

    static const std::map<int, AnimationData>& SKINS();

    /// Called once by the map after it made the player. `playerData` is the saved record the
    /// player writes into; owned by the profile, it must outlive the player (null: a record
    /// of the player's own).
    void Init(ServerPlayer* playerData, MapBase* map);
    using CharacterBase::Init;

    float Speed() const override;
    void SetSpeed(float) override {}
    float SpeedFactor() const;
    bool IsMoving() const override;
    glm::vec2 MoveDirection() const override;
    void Move() override;
    void OnSand() override;
    void OnWater() override;
    virtual bool IsCatching() const;

    /// A unit hits the player.
    void Attack(const UnitData& unit);
    void Die();
    /// Refills health at the home base (every physics step while inside it).
    void Heal();
    void UpdatePlayerSkin();
    /// The toxic zone's arrow shows while the zone is open and not yet revealed; hidden on
    /// a map without a toxic zone. Re-run when the zone opens.
    void UpdateToxicZoneIndicator();

    bool IsDead() const { return _isDead; }
    /// The speed used this frame (world units per second) and the facing (degrees).
    float CurrentSpeed() const { return _speed; }
    float Rotation() const { return _rotation; }

    foundation::ReactiveProperty<float> Health{0.f};
    CharacterDeliveryComponent* DeliveryComponent() const;
    HarpoonController* GetHarpoonController() const;
    ServerPlayer* ServerData() const { return _serverData; }
    QuestsIndicatorsController* QuestsIndicators() const;
    float HPMax() const;

    /// False while the joystick must not move the character (camera tours).
    bool ControlAvailable = false;

    // The player reacts to triggers only through the objects it touches.
    void OnTriggerStay(engine::Collider&) override {}
    void OnTriggerExit(engine::Collider&) override {}

    std::string_view TypeName() const override { return "PlayerView"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    UserUpgrades* Upgrades() const;
    foundation::ReactiveProperty<float>& UpgradeValue(foundation::ReactiveProperty<float>& (UserUpgrades::*value)(),
                                                      foundation::ReactiveProperty<float>& fallback) const;
    void OnItemsChanged();
    void UpdateHomeIndicator();
    void UpdateToxicEffects();
    void Respawn();
    glm::vec3 GroundVelocity() const;

    engine::Handle<CharacterDeliveryComponent> _delivery;
    engine::Handle<HarpoonController> _harpoons;
    engine::Handle<engine::CharacterController> _controller;
    engine::Handle<engine::Rigidbody> _rigidbody;
    IPlayerController* _joystick = nullptr;
    ServerPlayer* _serverData = nullptr;
    std::unique_ptr<ServerPlayer> _ownData;
    /// Saved entries the cargo could not take (an id the data lacks, an amount not above
    /// 0): kept in the record as they were.
    std::map<std::int32_t, float> _keptRawItems;
    float _speed = 0.f;
    float _rotation = 0.f;
    float _lastMaxHP = 0.f;
    TimeDelayChecker _boostChecker{1.f};
    bool _isDead = false;
    bool _moveCameraActive = false;
    bool _cameraSet = false;
    foundation::CompositeDisposable _subscriptions;

    // Values standing in for the upgrades when the player has none.
    mutable foundation::ReactiveProperty<float> _noUpgradeHp{DEFAULT_HP_MAX};
    mutable foundation::ReactiveProperty<float> _noUpgradeZero{0.f};
    mutable foundation::ReactiveProperty<float> _noUpgradeOne{1.f};
};

} // namespace game
