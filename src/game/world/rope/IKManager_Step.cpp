/*
 * Decides when a leg's foot leaves its planted point, carries it along an animated arc to the
 * ground hit and bends the joints after it. The order inside ManualUpdate matters: the step
 * compares the foot with the fresh hit, and the joints are solved towards the groundTarget that
 * the step has just moved. The canStep flag gates only the start of a step; one under way runs to
 * its end and then raises _hasStepped.
 */
#include "game/world/rope/IKManager_Step.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "game/world/rope/IKUtils.h"

namespace game {

void IKManager_Step::Start() { Prepare(); }

// Runs once, from whichever of Start, Update or ManualUpdate comes first, so a body may drive the
// leg before its Start.
void IKManager_Step::Prepare() {
    if (_prepared) return;
    _prepared = true;
    thresholdStep = std::max(0.01f, thresholdStep);
    footBodyDistance = std::max(0.01f, footBodyDistance);
    const std::size_t n = joints.size();
    jointsPos.assign(n, glm::vec3(0.f));
    for (std::size_t k = 0; k < n; ++k)
        if (engine::Transform* j = joints[k].Get()) jointsPos[k] = j->Position();
    groundTarget = n > 0 ? jointsPos[n - 1] : GetTransform().Position();
    raycastHitPoint = groundTarget;
    jointsDist.assign(n > 0 ? n - 1 : 0, 0.f);
    // The length of the stretched leg: segments of 1, 1.5 and 0.5 give 3, and a hit must be nearer
    // than that to count as ground.
    maxExtension = 0.f;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        jointsDist[k] = glm::distance(jointsPos[k], jointsPos[k + 1]);
        maxExtension += jointsDist[k];
    }
    jointLiftArr.assign(n, 0.f);
    for (std::size_t k = 0; k < n; ++k)
        jointLiftArr[k] = jointsLift.Evaluate((static_cast<float>(k) - 1.f) / static_cast<float>(n)) / 100.f;
    StoreTarget();
}

void IKManager_Step::StoreTarget() {
    prevTargetPos = GetTransform().Position();
    prevTargetRot = GetTransform().Rotation();
}

void IKManager_Step::Update() {
    Prepare();
    // A body drives its legs through ManualUpdate; stepping here as well would advance a
    // driven leg's step twice in one frame.
    if (hasBodyParent) return;
    // A step under way has to advance even when the root stands still, or the foot would hang in
    // mid-air.
    if (!triggerStep) {
        const glm::vec3 delta = GetTransform().Position() - prevTargetPos;
        const bool moved = glm::dot(delta, delta) >= 1e-10f;
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // corresponds to a turn of about 0.16 degrees.
        const bool turned = std::abs(glm::dot(GetTransform().Rotation(), prevTargetRot)) <= 0.999999f;
        if (!moved && !turned) return;
    }
    ManualUpdate();
}

void IKManager_Step::ManualUpdate() {
    Prepare();
    if (joints.empty()) return;
    GroundCheck();
    Step();
    if (isGrounded) PlaceJoints();
    StoreTarget();
}

void IKManager_Step::GroundCheck() {
    stepOffset = jointsPos[0] + GetTransform().Right() * footBodyDistance;
    // A miss keeps the last hit point, so the leg stays grounded until its root is out of reach of
    // that point.
    if (auto hit = engine::Physics::Of(GetEngine()).Raycast(stepOffset, groundDirection,
                                                            std::numeric_limits<float>::infinity(), groundLayer))
        raycastHitPoint = hit->point;
    isGrounded = glm::distance(jointsPos[0], raycastHitPoint) < maxExtension;
    if (!isGrounded) {
        // PlaceJoints is skipped while ungrounded, so the points are reread from the transforms;
        // otherwise the reach test would go on using a stale root.
        for (std::size_t k = 0; k < joints.size(); ++k)
            if (engine::Transform* j = joints[k].Get()) jointsPos[k] = j->Position();
    }
}

void IKManager_Step::Step() {
    if (glm::distance(jointsPos.back(), raycastHitPoint) > thresholdStep && canStep) triggerStep = true;
    if (!triggerStep) return;
    // The start point is taken only on a step's first frame, as groundTarget itself moves during
    // the step.
    if (startedStep) prevGroundTarget = groundTarget;
    startedStep = false;
    // Recomputed each frame, so the foot follows a hit point that shifts during the step.
    stepDistance = raycastHitPoint - prevGroundTarget;
    // At a speed of 5 and a 0.02 s frame this adds 0.1, so a step takes about ten frames.
    curveDeltaTime += GetTime().DeltaTime() * stepAnimationSpeed;
    const float t = curveDeltaTime;
    groundTarget = prevGroundTarget + stepDistance * t;
    groundTarget.y += stepAnimation.Evaluate(t) * stepHeight;
    if (t >= 1.f) {
        // The state is reset before the notice goes out, so a subscriber already finds the leg
        // idle.
        triggerStep = false;
        curveDeltaTime = 0.f;
        startedStep = true;
        _hasStepped.OnNext(foundation::Unit{});
    }
}

void IKManager_Step::PlaceJoints() {
    // The root is set anew before each solve, because the even pass count ends on a backward pass,
    // which puts the foot on groundTarget and leaves any remaining error at the root.
    jointsPos[0] = GetTransform().Position();
    IKUtils::SolvePointsFB(jointsPos, jointsDist, groundTarget, jointLiftArr, ITERATIONS);
    // Turns the joint so that its own +y, rather than +z, runs along the segment.
    static const glm::quat pitch = engine::Transform::FromEulerDegrees({90.f, 0.f, 0.f});
    for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
        engine::Transform* joint = joints[i].Get();
        if (!joint) continue;
        joint->SetPosition(jointsPos[i]);
        const glm::vec3 aim = jointsPos[i + 1] - jointsPos[i];
        if (aim != glm::vec3(0.f)) joint->SetRotation(IKUtils::LookRotation(aim) * pitch);
    }
}

} // namespace game
