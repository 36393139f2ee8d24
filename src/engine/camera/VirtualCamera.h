#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

/// A camera position that can drive the main camera: it follows a target at an offset and
/// looks at another. The live virtual camera with the highest priority, the most recently
/// enabled among equals, is the active one (see `CameraBrain`). No blending.
class VirtualCamera : public Component {
public:
    void SetFollow(Transform* target);
    Transform* Follow() const;
    void SetLookAt(Transform* target);
    Transform* LookAt() const;
    /// World-space offset from the follow target (world units).
    glm::vec3 FollowOffset() const { return _offset; }
    void SetFollowOffset(const glm::vec3& offset) { _offset = offset; }
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    /// Where this camera would put the main camera now.
    void Evaluate(glm::vec3& position, glm::quat& rotation) const;

    /// The live virtual cameras of an engine, in the order they were enabled.
    static std::vector<VirtualCamera*> Live(const Engine& engine);
    /// The one that drives the main camera, or null.
    static VirtualCamera* Active(const Engine& engine);

    /// "follow" and "look_at" are paths of objects of the same scene or template.
    static void Describe(auto& d) {
        d.Field("follow", &VirtualCamera::_follow);
        d.Field("look_at", &VirtualCamera::_lookAt);
        d.Field("offset", &VirtualCamera::_offset);
        d.Field("priority", &VirtualCamera::_priority);
    }
    std::string_view TypeName() const override { return "VirtualCamera"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Transform> _follow;
    Handle<Transform> _lookAt;
    glm::vec3 _offset{0.f};
    int _priority = 10;
    std::uint64_t _enabledOrder = 0;
};

/// Sits on the main camera and moves it, every late update, to the active virtual camera.
class CameraBrain : public Component {
public:
    VirtualCamera* ActiveCamera() const;
    std::string_view TypeName() const override { return "CameraBrain"; }

protected:
    void LateUpdate() override;
};

} // namespace engine
