#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// A kinematic body moved by its owner: `MovePosition` places the object and derives
/// the velocity from the step. For characters without a character controller; it does
/// not slide along walls.
class Rigidbody : public Component {
public:
    /// Moves the object's position to `position`; `Velocity` becomes the displacement over
    /// this frame's time (zero without time).
    void MovePosition(const glm::vec3& position);
    glm::vec3 Velocity() const { return _velocity; }
    void SetVelocity(const glm::vec3& velocity) { _velocity = velocity; }

    std::string_view TypeName() const override { return "Rigidbody"; }

protected:
    void OnDisable() override { _velocity = glm::vec3(0.f); }

private:
    glm::vec3 _velocity{0.f};
};

} // namespace engine
