#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/world/animation/AbstractAnimationController.h"

namespace game {

/// Plays "on" when the first collider enters the object's trigger and "off" when the last
/// one has left; any collider counts, the player's, a bot's or a unit's.
class MapObjectCollideAnimation : public engine::Component, public engine::ITriggerHandler {
public:
    static const AnimationData& ON();
    static const AnimationData& OFF();

    engine::Handle<AbstractAnimationController> _animationController;

    static void Describe(auto& d) { d.Field("_animationController", &MapObjectCollideAnimation::_animationController); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// The objects inside now; one that entered twice is listed twice.
    std::size_t CollidedCount() const { return _collidedObjects.size(); }

    std::string_view TypeName() const override { return "MapObjectCollideAnimation"; }

private:
    void Play(const AnimationData& animation);

    std::vector<engine::Handle<engine::GameObject>> _collidedObjects;
};

} // namespace game
