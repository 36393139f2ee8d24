#pragma once

namespace engine {

class Collider;

/// Implemented by components that want the trigger events of the colliders on their own
/// object. Called during the physics step (or when a collider is disabled or destroyed),
/// also on components that are disabled, so that an object being switched off still
/// hears its exits.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

} // namespace engine
