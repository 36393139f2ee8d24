/*
 * Ties scene components to colliders in the physics world. Enabling adds a collider once and
 * afterwards only switches it on and off, while Sync carries transform and layer changes over to
 * the world. Trigger events come back by id, and Dispatch turns the other id into a component
 * before calling the handlers on this object. The character controller at the end builds on the
 * same id and Sync to move by sliding.
 */
#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/Physics.h"

namespace engine {

Collider::~Collider() {
    // OnDestroy clears the id, so nothing is removed twice when it has already run.
    if (Physics* p = PhysicsOrNull(); p && _id.IsSet()) {
        p->Unregister(*this);
        p->World().Remove(_id);
    }
}

Physics* Collider::PhysicsOrNull() const { return _physics.Get(); }

void Collider::OnEnable() {
    // An id means something only in the world that made it, so a new physics starts with none and
    // the collider is added again below.
    if (!_physics.IsValid()) {
        _physics = Handle<Physics>(&Physics::Of(GetEngine()));
        _id = {};
    }
    const Transform& t = GetTransform();
    _lastPosition = t.Position();
    _lastRotation = t.Rotation();
    _lastYaw = Transform::ToEulerDegrees(_lastRotation).y;
    _lastLayer = GetGameObject().Layer();
    _def.layer = _lastLayer;
    PhysicsWorld& world = _physics->World();
    if (!_id.IsSet()) {
        // The component's state decides here: a definition carrying enabled = false would be added
        // but left out of the grid.
        _def.enabled = true;
        _id = world.Add(_def, _lastPosition, _lastYaw, this, GetGameObject().Name());
        _physics->Register(*this);
    } else {
        // The pose goes in before the switch, so the collider re-enters the grid where the object
        // is now.
        world.SetPose(_id, _lastPosition, _lastYaw);
        world.SetEnabled(_id, true);
    }
}

void Collider::OnDisable() {
    if (Physics* p = PhysicsOrNull(); p && _id.IsSet()) p->World().SetEnabled(_id, false);
}

void Collider::OnDestroy() {
    Physics* p = PhysicsOrNull();
    if (!p || !_id.IsSet()) return;
    // Once unregistered, Find returns null for this id, so an exit caused by Remove reaches no
    // handlers on the other collider's object. The id is cleared last because both calls need it.
    p->Unregister(*this);
    p->World().Remove(_id);
    _id = {};
}

// Needs a live physics and a set id, which registration or the checks in Move provide. Comparing
// with the last pushed values spares a still collider the rebuild in the world.
void Collider::Sync() {
    const Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    // The turn to degrees costs more than the rest of the sync: taken only on a new rotation.
    float yaw = _lastYaw;
    if (const glm::quat rotation = t.Rotation(); rotation != _lastRotation) {
        _lastRotation = rotation;
        yaw = Transform::ToEulerDegrees(rotation).y;
    }
    PhysicsWorld& world = _physics->World();
    if (p != _lastPosition || yaw != _lastYaw) {
        _lastPosition = p;
        _lastYaw = yaw;
        world.SetPose(_id, p, yaw);
    }
    int layer = GetGameObject().Layer();
    if (layer != _lastLayer) {
        _lastLayer = layer;
        _def.layer = layer;
        // SetDef replaces the enabled flag too, and OnDisable does not touch the copy in _def.
        // Without reading it back, a layer change would switch a disabled collider on.
        _def.enabled = world.IsEnabled(_id);
        world.SetDef(_id, _def);
    }
}

// The layer and enabled flag of the argument are ignored in favour of the object's layer and the
// world's current state. Before registration the definition is only stored, for OnEnable to add.
void Collider::SetDef(const ColliderDef& def) {
    _def = def;
    _def.layer = GetGameObject().Layer();
    if (Physics* p = PhysicsOrNull(); p && _id.IsSet()) {
        _def.enabled = p->World().IsEnabled(_id);
        p->World().SetDef(_id, _def);
    }
}

void Collider::SetRadius(float radius) {
    _def.radius = radius;
    if (Physics* p = PhysicsOrNull(); p && _id.IsSet()) p->World().SetRadius(_id, radius);
}

void Collider::SetTrigger(bool isTrigger) {
    _def.isTrigger = isTrigger;
    if (Physics* p = PhysicsOrNull(); p && _id.IsSet()) p->World().SetTrigger(_id, isTrigger);
}

template <class F>
void Collider::Dispatch(ColliderId otherId, F&& call) {
    // Colliders added straight to the world, as CharacterMotor does, have no component to find, so
    // their events end here.
    Physics* p = PhysicsOrNull();
    Collider* other = p ? p->Find(otherId) : nullptr;
    if (!other) return;
    // Handlers may add components: walk by index over a snapshot of the count.
    GameObject& object = GetGameObject();
    const std::size_t count = object.ComponentCount();
    // The casts cost most of a crowded step, so the handlers found are kept until the
    // object's components change; once they change under a handler, the rest is cast anew.
    const std::uint32_t version = object.ComponentsVersion();
    if (!_handlersValid || _handlersVersion != version) {
        _handlers.clear();
        for (std::size_t i = 0; i < count; ++i)
            if (auto* h = dynamic_cast<ITriggerHandler*>(object.GetComponentAt(i))) _handlers.push_back({i, h});
        _handlersVersion = version;
        _handlersValid = true;
    }
    std::size_t next = 0;
    for (std::size_t k = 0; object.ComponentsVersion() == version; ++k) {
        if (k == _handlers.size()) return;
        const HandlerAt at = _handlers[k];
        next = at.index + 1;
        call(*at.handler, *other);
    }
    // Resumes after the last handler called. With handlers at 0, 2 and 5 of 6 components, a change
    // made by the one at 2 leaves next at 3, so 3 to 5 are cast again; anything at index 6 or
    // later waits for another event.
    for (std::size_t i = next; i < count && i < object.ComponentCount(); ++i) {
        if (auto* h = dynamic_cast<ITriggerHandler*>(object.GetComponentAt(i))) call(*h, *other);
    }
}

void Collider::OnTriggerEnter(ColliderId, ColliderId other) {
    Dispatch(other, [](ITriggerHandler& h, Collider& o) { h.OnTriggerEnter(o); });
}
void Collider::OnTriggerStay(ColliderId, ColliderId other) {
    Dispatch(other, [](ITriggerHandler& h, Collider& o) { h.OnTriggerStay(o); });
}
void Collider::OnTriggerExit(ColliderId, ColliderId other) {
    Dispatch(other, [](ITriggerHandler& h, Collider& o) { h.OnTriggerExit(o); });
}

namespace {
ColliderDef ControllerDef(float radius, float height) {
    ColliderDef d;
    d.shape = ShapeKind::Circle;
    d.radius = radius;
    d.minY = 0.f;
    d.maxY = height;
    return d;
}
} // namespace

CharacterController::CharacterController(float radius, float height) : Collider(ControllerDef(radius, height)) {}

void CharacterController::Move(const glm::vec3& delta) {
    Physics* p = PhysicsOrNull();
    if (!IsActiveAndEnabled() || !p || !_id.IsSet()) return;
    Sync(); // the transform may have been placed since the last step
    Transform& t = GetTransform();
    const glm::vec3 from = t.Position();
    const glm::vec3 reached = p->World().SlideMove(_id, from, delta, Radius(), Def().minY, Def().maxY);
    const float dt = GetTime().DeltaTime();
    _velocity = dt > 0.f ? (reached - from) / dt : glm::vec3(0.f);
    t.SetPosition(reached);
    // Pushes the reached pose at once, so another character moving before the next physics step
    // slides against the new place.
    Sync();
}

void CharacterController::OnDisable() {
    // Move returns early while disabled and would leave the last velocity standing.
    _velocity = glm::vec3(0.f);
    Collider::OnDisable();
}

} // namespace engine
