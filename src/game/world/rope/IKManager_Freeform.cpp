/*
 * Solves a chain of joints towards a target, either from a fixed root with the shared
 * forward-and-backward solver or by dragging it behind its first joint. Init has to run once the
 * joints stand in place, because both ways keep the segment lengths it measures, and the updates
 * do nothing before it. The component's own update and a body's manual call meet in Solve, which
 * picks the way and then stores the target's pose. The solved points stay in jointsPos between
 * frames, so an anchored solve starts from the previous result.
 */
#include "game/world/rope/IKManager_Freeform.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/world/rope/IKUtils.h"

namespace game {

void IKManager_Freeform::Init() {
    hasParent = GetTransform().Parent() != nullptr;
    const std::size_t n = joints.size();
    jointsPos.assign(n, glm::vec3(0.f));
    jointsDist.assign(n > 0 ? n - 1 : 0, 0.f);
    jointLiftArr.assign(n, 0.f);
    for (std::size_t k = 0; k < n; ++k) {
        if (engine::Transform* joint = joints[k].Get()) jointsPos[k] = joint->Position();
    }
    // Comparing k + 1 with n keeps an empty chain out of the loop, where the unsigned n - 1 would
    // wrap around.
    for (std::size_t k = 0; k + 1 < n; ++k) jointsDist[k] = glm::distance(jointsPos[k], jointsPos[k + 1]);
    for (std::size_t k = 0; k < n; ++k) {
        // With 5 joints the curve is sampled at -0.2, 0, 0.2, 0.4 and 0.6. The solver multiplies
        // the lift by the segment length, so a curve value of 20 becomes 0.2 and raises a joint by
        // a fifth of its segment.
        const float place = (static_cast<float>(k) - 1.f) / static_cast<float>(n);
        jointLiftArr[k] = jointsLift.Evaluate(place) / 100.f;
    }
    StoreTarget();
    _inited = true;
}

void IKManager_Freeform::SetIsVisible(bool value) {
    if (value == _isVisible) return;
    _isVisible = value;
    // Goes through Update's guards, so a chain that is not initialised or is driven by a body only
    // records the flag here.
    if (value) Update();
}

void IKManager_Freeform::StoreTarget() {
    if (engine::Transform* t = target.Get()) {
        prevTargetPos = t->Position();
        prevTargetRot = t->Rotation();
    }
}

void IKManager_Freeform::Update() {
    if (!_inited || !_isVisible) return;
    // A body solves its tails through ManualUpdate whenever it moved; solving here as well
    // would run a driven tail twice in one frame.
    if (hasBodyParent) return;
    Solve();
}

void IKManager_Freeform::ManualUpdate() {
    if (!_inited) return;
    Solve();
}

void IKManager_Freeform::Solve() {
    if (joints.empty() || !target.Get()) return;
    if (isAnchored) {
        AnchoredUpdate();
    } else {
        UnanchoredUpdate();
    }
    StoreTarget();
}

void IKManager_Freeform::AnchoredUpdate() {
    const glm::vec3 goal = target->Position();
    // Passes alternate starting with a forward one, so an odd count ends on a forward pass:
    // segments are laid out from the root, and the end may stop short of a goal out of reach.
    IKUtils::SolvePointsFB(jointsPos, jointsDist, goal, jointLiftArr, ANCHORED_ITERATIONS);
    engine::Transform* first = joints[0].Get();
    jointsPos[0] = hasParent && first ? first->Position() : GetTransform().Position();
    // LookRotation points +z along the aim; this quarter turn brings the joint's own +x there
    // instead.
    static const glm::quat yaw = engine::Transform::FromEulerDegrees({0.f, -90.f, 0.f});
    const std::size_t n = joints.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* joint = joints[i].Get();
        if (!joint) continue;
        joint->SetPosition(jointsPos[i]);
        // The last joint has no successor and aims at the goal. A zero aim has no direction, so
        // such a joint keeps its rotation.
        const glm::vec3 aim = i + 1 == n ? goal - jointsPos[i] : jointsPos[i + 1] - jointsPos[i];
        if (aim == glm::vec3(0.f)) continue;
        joint->SetRotation(IKUtils::LookRotation(aim) * yaw);
    }
}

void IKManager_Freeform::UnanchoredUpdate() {
    const glm::vec3 goal = target->Position();
    // This is the smoothing time, not a frame time: a damp of 10 at a 0.02 s frame gives 0.2 s.
    const float dt = GetTime().DeltaTime() * unanchoredRotationDamp;
    const std::size_t n = joints.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* joint = joints[i].Get();
        if (!joint) continue;
        const glm::quat r = joint->Rotation();
        glm::quat aim = r;
        if (i == 0) {
            if (goal != joint->Position()) aim = IKUtils::LookRotation(goal - joint->Position());
        } else if (engine::Transform* previous = joints[i - 1].Get()) {
            const glm::vec3 back = previous->Position() - joint->Position();
            if (back != glm::vec3(0.f)) aim = IKUtils::LookRotation(back);
            // Going from front to back, each follower is pulled to its measured distance from a
            // joint already handled in this pass.
            const glm::vec3 placed =
                previous->Position() + IKUtils::SafeNormalize(joint->Position() - previous->Position()) * jointsDist[i - 1];
            joint->SetPosition(placed);
            jointsPos[i] = placed;
        }
        joint->SetRotation(IKUtils::QuaternionSmoothDamp(r, aim, rotationTiltRef, dt, GetTime().DeltaTime()));
    }
    // The first joint moves after the loop, because its aim needs the line from its old place to
    // the goal. The second joint was therefore placed against that old position and trails by one
    // update.
    if (engine::Transform* first = joints[0].Get()) first->SetPosition(goal);
    jointsPos[0] = goal;
}

} // namespace game
