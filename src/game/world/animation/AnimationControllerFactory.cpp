/*
 * Picks a controller by the component that drives an object, attaches it and binds that component
 * to it. CreateAnimationController settles whether a present controller is reused and which object
 * is inspected; InitController then tests the component kinds in a fixed order. The inspected
 * object and the one that receives the controller may differ.
 */
#include "game/world/animation/AnimationControllerFactory.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "game/world/animation/AnimationController.h"
#include "game/world/animation/AnimatorAnimationController.h"
#include "game/world/animation/SkeletonAnimationControllers.h"

namespace game::AnimationControllerFactory {

AbstractAnimationController* CreateAnimationController(engine::GameObject& obj, bool force,
                                                       engine::GameObject* targetObject) {
    if (!force) {
        // Looks on obj, never on targetObject. With force this is skipped, so obj can end up with
        // two controllers.
        if (auto* existing = obj.GetComponent<AbstractAnimationController>()) return existing;
    }
    // A target that is being destroyed is passed over and obj is inspected in its place.
    engine::GameObject& search = targetObject && !targetObject->IsDestroying() ? *targetObject : obj;
    return InitController(search, obj);
}

AbstractAnimationController* InitController(engine::GameObject& objForSearch, engine::GameObject& objForAdd) {
    // The first match wins: an object with both an animator and a skeleton gets the animator
    // controller.
    if (auto* animator = objForSearch.GetComponent<engine::Animator>()) {
        auto& controller = objForAdd.AddComponent<AnimatorAnimationController>();
        controller.Init(animator);
        return &controller;
    }
    if (auto* world = objForSearch.GetComponent<engine::SkeletonAnimation>()) {
        auto& controller = objForAdd.AddComponent<SkeletonAnimationController>();
        controller.Init(world);
        return &controller;
    }
    if (auto* ui = objForSearch.GetComponent<engine::SkeletonGraphic>()) {
        auto& controller = objForAdd.AddComponent<SkeletonUiAnimationController>();
        controller.Init(ui);
        return &controller;
    }
    return &objForAdd.AddComponent<AnimationController>();
}

} // namespace game::AnimationControllerFactory
