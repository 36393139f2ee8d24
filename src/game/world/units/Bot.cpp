/*
 * Joins a character to its navigation agent: speed, position and movement state go through the
 * agent when there is one, and fall back to plain values when there is none. `BotStep` runs the
 * character's step first and then, at the checker's pace, the subclass's decision.
 */
#include "game/world/units/Bot.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

namespace game {

void Bot::Init(IUserMapObject* userMapObject, MapBase* map) {
    if (!_agent) {
        if (auto* agent = GetGameObject().GetComponent<engine::NavMeshAgent>()) {
            _agent = std::make_unique<NavMeshAgentAdapter>(*agent);
        }
    }
    if (_agent) {
        _agent->Warp(Position());
        _agent->SetSpeed(_speed);
    }
    CharacterBase::Init(userMapObject, map);
}

void Bot::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    if (_agent) _agent->Warp(position);
}

float Bot::Speed() const {
    if (!_agent) return _speed;
    return _agent->IsStopped() ? 0.f : _agent->Speed();
}

void Bot::SetSpeed(float speed) {
    _speed = speed;
    if (_agent) _agent->SetSpeed(speed);
}

// A bot that cannot travel counts as arrived, so it is never waited for. A path still being
// computed counts as under way, as its distance says nothing yet.
bool Bot::IsReachedDestination() const {
    if (!_agent || !_agent->IsEnabled() || !_agent->IsOnNavMesh()) return true;
    if (_agent->PathPending()) return false;
    if (_agent->RemainingDistance() > _agent->StoppingDistance()) return false;
    if (!_agent->HasPath()) return true;
    const glm::vec3 v = _agent->Velocity();
    return v.x == 0.f && v.y == 0.f && v.z == 0.f;
}

glm::vec2 Bot::MoveDirection() const {
    if (!_agent) return {0.f, 0.f};
    const glm::vec3 v = _agent->Velocity();
    return {v.x, v.z};
}

void Bot::Update() { BotStep(); }

void Bot::BotStep() {
    CharacterStep();
    if (!Inited()) return;
    // `Check` stands first, so it is also called while the bot is locked.
    if (_delayChecker.Check() && !IsLocked()) CheckNoneState();
}

} // namespace game
