#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Observable.h"

namespace foundation {

namespace detail {

/// Logs the exception being handled as a listener fault (call inside a catch block).
void ReportListenerException() noexcept;

/// The listener list of a stream. Listeners are called in subscription order. Safe against
/// changes made by the listeners themselves: one removed during a delivery is not called
/// afterwards (it is only marked and swept when the outermost delivery ends), one added
/// during a delivery first hears the next value. A listener that throws is logged and the
/// others are still called: no exception leaves a delivery.
template <class T>
class SubjectCore {
public:
    static Disposable Add(const std::shared_ptr<SubjectCore>& self, Observer<T> observer) {
        if (self->_completed) {
            if (observer.onCompleted) observer.onCompleted();
            return {};
        }
        const std::uint64_t id = ++self->_lastId;
        self->_entries.push_back(std::make_unique<Entry>(Entry{id, std::move(observer), false}));
        return Disposable::Create([weak = std::weak_ptr<SubjectCore>(self), id] {
            if (auto core = weak.lock()) core->Remove(id);
        });
    }

    void Next(const T& value) {
        NextUntil(value, [] { return false; });
    }

    /// Next, cut short once `superseded()` turns true (checked before each listener).
    template <class Superseded>
    void NextUntil(const T& value, Superseded superseded) {
        DeliveryGuard guard(*this);
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count && !superseded(); ++i) {
            // By index: a listener may subscribe more, which can move the vector (not the
            // entries, which stay put until the sweep after the outermost delivery).
            Entry& e = *_entries[i];
            if (e.removed || !e.observer.onNext) continue;
            try {
                e.observer.onNext(value);
            } catch (...) {
                ReportListenerException();
            }
        }
    }

    void Complete() {
        if (_completed) return;
        _completed = true;
        {
            DeliveryGuard guard(*this);
            const std::size_t count = _entries.size();
            for (std::size_t i = 0; i < count; ++i) {
                Entry& e = *_entries[i];
                if (e.removed || !e.observer.onCompleted) continue;
                try {
                    e.observer.onCompleted();
                } catch (...) {
                    ReportListenerException();
                }
            }
        }
        Clear();
    }

    /// Drops every listener without telling them.
    void Clear() {
        if (_delivering > 0) {
            for (auto& e : _entries) e->removed = true;
            _dirty = true;
        } else {
            _entries.clear();
        }
    }

    std::size_t ObserverCount() const {
        std::size_t n = 0;
        for (const auto& e : _entries) n += e->removed ? 0 : 1;
        return n;
    }
    bool IsCompleted() const { return _completed; }

private:
    struct Entry {
        std::uint64_t id;
        Observer<T> observer;
        bool removed;
    };

    struct DeliveryGuard {
        SubjectCore& core;
        explicit DeliveryGuard(SubjectCore& c) : core(c) { ++core._delivering; }
        ~DeliveryGuard() {
            if (--core._delivering == 0 && core._dirty) core.Sweep();
        }
    };

    void Remove(std::uint64_t id) {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i]->id != id) continue;
            if (_delivering > 0) {
                _entries[i]->removed = true;
                _dirty = true;
            } else {
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    void Sweep() {
        _dirty = false;
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _lastId = 0;
    int _delivering = 0;
    bool _dirty = false;
    bool _completed = false;
};

} // namespace detail

/// The writable side of a stream; hand out `AsObservable()` to listeners. Listeners are
/// called in subscription order. Destroying the subject drops its listeners without
/// completing them. Not copyable. Main thread only.
template <class T>
class Subject {
public:
    Subject() : _core(std::make_shared<detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        auto core = _core; // a listener may destroy this subject
        core->Next(value);
    }
    /// Tells every listener the stream ended and drops them; later subscribers are told at once.
    void OnCompleted() {
        auto core = _core;
        core->Complete();
    }

    Observable<T> AsObservable() const {
        return Observable<T>([weak = std::weak_ptr<detail::SubjectCore<T>>(_core)](Observer<T> o) {
            if (auto core = weak.lock()) return detail::SubjectCore<T>::Add(core, std::move(o));
            return Disposable{};
        });
    }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
        return detail::SubjectCore<T>::Add(_core, Observer<T>{std::move(onNext), std::move(onCompleted)});
    }

    /// Drops every listener without telling them (they are not called again).
    void Clear() { _core->Clear(); }
    std::size_t ObserverCount() const { return _core->ObserverCount(); }
    bool HasObservers() const { return ObserverCount() > 0; }

private:
    std::shared_ptr<detail::SubjectCore<T>> _core;
};

namespace detail {

/// The count stream of a reactive collection's shared core, with the count at the time of
/// subscribing sent first. The core is held weakly: a collection gone gives no values.
template <class Core, class CountNow>
Observable<std::size_t> CountStreamWithCurrent(const std::shared_ptr<Core>& core, CountNow countNow) {
    return Observable<std::size_t>(
        [weak = std::weak_ptr<Core>(core), countNow](Observer<std::size_t> o) {
            auto locked = weak.lock();
            if (!locked) return Disposable{};
            auto first = o.onNext;
            auto token = locked->count.AsObservable().Subscribe(std::move(o));
            if (first) first(countNow(*locked));
            return token;
        });
}

} // namespace detail

} // namespace foundation
