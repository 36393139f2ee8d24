#pragma once

#include <stdexcept>
#include <vector>

#include "foundation/promise/Promise.h"

namespace game {

/// Operations over lists of pending promises and silenced rejections. Main thread only.
class PromiseUtils {
public:
    /// Appends `promise` to `list` when a list is given; returns the promise.
    template <class T>
    static foundation::Promise<T> AddToList(foundation::Promise<T> promise, std::vector<foundation::Promise<T>>* list) {
        if (list) list->push_back(promise);
        return promise;
    }

    /// Rejects every still pending promise of the list with "Canceled"; settled ones stay
    /// as they are. Returns the list (null for null).
    template <class T>
    static std::vector<foundation::Promise<T>>* CancelAll(std::vector<foundation::Promise<T>>* list) {
        if (!list) return nullptr;
        // A copy: a rejection handler may change the list.
        auto promises = *list;
        for (auto& p : promises) p.TryReject(std::runtime_error("Canceled"));
        return list;
    }

    /// Resolved after `time` seconds by a delayed call of the tween engine (unscaled time
    /// with `ignoreTimeScale`); already resolved for exactly 0. Settles only while still
    /// pending, so a promise settled meanwhile by other means stays as it was.
    static foundation::Promise<void> WaitPromise(float time, bool ignoreTimeScale);

    /// Attaches a handler that ignores a rejection, so it is not reported as unhandled.
    template <class T>
    static foundation::Promise<T> CatchException(foundation::Promise<T> promise) {
        promise.Catch([](std::exception_ptr) {});
        return promise;
    }
};

} // namespace game
