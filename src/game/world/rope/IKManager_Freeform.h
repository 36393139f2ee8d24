#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "foundation/math/Curve.h"

namespace game {

/// A free chain of joints (a rope, a tail) reaching for `target`. Anchored chains are
/// solved from a fixed root; unanchored ones are dragged by their first joint. Solved
/// only while visible; a chain driven by a body is solved by the body alone.
class IKManager_Freeform : public engine::Component {
public:
    /// Solver passes of the anchored update.
    static constexpr int ANCHORED_ITERATIONS = 101;

    std::vector<engine::Handle<engine::Transform>> joints;
    foundation::Curve jointsLift;
    engine::Handle<engine::Transform> target;
    float unanchoredRotationDamp = 0.f;
    bool isAnchored = true;
    bool showDebug = true;

    static void Describe(auto& d) {
        d.Field("joints", &IKManager_Freeform::joints);
        d.Field("jointsLift", &IKManager_Freeform::jointsLift);
        d.Field("target", &IKManager_Freeform::target);
        d.Field("unanchoredRotationDamp", &IKManager_Freeform::unanchoredRotationDamp);
        d.Field("isAnchored", &IKManager_Freeform::isAnchored);
        d.Field("showDebug", &IKManager_Freeform::showDebug);
    }

    /// Measures the chain as it is placed now; called after the joints are positioned.
    void Init();
    bool IsVisible() const { return _isVisible; }
    /// Turning visible solves at once.
    void SetIsVisible(bool value);
    /// The update and store without the change checks.
    void ManualUpdate();
    void HasBodyParent(bool status) { hasBodyParent = status; }
    bool IsDrivenByBody() const { return hasBodyParent; }
    void StoreTarget();
    bool Inited() const { return _inited; }

    const std::vector<glm::vec3>& JointsPos() const { return jointsPos; }

    std::string_view TypeName() const override { return "IKManager_Freeform"; }

protected:
    void Update() override;

private:
    void Solve();
    void AnchoredUpdate();
    void UnanchoredUpdate();

    std::vector<glm::vec3> jointsPos;
    std::vector<float> jointsDist;
    std::vector<float> jointLiftArr;
    bool hasBodyParent = false;
    bool hasParent = false;
    glm::vec4 rotationTiltRef{0.f};
    glm::quat prevTargetRot{1.f, 0.f, 0.f, 0.f};
    glm::vec3 prevTargetPos{0.f};
    bool _inited = false;
    bool _isVisible = false;
};

} // namespace game
