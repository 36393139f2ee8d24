#pragma once

#include "engine/core/Handle.h"
#include "engine/navigation/NavAgents.h"
#include "engine/scene/Component.h"

namespace engine {

class Navigation;

/// A navigation agent on a scene object. The object's transform follows the agent after
/// every navigation step (its rotation too while `UpdateRotation`). Disabled with the
/// component or its object; off the mesh until placed on one.
class NavMeshAgent : public Component {
public:
    explicit NavMeshAgent(NavAgentDef def = {}) : _def(def) {}
    ~NavMeshAgent() override;

    bool Warp(const glm::vec3& position);
    bool IsOnNavMesh() const;
    bool IsStopped() const;
    void SetStopped(bool stopped);
    float Speed() const;
    void SetSpeed(float speed);
    float Acceleration() const;
    void SetAcceleration(float acceleration);
    void SetAngularSpeed(float degreesPerSecond);
    float StoppingDistance() const;
    void SetStoppingDistance(float distance);
    int AvoidancePriority() const;
    void SetAvoidancePriority(int priority);
    bool UpdateRotation() const { return _def.updateRotation; }
    void SetUpdateRotation(bool update);

    bool SetDestination(const glm::vec3& target);
    glm::vec3 Destination() const;
    bool CalculatePath(const glm::vec3& target, NavPath& path) const;
    bool SetPath(const NavPath& path);
    void ResetPath();
    bool HasPath() const;
    bool PathPending() const;
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);

    static void Describe(auto& d) { d.Field("agent", &NavMeshAgent::_def); }

    NavAgentId Id() const { return _id; }
    std::string_view TypeName() const override { return "NavMeshAgent"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Navigation;
    NavAgents* Agents() const;

    NavAgentDef _def;
    Handle<Navigation> _navigation;
    NavAgentId _id;
};

} // namespace engine
