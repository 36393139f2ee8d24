/*
 * Converts points between world space and screen pixels. Both directions go through camera space
 * and a range of -1 to 1 across the view, scaled by HalfView, so a change to one must be mirrored
 * in the other. ScreenPointToRay and Sees build on these two conversions.
 */
#include "engine/camera/CameraProjection.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace engine {

namespace {
// Half extents of the view at distance 1 (perspective) or at any distance (orthographic).
glm::vec2 HalfView(const CameraProjection& c) {
    // A 60 degree field of view gives tan(30°), about 0.577; an orthographic size of 5 gives 5.
    float halfH = c.orthographic ? c.orthographicSize : std::tan(glm::radians(c.fieldOfView) * 0.5f);
    return {halfH * c.Aspect(), halfH};
}
} // namespace

glm::vec3 CameraProjection::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::inverse(rotation) * (world - position);
    glm::vec2 half = HalfView(*this);
    glm::vec2 ndc;
    if (orthographic) {
        ndc = glm::vec2(local.x, local.y) / half;
    } else {
        // Keeps the division finite for a point level with the camera; the returned z is still the
        // true one.
        float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
        ndc = glm::vec2(local.x, local.y) / (half * z);
    }
    return {(ndc.x + 1.f) * 0.5f * pixelSize.x, (ndc.y + 1.f) * 0.5f * pixelSize.y, local.z};
}

glm::vec3 CameraProjection::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 ndc(screen.x / pixelSize.x * 2.f - 1.f, screen.y / pixelSize.y * 2.f - 1.f);
    glm::vec2 half = HalfView(*this);
    // In perspective the offset grows with depth, so a screen z of 0 gives the camera's own
    // position.
    glm::vec3 local = orthographic ? glm::vec3(ndc * half, screen.z) : glm::vec3(ndc * half * screen.z, screen.z);
    return position + rotation * local;
}

void CameraProjection::ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const {
    // In perspective nearClip must not be 0, or origin and position coincide and the direction has
    // no length.
    origin = ScreenToWorldPoint({screen, nearClip});
    if (orthographic) direction = rotation * glm::vec3(0.f, 0.f, 1.f);
    else direction = glm::normalize(origin - position);
}

bool CameraProjection::Sees(const glm::vec3& world) const {
    glm::vec3 s = WorldToScreenPoint(world);
    // A point behind the camera has a negative z and fails against a positive nearClip, even if
    // its x and y land on the screen.
    return s.z >= nearClip && s.z <= farClip && s.x >= 0.f && s.y >= 0.f && s.x <= pixelSize.x && s.y <= pixelSize.y;
}

} // namespace engine
