#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "game/world/TimeDelayChecker.h"
#include "game/world/character/CharacterBase.h"
#include "game/world/units/INavAgent.h"

namespace game {

class MapObjectStayPoint;

/// Base of the characters the navigation mesh steers: units and helper bots. The agent
/// moves the object; the bot decides every 0.1 s of fixed-step time what to do next.
class Bot : public CharacterBase {
public:
    static constexpr float CHECK_DELAY = 0.1f;

    /// Takes the agent (the object's own unless one was given), warps it to the current
    /// position and sets its speed, then the character's `Init`.
    void Init(IUserMapObject* userMapObject, MapBase* map) override;

    /// Moves the object and warps the agent there.
    void SetPosition(const glm::vec3& position);
    glm::vec3 Position() const { return GetTransform().Position(); }

    /// 0 while the agent is stopped, else its speed.
    float Speed() const override;
    void SetSpeed(float speed) override;
    bool IsMoving() const override { return !IsReachedDestination(); }
    glm::vec2 MoveDirection() const override;
    bool IsReachedDestination() const;

    /// Null for a bot without an agent (flying units).
    INavAgent* Agent() const { return _agent.get(); }
    /// Replaces the agent; tests give a fake before `Init`.
    void SetAgent(std::unique_ptr<INavAgent> agent) { _agent = std::move(agent); }

    /// The stay point the bot holds; not owned.
    engine::Handle<MapObjectStayPoint> StayPoint;

protected:
    void Update() override;
    /// The periodic decision of what to do next.
    virtual void CheckNoneState() = 0;
    /// The per-frame step of the bot: the character's step, then the periodic decision.
    void BotStep();

    TimeDelayChecker _delayChecker{CHECK_DELAY};

private:
    std::unique_ptr<INavAgent> _agent;
    float _speed = 0;  // kept for bots without an agent
};

} // namespace game
