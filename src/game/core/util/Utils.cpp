/*
 * Turns delays, frame ticks, tweens and animator states into promises or subscriptions. Work
 * written as a coroutine runs on one shared host component, so SetMainContainer has to come before
 * the calls that need it. The linked Wait uses the tween engine instead, and the frame and
 * interval helpers use the frame pump, so these work without a host. A promise is copied into the
 * routine or callback that settles it, while the caller keeps another copy of the same pending
 * result.
 */
#include "game/core/util/Utils.h"

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "foundation/log/LogSink.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"

namespace game::Utils {

namespace {

// The single weak handle behind SetMainContainer and MainContainer; it starts empty, so
// MainContainer gives null until a host is set.
engine::Handle<engine::Component>& Host() {
    static engine::Handle<engine::Component> host;
    return host;
}

// Routines take their state by value: the coroutine frame owns it.
engine::Routine WaitRoutine(double seconds, foundation::Promise<void> promise) {
    co_await engine::WaitForSeconds{seconds};
    promise.TryResolve();
}

engine::Routine DoneRoutine(std::function<bool()> isDone, foundation::Promise<void> promise) {
    // Testing first lets a condition that already holds resolve without suspending the routine.
    if (!isDone()) co_await engine::WaitUntil{isDone};
    promise.TryResolve();
}

engine::Routine PlayRoutine(engine::Handle<engine::Animator> animator, std::int32_t state,
                            foundation::Promise<void> promise) {
    // Looks the animator up afresh on each call, because it may be destroyed while the routine is
    // suspended. Only layer 0 is examined, the layer PlayAnimation plays on.
    auto current = [animator, state] {
        engine::Animator* a = animator.Get();
        return a && a->GetCurrentAnimatorStateInfo(0).shortNameHash == state;
    };
    // The play request takes effect on a later frame.
    while (animator.Get() && !current()) co_await engine::NextFrame{};
    // A normalizedTime of 1 marks one full pass of the state. The wait also ends when another
    // state takes over, so an interrupted animation still resolves the promise. current() must be
    // tested first: it proves the animator is alive before it is dereferenced.
    while (current() && animator.Get()->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.f)
        co_await engine::NextFrame{};
    promise.TryResolve();
}

} // namespace

void SetMainContainer(engine::Component* host) { Host() = engine::Handle<engine::Component>(host); }

engine::Component* MainContainer() { return Host().Get(); }

void StartCoroutine(engine::Routine routine) {
    engine::Component* host = MainContainer();
    if (!host) {
        foundation::LogSink::Warning("_mb is null");
        return;
    }
    host->StartRoutine(std::move(routine));
}

foundation::Promise<void> Wait(float seconds) {
    foundation::Promise<void> promise;
    // Only exactly 0 resolves here, before the host is looked at; a negative value goes on to the
    // routine.
    if (seconds == 0.f) {
        promise.TryResolve();
        return promise;
    }
    engine::Component* host = MainContainer();
    if (host && host->GetGameObject().ActiveSelf()) {
        host->StartRoutine(WaitRoutine(seconds, promise));
    } else {
        foundation::LogSink::Warning("_mb is null or inactive");
    }
    return promise;
}

foundation::Promise<void> Wait(float seconds, foundation::LifetimeHandle link, bool ignoreTimeScale) {
    foundation::Promise<void> promise;
    foundation::TweenEngine::Default()
        .DelayedCall(seconds, [promise]() mutable { promise.TryResolve(); }, ignoreTimeScale)
        .SetLink(std::move(link));
    return promise;
}

foundation::Promise<void> NextFrame(int count) {
    foundation::Promise<void> promise;
    if (count <= 0) {
        promise.TryResolve();
        return promise;
    }
    struct State {
        int left;
        foundation::Disposable subscription;
        foundation::Promise<void> promise;
    };
    // The state has to exist before Subscribe, since the listener captures it; its subscription
    // field is filled in from the result.
    auto state = std::make_shared<State>(State{count, {}, promise});
    // The listener holds the state until it disposes itself on the last tick.
    state->subscription = foundation::FramePump::Default().EveryFrame().Subscribe([state](const long long&) {
        // With a count of 2 the first tick leaves 1 and returns, and the second reaches 0 and
        // resolves.
        if (--state->left > 0) return;
        auto subscription = state->subscription;
        // Unsubscribing comes before resolving, so the listener is already detached when the
        // promise settles.
        subscription.Dispose();
        state->promise.TryResolve();
    });
    return promise;
}

void NextFrame(int count, std::function<void()> action) {
    foundation::FramePump::Default().After(count, std::move(action));
}

foundation::Disposable ForEachFrame(std::function<void()> action) {
    return foundation::FramePump::Default().EveryFrame().Subscribe([action = std::move(action)](const long long&) {
        // An empty action is tolerated; the subscription then ticks without doing anything.
        if (action) action();
    });
}

foundation::Disposable ForEachTime(float seconds, std::function<void()> action) {
    return foundation::FramePump::Default().Interval(seconds).Subscribe(
        [action = std::move(action)](const long long&) {
            if (action) action();
        });
}

foundation::Disposable ForEachSecond(std::function<void()> action) { return ForEachTime(1.f, std::move(action)); }

foundation::Promise<void> AsyncOperationToPromise(std::function<bool()> isDone) {
    // An empty function counts as done. Otherwise the condition is tested here and again when the
    // routine starts, so it should be cheap and free of side effects.
    if (!isDone || isDone()) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> promise;
    // Without a host StartCoroutine only logs, and the returned promise stays pending.
    StartCoroutine(DoneRoutine(std::move(isDone), promise));
    return promise;
}

foundation::Promise<void> ToPromise(foundation::Tween tween) {
    // Activity is tested before completion, so a completed tween counts as resolved only while its
    // handle is still active.
    if (!tween.IsActive()) {
        return foundation::Promise<void>::Rejected(std::invalid_argument("ToPromise of a tween that is not active"));
    }
    if (tween.IsComplete()) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> promise;
    // Every kind of tween keeps the callbacks it had and settles on kill too, so no
    // promise is left pending by a kill and no earlier completion is lost.
    auto previousComplete = tween.CompleteCallback();
    auto previousKill = tween.KillCallback();
    tween.OnComplete([promise, previousComplete]() mutable {
        if (previousComplete) previousComplete();
        promise.TryResolve();
    });
    tween.OnKill([promise, previousKill]() mutable {
        if (previousKill) previousKill();
        // A kill that follows completion finds the promise already resolved, and TryReject then
        // changes nothing.
        promise.TryReject(nullptr);
    });
    return promise;
}

foundation::Promise<void> PlayAnimation(engine::Animator* animator, const std::string& name) {
    if (!animator) return foundation::Promise<void>::Resolved();
    const std::int32_t state = engine::Animator::StringToHash(name);
    animator->SetEnabled(true);
    if (!animator->Play(state, 0)) return foundation::Promise<void>::Resolved();
    engine::Component* host = MainContainer();
    if (!host) {
        foundation::LogSink::Warning("_mb is null");
        return foundation::Promise<void>::Resolved();
    }
    foundation::Promise<void> promise;
    // The routine gets a weak handle rather than the raw pointer, so destroying the animator ends
    // its loops and resolves the promise.
    host->StartRoutine(PlayRoutine(engine::Handle<engine::Animator>(animator), state, promise));
    return promise;
}

} // namespace game::Utils
