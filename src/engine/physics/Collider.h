#pragma once

#include "engine/physics/ColliderDef.h"
#include "engine/physics/ColliderId.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class ITriggerHandler;
class Physics;

/// What a collider is to the navigation mesh built from its scene.
enum class NavRole : std::uint8_t { None, Ground, Blocker };

/// A collider on a scene object: follows the object's position and yaw, takes part while
/// the component is enabled and its object active, uses the object's layer and name.
/// Disabling, deactivating or destroying it gives exit to both sides of its pairs.
/// Trigger events go to the `ITriggerHandler` components of its object. Scale is ignored.
class Collider : public Component, private ITriggerListener {
public:
    Collider() = default;
    explicit Collider(ColliderDef def) : _def(std::move(def)) {}
    ~Collider() override;

    const ColliderDef& Def() const { return _def; }
    void SetDef(const ColliderDef& def);
    float Radius() const { return _def.radius; }
    /// Takes effect from the next physics step.
    void SetRadius(float radius);
    bool IsTrigger() const { return _def.isTrigger; }
    void SetTrigger(bool isTrigger);
    NavRole GetNavRole() const { return _navRole; }
    void SetNavRole(NavRole role) { _navRole = role; }

    /// Authored fields: "collider" (the shape) and "nav" (its role for the surface).
    static void Describe(auto& d) {
        d.Field("collider", &Collider::_def);
        d.Field("nav", &Collider::_navRole);
    }

    /// The id in the physics world while registered, else none.
    ColliderId Id() const { return _id; }

    std::string_view TypeName() const override { return "Collider"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Pose from the transform to the world when it moved.
    void Sync();
    /// The engine's physics while it lives (it may go first at shutdown).
    Physics* PhysicsOrNull() const;
    Handle<Physics> _physics;
    ColliderId _id;

private:
    friend class Physics;
    void OnTriggerEnter(ColliderId self, ColliderId other) override;
    void OnTriggerStay(ColliderId self, ColliderId other) override;
    void OnTriggerExit(ColliderId self, ColliderId other) override;
    template <class F>
    void Dispatch(ColliderId other, F&& call);

    struct HandlerAt {
        std::size_t index;
        ITriggerHandler* handler;
    };

    ColliderDef _def;
    NavRole _navRole = NavRole::None;
    // The object's trigger handlers as of its components' version `_handlersVersion`.
    std::vector<HandlerAt> _handlers;
    std::uint32_t _handlersVersion = 0;
    bool _handlersValid = false;
    glm::vec3 _lastPosition{0.f};
    float _lastYaw = 0.f;
    glm::quat _lastRotation{1.f, 0.f, 0.f, 0.f}; // the yaw's source: unchanged, no new yaw
    int _lastLayer = 0;
};

/// A standing character that slides along solid colliders; a collider itself (a disc with a
/// height), so triggers see it. Its transform follows the moves.
class CharacterController : public Collider {
public:
    explicit CharacterController(float radius = 0.5f, float height = 2.f);

    /// Moves by delta (world units) this frame; `Velocity` becomes the displacement applied
    /// over the frame's time. Nothing while disabled.
    void Move(const glm::vec3& delta);
    glm::vec3 Velocity() const { return _velocity; }
    float Height() const { return Def().maxY; }

    std::string_view TypeName() const override { return "CharacterController"; }

protected:
    void OnDisable() override;

private:
    glm::vec3 _velocity{0.f};
};

} // namespace engine
