/*
 * Starts lists of animations when their object is enabled. AnimationHelper links one Play to the
 * next through promises, on a controller that must already sit on the object;
 * CustomAnimationController gets one from the factory and hands its whole list to PlaySequence. In
 * both, Awake binds the controller that OnEnable uses, so it has to run first. Delayed steps hold
 * handles instead of pointers, because the object may be gone when they run.
 */
#include "game/world/animation/AnimationHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/Utils.h"
#include "game/world/animation/AnimationController.h"
#include "game/world/animation/AnimationControllerFactory.h"
#include "game/world/animation/AnimatorAnimationController.h"
#include "game/world/animation/ParticlesView.h"
#include "game/world/animation/SkeletonAnimationControllers.h"

namespace game {

using Promise = foundation::Promise<void>;

void AnimationHelper::Awake() {
    // Finds a controller but does not create one; without it OnEnable does nothing.
    _animator = engine::Handle<AbstractAnimationController>(GetComponent<AbstractAnimationController>());
}

void AnimationHelper::OnEnable() {
    AbstractAnimationController* controller = _animator.Get();
    if (!controller) return;
    if (_startDelay <= 0.f) {
        PlayAll();
        return;
    }
    controller->SetAlpha(0.f);
    engine::Handle<engine::Component> self(this);
    Utils::Wait(_startDelay, GetGameObject().Lifetime(), false).Then([self] {
        auto* helper = static_cast<AnimationHelper*>(self.Get());
        // All is checked again after the wait. If the object is switched off by then, nothing
        // plays and the transparency stays at 0.
        if (!helper || !helper->_animator.Get() || !helper->GetGameObject().ActiveSelf()) return;
        helper->_animator.Get()->SetAlpha(1.f);
        helper->PlayAll();
    });
}

// Builds the whole chain at once; each step runs when the promise before it resolves. With "in",
// "idle" and looping on, "in" plays once and "idle" then loops. With "idle", "wave", "idle" the
// first "idle" is asked to loop too, and "wave" follows once that Play's promise resolves.
void AnimationHelper::PlayAll() {
    engine::Handle<engine::Component> self(this);
    const std::string last = _animations.empty() ? std::string() : _animations.back();
    Promise chain = Promise::Resolved();
    for (const std::string& name : _animations) {
        // Every occurrence of the last name loops, as designers set the lists.
        const bool loop = _loopEndAnimation && name == last;
        // The step keeps its own copy of the name, since _animations may be replaced before it
        // runs.
        chain = chain.Then([self, name, loop]() -> Promise {
            auto* helper = static_cast<AnimationHelper*>(self.Get());
            AbstractAnimationController* controller = helper ? helper->_animator.Get() : nullptr;
            // The rejection is what skips the remaining steps; a resolved promise would let the
            // next one run.
            if (!controller || !helper->GetGameObject().ActiveSelf()) return Promise::Rejected(std::exception_ptr{});
            return controller->Play(AnimationData(name), loop);
        });
    }
    // A hidden object or a lost controller ends the list; that is no fault.
    chain.Catch([](const std::exception_ptr&) {});
}

void CustomAnimationController::SetAnimations(std::vector<std::string> names) {
    _animations = std::move(names);
    _animationDatas.clear();
    for (const auto& n : _animations) _animationDatas.emplace_back(n);
}

void CustomAnimationController::Awake() {
    // Names filled in through Describe bypass SetAnimations, so their hashed records are made
    // here. The by-value parameter copies the list before the member is overwritten.
    if (!_animations.empty()) SetAnimations(_animations);
    _animationController = engine::Handle<AbstractAnimationController>(
        AnimationControllerFactory::CreateAnimationController(GetGameObject()));
}

void CustomAnimationController::OnEnable() {
    AbstractAnimationController* controller = _animationController.Get();
    if (!controller) {
        GameLogger::warning("No animation controller.");
        return;
    }
    if (_animationDatas.empty()) {
        GameLogger::warning("No animations for play.");
        return;
    }
    controller->PlaySequence(_animationDatas, true);
}

// Each string is the key its type is registered under. For AnimationHelper and
// CustomAnimationController it equals TypeName, so change the two together.
void RegisterAnimationComponents() {
    engine::ComponentRegistry::Register<AnimatorAnimationController>("AnimatorAnimationController");
    engine::ComponentRegistry::Register<SkeletonAnimationController>("SkeletonAnimationController");
    engine::ComponentRegistry::Register<SkeletonUiAnimationController>("SkeletonUiAnimationController");
    engine::ComponentRegistry::Register<AnimationController>("AnimationController");
    engine::ComponentRegistry::Register<ParticlesView>("ParticlesView");
    engine::ComponentRegistry::Register<AnimationHelper>("AnimationHelper");
    engine::ComponentRegistry::Register<CustomAnimationController>("CustomAnimationController");
}

} // namespace game
