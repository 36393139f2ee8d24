#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

/// Shapes live on the ground plane: a convex outline in (x, z) with a height range.
/// A sphere is a disc whose height range is its diameter; a capsule along Y is a disc,
/// along X or Z a rounded segment; a box turns with the yaw only.
enum class ShapeKind : std::uint8_t { Circle, Sphere, Capsule, Box, Prism };
enum class CapsuleAxis : std::uint8_t { X, Y, Z };

/// Settings of one collider. Lengths in world units, relative to the owner's position
/// and turned by its yaw.
struct ColliderDef {
    ShapeKind shape = ShapeKind::Sphere;
    glm::vec3 center{0.f};           ///< offset from the owner's position
    float radius = 0.5f;             ///< circle, sphere, capsule
    float minY = 0.f;                ///< circle and prism: bottom, from center.y
    float maxY = 1.f;                ///< circle and prism: top, from center.y
    float height = 2.f;              ///< capsule: length along its axis, caps included
    CapsuleAxis axis = CapsuleAxis::Y;
    glm::vec3 size{1.f};             ///< box: full extents
    std::vector<glm::vec2> points;   ///< prism: local (x, z) corners (files: {"x", "y"}); their hull is used (at most 8)
    int layer = 0;                   ///< 0..31; ray casts test (1 << layer) against their mask
    bool isTrigger = false;
    /// Placed scenery (buildings, ground, areas): two static colliders never pair.
    bool isStatic = false;
    bool enabled = true;

    /// Authored fields (scene and template files); the layer comes from the object.
    static void Describe(auto& d) {
        d.Field("shape", &ColliderDef::shape);
        d.Field("center", &ColliderDef::center);
        d.Field("radius", &ColliderDef::radius);
        d.Field("min_y", &ColliderDef::minY);
        d.Field("max_y", &ColliderDef::maxY);
        d.Field("height", &ColliderDef::height);
        d.Field("axis", &ColliderDef::axis);
        d.Field("size", &ColliderDef::size);
        d.Field("points", &ColliderDef::points);
        d.Field("trigger", &ColliderDef::isTrigger);
        d.Field("static", &ColliderDef::isStatic);
    }
};

/// False when a length, offset or corner is not a finite number ("NaN" and "Infinity" read
/// from files): the physics world refuses such a shape.
inline bool HasFiniteSizes(const ColliderDef& d) {
    const auto finite = [](auto... v) { return (std::isfinite(v) && ...); };
    if (!finite(d.center.x, d.center.y, d.center.z, d.radius, d.minY, d.maxY, d.height, d.size.x, d.size.y, d.size.z))
        return false;
    for (const glm::vec2& p : d.points)
        if (!finite(p.x, p.y)) return false;
    return true;
}

inline constexpr std::uint32_t ALL_LAYERS = 0xffffffffu;
inline constexpr std::uint32_t DEFAULT_LAYER_MASK = 1u; // layer 0 only

} // namespace engine
