#pragma once

#include "engine/physics/ColliderId.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    ColliderId collider;
    std::string name; ///< the collider's name (its object's name in a scene)
    int layer = 0;
};

/// Whether ray casts see trigger colliders.
enum class TriggerQuery { Collide, Ignore };

} // namespace engine
