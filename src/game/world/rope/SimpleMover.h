#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

/// Moves its object over the ground at a height within a range, and stops at a wall
/// ahead or an edge below. `SimpleMover` sits beside an `IKBody` and keeps its pivot at
/// height; `SimpleMoverTarget` keeps its own transform.
class SimpleMoverBase : public engine::Component {
public:
    std::uint32_t groundLayer = 1;
    std::uint32_t wallLayer = 1;
    glm::vec2 groundDistanceRange{0.5f, 1.5f};  ///< min and max height above the ground
    float speedMov = 1.f;                       ///< world units per second
    float heightDamp = 1.4f;                    ///< at least 1
    glm::vec3 directionMov{0.f, 0.f, 1.f};      ///< x sideways, z forward, in the object's frame
    float forwardCheckDistance = 4.f;           ///< world units
    bool canAutoMove = true;
    bool showDebug = true;

    static void Describe(auto& d) {
        d.Field("groundLayer", &SimpleMoverBase::groundLayer);
        d.Field("wallLayer", &SimpleMoverBase::wallLayer);
        d.Field("groundDistanceRange", &SimpleMoverBase::groundDistanceRange);
        d.Field("speedMov", &SimpleMoverBase::speedMov);
        d.Field("heightDamp", &SimpleMoverBase::heightDamp);
        d.Field("directionMov", &SimpleMoverBase::directionMov);
        d.Field("forwardCheckDistance", &SimpleMoverBase::forwardCheckDistance);
        d.Field("canAutoMove", &SimpleMoverBase::canAutoMove);
        d.Field("showDebug", &SimpleMoverBase::showDebug);
    }

    /// Moves to (p.x, a height within the range above the ground, p.z).
    void SetPosition(const glm::vec3& p);
    void AutoMove();
    void CheckFloorDistance();

    bool CanWalkWall() const { return canWalkWall; }
    bool CanWalkFall() const { return canWalkFall; }

protected:
    void Update() override;
    engine::Transform* PivotOrSelf() const;

    engine::Handle<engine::Transform> bodyPivot;
    glm::vec3 raycastHitPoint{0.f};
    float heightRef = 0.f;
    bool canWalkWall = true;
    bool canWalkFall = true;
};

class SimpleMover : public SimpleMoverBase {
public:
    std::string_view TypeName() const override { return "SimpleMover"; }

protected:
    void Awake() override;
};

class SimpleMoverTarget : public SimpleMoverBase {
public:
    std::string_view TypeName() const override { return "SimpleMoverTarget"; }

protected:
    void Awake() override { bodyPivot = &GetTransform(); }
};

} // namespace game
