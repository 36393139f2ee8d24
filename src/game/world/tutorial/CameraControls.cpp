/*
 * Holds a camera at a preset rotation, keeps it at an offset from a target, and can glide it to a
 * position.
 */
#include "game/world/tutorial/CameraControls.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/tween/TweenEngine.h"

namespace game {

void CameraControls::Awake() { _camera = GetComponent<engine::Camera>(); }

void CameraControls::LateUpdate() {
    engine::Transform& self = GetTransform();
    self.SetLocalEulerAngles(presetRotation);
    // While a target is set, this places the camera anew every frame, over any position a MoveTo
    // tween has given it.
    if (engine::Transform* target = _target.Get()) self.SetPosition(GetPositionWithDelta(target->Position()));
}

foundation::Promise<void> CameraControls::MoveTo(const glm::vec3& position, float duration) {
    foundation::Promise<void> done;
    engine::Handle<engine::Transform> self(&GetTransform());
    foundation::TweenEngine::Default()
        .To<glm::vec3>([self] { return self.Get() ? self.Get()->Position() : glm::vec3(0.f); },
                       [self](const glm::vec3& p) {
                           if (engine::Transform* t = self.Get()) t->SetPosition(p);
                       },
                       GetPositionWithDelta(position), duration)
        .SetLink(GetGameObject().Lifetime())
        .OnKill([done]() mutable { done.TryResolve(); });
    return done;
}

} // namespace game
