#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/promise/BlockPool.h"

// Promises of the game: every asynchronous step is one. MAIN THREAD ONLY: a promise is
// settled and continued on the main thread; results of other threads must be handed over
// first (nothing here locks).
//
// Rules:
// - A promise is pending, then resolved or rejected once. Settling it again is a programmer
//   error: it is logged through LogSink::Error and ignored. TryResolve/TryReject settle only
//   while pending and say whether they did.
// - Continuations run synchronously: at settle time in the order they were added, or at once
//   when added to a promise that is already settled (also while its earlier continuations are
//   still being delivered).
// - A continuation that throws rejects the promise it returned with that exception.
// - A rejection may carry no exception object (a null std::exception_ptr); handlers get null.
//
// Unhandled rejections: a rejected promise that never had a continuation (Then, Catch,
// Finally, All, Race or a flattening Then) is reported to the unhandled-rejection hook once,
// when the last reference to it goes away. A plain `p.Then(f)` passes a rejection on to the
// promise it returned, so a chain reports once, at its end, and only when nothing there
// handles it. A chain nobody keeps is released as soon as it has settled, so the report
// comes during the settle; a promise kept in a member reports when the member lets go.
//
// Ownership: a promise holds its continuations and they hold the promises they settle; no
// reference points upstream, so a pending chain that everybody dropped is freed whole (its
// continuations never run and nothing is reported). A continuation that captures the very
// promise it is attached to makes a cycle; capture a derived promise instead.

namespace foundation {

enum class PromiseState { Pending, Resolved, Rejected };

/// Receives a rejection that nothing handled (see the rules above). `promiseName` is the
/// debug name of the promise, empty when none was given.
using UnhandledRejectionHook =
    std::function<void(const std::exception_ptr& error, const std::string& promiseName)>;

/// Replaces the process-wide hook; an empty one restores the default, which logs through
/// LogSink::Error. Main thread only.
void SetUnhandledRejectionHook(UnhandledRejectionHook hook);

/// The message of a rejection: `what()` of a std::exception, "unknown exception" for
/// anything else, "no exception object" for a null pointer.
std::string DescribeException(const std::exception_ptr& error);

template <class T>
class Promise;

namespace detail {

template <class T>
struct IsPromise : std::false_type {};
template <class T>
struct IsPromise<Promise<T>> : std::true_type {};

template <class R>
struct UnwrapPromise {
    using Type = R;
};
template <class T>
struct UnwrapPromise<Promise<T>> {
    using Type = T;
};

/// What a Then continuation of a promise of T returns.
template <class T, class F>
struct ThenResult {
    using Type = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
};
template <class F>
struct ThenResult<void, F> {
    using Type = std::remove_cvref_t<std::invoke_result_t<F&>>;
};

template <class T>
using PromiseSlot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

void ReportUnhandledRejection(const std::exception_ptr& error, const std::string& name) noexcept;
void ReportSecondSettle(const char* operation, PromiseState state, const std::string& name);

class PromiseCoreBase {
public:
    PromiseCoreBase() = default;
    PromiseCoreBase(const PromiseCoreBase&) = delete;
    PromiseCoreBase& operator=(const PromiseCoreBase&) = delete;
    ~PromiseCoreBase() {
        if (state == PromiseState::Rejected && !observed) ReportUnhandledRejection(error, name);
    }

    PromiseState state = PromiseState::Pending;
    bool observed = false; // a continuation was attached at some time
    std::exception_ptr error;
    std::string name;
};

template <class T>
class PromiseCore : public PromiseCoreBase {
public:
    using Slot = PromiseSlot<T>;
    using Continuation = std::function<void(PromiseCore&)>;

    bool TryResolve(Slot v) {
        if (state != PromiseState::Pending) return false;
        value.emplace(std::move(v));
        state = PromiseState::Resolved;
        RunContinuations();
        return true;
    }

    bool TryReject(std::exception_ptr e) {
        if (state != PromiseState::Pending) return false;
        error = std::move(e);
        state = PromiseState::Rejected;
        RunContinuations();
        return true;
    }

    void Resolve(Slot v) {
        if (!TryResolve(std::move(v))) ReportSecondSettle("Resolve", state, name);
    }

    void Reject(std::exception_ptr e) {
        if (!TryReject(std::move(e))) ReportSecondSettle("Reject", state, name);
    }

    void Add(Continuation c) {
        observed = true;
        if (state == PromiseState::Pending) continuations.push_back(std::move(c));
        else c(*this);
    }

    /// As Add; on a settled promise `c` runs at once without being wrapped first.
    template <class F>
    void AddOrRun(F&& c) {
        if (state == PromiseState::Pending) {
            Add(Continuation(std::forward<F>(c)));
            return;
        }
        observed = true;
        c(*this);
    }

    /// Settles `target` as this core settled.
    template <class U>
    void ForwardTo(const std::shared_ptr<PromiseCore<U>>& target) {
        Add([target](PromiseCore& src) {
            if (src.state == PromiseState::Resolved) target->TryResolve(*src.value);
            else target->TryReject(src.error);
        });
    }

