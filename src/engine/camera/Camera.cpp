#include "engine/camera/Camera.h"

#include "engine/Engine.h"

namespace engine {

Camera* Camera::Main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (Camera* c : engine->FindObjectsOfType<Camera>()) {
        if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag(MAIN_TAG)) return c;
    }
    return nullptr;
}

glm::vec2 Camera::PixelSize() const {
    if (_ownPixelSize) return _lens.pixelSize;
    const Screen& screen = GetEngine().GetScreen();
    if (screen.Width() > 0 && screen.Height() > 0)
        return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    return _lens.pixelSize;
}

CameraProjection Camera::Projection() const {
    CameraProjection p = _lens;
    p.pixelSize = PixelSize();
    p.position = GetTransform().Position();
    p.rotation = GetTransform().Rotation();
    return p;
}

} // namespace engine
