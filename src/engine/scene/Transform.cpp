/*
 * Holds a local position, rotation and scale and derives the world values through the chain of
 * parents. The world matrix and world rotation are built on first request and kept, with bits in
 * _kept telling which are valid. A local change drops them here and in the descendants that built
 * on them, then calls OnTransformChanged. The world setters convert their value into the parent's
 * space and go through the local setters, so they follow the same path.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Brings an angle into 0 up to but not including 360: -90 becomes 270, 725 becomes 5.
float WrapDegrees(float d) {
    float w = std::fmod(d, 360.f);
    if (w < 0) w += 360.f;
    // fmod can give 360 back for tiny negatives after the addition.
    return w >= 360.f ? 0.f : w;
}

// The inverse of the last parent matrix a position was placed under, by the matrix's exact
// bits: children of one parent moved one after another (a crowd walking) share it.
struct InverseCache {
    glm::mat4 matrix{1.f};
    glm::mat4 inverse{1.f};
    bool valid = false;
};
thread_local InverseCache inverseCache;

// The reference points into the per-thread cache and is overwritten by the next call with another
// matrix, so use it at once.
const glm::mat4& InverseOf(const glm::mat4& m) {
    InverseCache& c = inverseCache;
    if (!c.valid || std::memcmp(&c.matrix, &m, sizeof m) != 0) {
        c.matrix = m;
        c.inverse = glm::inverse(m);
        c.valid = true;
    }
    return c.inverse;
}

// Puts +Z on `forward`; `up` only settles the roll. `forward` must not be zero, since it is
// normalized; LookAt checks that first.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // A zero `up` ends here too. For forward and up both (0,1,0) the fallback is (0,0,1), which
    // gives right (-1,0,0) and up (0,0,1).
    if (glm::dot(r, r) < 1e-12f) {
        // Looking along the up vector: any right axis will do, pick a stable one.
        glm::vec3 fallback = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        r = glm::cross(fallback, f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}
} // namespace

// The rightmost factor acts first: Z, then X, then Y.
glm::quat Transform::FromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Gives one of the triples that describe the rotation, not always the one it was made from: X
// comes from asin, so (100, 0, 0) returns as about (80, 180, 180).
glm::vec3 Transform::ToEulerDegrees(const glm::quat& q) {
    // m = Ry * Rx * Rz; glm matrices are column-major, so m[c][r].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element just past 1, where asin would give NaN.
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // The limit is reached at an X of about 89.2 degrees up or down.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: Y and Z turn about the same axis, put it all in Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(d.x), WrapDegrees(d.y), WrapDegrees(d.z)};
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    InvalidateWorld();
    OnTransformChanged();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalized on each set, so repeated turning does not let rounding errors build up in the
    // length.
    _localRotation = glm::normalize(q);
    InvalidateWorld();
    OnTransformChanged();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    InvalidateWorld();
    OnTransformChanged();
}

// Whoever keeps a world value marks its parent with CHILD_KEPT, so zero bits mean that nothing
// below depends on this one and the walk can stop. Moving an object several times between reads
// therefore visits its children once.
void Transform::InvalidateWorld() {
    if (_kept == 0) return;
    const bool children = (_kept & CHILD_KEPT) != 0;
    _kept = 0;
    if (children) InvalidateChildren();
}

void Transform::InvalidateChildren() {
    for (const auto& child : GetGameObject()._children) child->_transform->InvalidateWorld();
}
glm::vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

const glm::mat4& Transform::WorldMatrix() const {
    if (_kept & WORLD_MATRIX) return _world;
    // Applied right to left: scale, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.f), _localScale);
    const Transform* parent = Parent();
    _world = parent ? parent->WorldMatrix() * local : local;
    _kept |= WORLD_MATRIX;
    // Without this mark a later change of the parent would not reach down here, and the kept
    // matrix would go stale.
    if (parent) parent->_kept |= CHILD_KEPT;
    return _world;
}

glm::mat4 Transform::LocalToWorldMatrix() const { return WorldMatrix(); }

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(WorldMatrix()); }

// Goes through the parent's matrix, so asking for a position does not build this object's own.
glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

// The parent's matrix must be invertible, so no scale above may be zero on an axis.
void Transform::SetPosition(const glm::vec3& p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? glm::vec3(InverseOf(parent->WorldMatrix()) * glm::vec4(p, 1.f)) : p);
}

// Multiplies rotations only, so scale in the parents has no effect on the result.
glm::quat Transform::Rotation() const {
    if (_kept & WORLD_ROTATION) return _worldRotation;
    const Transform* parent = Parent();
    _worldRotation = parent ? parent->Rotation() * _localRotation : _localRotation;
    _kept |= WORLD_ROTATION;
    if (parent) parent->_kept |= CHILD_KEPT;
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }

// Multiplies axis by axis and ignores rotation: under a parent scaled (2,1,1), a child turned 90
// degrees about Z still reports (2,1,1), although its Y axis is the one stretched.
glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.Position(), worldUp); }

void Transform::Translate(const glm::vec3& delta, bool inWorldSpace) {
    // A local delta is turned but not scaled: (0,0,1) moves one world unit forward at any scale.
    SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
    const glm::quat r = FromEulerDegrees(eulerDegrees);
    // On the left the turn is about the world's axes, on the right about the object's own.
    if (inWorldSpace) SetRotation(r * Rotation());
    else SetLocalRotation(_localRotation * r);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldMatrix() * glm::vec4(p, 1.f));
}
// Inverts the matrix on each call; for many points, take WorldToLocalMatrix once.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // The 0 leaves the translation out while scale still applies, unlike TransformDirection, which
    // keeps the length.
    return glm::vec3(WorldMatrix() * glm::vec4(v, 0.f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(v, 0.f));
}

// Copies local values, so the two match in the world only under equally placed parents.
void Transform::CopyFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    InvalidateWorld();
    OnTransformChanged();
}

} // namespace engine
