#pragma once

#include "engine/physics/ColliderDef.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// A collider placed in the world: a convex core of 1 (disc), 2 (rounded segment) or
/// 3..8 counter-clockwise points in (x, z), grown by `radius`, between `minY` and `maxY`.
/// Hot data of the physics step; 104 bytes.
struct ShapeCore {
    static constexpr int MAX_POINTS = 8;

    glm::vec2 points[MAX_POINTS]{};
    std::uint8_t count = 0;
    float radius = 0.f;
    float minY = 0.f;
    float maxY = 0.f;
    glm::vec2 aabbMin{0.f};
    glm::vec2 aabbMax{0.f};

    /// Builds the world shape of `def` for an owner at `position` turned by `yawDegrees`
    /// (local +z turns towards +x for positive yaw).
    static ShapeCore Build(const ColliderDef& def, const glm::vec3& position, float yawDegrees);
};

/// The ray hits the shape for t in [tIn, tOut] (world units along a unit direction).
struct RayInterval {
    float tIn = 0.f;
    float tOut = 0.f;
    glm::vec3 normal{0.f}; ///< surface normal at tIn
};

namespace shapes {

/// Counter-clockwise convex hull in (x, z); collinear and repeated points dropped.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);

/// Distance between the two cores (0 when they cross), without the radii.
float CoreDistance(const ShapeCore& a, const ShapeCore& b);
/// True when the shapes touch or overlap, heights included.
bool Overlaps(const ShapeCore& a, const ShapeCore& b);
/// Whether (x, z) lies inside the grown outline.
bool Contains2D(const ShapeCore& s, glm::vec2 p);
/// The smallest (x, z) move that takes a disc of radius r at p out of the shape; false when
/// they do not overlap.
bool PushOut(const ShapeCore& s, glm::vec2 p, float r, glm::vec2& push);
/// Where the ray from origin along the unit direction lies inside the shape, heights
/// included. False when it never does.
bool RayCast(const ShapeCore& s, const glm::vec3& origin, const glm::vec3& direction, RayInterval& out);

} // namespace shapes

} // namespace engine
