#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Renderer;

/// The visibility pass of the camera on the same object: after every late update it tells
/// each renderer of the loaded scenes whether it lies in the camera's view (its object's
/// position projected inside the screen, grown by `Margin` pixels on every side, and in
/// front of the camera). Renderers then tell their objects' `IVisibilityHandler`s.
class CameraVisibility : public Component {
public:
    float Margin = 64.f;

    static void Describe(auto& d) { d.Field("margin", &CameraVisibility::Margin); }

    /// Whether `renderer` lies in `camera`'s view with the margin.
    static bool IsInView(const Camera& camera, const Renderer& renderer, float margin);
    /// One pass now.
    void Refresh();

    std::string_view TypeName() const override { return "CameraVisibility"; }

protected:
    void LateUpdate() override { Refresh(); }
};

} // namespace engine
