#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"

namespace foundation {

template <class K, class V>
struct DictionaryAddEvent {
    K key;
    V value;
};
template <class K, class V>
struct DictionaryRemoveEvent {
    K key;
    V value;
};
template <class K, class V>
struct DictionaryReplaceEvent {
    K key;
    V oldValue;
    V newValue;
};

/// A map that tells its listeners about every change: an add, a remove, a replace, a reset
/// (Clear), and the count after each change of count. Entries keep the order in which they
/// were added; keys are compared with ==, so lookups are linear: meant for the small maps of
/// views and cargo, not for tables. Each stream calls its listeners in subscription order;
/// the change is made before it is told. Not copyable; movable. Main thread only.
template <class K, class V>
class ReactiveDictionary {
public:
    using Entry = std::pair<K, V>;

    ReactiveDictionary() : _core(std::make_shared<Core>()) {}
    ReactiveDictionary(const ReactiveDictionary&) = delete;
    ReactiveDictionary& operator=(const ReactiveDictionary&) = delete;
    /// Moving takes the contents and the listeners along; the source is left empty.
    ReactiveDictionary(ReactiveDictionary&& other) : _core(std::exchange(other._core, std::make_shared<Core>())) {}
    ReactiveDictionary& operator=(ReactiveDictionary&& other) {
        if (this != &other) _core = std::exchange(other._core, std::make_shared<Core>());
        return *this;
    }

    std::size_t Count() const { return _core->entries.size(); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    /// The value under `key`, or null; valid until the next change of the dictionary.
    const V* TryGetValue(const K& key) const {
        const Entry* e = Find(key);
        return e ? &e->second : nullptr;
    }
    /// Iteration is over the live entries; do not change the dictionary while iterating.
    auto begin() const { return _core->entries.cbegin(); }
    auto end() const { return _core->entries.cend(); }

    /// Adds the entry when the key is new (an add); else replaces its value (a replace).
    void Set(const K& key, V value) {
        auto core = _core; // a listener may destroy this dictionary
        for (auto& e : core->entries) {
            if (e.first == key) {
                V old = std::exchange(e.second, value);
                core->replace.OnNext(DictionaryReplaceEvent<K, V>{key, std::move(old), std::move(value)});
                return;
            }
        }
        core->entries.emplace_back(key, value);
        core->add.OnNext(DictionaryAddEvent<K, V>{key, std::move(value)});
        core->count.OnNext(core->entries.size());
    }

    /// Adds the entry only when the key is new; false (and no change) when it exists.
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        Set(key, std::move(value));
        return true;
    }

    bool Remove(const K& key) {
        auto core = _core;
        for (std::size_t i = 0; i < core->entries.size(); ++i) {
            if (!(core->entries[i].first == key)) continue;
            Entry removed = std::move(core->entries[i]);
            core->entries.erase(core->entries.begin() + static_cast<std::ptrdiff_t>(i));
            core->remove.OnNext(DictionaryRemoveEvent<K, V>{std::move(removed.first), std::move(removed.second)});
            core->count.OnNext(core->entries.size());
            return true;
        }
        return false;
    }

    /// Empties the map: a reset, then the count when there was anything.
    void Clear() {
        auto core = _core;
        const bool hadEntries = !core->entries.empty();
        core->entries.clear();
        core->reset.OnNext(Unit{});
        if (hadEntries) core->count.OnNext(0);
    }

    Observable<DictionaryAddEvent<K, V>> ObserveAdd() const { return _core->add.AsObservable(); }
    Observable<DictionaryRemoveEvent<K, V>> ObserveRemove() const { return _core->remove.AsObservable(); }
    Observable<DictionaryReplaceEvent<K, V>> ObserveReplace() const { return _core->replace.AsObservable(); }
    Observable<Unit> ObserveReset() const { return _core->reset.AsObservable(); }
    /// The count after each change of it; with `notifyCurrentCount`, the count now first.
    Observable<std::size_t> ObserveCountChanged(bool notifyCurrentCount = false) const {
        if (!notifyCurrentCount) return _core->count.AsObservable();
        return detail::CountStreamWithCurrent(_core, [](const Core& core) { return core.entries.size(); });
    }

private:
    struct Core {
        std::vector<Entry> entries;
        Subject<DictionaryAddEvent<K, V>> add;
        Subject<DictionaryRemoveEvent<K, V>> remove;
        Subject<DictionaryReplaceEvent<K, V>> replace;
        Subject<Unit> reset;
        Subject<std::size_t> count;
    };

    const Entry* Find(const K& key) const {
        for (const auto& e : _core->entries) {
            if (e.first == key) return &e;
        }
        return nullptr;
    }

    std::shared_ptr<Core> _core;
};

} // namespace foundation
