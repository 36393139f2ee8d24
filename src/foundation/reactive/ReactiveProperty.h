#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"

namespace foundation {

/// The read side of a ReactiveProperty: its value now, and a stream that gives the value
/// at once on subscribing and then every change, listeners in subscription order.
template <class T>
class IReadOnlyReactiveProperty {
public:
    virtual ~IReadOnlyReactiveProperty() = default;
    virtual const T& Value() const = 0;
    virtual Disposable Subscribe(std::function<void(const T&)> onNext) const = 0;
    /// The same stream as a view that may outlive the property (it then gives nothing).
    virtual Observable<T> AsObservable() const = 0;
};

/// A value that tells its listeners when it changes. Setting an equal value (by ==, when T
/// has one) tells nobody, unless forced. A change made by a listener while a change is
/// being told supersedes it: listeners not yet told hear only the newer value. Not
/// copyable; movable (listeners move along). Main thread only.
template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : _core(std::make_shared<Core>()) {}
    explicit ReactiveProperty(T initial) : _core(std::make_shared<Core>()) { _core->value = std::move(initial); }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    /// Moving takes the value and the listeners along; the source is left at T{} with none.
    ReactiveProperty(ReactiveProperty&& other) : _core(std::exchange(other._core, std::make_shared<Core>())) {}
    ReactiveProperty& operator=(ReactiveProperty&& other) {
        if (this != &other) _core = std::exchange(other._core, std::make_shared<Core>());
        return *this;
    }

    const T& Value() const override { return _core->value; }

    void SetValue(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (_core->value == value) return;
        }
        SetValueAndForceNotify(std::move(value));
    }

    /// Stores the value and tells every listener, even when it equals the old one.
    void SetValueAndForceNotify(T value) {
        auto core = _core; // a listener may destroy this property
        core->value = std::move(value);
        const auto version = ++core->version;
        // A listener that sets the value again starts a round of its own that reaches every
        // listener; the rest of this round is then stale and skipped, so nobody ends up
        // holding an older value than the property. Delivered from a copy, so the listener
        // that set it again does not see its argument change under it.
        const T delivered = core->value;
        core->subject.NextUntil(delivered, [&core, version] { return core->version != version; });
    }

    Disposable Subscribe(std::function<void(const T&)> onNext) const override {
        return SubscribeCore(_core, Observer<T>{std::move(onNext), {}});
    }

    Observable<T> AsObservable() const override {
        return Observable<T>([weak = std::weak_ptr<Core>(_core)](Observer<T> o) {
            if (auto core = weak.lock()) return SubscribeCore(core, std::move(o));
            return Disposable{};
        });
    }

    std::size_t ObserverCount() const { return _core->subject.ObserverCount(); }

private:
    struct Core {
        T value{};
        std::uint64_t version = 0;
        detail::SubjectCore<T> subject;
    };

    static Disposable SubscribeCore(const std::shared_ptr<Core>& core, Observer<T> o) {
        // Listed before the current value is given, so a change made by the listener while it
        // receives that value reaches it too.
        auto first = o.onNext;
        auto token = detail::SubjectCore<T>::Add(std::shared_ptr<detail::SubjectCore<T>>(core, &core->subject), std::move(o));
        if (first) {
            const T current = core->value;
            first(current);
        }
        return token;
    }

    std::shared_ptr<Core> _core;
};

} // namespace foundation
