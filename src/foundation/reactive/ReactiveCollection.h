#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/log/LogSink.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"

namespace foundation {

template <class T>
struct CollectionAddEvent {
    std::size_t index;
    T value;
};
template <class T>
struct CollectionRemoveEvent {
    std::size_t index;
    T value;
};
template <class T>
struct CollectionReplaceEvent {
    std::size_t index;
    T oldValue;
    T newValue;
};

/// A list that tells its listeners about every change: an add, a remove, a replace, a
/// reset (Clear), and the count after each change of count. Each stream calls its listeners
/// in subscription order; the change is made before it is told. An index out of range is
/// logged and changes nothing. Not copyable; movable. Main thread only.
template <class T>
class ReactiveCollection {
public:
    ReactiveCollection() : _core(std::make_shared<Core>()) {}
    explicit ReactiveCollection(std::vector<T> items) : ReactiveCollection() { _core->items = std::move(items); }
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;
    /// Moving takes the contents and the listeners along; the source is left empty.
    ReactiveCollection(ReactiveCollection&& other) : _core(std::exchange(other._core, std::make_shared<Core>())) {}
    ReactiveCollection& operator=(ReactiveCollection&& other) {
        if (this != &other) _core = std::exchange(other._core, std::make_shared<Core>());
        return *this;
    }

    std::size_t Count() const { return _core->items.size(); }
    const T& operator[](std::size_t index) const { return _core->items.at(index); }
    /// Iteration is over the live list; do not change the collection while iterating.
    auto begin() const { return _core->items.cbegin(); }
    auto end() const { return _core->items.cend(); }

    void Add(T value) { Insert(Count(), std::move(value)); }

    void Insert(std::size_t index, T value) {
        auto core = _core; // a listener may destroy this collection
        if (index > core->items.size()) return LogOutOfRange("Insert", index);
        core->items.insert(core->items.begin() + static_cast<std::ptrdiff_t>(index), value);
        core->add.OnNext(CollectionAddEvent<T>{index, std::move(value)});
        core->count.OnNext(core->items.size());
    }

    /// Removes the first item equal to `value`; false when there is none.
    bool Remove(const T& value) {
        for (std::size_t i = 0; i < _core->items.size(); ++i) {
            if (_core->items[i] == value) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    void RemoveAt(std::size_t index) {
        auto core = _core;
        if (index >= core->items.size()) return LogOutOfRange("RemoveAt", index);
        T old = std::move(core->items[index]);
        core->items.erase(core->items.begin() + static_cast<std::ptrdiff_t>(index));
        core->remove.OnNext(CollectionRemoveEvent<T>{index, std::move(old)});
        core->count.OnNext(core->items.size());
    }

    /// Replaces the item at `index`; told even when the new value equals the old one.
    void SetItem(std::size_t index, T value) {
        auto core = _core;
        if (index >= core->items.size()) return LogOutOfRange("SetItem", index);
        T old = std::exchange(core->items[index], value);
        core->replace.OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
    }

    /// Empties the list: a reset, then the count when there was anything.
    void Clear() {
        auto core = _core;
        const bool hadItems = !core->items.empty();
        core->items.clear();
        core->reset.OnNext(Unit{});
        if (hadItems) core->count.OnNext(0);
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return _core->add.AsObservable(); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return _core->remove.AsObservable(); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return _core->replace.AsObservable(); }
    Observable<Unit> ObserveReset() const { return _core->reset.AsObservable(); }
    /// The count after each change of it; with `notifyCurrentCount`, the count now first.
    Observable<std::size_t> ObserveCountChanged(bool notifyCurrentCount = false) const {
        if (!notifyCurrentCount) return _core->count.AsObservable();
        return detail::CountStreamWithCurrent(_core, [](const Core& core) { return core.items.size(); });
    }

private:
    struct Core {
        std::vector<T> items;
        Subject<CollectionAddEvent<T>> add;
        Subject<CollectionRemoveEvent<T>> remove;
        Subject<CollectionReplaceEvent<T>> replace;
        Subject<Unit> reset;
        Subject<std::size_t> count;
    };

    void LogOutOfRange(const char* operation, std::size_t index) const {
        LogSink::Error(std::string("[ReactiveCollection] ") + operation + ": index " + std::to_string(index) +
                       " out of range (count " + std::to_string(_core->items.size()) + ")");
    }

    std::shared_ptr<Core> _core;
};

} // namespace foundation
