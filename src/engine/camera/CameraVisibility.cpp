#include "engine/camera/CameraVisibility.h"

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
bool InView(const CameraProjection& projection, glm::vec2 size, const Renderer& renderer, float margin) {
    const glm::vec3 screen = projection.WorldToScreenPoint(renderer.GetTransform().Position());
    if (!(screen.z > 0.f)) return false;
    return screen.x >= -margin && screen.x <= size.x + margin && screen.y >= -margin && screen.y <= size.y + margin;
}
} // namespace

bool CameraVisibility::IsInView(const Camera& camera, const Renderer& renderer, float margin) {
    return InView(camera.Projection(), camera.PixelSize(), renderer, margin);
}

void CameraVisibility::Refresh() {
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    // The camera's view is taken once for the pass, and again after a renderer's change of
    // visibility: its handlers may have moved the camera.
    struct View {
        const Camera& camera;
        float margin;
        CameraProjection projection;
        glm::vec2 size;
    } view{*camera, Margin, camera->Projection(), camera->PixelSize()};
    // One reference captured: the visitor fits in the function's own storage.
    GetEngine().ForEachRenderer([&view](Renderer& renderer) {
        const bool visible = InView(view.projection, view.size, renderer, view.margin);
        if (visible == renderer.IsVisible()) return;
        renderer.SetVisible(visible);
        view.projection = view.camera.Projection();
        view.size = view.camera.PixelSize();
    });
}

} // namespace engine
