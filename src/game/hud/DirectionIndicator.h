#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

/// An arrow over the player pointing at a target; shown or hidden by its owner.
class DirectionIndicator : public engine::Component {
public:
    void SetDirection(engine::Transform* target) { _target = target; }
    engine::Transform* Target() const { return _target.Get(); }
    void SetShown(bool shown) { GetGameObject().SetActive(shown); }
    bool IsShown() const { return GetGameObject().ActiveSelf(); }

    std::string_view TypeName() const override { return "DirectionIndicator"; }

protected:
    void LateUpdate() override {
        engine::Transform* target = _target.Get();
        if (!target) return;
        glm::vec3 aim = target->Position();
        aim.y = GetTransform().Position().y;
        if (aim != GetTransform().Position()) GetTransform().LookAt(aim);
    }

private:
    engine::Handle<engine::Transform> _target;
};

class PlayerView;
class UnitView;

/// The quest arrows over the player. Without quest targets to show it stays inert.
class QuestsIndicatorsController : public engine::Component {
public:
    void Init(PlayerView* player) { _player = player; }
    void OnUnitCreated(UnitView* /*unit*/) {}
    void OnUnitDied(UnitView* /*unit*/) {}
    PlayerView* Player() const { return _player; }

    std::string_view TypeName() const override { return "QuestsIndicatorsController"; }

private:
    PlayerView* _player = nullptr;
};

} // namespace game
