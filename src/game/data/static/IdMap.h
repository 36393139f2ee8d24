#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

/// A map of 32-bit id → value that keeps the order in which ids were first inserted, as a
/// table file lists its records. Reads as a JSON object with decimal integer keys; a key met
/// twice replaces the value in place. Values do not move once the map is no longer changed.
template <class V>
class IdMap {
public:
    using key_type = std::int32_t;
    using mapped_type = V;
    using value_type = std::pair<std::int32_t, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    std::pair<iterator, bool> insert_or_assign(std::int32_t id, V value) {
        if (auto it = _index.find(id); it != _index.end()) {
            _entries[it->second].second = std::move(value);
            return {_entries.begin() + static_cast<std::ptrdiff_t>(it->second), false};
        }
        _index.emplace(id, _entries.size());
        _entries.emplace_back(id, std::move(value));
        return {std::prev(_entries.end()), true};
    }

    V* Find(std::int32_t id) {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* Find(std::int32_t id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool contains(std::int32_t id) const { return _index.count(id) > 0; }
    /// The value of `id`, appended default-made when missing.
    V& operator[](std::int32_t id) {
        if (V* found = Find(id)) return *found;
        return insert_or_assign(id, V{}).first->second;
    }
    /// Removes `id`, keeping the order of the others; moves the values after it.
    bool erase(std::int32_t id) {
        auto it = _index.find(id);
        if (it == _index.end()) return false;
        const std::size_t at = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < _entries.size(); ++i) _index[_entries[i].first] = i;
        return true;
    }

    void reserve(std::size_t n) {
        _entries.reserve(n);
        _index.reserve(n);
    }
    void clear() {
        _entries.clear();
        _index.clear();
    }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

private:
    std::vector<value_type> _entries;
    std::unordered_map<std::int32_t, std::size_t> _index;
};

} // namespace game
