/*
 * Ties a scene component to an agent held in the engine's `Navigation`. `OnEnable` registers the
 * agent once and stores a handle and an id; the other methods reach it through `Agents()`, which
 * is null before registration and after `OnDestroy`. `_def` keeps a local copy of the settings, so
 * they can be set and read without a registered agent. Commands and queries with no agent behind
 * them do nothing or return a neutral value.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/Engine.h"
#include "engine/navigation/Navigation.h"

#include <algorithm>

namespace engine {

// Covers a component destroyed without `OnDestroy` having run; after `OnDestroy` the handle is
// empty and nothing is removed twice. The pointer must leave `_components`, which holds raw
// pointers to components.
NavMeshAgent::~NavMeshAgent() {
    if (Navigation* n = _navigation.Get()) {
        auto& list = n->_components;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        n->_agents.Remove(_id);
    }
}

NavAgents* NavMeshAgent::Agents() const {
    Navigation* n = _navigation.Get();
    return n ? &n->_agents : nullptr;
}

// The first call registers the agent, with whatever the setters have put in `_def` by then. Later
// calls keep the same id, so the component is never listed twice.
void NavMeshAgent::OnEnable() {
    if (!_navigation.IsValid()) {
        Navigation& n = Navigation::Of(GetEngine());
        _navigation = Handle<Navigation>(&n);
        _id = n._agents.Add(_def, GetTransform().Position());
        n._components.push_back(this);
        return;
    }
    NavAgents& agents = *Agents();
    agents.SetEnabled(_id, true);
    // The object may have been moved while the agent was disabled, so the agent restarts from the
    // transform.
    agents.Warp(_id, GetTransform().Position());
}

void NavMeshAgent::OnDisable() {
    if (NavAgents* a = Agents()) a->SetEnabled(_id, false);
}

void NavMeshAgent::OnDestroy() {
    if (Navigation* n = _navigation.Get()) {
        auto& list = n->_components;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        n->_agents.Remove(_id);
    }
    // With the handle cleared, a later `OnEnable` would register afresh instead of using the
    // removed id.
    _navigation.Reset();
    _id = {};
}

// On success the transform takes the position the agent reports, which may differ from the one
// asked for. On failure the object still moves to `position`, but without navigation it stays
// where it is.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavAgents* a = Agents();
    if (!a) return false;
    bool on = a->Warp(_id, position);
    GetTransform().SetPosition(on ? a->Position(_id) : position);
    return on;
}

bool NavMeshAgent::IsOnNavMesh() const {
    NavAgents* a = Agents();
    return a && a->IsOnNavMesh(_id);
}
bool NavMeshAgent::IsStopped() const {
    NavAgents* a = Agents();
    return a ? a->IsStopped(_id) : false;
}
void NavMeshAgent::SetStopped(bool stopped) {
    if (NavAgents* a = Agents()) a->SetStopped(_id, stopped);
}
float NavMeshAgent::Speed() const {
    NavAgents* a = Agents();
    return a ? a->Speed(_id) : _def.speed;
}
// Like the other setting setters, writes `_def` first: before registration that is the only store,
// and `Add` reads it later.
void NavMeshAgent::SetSpeed(float speed) {
    _def.speed = speed;
    if (NavAgents* a = Agents()) a->SetSpeed(_id, speed);
}
float NavMeshAgent::Acceleration() const {
    NavAgents* a = Agents();
    return a ? a->Acceleration(_id) : _def.acceleration;
}
void NavMeshAgent::SetAcceleration(float acceleration) {
    _def.acceleration = acceleration;
    if (NavAgents* a = Agents()) a->SetAcceleration(_id, acceleration);
}
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    _def.angularSpeed = degreesPerSecond;
    if (NavAgents* a = Agents()) a->SetAngularSpeed(_id, degreesPerSecond);
}
float NavMeshAgent::StoppingDistance() const {
    NavAgents* a = Agents();
    return a ? a->StoppingDistance(_id) : _def.stoppingDistance;
}
void NavMeshAgent::SetStoppingDistance(float distance) {
    _def.stoppingDistance = distance;
    if (NavAgents* a = Agents()) a->SetStoppingDistance(_id, distance);
}
int NavMeshAgent::AvoidancePriority() const {
    NavAgents* a = Agents();
    return a ? a->AvoidancePriority(_id) : _def.avoidancePriority;
}
void NavMeshAgent::SetAvoidancePriority(int priority) {
    _def.avoidancePriority = priority;
    if (NavAgents* a = Agents()) a->SetAvoidancePriority(_id, priority);
}
void NavMeshAgent::SetUpdateRotation(bool update) {
    // The header's `UpdateRotation` reads `_def` alone, so this copy must stay in step with the
    // agent.
    _def.updateRotation = update;
    if (NavAgents* a = Agents()) a->SetUpdateRotation(_id, update);
}
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    NavAgents* a = Agents();
    return a && a->SetDestination(_id, target);
}
glm::vec3 NavMeshAgent::Destination() const {
    NavAgents* a = Agents();
    return a ? a->Destination(_id) : glm::vec3(0.f);
}
bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavPath& path) const {
    NavAgents* a = Agents();
    if (a) return a->CalculatePath(_id, target, path);
    // `path` may hold an earlier result, so it is emptied rather than left looking usable.
    path.status = NavPathStatus::Invalid;
    path.corners.clear();
    return false;
}
bool NavMeshAgent::SetPath(const NavPath& path) {
    NavAgents* a = Agents();
    return a && a->SetPath(_id, path);
}
void NavMeshAgent::ResetPath() {
    if (NavAgents* a = Agents()) a->ResetPath(_id);
}
bool NavMeshAgent::HasPath() const {
    NavAgents* a = Agents();
    return a && a->HasPath(_id);
}
bool NavMeshAgent::PathPending() const {
    NavAgents* a = Agents();
    return a && a->PathPending(_id);
}
// Without navigation this gives 0, which does not mean arrival; `HasPath` is false in that case.
float NavMeshAgent::RemainingDistance() const {
    NavAgents* a = Agents();
    return a ? a->RemainingDistance(_id) : 0.f;
}
glm::vec3 NavMeshAgent::Velocity() const {
    NavAgents* a = Agents();
    return a ? a->Velocity(_id) : glm::vec3(0.f);
}
void NavMeshAgent::SetVelocity(const glm::vec3& velocity) {
    if (NavAgents* a = Agents()) a->SetVelocity(_id, velocity);
}

} // namespace engine
