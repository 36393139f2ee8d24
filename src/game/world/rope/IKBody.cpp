/*
 * Drives the legs and tails of a body and tilts it to the ground and to its movement. Prepare
 * links the limbs once and sorts the legs into groups; one group at a time may step, and a step by
 * one of its legs passes the turn on. ManualUpdate finds the ground, tilts the pivot and updates
 * the limbs only if the body moved or turned. It ends by storing the pose that the next call
 * compares against.
 */
#include "game/world/rope/IKBody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "game/world/rope/IKManager_Freeform.h"
#include "game/world/rope/IKManager_Step.h"
#include "game/world/rope/IKUtils.h"

namespace game {

namespace {

constexpr float DEG = 3.14159265358979f / 180.f;

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
    const float sq = glm::dot(normal, normal);
    if (sq < std::numeric_limits<float>::min()) return v;
    // Dividing by the squared length allows a normal of any length: (1,1,0) against (0,2,0) loses
    // (0,2,0) times 2/4 and leaves (1,0,0).
    return v - normal * (glm::dot(v, normal) / sq);
}

/// Degrees from `from` to `to`, signed by the up component of their cross product.
float SignedAngleAboutUp(const glm::vec3& from, const glm::vec3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-15f) return 0.f;
    // Rounding can push the quotient just past 1, where acos has no result, hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(from, to) / lengths, -1.f, 1.f)) / DEG;
    return glm::cross(from, to).y >= 0.f ? angle : -angle;
}

glm::quat Euler(const glm::vec3& degrees) { return engine::Transform::FromEulerDegrees(degrees); }

} // namespace

engine::Transform& IKBody::Pivot() const {
    engine::Transform* pivot = bodyPivot.Get();
    return pivot ? *pivot : GetTransform();
}

void IKBody::Start() { Prepare(); }

void IKBody::Prepare() {
    // Start and ManualUpdate both come here, and whichever is first does the work, so the leg
    // signals are subscribed once.
    if (_prepared) return;
    _prepared = true;
    // The map sorts by group number, which sets the order of turns: legs with groups 5, 2, 5
    // become {1} and then {0, 2}. These are indices into legs, so that list must keep its order
    // afterwards.
    std::map<int, std::vector<std::size_t>> byGroup;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        IKManager_Step* leg = legs[i].Get();
        if (!leg) continue;
        leg->HasBodyParent(true);
        byGroup[leg->legGroup].push_back(i);
        engine::Handle<IKBody> self(this);
        engine::Handle<IKManager_Step> handle(leg);
        _subscriptions.Add(leg->hasStepped().Subscribe([self, handle](const foundation::Unit&) {
            if (IKBody* body = self.Get()) body->UpdateSteppers(handle.Get());
        }));
    }
    for (auto& [group, members] : byGroup) groupBind.push_back(std::move(members));
    for (auto& tail : tails)
        if (IKManager_Freeform* t = tail.Get()) t->HasBodyParent(true);
    EnableSteppers();
    StoreTarget();
}

void IKBody::EnableSteppers() {
    for (std::size_t g = 0; g < groupBind.size(); ++g)
        for (std::size_t i : groupBind[g])
            if (IKManager_Step* leg = legs[i].Get()) leg->CanStep(g == currentAllowedSteppers);
}

void IKBody::UpdateSteppers(IKManager_Step* leg) {
    if (groupBind.empty() || currentAllowedSteppers >= groupBind.size()) return;
    const auto& allowed = groupBind[currentAllowedSteppers];
    const bool inAllowed =
        std::any_of(allowed.begin(), allowed.end(), [&](std::size_t i) { return legs[i].Get() == leg; });
    if (!inAllowed) return;
    // The first step of any leg in the allowed group ends that group's turn. With two groups the
    // turn goes 0, 1, 0; a single group keeps it.
    currentAllowedSteppers = (currentAllowedSteppers + 1) % groupBind.size();
    EnableSteppers();
}

void IKBody::StoreTarget() {
    prevTargetPos = GetTransform().Position();
    prevBodyRot = Pivot().Rotation();
}

void IKBody::ManualUpdate() {
    Prepare();
    engine::Transform& pivot = Pivot();
    // If the ray finds no ground, the last hit point and normal stay in use.
    if (auto hit = engine::Physics::Of(GetEngine()).Raycast(pivot.Position(), {0.f, -1.f, 0.f},
                                                            std::numeric_limits<float>::infinity(), groundLayer)) {
        raycastHitPoint = hit->point;
        raycastHitNormal = hit->normal;
    }
    if (enableBodyTilt) Tilt();
    const glm::vec3 delta = GetTransform().Position() - prevTargetPos;
    const bool moved = glm::dot(delta, delta) >= 1e-10f;
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // The limit is about 0.16 degrees, and as Tilt has already run, a turn made by the tilt counts
    // too.
    const bool turned = std::abs(glm::dot(pivot.Rotation(), prevBodyRot)) <= 0.999999f;
    if (!moved && !turned) {
        StoreTarget();
        return;
    }
    for (auto& leg : legs)
        if (IKManager_Step* l = leg.Get()) l->ManualUpdate();
    for (auto& tail : tails)
        if (IKManager_Freeform* t = tail.Get()) t->ManualUpdate();
    StoreTarget();
}

void IKBody::Tilt() {
    engine::Transform& body = GetTransform();
    engine::Transform& pivot = Pivot();
    // This is the last movement reversed, in the body's own axes: 0.1 forward gives z = -0.1. It
    // needs the position stored by the previous call, so StoreTarget must not run before Tilt.
    const glm::vec3 m = body.InverseTransformDirection(prevTargetPos - body.Position());
    const glm::vec3 up(0.f, 1.f, 0.f);
    const glm::vec3 n = glm::mix(up, raycastHitNormal, std::clamp(slopeTiltContribution, 0.f, 1.f));
    const glm::vec3 f = ProjectOnPlane(body.Forward(), n);
    const glm::vec3 r = ProjectOnPlane(body.Right(), n);
    const float pitch = SignedAngleAboutUp(f, body.Forward());
    const float roll = SignedAngleAboutUp(r, body.Right());
    const glm::quat slope = glm::angleAxis(pitch * DEG, body.Right()) * glm::angleAxis(roll * DEG, body.Forward()) *
                            body.Rotation();
    const float multiplier = std::max(0.f, bodyTiltMultiplier);
    // Each clamp needs a range whose x is not above its y.
    const glm::quat sway = Euler(pivot.Right() * defaultTilt) *
                           Euler(pivot.Forward() * std::clamp(m.x * multiplier, tiltRange_X.x, tiltRange_X.y)) *
                           Euler(pivot.Right() * -std::clamp(m.z * multiplier, tiltRange_Y.x, tiltRange_Y.y));
    const float dt = GetTime().DeltaTime();
    // The smoothing time is a multiple of the frame's length: a damp of 10 at 0.02 s gives 0.2 s.
    pivot.SetRotation(IKUtils::QuaternionSmoothDamp(pivot.Rotation(), sway * slope, refTiltRot,
                                                    dt * std::max(0.f, bodyTiltDamp), dt));
}

} // namespace game
