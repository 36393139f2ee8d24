#pragma once

#include "engine/camera/CameraProjection.h"
#include "engine/scene/Component.h"

namespace engine {

/// A camera on its object: the pose is the object's, the lens is the component's.
class Camera : public Component {
public:
    static constexpr const char* MAIN_TAG = "MainCamera";

    /// The first enabled camera on an active object tagged "MainCamera" of the current
    /// engine, or null. Walks the scenes: callers cache it.
    static Camera* Main();

    /// The lens and this object's pose.
    CameraProjection Projection() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return Projection().WorldToScreenPoint(world); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return Projection().ScreenToWorldPoint(screen); }

    bool Orthographic() const { return _lens.orthographic; }
    void SetOrthographic(bool on) { _lens.orthographic = on; }
    float OrthographicSize() const { return _lens.orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _lens.orthographicSize = halfHeight; }
    float FieldOfView() const { return _lens.fieldOfView; }
    void SetFieldOfView(float degrees) { _lens.fieldOfView = degrees; }
    void SetClipPlanes(float nearClip, float farClip) {
        _lens.nearClip = nearClip;
        _lens.farClip = farClip;
    }
    /// Pixels of the target it draws to: the engine's screen unless set otherwise.
    glm::vec2 PixelSize() const;
    void SetPixelSize(glm::vec2 pixels) {
        _lens.pixelSize = pixels;
        _ownPixelSize = true;
    }

    static void Describe(auto& d) { d.Field("lens", &Camera::_lens); }
    std::string_view TypeName() const override { return "Camera"; }

private:
    CameraProjection _lens;
    bool _ownPixelSize = false;
};

} // namespace engine
