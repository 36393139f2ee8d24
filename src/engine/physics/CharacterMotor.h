#pragma once

#include "engine/physics/ColliderId.h"

#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;

struct CharacterMotorDef {
    float radius = 0.5f;  ///< world units
    float height = 2.f;   ///< world units, from the position upwards
    int layer = 0;
};

/// A standing character that slides along the non-trigger colliders of its world
/// (buildings, blockers, gates) and stays inside the world's bounds. It is a collider
/// itself, so triggers see it. Owns its collider; main thread only. The scene form is the
/// `CharacterController` component.
class CharacterMotor {
public:
    CharacterMotor(PhysicsWorld& world, const CharacterMotorDef& def = {},
                        const glm::vec3& position = glm::vec3(0.f));
    ~CharacterMotor();
    CharacterMotor(const CharacterMotor&) = delete;
    CharacterMotor& operator=(const CharacterMotor&) = delete;

    /// Moves by delta (world units) over dt seconds; `Velocity` becomes the displacement
    /// actually applied over dt. Does nothing while disabled.
    void Move(const glm::vec3& delta, float dt);
    /// Places the character without sliding (for respawns and warps).
    void SetPosition(const glm::vec3& position);
    glm::vec3 Position() const { return _position; }
    glm::vec3 Velocity() const { return _velocity; }

    /// A disabled controller neither moves nor touches triggers.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }

    ColliderId Collider() const { return _collider; }
    const CharacterMotorDef& Def() const { return _def; }

private:
    PhysicsWorld& _world;
    CharacterMotorDef _def;
    ColliderId _collider;
    glm::vec3 _position;
    glm::vec3 _velocity{0.f};
    bool _enabled = true;
};

} // namespace engine
