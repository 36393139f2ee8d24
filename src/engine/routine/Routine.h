#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "foundation/core/Lifetime.h"

namespace engine {

/// Waits a routine can `co_await`. Each resumes the routine in the routine phase of a
/// later frame (right after `Update`), never in the frame it was awaited in.
struct NextFrame {};
/// Seconds of scaled game time (the time scale applies; 0 or less waits one frame).
struct WaitForSeconds {
    double seconds = 0;
};
/// Seconds of unscaled time (the time scale does not apply).
struct WaitForSecondsRealtime {
    double seconds = 0;
};
/// Until the predicate holds; checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
};

/// A routine: a C++20 coroutine spread over frames and hosted by a component
/// (`Component::StartRoutine`). Write it as a function returning `Routine` that
/// `co_await`s the waits above; it runs to its first wait inside `StartRoutine`.
/// It stops when it returns, when stopped, or when its host is destroyed or its host's
/// object is deactivated; its frame (and locals) is destroyed then.
/// Pass state by value: a coroutine lambda's captures die with the lambda object, so
/// prefer a plain function or a lambda without captures taking parameters.
class Routine {
public:
    enum class WaitKind { None, NextFrame, ScaledSeconds, UnscaledSeconds, Predicate };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::function<bool()> predicate;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) {
            wait = WaitKind::NextFrame;
            return {};
        }
        std::suspend_always await_transform(WaitForSeconds w) {
            wait = WaitKind::ScaledSeconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            wait = WaitKind::UnscaledSeconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = WaitKind::Predicate;
            predicate = std::move(w.predicate);
            return {};
        }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsEmpty() const { return !_handle; }
    /// Gives the coroutine frame to the scheduler.
    HandleType Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(HandleType h) : _handle(h) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    HandleType _handle;
};

/// Refers to a started routine; `IsRunning` turns false when it ends for any reason.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const { return _life.IsAlive(); }
    std::uint64_t Id() const { return _id; }

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint64_t id, foundation::LifetimeHandle life) : _id(id), _life(std::move(life)) {}
    std::uint64_t _id = 0;
    foundation::LifetimeHandle _life;
};

} // namespace engine
