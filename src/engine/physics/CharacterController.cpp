/*
 * Moves an upright disc through a PhysicsWorld in which the disc is itself a collider. The
 * constructor adds that collider and the destructor removes it. Each pose change is stored here
 * and then pushed with SetPose, so queries by others meet the character where it now stands.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
ColliderDef ControllerShape(const CharacterControllerDef& def) {
    ColliderDef c;
    c.shape = ShapeKind::Circle;
    c.radius = def.radius;
    c.minY = 0.f;
    c.maxY = def.height;
    c.layer = def.layer;
    return c;
}
} // namespace

CharacterController::CharacterController(PhysicsWorld& world, const CharacterControllerDef& def,
                                         const glm::vec3& position)
    : _world(world), _def(def), _position(position) {
    _collider = _world.Add(ControllerShape(def), position);
}

CharacterController::~CharacterController() { _world.Remove(_collider); }

void CharacterController::Move(const glm::vec3& delta, float dt) {
    if (!_enabled) return;
    glm::vec3 reached = _world.SlideMove(_collider, _position, delta, _def.radius, 0.f, _def.height);
    // Measured from the distance reached, not the one asked: 1 unit asked but 0.4 reached in 0.1 s
    // gives 4 units per second.
    _velocity = dt > 0.f ? (reached - _position) / dt : glm::vec3(0.f);
    _position = reached;
    _world.SetPose(_collider, _position, 0.f);
}

void CharacterController::SetPosition(const glm::vec3& position) {
    _position = position;
    _velocity = glm::vec3(0.f);
    _world.SetPose(_collider, _position, 0.f);
}

void CharacterController::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!enabled) _velocity = glm::vec3(0.f);
    _world.SetEnabled(_collider, enabled);
}

} // namespace engine
