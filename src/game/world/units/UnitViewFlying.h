#pragma once

#include <limits>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/world/units/UnitView.h"

namespace game {

/// A unit that flies straight to its target without the navigation mesh, never swims, and
/// speeds up for as long as the player stays near.
class UnitViewFlying : public UnitView {
public:
    /// Escapers keep fleeing for this long after they last fled the player.
    static constexpr float FLEE_MEMORY_SECONDS = 5.f;
    /// How far ahead of the unit a flight away from the player aims.
    static constexpr float FLEE_DISTANCE = 10.f;
    /// Per-frame chance to swerve.
    static constexpr float TURN_CHANCE = 0.05f;

    float Speed() const override { return _speed; }
    void SetSpeed(float speed) override { _speed = speed; }
    bool IsMoving() const override;
    void CheckArea() override {}
    void Move() override;
    /// Flying units start at rest and gather speed in flight.
    void SetNormalSpeed() override {}
    void TryToMoveToDestination(const glm::vec3& position) override;
    void MoveOutOfPlayer() override;
    /// Without an agent the attack run is a flight at the player.
    void MoveToPlayer() override;

    /// The zero vector while it has none.
    const glm::vec3& TargetDestination() const { return _targetDestination; }

    std::string_view TypeName() const override { return "UnitViewFlying"; }

private:
    glm::vec3 AwayFromPlayer() const;

    glm::vec3 _targetDestination{0.f};
    float _lastMoveOutOfPlayerTime = -std::numeric_limits<float>::infinity();
    float _speed = 0.f;
    float _rotation = 0.f;
};

/// The flying unit of the speed boost: it stays where the boost spawner put it, and
/// catching it offers the speed boost.
class BoostSpeedUnit : public UnitViewFlying {
public:
    bool IsBoostSpeedUnit() const override { return true; }
    /// The record is always the speed boost's unit.
    void Init(MapObjectSpawner* spawner, MapBase* map) override;
    using UnitView::Init;
    const game::UnitZone* Zone() const override;
    glm::vec3 GetRandomPatrolPosition() const override { return Position(); }

    std::string_view TypeName() const override { return "BoostSpeedUnit"; }
};

} // namespace game
