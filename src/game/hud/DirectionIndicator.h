#pragma once

#include <vector>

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

/// The quest arrows over the player. It keeps the units the map announces, the ones a
/// quest arrow could point at; without arrows to show it stays inert otherwise.
class QuestsIndicatorsController : public engine::Component {
public:
    void Init(PlayerView* player) { _player = player; }
    /// A unit came to / left the map; a unit told twice is kept once.
    void OnUnitCreated(UnitView* unit);
    void OnUnitDied(UnitView* unit);
    /// The announced units that have not died and still live, in the order they came.
    std::vector<UnitView*> Units() const;
    PlayerView* Player() const { return _player; }

    std::string_view TypeName() const override { return "QuestsIndicatorsController"; }

private:
    PlayerView* _player = nullptr;
    std::vector<engine::Handle<UnitView>> _units;
};

} // namespace game
