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
        const std::uint64_t id = self->AddListener(std::move(observer));
        return Disposable::Create([weak = std::weak_ptr<SubjectCore>(self), id] {
            if (auto core = weak.lock()) core->Remove(id);
        });
    }

    /// Adds a listener without a token: its id is for Remove. On a completed stream the
    /// listener is told at once and 0 comes back. Entries of removed listeners are reused,
    /// so a listener that comes and goes every frame costs no allocation.
    std::uint64_t AddListener(Observer<T> observer) {
        if (_completed) {
            if (observer.onCompleted) observer.onCompleted();
            return 0;
        }
        const std::uint64_t id = ++_lastId;
        std::unique_ptr<Entry> entry;
        if (!_spare.empty()) {
            entry = std::move(_spare.back());
            _spare.pop_back();
            *entry = Entry{id, std::move(observer), false};
        } else {
            entry = std::make_unique<Entry>(Entry{id, std::move(observer), false});
        }
        _entries.push_back(std::move(entry));
        return id;
    }

    /// Removes the listener of the id; an unknown id (or 0) changes nothing.
    void Remove(std::uint64_t id) {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i]->id != id) continue;
            if (_delivering > 0) {
                _entries[i]->removed = true;
                _dirty = true;
                return;
            }
            std::unique_ptr<Entry> entry = std::move(_entries[i]);
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            // Released once the list is whole again: a capture's destructor may subscribe
            // or unsubscribe here.
            Observer<T> gone = std::move(entry->observer);
            entry->observer = {};
            Park(std::move(entry));
            return;
        }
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

    // Entries kept for reuse; more than this many are freed.
    static constexpr std::size_t MAX_SPARE = 16;

    void Park(std::unique_ptr<Entry> entry) {
        if (_spare.size() < MAX_SPARE) _spare.push_back(std::move(entry));
    }

    void Sweep() {
        // The removed listeners are released first, in list order, while the list stays as
        // it is: a release that removes more only marks (and is released in the next round).
        while (_dirty) {
            _dirty = false;
            ++_delivering;
            for (std::size_t i = 0; i < _entries.size(); ++i)
                if (_entries[i]->removed) _entries[i]->observer = {};
            --_delivering;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i]->removed) {
                Park(std::move(_entries[i]));
                _entries[i].reset();
            } else {
                if (kept != i) _entries[kept] = std::move(_entries[i]);
                ++kept;
            }
        }
        _entries.resize(kept);
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spare;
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

    /// A listener without a token, for owners that end it themselves with RemoveListener;
    /// it costs no allocation once removed listeners left entries to reuse.
    std::uint64_t AddListener(Observer<T> observer) { return _core->AddListener(std::move(observer)); }
    void RemoveListener(std::uint64_t id) { _core->Remove(id); }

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
