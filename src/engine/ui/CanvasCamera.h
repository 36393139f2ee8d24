#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
};

/// What a canvas drawn by a camera needs of that camera. The engine's camera implements
/// it; tests give a simple one. Screen points are pixels from the bottom left.
class ICanvasCamera {
public:
    virtual ~ICanvasCamera() = default;
    virtual Ray ScreenPointToRay(glm::vec2 screen) const = 0;
    /// x, y in pixels, z the distance in front of the camera (negative behind it).
    virtual glm::vec3 WorldToScreenPoint(const glm::vec3& world) const = 0;
    virtual glm::quat Rotation() const = 0;
    virtual glm::vec3 Position() const = 0;
};

} // namespace engine::ui
