#pragma once

#include "engine/physics/ColliderId.h"

namespace engine {

/// Receives the trigger events of one collider. `self` is the listener's collider, `other`
/// the one it touches. Calls come from `PhysicsWorld::Step` or, for exits caused by
/// disabling or removing a collider outside a step, from that call.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(ColliderId self, ColliderId other) = 0;
    virtual void OnTriggerStay(ColliderId self, ColliderId other) = 0;
    virtual void OnTriggerExit(ColliderId self, ColliderId other) = 0;
};

} // namespace engine