    std::optional<Slot> value;
    std::vector<Continuation> continuations;

private:
    void RunContinuations() {
        // Moved out first: a continuation may add more (they run at once, the state is settled).
        auto list = std::move(continuations);
        continuations.clear();
        for (auto& c : list) c(*this);
    }
};

/// Calls `f(args...)` and settles `target` with its outcome: its value, the promise it
/// returned (flattened), or the exception it threw.
template <class U, class F, class... Args>
void SettleFromCall(const std::shared_ptr<PromiseCore<U>>& target, F& f, Args&&... args) {
    using R = std::remove_cvref_t<std::invoke_result_t<F&, Args...>>;
    try {
        if constexpr (IsPromise<R>::value) {
            R inner = std::invoke(f, std::forward<Args>(args)...);
            inner._core->ForwardTo(target);
        } else if constexpr (std::is_void_v<R>) {
            std::invoke(f, std::forward<Args>(args)...);
            target->TryResolve(std::monostate{});
        } else {
            target->TryResolve(std::invoke(f, std::forward<Args>(args)...));
        }
    } catch (...) {
        target->TryReject(std::current_exception());
    }
}

} // namespace detail

/// A copyable handle onto a shared promise state; copies see the same promise. A
/// default-constructed promise is a new pending one. `Promise<void>` carries no value.
template <class T>
class Promise {
    using Core = detail::PromiseCore<T>;
    using Slot = detail::PromiseSlot<T>;

public:
    using ValueType = T;

    Promise() : _core(std::allocate_shared<Core>(detail::PoolAllocator<Core>{})) {}

    static Promise Resolved()
        requires std::is_void_v<T>
    {
        Promise p;
        p._core->TryResolve(std::monostate{});
        return p;
    }
    static Promise Resolved(Slot value)
        requires(!std::is_void_v<T>)
    {
        Promise p;
        p._core->TryResolve(std::move(value));
        return p;
    }
    static Promise Rejected(std::exception_ptr error) {
        Promise p;
        p._core->TryReject(std::move(error));
        return p;
    }
    template <class E>
        requires std::derived_from<E, std::exception>
    static Promise Rejected(const E& error) {
        return Rejected(std::make_exception_ptr(error));
    }

    void Resolve()
        requires std::is_void_v<T>
    {
        auto core = _core; // a continuation may drop the last handle that reached here
        core->Resolve(std::monostate{});
    }
    void Resolve(Slot value)
        requires(!std::is_void_v<T>)
    {
        auto core = _core;
        core->Resolve(std::move(value));
    }
    void Reject(std::exception_ptr error) {
        auto core = _core;
        core->Reject(std::move(error));
    }
    template <class E>
        requires std::derived_from<E, std::exception>
    void Reject(const E& error) {
        Reject(std::make_exception_ptr(error));
    }

    /// Settle only while pending; true when this call settled the promise.
    bool TryResolve()
        requires std::is_void_v<T>
    {
        auto core = _core;
        return core->TryResolve(std::monostate{});
    }
    bool TryResolve(Slot value)
        requires(!std::is_void_v<T>)
    {
        auto core = _core;
        return core->TryResolve(std::move(value));
    }
    bool TryReject(std::exception_ptr error) {
        auto core = _core;
        return core->TryReject(std::move(error));
    }
    template <class E>
        requires std::derived_from<E, std::exception>
    bool TryReject(const E& error) {
        return TryReject(std::make_exception_ptr(error));
    }

    PromiseState State() const { return _core->state; }
    bool IsPending() const { return _core->state == PromiseState::Pending; }
    bool IsResolved() const { return _core->state == PromiseState::Resolved; }
    bool IsRejected() const { return _core->state == PromiseState::Rejected; }

    /// The value of a resolved promise; throws std::logic_error on any other.
    const Slot& Value() const
        requires(!std::is_void_v<T>)
    {
        if (_core->state != PromiseState::Resolved) throw std::logic_error("Promise::Value on an unresolved promise");
        return *_core->value;
    }
    /// The error of a rejected promise (null when rejected without one, or not rejected).
    std::exception_ptr Error() const { return _core->error; }

    /// Debug name, shown in the unhandled-rejection and second-settle reports.
    Promise WithName(std::string name) const {
        _core->name = std::move(name);
        return *this;
    }
    const std::string& Name() const { return _core->name; }

    /// Runs `onResolved(value)` (no argument for Promise<void>) when this resolves. It may
    /// return a value, nothing, or a promise, which the returned promise then follows. A
    /// rejection skips it and passes on to the returned promise.
    template <class F>
    auto Then(F onResolved) const {
        using R = typename detail::ThenResult<T, F>::Type;
        using U = typename detail::UnwrapPromise<R>::Type;
        Promise<U> derived;
        _core->AddOrRun([target = derived._core, f = std::move(onResolved)](Core& src) mutable {
            if (src.state == PromiseState::Resolved) CallWithValue(target, f, src);
            else target->TryReject(src.error);
        });
        return derived;
    }

