/*
 * Moves an object along its own right and forward axes while holding its height in a band above
 * the last ground hit. Each update moves first and probes afterwards, so the walk flags and ground
 * height used by a move come from the previous probe, and a wall or edge stops the mover one
 * update after it is found.
 */
#include "game/world/rope/SimpleMover.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "foundation/math/SmoothDamp.h"
#include "game/world/rope/IKBody.h"
#include "game/world/rope/IKUtils.h"

namespace game {

engine::Transform* SimpleMoverBase::PivotOrSelf() const {
    engine::Transform* pivot = bodyPivot.Get();
    return pivot ? pivot : &GetTransform();
}

void SimpleMoverBase::Update() {
    if (canAutoMove && canWalkWall && canWalkFall) AutoMove();
    CheckFloorDistance();
}

void SimpleMoverBase::AutoMove() {
    engine::Transform& t = GetTransform();
    const float dt = GetTime().DeltaTime();
    SetPosition(t.Position() + speedMov * dt * (t.Right() * directionMov.x + t.Forward() * directionMov.z));
}

void SimpleMoverBase::CheckFloorDistance() {
    engine::Physics& physics = engine::Physics::Of(GetEngine());
    const float far = std::numeric_limits<float>::infinity();
    const glm::vec3 down(0.f, -1.f, 0.f);
    // A miss keeps the previous ground height, so SetPosition still has a band to work with.
    if (auto hit = physics.Raycast(PivotOrSelf()->Position(), down, far, groundLayer)) raycastHitPoint = hit->point;
    engine::Transform& t = GetTransform();
    // The ray has no length limit, so a deep drop still counts as walkable as long as some ground
    // lies below.
    canWalkFall = physics.Raycast(t.Position(), down, far, groundLayer).has_value();
    // From the object itself: a probe starting the check distance ahead would pass over
    // a wall nearer than that.
    canWalkWall = !physics.Raycast(t.Position(), t.Forward(), forwardCheckDistance, wallLayer).has_value();
}

void SimpleMoverBase::SetPosition(const glm::vec3& p) {
    // With ground at 2 and a range of 0.5 to 1.5 the band is 2.5 to 3.5: a height of 4 is cut to
    // 3.5, and one inside eases towards 3.
    const float low = raycastHitPoint.y + groundDistanceRange.x;
    const float high = raycastHitPoint.y + groundDistanceRange.y;
    float height = p.y;
    if (p.y > high) {
        height = high;
    } else if (p.y < low) {
        height = low;
    } else {
        const float dt = GetTime().DeltaTime();
        // The smoothing time grows with the frame, 0.028 s for a damp of 1.4 at 0.02 s, and is at
        // least one frame long.
        height = foundation::SmoothDamp(p.y, (low + high) / 2.f, heightRef, dt * std::max(1.f, heightDamp),
                                        std::numeric_limits<float>::infinity(), dt);
    }
    GetTransform().SetPosition({p.x, height, p.z});
}

void SimpleMover::Awake() {
    // Without a body the pivot stays empty and PivotOrSelf falls back to the object's own
    // transform.
    if (IKBody* body = GetGameObject().GetComponent<IKBody>()) bodyPivot = body->bodyPivot;
    // Unit length keeps a diagonal such as (1, 0, 1) from moving faster than speedMov; a zero
    // direction stays zero.
    directionMov = IKUtils::SafeNormalize(directionMov);
}

} // namespace game
