/*
 * Maps screen points onto rectangles by casting a ray, meeting the rectangle's plane and
 * projecting the hit on its local axes. Each test builds on the one before it, so the containment
 * check inherits the parallel-ray failure.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Without a camera the ray starts at the pixel itself and runs along +z, so the hit keeps the
// screen x and y on a plane facing it.
Ray RayFor(glm::vec2 screen, const ICanvasCamera* camera) {
    if (camera) return camera->ScreenPointToRay(screen);
    return {{screen.x, screen.y, 0.f}, {0.f, 0.f, 1.f}};
}
} // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                              const ICanvasCamera* camera, glm::vec3& world) {
    const Ray ray = RayFor(screen, camera);
    // Taken from the rotation, not the matrix, because a zero scale would wipe out the matrix
    // axes.
    const glm::vec3 normal = rect.Rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 point = rect.Position();
    const float denom = glm::dot(ray.direction, normal);
    if (std::abs(denom) < 1e-8f) return false;
    // May be negative: an overlay rectangle at z = -5 is met at t = -5 and still counts.
    const float t = glm::dot(point - ray.origin, normal) / denom;
    world = ray.origin + ray.direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                              const ICanvasCamera* camera, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const glm::mat4 m = rect.LocalToWorldMatrix();
    const glm::vec3 origin(m[3]);
    const glm::vec3 axisX(m[0]), axisY(m[1]);
    const float lx = glm::dot(axisX, axisX), ly = glm::dot(axisY, axisY);
    const glm::vec3 d = world - origin;
    // Dividing by the squared axis length undoes the scale without a matrix inverse: an axis of
    // length 2 and a hit 10 along it give 20 / 4 = 5.
    local.x = lx > 0 ? glm::dot(d, axisX) / lx : 0.f;
    local.y = ly > 0 ? glm::dot(d, axisY) / ly : 0.f;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen,
                                                        const ICanvasCamera* camera) {
    const glm::mat4 m = rect.LocalToWorldMatrix();
    // A collapsed axis reads as local 0, which usually lies inside the rectangle, so it has to be
    // rejected up front.
    if (glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) == 0 || glm::dot(glm::vec3(m[1]), glm::vec3(m[1])) == 0) return false;
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    return rect.GetRect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const ICanvasCamera* camera, const glm::vec3& world) {
    if (camera) return glm::vec2(camera->WorldToScreenPoint(world));
    return {world.x, world.y};
}

} // namespace engine::ui
