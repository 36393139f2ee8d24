#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "foundation/reactive/Disposable.h"

namespace foundation {

/// The value of a stream whose emissions carry nothing (a click, a reset).
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
};

/// A subscribe-only view of a stream. Copyable and cheap; it does not keep its source
/// alive: subscribing to the view of a source that is gone gives an empty token and no
/// values. Main thread only. Whether listeners are called in subscription order is up to
/// the source; every source of this library guarantees it.
template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<Disposable(Observer<T>)>;

    /// A stream that never emits.
    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}

    Disposable Subscribe(Observer<T> observer) const {
        if (!_subscribe) return {};
        return _subscribe(std::move(observer));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }

    /// Only the values for which `predicate(value)` is true.
    template <class P>
    Observable Where(P predicate) const {
        auto source = *this;
        return Observable([source, predicate](Observer<T> o) {
            return source.Subscribe(
                [predicate, next = std::move(o.onNext)](const T& v) mutable {
                    if (predicate(v) && next) next(v);
                },
                std::move(o.onCompleted));
        });
    }

    /// Each value turned into `map(value)`.
    template <class F>
    auto Select(F map) const {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        auto source = *this;
        return Observable<U>([source, map](Observer<U> o) {
            return source.Subscribe(
                [map, next = std::move(o.onNext)](const T& v) mutable {
                    if (next) next(map(v));
                },
                std::move(o.onCompleted));
        });
    }

    /// Drops the first `count` values of each subscription.
    Observable Skip(int count) const {
        auto source = *this;
        return Observable([source, count](Observer<T> o) {
            auto left = std::make_shared<int>(count);
            return source.Subscribe(
                [left, next = std::move(o.onNext)](const T& v) {
                    if (*left > 0) {
                        --*left;
                        return;
                    }
                    if (next) next(v);
                },
                std::move(o.onCompleted));
        });
    }

    /// The first value, then completion; the source subscription ends right after it (also
    /// when the source gives it while being subscribed, as a reactive property does).
    Observable First() const {
        auto source = *this;
        return Observable([source](Observer<T> o) {
            struct State {
                bool done = false;
                Disposable upstream;
            };
            auto state = std::make_shared<State>();
            auto upstream = source.Subscribe(
                [state, o](const T& v) {
                    if (state->done) return;
                    state->done = true;
                    if (o.onNext) o.onNext(v);
                    if (o.onCompleted) o.onCompleted();
                    state->upstream.Dispose();
                },
                [state, done = o.onCompleted] {
                    if (state->done) return;
                    state->done = true;
                    if (done) done();
                });
            if (state->done) upstream.Dispose();
            else state->upstream = upstream;
            return Disposable::Create([state, upstream]() mutable {
                state->done = true;
                upstream.Dispose();
            });
        });
    }

private:
    SubscribeFunction _subscribe;
};

} // namespace foundation
