#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "foundation/math/Curve.h"
#include "foundation/reactive/Subject.h"

namespace game {

/// A leg: plants its foot on the ground below a probe beside its root and steps when the
/// body has carried the root far enough. Legs of a body step when the body lets them.
class IKManager_Step : public engine::Component {
public:
    static constexpr int ITERATIONS = 100;

    std::vector<engine::Handle<engine::Transform>> joints;
    foundation::Curve jointsLift;
    std::uint32_t groundLayer = 1;
    float thresholdStep = 0.75f;    ///< world units, at least 0.01
    float footBodyDistance = 2.f;   ///< world units, at least 0.01
    foundation::Curve stepAnimation;
    float stepAnimationSpeed = 5.f;  ///< steps per second
    float stepHeight = 1.2f;         ///< world units
    int legGroup = 0;
    bool showDebug = true;

    static void Describe(auto& d) {
        d.Field("joints", &IKManager_Step::joints);
        d.Field("jointsLift", &IKManager_Step::jointsLift);
        d.Field("groundLayer", &IKManager_Step::groundLayer);
        d.Field("thresholdStep", &IKManager_Step::thresholdStep);
        d.Field("footBodyDistance", &IKManager_Step::footBodyDistance);
        d.Field("stepAnimation", &IKManager_Step::stepAnimation);
        d.Field("stepAnimationSpeed", &IKManager_Step::stepAnimationSpeed);
        d.Field("stepHeight", &IKManager_Step::stepHeight);
        d.Field("legGroup", &IKManager_Step::legGroup);
        d.Field("showDebug", &IKManager_Step::showDebug);
    }

    /// Raised when a step ends.
    foundation::Observable<foundation::Unit> hasStepped() const { return _hasStepped.AsObservable(); }

    /// Ground check, step, joints and store, without the change checks.
    void ManualUpdate();
    void HasBodyParent(bool status) { hasBodyParent = status; }
    bool IsDrivenByBody() const { return hasBodyParent; }
    void CanStep(bool status) { canStep = status; }
    bool CanStepNow() const { return canStep; }
    void StoreTarget();

    bool IsGrounded() const { return isGrounded; }
    bool IsStepping() const { return triggerStep; }
    glm::vec3 GroundTarget() const { return groundTarget; }
    const std::vector<glm::vec3>& JointsPos() const { return jointsPos; }

    std::string_view TypeName() const override { return "IKManager_Step"; }

protected:
    void Start() override;
    void Update() override;

private:
    void Prepare();
    void GroundCheck();
    void Step();
    void PlaceJoints();

    std::vector<glm::vec3> jointsPos;
    std::vector<float> jointsDist;
    std::vector<float> jointLiftArr;
    float maxExtension = 0.f;
    bool hasBodyParent = false;
    bool _prepared = false;
    glm::vec3 stepOffset{0.f};
    glm::vec3 raycastHitPoint{0.f};
    glm::vec3 groundTarget{0.f};
    glm::vec3 prevGroundTarget{0.f};
    glm::vec3 stepDistance{0.f};
    bool canStep = true;
    bool triggerStep = false;
    bool startedStep = true;
    float curveDeltaTime = 0.f;
    bool isGrounded = true;
    glm::vec3 groundDirection{0.f, -1.f, 0.f};
    glm::quat prevTargetRot{1.f, 0.f, 0.f, 0.f};
    glm::vec3 prevTargetPos{0.f};
    foundation::Subject<foundation::Unit> _hasStepped;
};

} // namespace game