    /// As Then, with `onRejected(std::exception_ptr)` for a rejection; it must give the same
    /// kind of result as `onResolved`.
    template <class F, class G>
    auto Then(F onResolved, G onRejected) const {
        using R = typename detail::ThenResult<T, F>::Type;
        using U = typename detail::UnwrapPromise<R>::Type;
        using RG = std::remove_cvref_t<std::invoke_result_t<G&, std::exception_ptr>>;
        static_assert(std::is_same_v<typename detail::UnwrapPromise<RG>::Type, U>,
                      "onRejected must give the same kind of result as onResolved");
        Promise<U> derived;
        _core->AddOrRun([target = derived._core, f = std::move(onResolved), g = std::move(onRejected)](Core& src) mutable {
            if (src.state == PromiseState::Resolved) CallWithValue(target, f, src);
            else detail::SettleFromCall(target, g, src.error);
        });
        return derived;
    }

    /// Handles a rejection with `onRejected(std::exception_ptr)`. Returning nothing gives a
    /// Promise<void> resolved after the handler; returning a T (or a Promise<T>) recovers
    /// with that value. A resolution passes through (its value is dropped for Promise<void>).
    template <class F>
    auto Catch(F onRejected) const {
        using R = std::remove_cvref_t<std::invoke_result_t<F&, std::exception_ptr>>;
        using U = typename detail::UnwrapPromise<R>::Type;
        static_assert(std::is_void_v<U> || std::is_same_v<U, T>,
                      "Catch must give nothing or the promise's own value type");
        Promise<U> derived;
        _core->AddOrRun([target = derived._core, f = std::move(onRejected)](Core& src) mutable {
            if (src.state == PromiseState::Rejected) {
                detail::SettleFromCall(target, f, src.error);
            } else if constexpr (std::is_void_v<U>) {
                target->TryResolve(std::monostate{});
            } else {
                target->TryResolve(*src.value);
            }
        });
        return derived;
    }

    /// Runs `f()` when this settles either way; the returned promise then settles the same
    /// way, or is rejected with what `f` threw.
    template <class F>
    Promise Finally(F f) const {
        Promise derived;
        _core->AddOrRun([target = derived._core, f = std::move(f)](Core& src) mutable {
            try {
                f();
            } catch (...) {
                target->TryReject(std::current_exception());
                return;
            }
            if (src.state == PromiseState::Resolved) target->TryResolve(*src.value);
            else target->TryReject(src.error);
        });
        return derived;
    }

    /// Resolves when every promise resolved (with their values in list order, for a value
    /// type); rejects with the first rejection. An empty list resolves at once.
    static auto All(const std::vector<Promise>& promises) {
        if constexpr (std::is_void_v<T>) {
            Promise<void> result;
            auto remaining = std::make_shared<std::size_t>(promises.size());
            if (promises.empty()) result.TryResolve();
            for (const auto& p : promises) {
                p._core->Add([target = result._core, remaining](Core& src) {
                    if (src.state == PromiseState::Rejected) target->TryReject(src.error);
                    else if (--*remaining == 0) target->TryResolve(std::monostate{});
                });
            }
            return result;
        } else {
            struct Gather {
                std::vector<std::optional<T>> values;
                std::size_t remaining = 0;
            };
            Promise<std::vector<T>> result;
            auto gather = std::make_shared<Gather>();
            gather->values.resize(promises.size());
            gather->remaining = promises.size();
            if (promises.empty()) result.TryResolve(std::vector<T>{});
            for (std::size_t i = 0; i < promises.size(); ++i) {
                promises[i]._core->Add([target = result._core, gather, i](Core& src) {
                    if (src.state == PromiseState::Rejected) {
                        target->TryReject(src.error);
                        return;
                    }
                    gather->values[i] = *src.value;
                    if (--gather->remaining != 0 || target->state != PromiseState::Pending) return;
                    std::vector<T> values;
                    values.reserve(gather->values.size());
                    for (auto& v : gather->values) values.push_back(std::move(*v));
                    target->TryResolve(std::move(values));
                });
            }
            return result;
        }
    }

    /// Settles as the first of the promises to settle. An empty list is rejected with
    /// std::invalid_argument, since it would otherwise stay pending for ever.
    static Promise Race(const std::vector<Promise>& promises) {
        if (promises.empty()) return Rejected(std::invalid_argument("Race of no promises"));
        Promise result;
        for (const auto& p : promises) p._core->ForwardTo(result._core);
        return result;
    }

    /// Same promise (not just equal values).
    bool operator==(const Promise& other) const { return _core == other._core; }

private:
    template <class>
    friend class Promise;
    template <class U, class F, class... Args>
    friend void detail::SettleFromCall(const std::shared_ptr<detail::PromiseCore<U>>&, F&, Args&&...);

    template <class U, class F>
    static void CallWithValue(const std::shared_ptr<detail::PromiseCore<U>>& target, F& f, Core& src) {
        if constexpr (std::is_void_v<T>) detail::SettleFromCall(target, f);
        else detail::SettleFromCall(target, f, std::as_const(*src.value));
    }

    std::shared_ptr<Core> _core;
};

} // namespace foundation
