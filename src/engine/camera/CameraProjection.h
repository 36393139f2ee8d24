#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// The maths of a camera: it looks along its local +z with +y up and +x to the right.
/// Screen points are pixels from the lower left corner; their z is the distance in front
/// of the camera (world units).
struct CameraProjection {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    bool orthographic = false;
    float orthographicSize = 5.f; ///< half the view height, world units
    float fieldOfView = 60.f;     ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    glm::vec2 pixelSize{1280.f, 720.f};

    static void Describe(auto& d) {
        d.Field("orthographic", &CameraProjection::orthographic);
        d.Field("orthographic_size", &CameraProjection::orthographicSize);
        d.Field("field_of_view", &CameraProjection::fieldOfView);
        d.Field("near_clip", &CameraProjection::nearClip);
        d.Field("far_clip", &CameraProjection::farClip);
    }

    float Aspect() const { return pixelSize.y > 0.f ? pixelSize.x / pixelSize.y : 1.f; }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// A ray from the near plane through the screen point: origin and unit direction.
    void ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const;
    /// Whether a world point lies inside the view (between the clip planes).
    bool Sees(const glm::vec3& world) const;
};

} // namespace engine
