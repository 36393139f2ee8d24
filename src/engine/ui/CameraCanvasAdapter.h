#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasCamera.h"

namespace engine::ui {

/// Lets a canvas in camera or world mode use an engine camera. Holds a handle: once the
/// camera is gone it maps screen points straight to the plane z = 0.
class CameraCanvasAdapter : public ICanvasCamera {
public:
    explicit CameraCanvasAdapter(Camera* camera) : _camera(camera) {}

    Ray ScreenPointToRay(glm::vec2 screen) const override {
        Ray ray{{screen.x, screen.y, 0.f}, {0.f, 0.f, 1.f}};
        if (Camera* c = _camera.Get()) c->Projection().ScreenPointToRay(screen, ray.origin, ray.direction);
        return ray;
    }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const override {
        if (Camera* c = _camera.Get()) return c->WorldToScreenPoint(world);
        return {world.x, world.y, 0.f};
    }
    glm::quat Rotation() const override {
        if (Camera* c = _camera.Get()) return c->Projection().rotation;
        return {1.f, 0.f, 0.f, 0.f};
    }

    glm::vec3 Position() const override {
        if (Camera* c = _camera.Get()) return c->Projection().position;
        return {0.f, 0.f, 0.f};
    }

private:
    Handle<Camera> _camera;
};

} // namespace engine::ui
