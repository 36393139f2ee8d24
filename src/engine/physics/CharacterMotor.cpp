/*
 * Keeps a character's position and its collider in a PhysicsWorld in step. Move lets the world
 * resolve the path, while SetPosition skips that and clears the velocity; both end in SetPose.
 * Disabling keeps the collider's id, so enabling again resumes with the same collider.
 */
#include "engine/physics/CharacterMotor.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
ColliderDef ControllerShape(const CharacterMotorDef& def) {
    ColliderDef c;
    c.shape = ShapeKind::Circle;
    c.radius = def.radius;
    c.minY = 0.f;
    c.maxY = def.height;
    c.layer = def.layer;
    return c;
}
} // namespace

CharacterMotor::CharacterMotor(PhysicsWorld& world, const CharacterMotorDef& def,
                                         const glm::vec3& position)
    : _world(world), _def(def), _position(position) {
    _collider = _world.Add(ControllerShape(def), position);
}

CharacterMotor::~CharacterMotor() { _world.Remove(_collider); }

void CharacterMotor::Move(const glm::vec3& delta, float dt) {
    if (!_enabled) return;
    // The world splits the path by radius: at 0.5, a move of 1 unit runs as 4 sub-steps of 0.25.
    // The collider's own id is passed so that it does not push against itself.
    glm::vec3 reached = _world.SlideMove(_collider, _position, delta, _def.radius, 0.f, _def.height);
    _velocity = dt > 0.f ? (reached - _position) / dt : glm::vec3(0.f);
    _position = reached;
    _world.SetPose(_collider, _position, 0.f);
}

void CharacterMotor::SetPosition(const glm::vec3& position) {
    _position = position;
    _velocity = glm::vec3(0.f);
    _world.SetPose(_collider, _position, 0.f);
}

void CharacterMotor::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!enabled) _velocity = glm::vec3(0.f);
    _world.SetEnabled(_collider, enabled);
}

} // namespace engine
