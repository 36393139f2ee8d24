#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/camera/CameraProjection.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;

/// A rendered image of a camera as the post-render hooks see it. Headless there are no
/// pixels: it records its size and the last material it was passed through.
struct RenderImage {
    glm::vec2 size{0.f};
    std::shared_ptr<const Material> material;
    /// Full-screen passes that wrote it.
    int passes = 0;
};

/// Copies `source` into `destination` through `material` (a full-screen pass).
void Blit(const RenderImage& source, RenderImage& destination, std::shared_ptr<const Material> material);

/// A component on a camera's object that passes the rendered image on, each frame after
/// the camera has rendered, in component order; each one's output is the next one's input.
class ICameraPostRender {
public:
    virtual ~ICameraPostRender() = default;
    virtual void OnRenderImage(const RenderImage& source, RenderImage& destination) = 0;
};
} // namespace engine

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

    /// The image of the last frame, after the post-render hooks.
    const RenderImage& LastImage() const { return _lastImage; }

    static void Describe(auto& d) { d.Field("lens", &Camera::_lens); }
    std::string_view TypeName() const override { return "Camera"; }

protected:
    /// Renders (headless: sizes the image) after the frame's updates, then runs the hooks.
    void LateUpdate() override;

private:
    RenderImage _lastImage;
    CameraProjection _lens;
    bool _ownPixelSize = false;
};

} // namespace engine
