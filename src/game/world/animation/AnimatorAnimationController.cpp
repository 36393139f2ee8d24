/*
 * Plays animator states by name hash and turns their end into promises. Play settles the previous
 * promise, starts the state through PlayAnimationInternal and, for a non-looping one, leaves a
 * per-frame watch in _subscription that resolves the new promise. OnChangeStage keeps a separate
 * watch for callers that wait before any Play. SetAlpha also switches the animator on or off, so
 * fading and playing act on the same component. The animator is held by handle and checked before
 * use, as it can disappear before the controller does.
 */
#include "game/world/animation/AnimatorAnimationController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/util/Utils.h"
#include "game/ui/ColorUtils.h"

namespace game {

// Stops both frame watches even when OnDestroy has not run.
AnimatorAnimationController::~AnimatorAnimationController() {
    _subscription.Dispose();
    _stageWatch.Dispose();
}

void AnimatorAnimationController::Awake() {
    // An animator already bound through Init is kept; the search among the children is for
    // controllers that were given none.
    if (!_animator.Get()) Init(GetGameObject().GetComponentInChildren<engine::Animator>(true));
}

void AnimatorAnimationController::OnDestroy() {
    // The watches stop before the base class lets the waiting flows go on, so no frame callback
    // acts on a controller that is being taken down.
    DisposeSubscription();
    _stageWatch.Dispose();
    AbstractAnimationController::OnDestroy();
}

void AnimatorAnimationController::Init(engine::Animator* anim) {
    _animator = engine::Handle<engine::Animator>(anim);
    // Pause and any transparency below 1 switch the animator off. Without this setting it would
    // lose its state and start over when switched on again.
    if (anim) anim->SetKeepStateOnDisable(true);
}

void AnimatorAnimationController::DisposeSubscription() {
    _subscription.Dispose();
    _subscription = {};
}

bool AnimatorAnimationController::AnimatorActive() const {
    // The parameter setters ask this first: on an inactive object the call is dropped, and the
    // value is not kept for later.
    engine::Animator* a = _animator.Get();
    return a && a->GetGameObject().ActiveInHierarchy();
}

bool AnimatorAnimationController::PlayOnInvisible() const {
    engine::Animator* a = _animator.Get();
    // Any culling mode other than AlwaysAnimate reads as false, and writing false back sets
    // CullCompletely.
    return a && a->CullingMode() == engine::AnimatorCullingMode::AlwaysAnimate;
}

void AnimatorAnimationController::SetPlayOnInvisible(bool value) {
    if (engine::Animator* a = _animator.Get())
        a->SetCullingMode(value ? engine::AnimatorCullingMode::AlwaysAnimate : engine::AnimatorCullingMode::CullCompletely);
}

// Starts a state and returns the promise for its end. Repeated requests are sorted out first, then
// the old promise and watch are ended before the new ones are stored, so that one play at a time
// is current. A looping state resolves its promise as soon as it has started and stays current; a
// non-looping one stays current until its end is seen.
AbstractAnimationController::Promise AnimatorAnimationController::Play(const AnimationRef& animation, bool loop) {
    // A controller on its way out plays nothing; its waiters were released in OnDestroy.
    if (IsDestroying() || GetGameObject().IsDestroying()) return Promise::Resolved();
    // The same state asked again while it runs keeps being watched: its caller gets the
    // pending promise, and the state can be played again once it has ended.
    if (animation == CurrentPlayingAnimation() && IsPlayPending()) return *CurrentPlayAnimationPromise();
    ResolvePlayPromise();
    DisposeSubscription();
    // Equal here means a play whose promise is already settled, such as a running loop: a second
    // Play of "idle" with loop gets the resolved promise and the state does not restart. A
    // finished non-looping state was cleared from current, so it gets past this line and plays
    // again.
    if (animation == CurrentPlayingAnimation() && CurrentPlayAnimationPromise()) return *CurrentPlayAnimationPromise();
    SetCurrentPlayingAnimation(animation);
    if (!_animator.Get() || !animation) {
        ClearCurrentPlayingAnimation();
        return StoreResolvedPlayPromise();
    }
    // Stored before the state starts, so that IsPlayPending is already true while
    // PlayAnimationInternal runs.
    Promise current = StorePendingPlayPromise();
    SetLastPlayingAnimation(animation);
    Started started = PlayAnimationInternal(*animation, loop);
    // Only what actually played counts as current.
    if (!started.played) ClearCurrentPlayingAnimation();
    engine::Handle<engine::Component> self(this);
    started.done.Then([self, loop, current]() mutable {
        auto* controller = static_cast<AnimatorAnimationController*>(self.Get());
        // The promise is compared as well, because another Play may have taken over by now;
        // without that check a late end would clear the newer animation.
        if (controller && !loop && controller->CurrentPlayAnimationPromise() &&
            *controller->CurrentPlayAnimationPromise() == current)
            controller->ClearCurrentPlayingAnimation();
        // Resolved even if the controller is gone. The Try form allows for a promise that
        // ResolvePlayPromise has settled earlier.
        current.TryResolve();
    });
    return current;
}

// Needs a bound animator, which Play has checked. On an inactive object nothing starts: the result
// is a resolved promise with played false, and Play then clears the current animation.
AnimatorAnimationController::Started AnimatorAnimationController::PlayAnimationInternal(const AnimationData& animation,
                                                                                        bool loop) {
    engine::Animator* animator = _animator.Get();
    if (!animator->GetGameObject().ActiveInHierarchy()) return {Promise::Resolved(), false};
    const bool playOnInvisible = PlayOnInvisible();
    // An animator culled off screen does not advance, so the end would never be seen. The earlier
    // mode comes back at once for a loop, which has no watch, and otherwise when the watch sees
    // the end.
    SetPlayOnInvisible(true);
    animator->SetEnabled(true);
    animator->Play(animation.Hash());
    if (loop) {
        SetPlayOnInvisible(playOnInvisible);
        return {Promise::Resolved(), true};
    }
    Promise done;
    DisposeSubscription();
    engine::Handle<engine::Component> self(this);
    engine::Handle<engine::Animator> watched = _animator;
    const std::int32_t hash = animation.Hash();
    _subscription = foundation::AddTo(
        Utils::ForEachFrame([self, watched, hash, playOnInvisible, done]() mutable {
            auto* controller = static_cast<AnimatorAnimationController*>(self.Get());
            engine::Animator* a = watched.Get();
            if (!controller) return;
            if (!a) {
                controller->DisposeSubscription();
                return;
            }
            // A switched-off animator stands still and would not reach its end, so the watch
            // switches it on again, even after Pause.
            if (!a->IsActiveAndEnabled()) a->SetEnabled(true);
            const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
            // The state is over at time 1 or when layer 0 shows another state. At 0.98 with the
            // same hash the watch goes on; at 1.02 it ends, and so it does at 0.6 if a transition
            // has led elsewhere.
            if (info.normalizedTime < 1.f && info.shortNameHash == hash) return;
            // The mode goes back before the promise settles, because a waiter may call Play, which
            // reads the mode again.
            controller->SetPlayOnInvisible(playOnInvisible);
            Promise settle = done;  // the subscription holding `done` goes now
            // Must come before TryResolve: a waiter may start the next Play, whose watch goes into
            // the same _subscription and would be the one disposed.
            controller->DisposeSubscription();
            settle.TryResolve();
        }),
        animator->Lifetime());
    // The watch holds a copy of done, and resolving that copy settles the promise returned here.
    return {done, true};
}

AbstractAnimationController::Promise AnimatorAnimationController::OnCompleteCurrentAnimation() {
    // After a first Play this is that latest play's promise, which may be resolved already. The
    // stage watch serves only the time before it.
    if (CurrentPlayAnimationPromise()) return *CurrentPlayAnimationPromise();
    return OnChangeStage();
}

AbstractAnimationController::Promise AnimatorAnimationController::OnChangeStage() {
    Promise done;
    engine::Animator* animator = _animator.Get();
    if (!animator) return done;
    // The state on layer 0 at the time of the call is the reference; the promise resolves in the
    // first frame that shows a different hash.
    const std::int32_t start = animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
    engine::Handle<engine::Animator> watched = _animator;
    _stageWatch.Dispose();
    // The callback has to dispose its own subscription, which exists only once AddTo has returned.
    // The shared token is created first and filled in afterwards, so the callback can reach it.
    auto token = std::make_shared<foundation::Disposable>();
    *token = foundation::AddTo(Utils::ForEachFrame([watched, start, done, token]() mutable {
                                   engine::Animator* a = watched.Get();
                                   if (!a) return;
                                   if (!a->IsActiveAndEnabled()) a->SetEnabled(true);
                                   if (a->GetCurrentAnimatorStateInfo(0).shortNameHash == start) return;
                                   // Disposing may destroy this callback with its captures, so the
                                   // promise and the token are first copied to locals that outlive
                                   // it.
                                   Promise settle = done;
                                   auto keep = token;
                                   keep->Dispose();
                                   settle.TryResolve();
                               }),
                               animator->Lifetime());
    // Kept as a member too, so that OnDestroy, the destructor or a later call can stop the watch.
    _stageWatch = *token;
    return done;
}

glm::vec2 AnimatorAnimationController::GetBoneLocalPosition(const std::string& boneName) const {
    engine::Animator* a = _animator.Get();
    if (!a) return glm::vec2(0.f);
    // Searched from the animator's object, which may be a child of the controller's own.
    engine::GameObject* child = a->GetGameObject().FindChild(boneName);
    if (!child) return glm::vec2(0.f);
    const glm::vec3 p = child->GetTransform().LocalPosition();
    return {p.x, p.y};
}

bool AnimatorAnimationController::HasBone(const std::string& boneName) const {
    engine::Animator* a = _animator.Get();
    return a && a->GetGameObject().FindChild(boneName) != nullptr;
}

bool AnimatorAnimationController::HasAnimation(const AnimationRef& animation) const {
    engine::Animator* a = _animator.Get();
    if (!a || !animation) return false;
    // Any layer counts here, whereas the end of a state is watched on layer 0 alone.
    for (int layer = 0; layer < a->LayerCount(); ++layer)
        if (a->HasState(layer, animation->Hash())) return true;
    return false;
}

bool AnimatorAnimationController::Enabled() const {
    engine::Animator* a = _animator.Get();
    return a && a->Enabled();
}

void AnimatorAnimationController::SetEnabled(bool value) {
    if (engine::Animator* a = _animator.Get()) a->SetEnabled(value);
}

void AnimatorAnimationController::SetAlpha(float value) {
    if (value == _alpha) {
        if (_alphaIsValid) return;
    } else {
        _alphaIsValid = false;
    }
    _alpha = value;
    if (IsDestroying()) return;
    engine::GameObject& go = GetGameObject();
    // Both lists are gathered on first use; the sprite list is dropped and gathered again whenever
    // the animator is switched below.
    if (!_renderers) {
        _renderers.emplace();
        for (auto* r : go.GetComponentsInChildren<engine::SpriteRenderer>(true)) _renderers->emplace_back(r);
    }
    for (auto& h : *_renderers)
        if (auto* r = h.Get()) r->SetColor(ColorUtils::SetAlpha(r->GetColor(), value));
    if (!_skeletonAnimations) {
        _skeletonAnimations.emplace();
        for (auto* s : go.GetComponentsInChildren<engine::SkeletonAnimation>(true)) _skeletonAnimations->emplace_back(s);
    }
    for (auto& h : *_skeletonAnimations)
        if (auto* s = h.Get()) s->Skeleton().SetColor(ColorUtils::SetAlpha(s->Skeleton().GetColor(), value));
    if (engine::Animator* a = _animator.Get()) {
        const bool wasEnabled = a->Enabled();
        // On at exactly 1 and off at any lower value, so that a running animator does not
        // overwrite the faded colours.
        a->SetEnabled(IsAnimatorNeedToBeActive());
        if (a->Enabled() != wasEnabled) {
            // The animator may have written colours while it ran: write them again.
            _alphaIsValid = false;
            _renderers.reset();
            // With the flag false the equal value gets past the first check. Going from 1 to 0.5,
            // the first pass switches the animator off and the second writes 0.5 again, finds no
            // further switch and goes on to the particles. The return keeps the particles from
            // being handled twice.
            SetAlpha(_alpha);
            return;
        }
    }
    for (auto* p : go.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (_alpha == 1.f) p->Play();
        else p->Stop();
    }
}

void AnimatorAnimationController::SetTrigger(const AnimationData& trigger) {
    if (AnimatorActive()) _animator.Get()->SetTrigger(trigger.Hash());
}

void AnimatorAnimationController::SetInteger(const AnimationData& name, std::int32_t value) {
    if (AnimatorActive()) _animator.Get()->SetInteger(name.Hash(), value);
}

void AnimatorAnimationController::SetFloat(const AnimationData& name, float value) {
    if (AnimatorActive()) _animator.Get()->SetFloat(name.Hash(), value);
}

void AnimatorAnimationController::SetBoolean(const AnimationData& name, bool value) {
    if (AnimatorActive()) _animator.Get()->SetBool(name.Hash(), value);
}

std::vector<std::string> AnimatorAnimationController::GetAnimations() const {
    engine::Animator* a = _animator.Get();
    // These are clip names, while Play and HasAnimation go by state names, which can differ.
    return a ? a->ClipNames() : std::vector<std::string>{};
}

} // namespace game
