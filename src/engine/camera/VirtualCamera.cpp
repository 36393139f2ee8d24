/*
 * Picks one enabled virtual camera per engine and copies its computed pose onto the object that
 * carries the brain. Cameras join a process-wide list on enable and leave it on disable, so the
 * choice weighs only enabled ones and must filter them by engine. At each late update the brain
 * asks for the winner, has it evaluate its pose and writes the result to its own transform.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/Engine.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {
std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> live;
    return live;
}
std::uint64_t g_enableCounter = 0;
} // namespace

void VirtualCamera::SetFollow(Transform* target) { _follow = Handle<Transform>(target); }
Transform* VirtualCamera::Follow() const { return _follow.Get(); }
void VirtualCamera::SetLookAt(Transform* target) { _lookAt = Handle<Transform>(target); }
Transform* VirtualCamera::LookAt() const { return _lookAt.Get(); }

void VirtualCamera::OnEnable() {
    _enabledOrder = ++g_enableCounter;
    Registry().push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void VirtualCamera::Evaluate(glm::vec3& position, glm::quat& rotation) const {
    const Transform& own = GetTransform();
    const Transform* follow = Follow();
    // A target at (1, 2, 3) with an offset of (0, 5, -10) gives (1, 7, -7). A destroyed target
    // reads as null, and the camera's own position then counts without the offset.
    position = follow ? follow->Position() + _offset : own.Position();
    rotation = own.Rotation();
    if (const Transform* look = LookAt()) {
        glm::vec3 dir = look->Position() - position;
        if (glm::dot(dir, dir) > 1e-12f) {
            // Left-handed look rotation: forward is +z, up stays as near world up as it can.
            glm::vec3 f = glm::normalize(dir);
            glm::vec3 up(0.f, 1.f, 0.f);
            // Looking almost straight up or down, the cross product with world up is close to zero
            // and cannot be normalised, so z stands in as up.
            if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0.f, 0.f, 1.f);
            glm::vec3 r = glm::normalize(glm::cross(up, f));
            glm::vec3 u = glm::cross(f, r);
            rotation = glm::quat_cast(glm::mat3(r, u, f));
        }
    }
}

std::vector<VirtualCamera*> VirtualCamera::Live(const Engine& engine) {
    std::vector<VirtualCamera*> out;
    for (VirtualCamera* v : Registry())
        if (&v->GetEngine() == &engine) out.push_back(v);
    return out;
}

VirtualCamera* VirtualCamera::Active(const Engine& engine) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Registry()) {
        if (&v->GetEngine() != &engine) continue;
        // Of priorities 10, 20 and 20, enabled in that order, the third wins: the enable counter
        // settles the tie.
        if (!best || v->_priority > best->_priority ||
            (v->_priority == best->_priority && v->_enabledOrder > best->_enabledOrder))
            best = v;
    }
    return best;
}

VirtualCamera* CameraBrain::ActiveCamera() const { return VirtualCamera::Active(GetEngine()); }

void CameraBrain::LateUpdate() {
    VirtualCamera* active = ActiveCamera();
    if (!active) return;
    glm::vec3 position;
    glm::quat rotation;
    active->Evaluate(position, rotation);
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
}

} // namespace engine
