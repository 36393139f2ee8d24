/*
 * Steers flying units by one target point: the movement calls only store it in _targetDestination,
 * and Move flies towards it, turning the body and adjusting _speed on the way. The zero vector
 * means no target. The time of the last flight from the player is kept, so that an escaper's later
 * destinations can be overridden.
 */
#include "game/world/units/UnitViewFlying.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "foundation/math/SmoothDamp.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Units.h"
#include "game/world/units/WorldData.h"

namespace game {

namespace {

constexpr float RAD_TO_DEG = 57.2957795f;

float GameSeconds(const engine::Engine& engine) { return static_cast<float>(engine.GetTime().Seconds()); }

} // namespace

// A target within 1 unit counts as reached, so Move always divides by a distance above 1.
bool UnitViewFlying::IsMoving() const {
    if (glm::dot(_targetDestination, _targetDestination) < 1e-10f) return false;
    const glm::vec3 d = _targetDestination - Position();
    return glm::dot(d, d) > 1.f;
}

// Keeps the unit's height: a unit at (3, 5, 0) with the player at the origin gets (13, 5, 0).
// Straight above or below the player there is no direction to take, so the unit's own position
// comes back.
glm::vec3 UnitViewFlying::AwayFromPlayer() const {
    glm::vec3 d = PlayerPosition() - Position();
    d.y = 0.f;
    const float length = glm::length(d);
    if (length < 1e-5f) return Position();
    return Position() - FLEE_DISTANCE * (d / length);
}

void UnitViewFlying::TryToMoveToDestination(const glm::vec3& position) {
    const bool fledLately = Data && Data->Behaviour == UnitBehaviour::ESCAPER &&
                            GameSeconds(GetEngine()) - _lastMoveOutOfPlayerTime < FLEE_MEMORY_SECONDS;
    _targetDestination = fledLately ? AwayFromPlayer() : position;
}

void UnitViewFlying::MoveOutOfPlayer() {
    IsStaying = false;
    _lastMoveOutOfPlayerTime = GameSeconds(GetEngine());
    _targetDestination = AwayFromPlayer();
}

void UnitViewFlying::MoveToPlayer() {
    IsStaying = false;
    _targetDestination = PlayerPosition();
}

void UnitViewFlying::Move() {
    UnitView::Move();
    // A caught unit hangs on the rope: it is the harpoon that moves it now.
    if (IsDead || IsCollecting || !IsMoving() || !Data) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    glm::vec3 d = _targetDestination - Position();
    d = d / glm::length(d);
    TryStartTurning(TURN_CHANCE);
    if (_isTurning) d = _turningQuaternion * d;
    GetTransform().SetPosition(Position() + d * _speed * dt);

    // Yaw 0 faces +z and 90 faces +x, hence x before z.
    _targetRotation = std::atan2(d.x, d.z) * RAD_TO_DEG;
    const float yaw = engine::Transform::ToEulerDegrees(GetTransform().Rotation()).y;
    _rotation = foundation::SmoothDampAngle(yaw, _targetRotation, _rotationVelocity, _rotationSmoothTime,
                                            std::numeric_limits<float>::infinity(), dt);
    GetTransform().SetRotation(engine::Transform::FromEulerDegrees({0.f, _rotation, 0.f}));

    // The new speed counts from the next call. With the player away, std::max also lifts a unit at
    // rest straight to NormalSpeed.
    if (IsPlayerNear) _speed += Data->AdditionalSpeedPerSecond * dt;
    else _speed = std::max(Data->NormalSpeed, _speed - Data->NormalAcceleration * dt);
}

// Data is replaced before the base Init, which therefore runs with the boost record; without one,
// Data stays as it was.
void BoostSpeedUnit::Init(MapObjectSpawner* spawner, MapBase* map) {
    if (const StaticData* data = LoadedStatic()) {
        if (const UnitData* unit = data->Units().BoostSpeed()) Data = unit;
    }
    UnitViewFlying::Init(spawner, map);
}

const UnitZone* BoostSpeedUnit::Zone() const {
    const StaticData* data = LoadedStatic();
    return data ? data->UnitZones().BoostSpeedZone() : nullptr;
}

} // namespace game
