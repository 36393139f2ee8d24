#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

/// What a bot asks of its navigation-mesh agent; tests drive a fake.
class INavAgent {
public:
    virtual ~INavAgent() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsOnNavMesh() const = 0;
    virtual bool IsStopped() const = 0;
    virtual void SetStopped(bool stopped) = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual void SetAcceleration(float acceleration) = 0;
    virtual void SetAvoidancePriority(int priority) = 0;
    virtual bool PathPending() const = 0;
    virtual bool HasPath() const = 0;
    virtual float RemainingDistance() const = 0;
    virtual float StoppingDistance() const = 0;
    virtual glm::vec3 Velocity() const = 0;
    virtual void SetVelocity(const glm::vec3& velocity) = 0;
    virtual void SetDestination(const glm::vec3& target) = 0;
    /// Gives the agent the path to `target` when a complete one exists; false otherwise.
    virtual bool TrySetCompletePath(const glm::vec3& target) = 0;
    virtual void Warp(const glm::vec3& position) = 0;
};

/// The engine's agent component behind `INavAgent`; every call is inert once it is gone.
class NavMeshAgentAdapter final : public INavAgent {
public:
    explicit NavMeshAgentAdapter(engine::NavMeshAgent& agent) : _agent(&agent) {}

    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;
    bool IsOnNavMesh() const override;
    bool IsStopped() const override;
    void SetStopped(bool stopped) override;
    float Speed() const override;
    void SetSpeed(float speed) override;
    void SetAcceleration(float acceleration) override;
    void SetAvoidancePriority(int priority) override;
    bool PathPending() const override;
    bool HasPath() const override;
    float RemainingDistance() const override;
    float StoppingDistance() const override;
    glm::vec3 Velocity() const override;
    void SetVelocity(const glm::vec3& velocity) override;
    void SetDestination(const glm::vec3& target) override;
    bool TrySetCompletePath(const glm::vec3& target) override;
    void Warp(const glm::vec3& position) override;

private:
    engine::Handle<engine::NavMeshAgent> _agent;
};

} // namespace game
