/*
 * Passes each call on to the engine's agent through a handle that is looked up anew every time.
 * Once the agent is gone, setters do nothing and getters give the values of an agent that stands
 * still: stopped, no path, zero speed and distance. Path requests also need the agent to be on the
 * mesh.
 */
#include "game/world/units/INavAgent.h"

#include "engine/navigation/NavPath.h"

namespace game {

bool NavMeshAgentAdapter::IsEnabled() const {
    engine::NavMeshAgent* a = _agent.Get();
    return a && a->IsActiveAndEnabled();
}
void NavMeshAgentAdapter::SetEnabled(bool enabled) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetEnabled(enabled);
}
// A disabled agent counts as off the mesh, so callers need not ask `IsEnabled` first.
bool NavMeshAgentAdapter::IsOnNavMesh() const {
    engine::NavMeshAgent* a = _agent.Get();
    return a && a->IsActiveAndEnabled() && a->IsOnNavMesh();
}
// A missing agent reads as stopped, which makes `Bot::Speed` give 0.
bool NavMeshAgentAdapter::IsStopped() const {
    engine::NavMeshAgent* a = _agent.Get();
    return !a || a->IsStopped();
}
void NavMeshAgentAdapter::SetStopped(bool stopped) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetStopped(stopped);
}
float NavMeshAgentAdapter::Speed() const {
    engine::NavMeshAgent* a = _agent.Get();
    return a ? a->Speed() : 0.f;
}
void NavMeshAgentAdapter::SetSpeed(float speed) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetSpeed(speed);
}
void NavMeshAgentAdapter::SetAcceleration(float acceleration) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetAcceleration(acceleration);
}
void NavMeshAgentAdapter::SetAvoidancePriority(int priority) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetAvoidancePriority(priority);
}
bool NavMeshAgentAdapter::PathPending() const {
    engine::NavMeshAgent* a = _agent.Get();
    return a && a->PathPending();
}
bool NavMeshAgentAdapter::HasPath() const {
    engine::NavMeshAgent* a = _agent.Get();
    return a && a->HasPath();
}
float NavMeshAgentAdapter::RemainingDistance() const {
    engine::NavMeshAgent* a = _agent.Get();
    return a ? a->RemainingDistance() : 0.f;
}
float NavMeshAgentAdapter::StoppingDistance() const {
    engine::NavMeshAgent* a = _agent.Get();
    return a ? a->StoppingDistance() : 0.f;
}
glm::vec3 NavMeshAgentAdapter::Velocity() const {
    engine::NavMeshAgent* a = _agent.Get();
    return a ? a->Velocity() : glm::vec3(0.f);
}
void NavMeshAgentAdapter::SetVelocity(const glm::vec3& velocity) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetVelocity(velocity);
}
// Dropped silently when the agent is off the mesh; the caller gets no sign of it.
void NavMeshAgentAdapter::SetDestination(const glm::vec3& target) {
    if (engine::NavMeshAgent* a = _agent.Get(); a && a->IsOnNavMesh()) a->SetDestination(target);
}
bool NavMeshAgentAdapter::TrySetCompletePath(const glm::vec3& target) {
    engine::NavMeshAgent* a = _agent.Get();
    if (!a || !a->IsOnNavMesh()) return false;
    // Kept for its corner storage (main thread only): a search then allocates nothing.
    static engine::NavPath path;
    // A partial path is refused, and the agent keeps the path and stopped state it had.
    if (!a->CalculatePath(target, path) || !path.IsComplete()) return false;
    // Released only after a complete path was found, so a failed search does not set a stopped
    // agent moving.
    if (a->IsStopped()) a->SetStopped(false);
    return a->SetPath(path);
}
void NavMeshAgentAdapter::Warp(const glm::vec3& position) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->Warp(position);
}

} // namespace game
