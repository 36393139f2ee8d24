#include "game/world/units/WorldRandom.h"

#include <cmath>

namespace game {

foundation::Random& WorldRandom() {
    static foundation::Random random(0x5eed);
    return random;
}

glm::vec3 RandomPointInDisc(const glm::vec3& center, float radius) {
    if (!(radius > 0)) return center;
    foundation::Random& random = WorldRandom();
    // The square root keeps the density even over the area.
    const float r = radius * std::sqrt(random.Range(0.f, 1.f));
    const float angle = random.Range(0.f, 6.2831853f);
    return {center.x + r * std::cos(angle), center.y, center.z + r * std::sin(angle)};
}

} // namespace game
