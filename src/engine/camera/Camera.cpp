/*
 * Finds the main camera, joins its lens to the pose of its object, and passes each frame's image
 * through the post-render hooks. Projection is built anew on each call, so it follows the object
 * and the screen size. LateUpdate makes an image that has only a size, lets the hooks change it in
 * turn, and keeps the result for LastImage.
 */
#include "engine/camera/Camera.h"

#include "engine/Engine.h"
#include "engine/rendering/Material.h"
#include "engine/scene/GameObject.h"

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
    // Reached when the screen has no area; the lens's own size then stands in, which keeps a zero
    // out of the projection's divisions.
    return _lens.pixelSize;
}

CameraProjection Camera::Projection() const {
    CameraProjection p = _lens;
    p.pixelSize = PixelSize();
    p.position = GetTransform().Position();
    p.rotation = GetTransform().Rotation();
    return p;
}

void Blit(const RenderImage& source, RenderImage& destination, std::shared_ptr<const Material> material) {
    destination.size = source.size;
    destination.material = std::move(material);
    destination.passes = source.passes + 1;
}

void Camera::LateUpdate() {
    RenderImage image;
    image.size = PixelSize();
    // The hooks are gathered first: one may add or remove components of the object.
    std::vector<Handle<Component>> hooks;
    GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (dynamic_cast<ICameraPostRender*>(c)) hooks.emplace_back(c);
    }
    for (const Handle<Component>& h : hooks) {
        // Looked up again because an earlier hook may have removed or disabled this component.
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Each hook starts with a blank output, so one that writes nothing passes on an image of
        // size 0. Two hooks that each call Blit end with passes at 2.
        RenderImage out;
        dynamic_cast<ICameraPostRender*>(c)->OnRenderImage(image, out);
        image = std::move(out);
    }
    _lastImage = std::move(image);
}

} // namespace engine
