/*
 * Turns a delay into a promise: exactly zero settles it before returning, and other times leave
 * that to the default tween engine's callback.
 */
#include "game/core/util/PromiseUtils.h"

#include "foundation/tween/TweenEngine.h"

namespace game {

foundation::Promise<void> PromiseUtils::WaitPromise(float time, bool ignoreTimeScale) {
    foundation::Promise<void> promise;
    if (time == 0.f) {
        promise.TryResolve();
        return promise;
    }
    foundation::TweenEngine::Default().DelayedCall(
        time, [promise]() mutable { promise.TryResolve(); }, ignoreTimeScale);
    return promise;
}

} // namespace game
