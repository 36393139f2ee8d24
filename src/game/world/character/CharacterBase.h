#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "game/world/MapObjectBase.h"
#include "game/world/TimeDelayChecker.h"
#include "game/world/animation/AnimationData.h"

namespace game {

class AbstractAnimationController;

/// Animation names every character shares.
struct CharacterAnimations {
    static const AnimationData& SWIM();     ///< "swim": bool, true on water
    static const AnimationData& SINKING();  ///< "scared": bool, a unit frightened by the player
    static const AnimationData& SPEED();    ///< "Speed": float, movement speed
    static const AnimationData& CATCHED();  ///< "catched": played by a caught unit
    static const AnimationData& ATTACK();   ///< "attack": bool, a unit attacks the player
};

/// Common frame of every moving figure on the map (the player, bots, units): moves each
/// frame once initialised, knows sand from water and whether it is inside the toxic zone.
class CharacterBase : public MapObjectBase {
public:
    /// Only objects named with this word count as water (the bottoms of the water areas).
    static constexpr const char* WATER_FLOOR_NAME = "Floor";
    static constexpr const char* TOXIC_ZONE_TRIGGER = "ToxicZoneTrigger";

    engine::Handle<engine::Animator> _contentAnimator;

    static void Describe(auto& d) {
        MapObjectBase::Describe(d);
        d.Field("_contentAnimator", &CharacterBase::_contentAnimator);
    }

    /// Characters pass a null record.
    void Init(IUserMapObject* userMapObject, MapBase* map) override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// World units per second.
    virtual float Speed() const = 0;
    virtual void SetSpeed(float value) = 0;
    /// Sand or water; gated by the area checker.
    virtual void CheckArea();
    virtual void OnSand() { IsOnWater = false; }
    virtual void OnWater() { IsOnWater = true; }
    virtual bool IsMoving() const = 0;
    /// (x, z) of the motion.
    virtual glm::vec2 MoveDirection() const = 0;
    /// Moves the character for this frame.
    virtual void Move() = 0;

    /// Inside the toxic zone while its timer has run out.
    bool IsInClosedToxicZone() const;
    bool IsInToxicZone() const { return _isInToxicZone; }
    AbstractAnimationController* Animator() const { return _animator; }

    bool IsOnWater = false;

protected:
    void Update() override;
    /// The area check, then `Move`; only once initialised.
    void CharacterStep();

    bool _isInToxicZone = false;
    float _rotationSmoothTime = 0.1f;
    float _speedChangeRate = 10.f;
    float _targetRotation = 0.f;
    float _rotationVelocity = 0.f;
    AbstractAnimationController* _animator = nullptr;
    std::optional<TimeDelayChecker> _areaChecker;
};

} // namespace game
