/*
 * Moves an active, enabled body, taking the velocity from its old position before overwriting
 * that; otherwise nothing changes.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Engine.h"

namespace engine {

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!IsActiveAndEnabled()) return;
    Transform& t = GetTransform();
    const float dt = GetTime().DeltaTime();
    _velocity = dt > 0.f ? (position - t.Position()) / dt : glm::vec3(0.f);
    t.SetPosition(position);
}

} // namespace engine
