#pragma once

#include <glm/vec3.hpp>

#include "game/world/units/INavAgent.h"

namespace game::test {

/// A navigation agent that records what its character asks of it; it never reaches
/// anything by itself.
struct NavAgentFake final : INavAgent {
    bool enabled = true, onMesh = true, stopped = false, pending = false, hasPath = false;
    float speed = 0, acceleration = 0, remaining = 0, stopping = 0.1f;
    int priority = -1;
    glm::vec3 velocity{0.f}, destination{0.f};
    /// Set by `SetDestination` only; `paths` counts complete-path requests, `destinations`
    /// every new destination of either kind.
    bool destinationSet = false;
    int paths = 0, destinations = 0;
    /// Off: velocities asked for are ignored, as by an agent off the mesh.
    bool acceptVelocity = true;

    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool e) override { enabled = e; }
    bool IsOnNavMesh() const override { return onMesh; }
    bool IsStopped() const override { return stopped; }
    void SetStopped(bool s) override { stopped = s; }
    float Speed() const override { return speed; }
    void SetSpeed(float s) override { speed = s; }
    void SetAcceleration(float a) override { acceleration = a; }
    void SetAvoidancePriority(int p) override { priority = p; }
    bool PathPending() const override { return pending; }
    bool HasPath() const override { return hasPath; }
    float RemainingDistance() const override { return remaining; }
    float StoppingDistance() const override { return stopping; }
    glm::vec3 Velocity() const override { return velocity; }
    void SetVelocity(const glm::vec3& v) override {
        if (acceptVelocity) velocity = v;
    }
    void SetDestination(const glm::vec3& t) override {
        destination = t;
        destinationSet = true;
        ++destinations;
    }
    bool TrySetCompletePath(const glm::vec3& t) override {
        destination = t;
        ++paths;
        ++destinations;
        return true;
    }
    void Warp(const glm::vec3&) override {}
};

} // namespace game::test
