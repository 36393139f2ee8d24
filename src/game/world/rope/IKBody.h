#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "foundation/reactive/CompositeDisposable.h"

namespace game {

class IKManager_Freeform;
class IKManager_Step;

/// A creature's body: steps its legs group by group (lowest group first), tilts its pivot
/// with its motion and the slope, and drives its legs and tails when it moved or turned.
class IKBody : public engine::Component {
public:
    std::vector<engine::Handle<IKManager_Step>> legs;
    std::vector<engine::Handle<IKManager_Freeform>> tails;
    std::uint32_t groundLayer = 1;
    engine::Handle<engine::Transform> bodyPivot;
    float defaultTilt = 5.f;                 ///< degrees
    glm::vec2 tiltRange_X{-10.f, 10.f};      ///< degrees
    glm::vec2 tiltRange_Y{-3.f, 3.f};        ///< degrees
    float bodyTiltMultiplier = 60.f;         ///< at least 0
    float bodyTiltDamp = 9.f;                ///< at least 0
    float slopeTiltContribution = 0.328f;    ///< 0 to 1
    bool enableBodyTilt = true;
    bool showDebug = true;

    static void Describe(auto& d) {
        d.Field("legs", &IKBody::legs);
        d.Field("tails", &IKBody::tails);
        d.Field("groundLayer", &IKBody::groundLayer);
        d.Field("bodyPivot", &IKBody::bodyPivot);
        d.Field("defaultTilt", &IKBody::defaultTilt);
        d.Field("tiltRange_X", &IKBody::tiltRange_X);
        d.Field("tiltRange_Y", &IKBody::tiltRange_Y);
        d.Field("bodyTiltMultiplier", &IKBody::bodyTiltMultiplier);
        d.Field("bodyTiltDamp", &IKBody::bodyTiltDamp);
        d.Field("slopeTiltContribution", &IKBody::slopeTiltContribution);
        d.Field("enableBodyTilt", &IKBody::enableBodyTilt);
        d.Field("showDebug", &IKBody::showDebug);
    }

    void ManualUpdate();
    /// A leg finished its step: when its group may step now, the next group's turn comes.
    void UpdateSteppers(IKManager_Step* leg);
    void EnableSteppers();

    /// Leg indices per distinct group, groups ascending, legs in array order.
    const std::vector<std::vector<std::size_t>>& GroupBind() const { return groupBind; }
    std::size_t CurrentAllowedSteppers() const { return currentAllowedSteppers; }

    std::string_view TypeName() const override { return "IKBody"; }

protected:
    void Start() override;
    void Update() override { ManualUpdate(); }
    void OnDestroy() override { _subscriptions.Dispose(); }

private:
    void Prepare();
    void Tilt();
    void StoreTarget();
    engine::Transform& Pivot() const;

    std::vector<std::vector<std::size_t>> groupBind;
    std::size_t currentAllowedSteppers = 0;
    glm::vec3 raycastHitPoint{0.f};
    glm::vec3 raycastHitNormal{0.f, 1.f, 0.f};
    glm::vec4 refTiltRot{0.f};
    glm::quat prevBodyRot{1.f, 0.f, 0.f, 0.f};
    glm::vec3 prevTargetPos{0.f};
    bool _prepared = false;
    foundation::CompositeDisposable _subscriptions;
};

} // namespace game
