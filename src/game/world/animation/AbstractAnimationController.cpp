/*
 * Holds the parts of animation control that do not depend on how a clip is drawn: playing a list
 * in order, jumping to a random time, fading alpha and keeping the promise of the current play.
 * Play, GoToTime, Alpha and SetAlpha do the actual work. Deferred steps reach the controller
 * through a handle, so they can outlive it.
 */
#include "game/world/animation/AbstractAnimationController.h"

#include <memory>
#include <random>

#include "engine/scene/GameObject.h"
#include "foundation/tween/TweenEngine.h"

namespace game {

AbstractAnimationController::Promise AbstractAnimationController::PlaySequence(
    const std::vector<AnimationData>& animations, bool loopLast) {
    // A copy: the caller's list may change while the sequence runs.
    auto list = std::make_shared<const std::vector<AnimationData>>(animations);
    engine::Handle<engine::Component> self(this);
    Promise chain = Promise::Resolved();
    // Each step starts once the promise of the one before has resolved; an empty list gives back
    // the resolved promise at once.
    for (std::size_t i = 0; i < list->size(); ++i) {
        chain = chain.Then([self, list, i, loopLast]() -> Promise {
            auto* controller = static_cast<AbstractAnimationController*>(self.Get());
            if (!controller) return Promise::Resolved();
            // With three animations and loopLast set, only i = 2 loops, since 2 + 1 equals the
            // size.
            const bool loop = loopLast && i + 1 == list->size();
            return controller->Play((*list)[i], loop);
        });
    }
    return chain;
}

bool AbstractAnimationController::HasSkin(const std::string&) const { return false; }

void AbstractAnimationController::GoToRandomTime() {
    // One generator for all controllers, seeded on the first call.
    static std::mt19937 random{std::random_device{}()};
    GoToTime(std::uniform_real_distribution<float>(0.f, 1.f)(random));
}

foundation::Tween AbstractAnimationController::AlphaTween(float endAlpha, float duration) {
    engine::Handle<engine::Component> self(this);
    auto get = [self] {
        auto* c = static_cast<AbstractAnimationController*>(self.Get());
        return c ? c->Alpha() : 0.f;
    };
    auto set = [self](float a) {
        if (auto* c = static_cast<AbstractAnimationController*>(self.Get())) c->SetAlpha(a);
    };
    return foundation::TweenEngine::Default()
        .To<float>(get, set, endAlpha, duration)
        .SetLink(GetGameObject().Lifetime());
}

void AbstractAnimationController::SetCurrentPlayingAnimation(const AnimationRef& animation) {
    _currentPlayingAnimation = animation;
    // A null reference clears the current animation but keeps the last one played.
    if (animation) _lastPlayedAnimation = animation;
}

void AbstractAnimationController::ResolvePlayPromise() {
    // TryResolve, because the stored promise may already be resolved.
    if (_currentPlayAnimationPromise) _currentPlayAnimationPromise->TryResolve();
}

AbstractAnimationController::Promise AbstractAnimationController::StoreResolvedPlayPromise() {
    _currentPlayAnimationPromise = Promise::Resolved();
    return *_currentPlayAnimationPromise;
}

AbstractAnimationController::Promise AbstractAnimationController::StorePendingPlayPromise() {
    // Replaces the stored promise without settling the old one; call ResolvePlayPromise first if
    // someone may still wait on that.
    _currentPlayAnimationPromise = Promise();
    return *_currentPlayAnimationPromise;
}

// Releases whoever waits on the current play, so a running sequence isn't left hanging; steps that
// then find the handle empty resolve at once.
void AbstractAnimationController::OnDestroy() { ResolvePlayPromise(); }

} // namespace game
