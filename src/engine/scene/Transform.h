#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// Position, rotation and scale of a game object, local to its parent and in the world.
/// Left-handed like the game's authored data: +X right, +Y up, +Z forward; Euler angles
/// in degrees applied Z, then X, then Y. The world matrix and the world rotation are
/// kept once composed from the parents; a change of a local value or of the parent
/// drops them for the object and its subtree.
/// Every object has exactly one; a derived transform (`RectTransform`) replaces it
/// through `AddComponent`, keeping the local pose. The hierarchy itself lives on the
/// game object; `Parent` / `SetParent` here are conveniences.
class Transform : public Component {
public:
    Transform() = default;

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);
    /// Degrees in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// The world scale as the product of the local scales up the chain; exact only
    /// without rotated parents, like any single-vector scale of a skewed matrix.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    /// Turns so that forward points at the target with up as close to `worldUp` as it
    /// can; nothing when the target is the object's own position.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta, bool inWorldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    /// Rotation only (no scale), like a direction should be.
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    /// Rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& v) const;
    glm::vec3 InverseTransformVector(const glm::vec3& v) const;

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    std::string_view TypeName() const override { return "Transform"; }

    /// Degrees in [0, 360) of a rotation, in the engine's Z-X-Y order.
    static glm::vec3 ToEulerDegrees(const glm::quat& q);
    static glm::quat FromEulerDegrees(const glm::vec3& degrees);

protected:
    /// Called after any local value changed; a derived transform re-lays itself out.
    virtual void OnTransformChanged() {}
    /// Called after the object moved to another parent or another place among its
    /// siblings; a derived transform re-lays itself out against the new parent.
    virtual void OnHierarchyChanged() {}
    /// Copies the local pose from the transform it replaces.
    virtual void CopyFrom(const Transform& other);

private:
    friend class Engine;
    friend class GameObject;
    friend class TemplateBuilder;

    // CHILD_KEPT: a child has kept a value since this was last dropped.
    enum : std::uint8_t { WORLD_MATRIX = 1, WORLD_ROTATION = 2, CHILD_KEPT = 4 };

    const glm::mat4& WorldMatrix() const;
    // Drops what is kept here and below. A child keeps a value only while its parent
    // keeps the one it was composed from, and marks the parent when it does: a subtree
    // with nothing kept ends the walk, and children that kept nothing are not visited.
    void InvalidateWorld();
    // The same for the children only: after this transform replaced another.
    void InvalidateChildren();

    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    mutable std::uint8_t _kept = 0;
    mutable glm::quat _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable glm::mat4 _world{1.f};
};

} // namespace engine
