#pragma once

#include "engine/frame/FrameHooks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;

/// The physics of one engine: its world of colliders, stepped once per fixed step after
/// the components' FixedUpdate. Lives on the object "(singleton) Physics" of the persistent
/// scene, made on first use. Collider poses are taken from their transforms at every step
/// (and when a collider is enabled); ray casts see the poses of the last step.
class Physics : public Component {
public:
    /// The engine's physics, made when missing.
    static Physics& Of(Engine& engine);

    PhysicsWorld& World() { return _world; }
    const PhysicsWorld& World() const { return _world; }

    /// Keeps character controllers inside the (x, z) rectangle.
    void SetBounds(glm::vec2 min, glm::vec2 max) { _world.SetBounds(min, max); }

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = ALL_LAYERS,
                                      TriggerQuery triggers = TriggerQuery::Collide) const {
        return _world.Raycast(origin, direction, maxDistance, layerMask, triggers);
    }
    /// The collider component of a hit, or null.
    Collider* Find(ColliderId id) const;

    /// Takes every collider's pose from its transform now (the step does this itself).
    void SyncTransforms();
    /// One physics step: sync, then the trigger events. Run by the fixed-step hook.
    void Simulate();

    std::string_view TypeName() const override { return "Physics"; }

protected:
    void Awake() override;

private:
    friend class Collider;
    void Register(Collider& c);
    void Unregister(Collider& c);

    PhysicsWorld _world;
    FrameHookToken _hook;
    struct Registered {
        ColliderId id;
        Collider* collider = nullptr;
    };
    // By the world's slot of the id, checked against the whole id: a lookup per trigger event.
    std::vector<Registered> _bySlot;
    std::vector<Collider*> _colliders;
};

} // namespace engine
