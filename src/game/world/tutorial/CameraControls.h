#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "foundation/fields/MathFields.h"
#include "foundation/promise/Promise.h"

namespace game {

/// On the camera object: keeps the camera's angle and follows a target, or glides to a
/// point, at a fixed offset.
class CameraControls : public engine::Component {
public:
    // --- scene settings ------------------------------------------------------------------
    glm::vec3 presetPos{0.f};
    /// Degrees.
    glm::vec3 presetRotation{0.f};

    static void Describe(auto& d) {
        d.Field("presetPos", &CameraControls::presetPos);
        d.Field("presetRotation", &CameraControls::presetRotation);
    }

    /// The camera of the same object; null when it has none.
    engine::Camera* Camera() const { return _camera.Get(); }
    engine::Transform* Target() const { return _target.Get(); }
    /// Null stops following.
    void SetTarget(engine::Transform* target) { _target = target; }
    glm::vec3 GetPositionWithDelta(const glm::vec3& position) const { return position + presetPos; }
    /// Glides to the point plus the offset; resolved when the move ends, or when the
    /// object goes first.
    foundation::Promise<void> MoveTo(const glm::vec3& position, float duration);

    std::string_view TypeName() const override { return "CameraControls"; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::Camera> _camera;
    engine::Handle<engine::Transform> _target;
};

} // namespace game
