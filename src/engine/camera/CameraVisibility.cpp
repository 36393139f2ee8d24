#include "engine/camera/CameraVisibility.h"

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool CameraVisibility::IsInView(const Camera& camera, const Renderer& renderer, float margin) {
    const glm::vec3 screen = camera.WorldToScreenPoint(renderer.GetTransform().Position());
    const glm::vec2 size = camera.PixelSize();
    if (!(screen.z > 0.f)) return false;
    return screen.x >= -margin && screen.x <= size.x + margin && screen.y >= -margin && screen.y <= size.y + margin;
}

void CameraVisibility::Refresh() {
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    const float margin = Margin;
    GetEngine().ForEachRenderer([camera, margin](Renderer& renderer) {
        renderer.SetVisible(IsInView(*camera, renderer, margin));
    });
}

} // namespace engine
