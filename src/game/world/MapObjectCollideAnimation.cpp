/*
 * Turns trigger enters and exits into one "on" and one "off" animation by keeping a list of the
 * objects inside. Play passes false for looping and does nothing without a controller, while the
 * list is kept up either way.
 */
#include "game/world/MapObjectCollideAnimation.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace game {

const AnimationData& MapObjectCollideAnimation::ON() {
    static const AnimationData data("on");
    return data;
}

const AnimationData& MapObjectCollideAnimation::OFF() {
    static const AnimationData data("off");
    return data;
}

void MapObjectCollideAnimation::Play(const AnimationData& animation) {
    if (AbstractAnimationController* controller = _animationController.Get()) controller->Play(animation, false);
}

void MapObjectCollideAnimation::OnTriggerEnter(engine::Collider& other) {
    // Tested before the object is added, so only the first arrival starts "on".
    if (_collidedObjects.empty()) Play(ON());
    _collidedObjects.emplace_back(&other.GetGameObject());
}

void MapObjectCollideAnimation::OnTriggerExit(engine::Collider& other) {
    const engine::Handle<engine::GameObject> object(&other.GetGameObject());
    auto it = std::find(_collidedObjects.begin(), _collidedObjects.end(), object);
    // Erases a single entry, so an object that entered twice must exit twice before "off" plays.
    if (it != _collidedObjects.end()) _collidedObjects.erase(it);
    if (_collidedObjects.empty()) Play(OFF());
}

} // namespace game
