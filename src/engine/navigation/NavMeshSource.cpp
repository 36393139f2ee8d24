#include "engine/navigation/NavMeshSource.h"

#include "engine/physics/ShapeCore.h"

#include <cmath>

namespace engine {

void NavMeshSource::AddGroundRect(glm::vec2 min, glm::vec2 max) {
    ground.push_back({{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}});
}

void NavMeshSource::AddBlocker(const ShapeCore& shape) {
    constexpr int SIDES = 12;
    std::vector<glm::vec2> outline;
    if (shape.radius <= 0.f && shape.count >= 3) {
        outline.assign(shape.points, shape.points + shape.count);
        blockers.push_back(std::move(outline));
        return;
    }
    // A rounded core: the hull of circles around its points (marking needs one convex outline).
    // The polygon's corners lie on the circle, so it is slightly smaller; agents keep their
    // own radius away anyway.
    std::vector<glm::vec2> pts;
    for (int i = 0; i < shape.count; ++i) {
        for (int k = 0; k < SIDES; ++k) {
            float a = 6.2831853f * static_cast<float>(k) / SIDES;
            pts.push_back(shape.points[i] + glm::vec2(std::cos(a), std::sin(a)) * shape.radius);
        }
    }
    blockers.push_back(shapes::ConvexHull(std::move(pts)));
}

} // namespace engine
