#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/routine/Routine.h"
#include "foundation/core/Lifetime.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/tween/Tween.h"

namespace engine {
class Animator;
class Component;
}

/// Waits and promise adapters: time and engine activity turned into promises. Main
/// thread only. Frame-spanning work runs as routines on the host component that the
/// central object sets once.
namespace game::Utils {

/// The component that hosts the routines below; held weakly, so a destroyed host counts
/// as none.
void SetMainContainer(engine::Component* host);
engine::Component* MainContainer();

/// Starts the routine on the host; without a host logs "_mb is null" and starts nothing.
void StartCoroutine(engine::Routine routine);

/// Resolved after `seconds` of scaled game time by a routine on the host; at once for
/// exactly 0. Without an active host it logs "_mb is null or inactive" and stays pending.
foundation::Promise<void> Wait(float seconds);

/// Resolved by a delayed call of the tween engine (unscaled time when
/// `ignoreTimeScale`) linked to `link`: when the link ends first the promise stays
/// pending. Needs no host.
foundation::Promise<void> Wait(float seconds, foundation::LifetimeHandle link, bool ignoreTimeScale);

/// Resolved at the `count`-th frame tick after the call; at once for 0 or less.
foundation::Promise<void> NextFrame(int count);
/// Calls `action` where `NextFrame(count).Then(action)` would, without the promises: no
/// allocation for a small action (a handle or two) once earlier waits have ended. A throw
/// is logged as a frame listener's.
void NextFrame(int count, std::function<void()> action);

/// Calls `action` at every frame tick until the returned subscription is disposed.
foundation::Disposable ForEachFrame(std::function<void()> action);
/// Calls `action` once per `seconds` of scaled time, the first one period from now.
foundation::Disposable ForEachTime(float seconds, std::function<void()> action);
foundation::Disposable ForEachSecond(std::function<void()> action);

/// Settle only while still pending; never raise.
inline void ResolveOnce(foundation::Promise<void> promise) { promise.TryResolve(); }
template <class T, class V>
void ResolveOnce(foundation::Promise<T> promise, V&& value) {
    promise.TryResolve(std::forward<V>(value));
}
template <class T>
void RejectOnce(foundation::Promise<T> promise, std::exception_ptr error) {
    promise.TryReject(std::move(error));
}

/// Resolved once `isDone` holds: at once when it already does, else checked by a
/// routine on the host at once and then once per frame.
foundation::Promise<void> AsyncOperationToPromise(std::function<bool()> isDone);
/// The same for an engine operation that answers `IsDone()`.
template <class Operation>
foundation::Promise<void> AsyncOperationToPromise(std::shared_ptr<Operation> operation) {
    if (!operation) return foundation::Promise<void>::Resolved();
    return AsyncOperationToPromise([operation] { return operation->IsDone(); });
}

/// Resolved when the tween (or sequence) completes, rejected with no exception object
/// when it is killed first. The tween's earlier OnComplete and OnKill run first, before
/// the promise settles. A kept tween that has already completed gives a resolved promise;
/// a handle that is no longer active a rejected one.
foundation::Promise<void> ToPromise(foundation::Tween tween);

/// Plays the animator's state `name` and resolves once it has become current and played
/// to its end, or once the animator is gone. A state the animator does not have resolves
/// at once (it would never become current); so does a missing animator. Without a host
/// it logs "_mb is null" and resolves at once, so no caller waits for ever.
foundation::Promise<void> PlayAnimation(engine::Animator* animator, const std::string& name);

} // namespace game::Utils
