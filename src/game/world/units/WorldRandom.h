#pragma once

#include <glm/vec3.hpp>

#include "foundation/random/Random.h"

namespace game {

/// The draws of the map's creatures and bots; tests seed it.
foundation::Random& WorldRandom();

/// A uniform point of the disc of `radius` around `center`, at its height.
glm::vec3 RandomPointInDisc(const glm::vec3& center, float radius);

} // namespace game
