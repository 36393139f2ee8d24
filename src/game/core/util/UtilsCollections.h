#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/core/util/RandomDraw.h"

/// Generic list, dictionary and sequence helpers. Random picks take the generator.
namespace game::Utils {

template <typename T>
void AddOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

/// A shallow copy of a list or dictionary.
template <typename Container>
Container Clone(const Container& c) {
    return c;
}

template <typename Sequence>
bool Empty(const Sequence& s) {
    return std::begin(s) == std::end(s);
}

template <typename Sequence>
bool IsNullOrEmpty(const Sequence* s) {
    return s == nullptr || Empty(*s);
}

/// The value of the first pair, in enumeration order, that satisfies the predicate; the
/// value type's default when none does.
template <typename Map, typename Predicate>
typename Map::mapped_type FirstOrDefaultValue(const Map& map, Predicate&& predicate) {
    for (const auto& [key, value] : map) {
        if (predicate(key, value)) return value;
    }
    return typename Map::mapped_type{};
}

/// Calls the action with each element, or with each element and its index.
template <typename T, typename Action>
void ForEach(const std::vector<T>& list, Action&& action) {
    for (size_t i = 0; i < list.size(); ++i) {
        if constexpr (std::is_invocable_v<Action, const T&, int>) action(list[i], static_cast<int>(i));
        else action(list[i]);
    }
}

template <typename Map, typename Key>
typename Map::mapped_type GetValue(const Map& map, const Key& key, typename Map::mapped_type defaultValue) {
    auto it = map.find(key);
    return it == map.end() ? std::move(defaultValue) : it->second;
}

/// Index of the first element satisfying the predicate; -1 when none.
template <typename T, typename Predicate>
int IndexOf(const std::vector<T>& list, Predicate&& predicate) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (predicate(list[i])) return static_cast<int>(i);
    }
    return -1;
}

/// `count` elements from `index` on; throws std::out_of_range past the end.
template <typename T>
std::vector<T> GetRange(const std::vector<T>& array, size_t index, size_t count) {
    if (index > array.size() || count > array.size() - index) throw std::out_of_range("GetRange out of range");
    return std::vector<T>(array.begin() + static_cast<std::ptrdiff_t>(index),
                          array.begin() + static_cast<std::ptrdiff_t>(index + count));
}

/// The same elements with the same multiplicities, in any order; both missing counts
/// as identical, one missing does not.
template <typename T>
bool IsIdenticalContent(const std::vector<T>* a, const std::vector<T>* b) {
    if (a == nullptr || b == nullptr) return a == b;
    if (a == b) return true;
    if (a->size() != b->size()) return false;
    for (const T& item : *a) {
        if (std::count(a->begin(), a->end(), item) != std::count(b->begin(), b->end(), item)) return false;
    }
    return true;
}

template <typename T>
bool IsIdenticalContent(const std::vector<T>& a, const std::vector<T>& b) {
    return IsIdenticalContent(&a, &b);
}

/// The elements' texts (or the converter's) joined by the separator.
template <typename Sequence>
std::string Join(const Sequence& s, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& e : s) {
        if (!first) out += separator;
        first = false;
        out += fmt::format("{}", e);
    }
    return out;
}

template <typename Sequence, typename Converter>
std::string Join(const Sequence& s, std::string_view separator, Converter&& convert) {
    std::string out;
    bool first = true;
    for (const auto& e : s) {
        if (!first) out += separator;
        first = false;
        out += convert(e);
    }
    return out;
}

/// The first element with the smallest key (a later one wins only when strictly
/// smaller). Throws std::invalid_argument("Sequence contains no elements") when empty.
template <typename Sequence, typename Selector, typename Compare>
auto MinBy(const Sequence& s, Selector&& selector, Compare&& less) {
    auto it = std::begin(s);
    if (it == std::end(s)) throw std::invalid_argument("Sequence contains no elements");
    auto best = it;
    auto bestKey = selector(*it);
    for (++it; it != std::end(s); ++it) {
        auto key = selector(*it);
        if (less(key, bestKey)) {
            best = it;
            bestKey = std::move(key);
        }
    }
    return *best;
}

/// As above with the default ordering; none for an empty sequence.
template <typename Sequence, typename Selector>
auto MinBy(const Sequence& s, Selector&& selector)
    -> std::optional<std::decay_t<decltype(*std::begin(s))>> {
    if (Empty(s)) return std::nullopt;
    return MinBy(s, std::forward<Selector>(selector), std::less<>{});
}

/// A uniform pick; none when empty.
template <typename T, std::uniform_random_bit_generator Rng>
std::optional<T> RandomElement(const std::vector<T>& list, Rng& rng) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(RandomDraw::Int(0, static_cast<int64_t>(list.size()), rng))];
}

/// A uniform pick, taken out of the list when `remove` is set; none when empty.
template <typename T, std::uniform_random_bit_generator Rng>
std::optional<T> RandomElement(std::vector<T>& list, bool remove, Rng& rng) {
    if (list.empty()) return std::nullopt;
    const auto i = static_cast<size_t>(RandomDraw::Int(0, static_cast<int64_t>(list.size()), rng));
    T item = list[i];
    if (remove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
}

/// An element picked with chances by its weight. Only elements with a weight above 0
/// can be picked; none when no element has one.
template <typename Sequence, typename Weight, std::uniform_random_bit_generator Rng>
auto RandomElementByWeight(const Sequence& s, Weight&& weight, Rng& rng)
    -> std::optional<std::decay_t<decltype(*std::begin(s))>> {
    double total = 0;
    for (const auto& e : s) {
        const auto w = static_cast<double>(weight(e));
        if (w > 0) total += w;
    }
    if (!(total > 0)) return std::nullopt;
    const double r = total * RandomDraw::Unit(rng);
    double sum = 0;
    const auto* last = static_cast<const std::decay_t<decltype(*std::begin(s))>*>(nullptr);
    for (const auto& e : s) {
        const auto w = static_cast<double>(weight(e));
        if (!(w > 0)) continue;
        sum += w;
        last = &e;
        if (r <= sum) return e;
    }
    // Rounding of the running sum can leave the draw just above it.
    return *last;
}

/// Shuffles in place, Fisher-Yates from the end.
template <typename T, std::uniform_random_bit_generator Rng>
std::vector<T>& Shuffle(std::vector<T>& list, Rng& rng) {
    for (size_t i = list.size(); i >= 2; --i) {
        const auto j = static_cast<size_t>(RandomDraw::Int(0, static_cast<int64_t>(i), rng));
        std::swap(list[j], list[i - 1]);
    }
    return list;
}

/// Removes and returns the first element; none when empty.
template <typename T>
std::optional<T> Shift(std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    T item = std::move(list.front());
    list.erase(list.begin());
    return item;
}

template <typename T, typename Function>
auto Safe(T& object, Function&& function) {
    return function(object);
}

template <typename T>
bool NotNull(const T* object) {
    return object != nullptr;
}
template <typename T>
bool IsNull(const T* object) {
    return object == nullptr;
}

template <typename Sequence, typename Hash = std::hash<std::decay_t<decltype(*std::begin(std::declval<Sequence>()))>>,
          typename Equal = std::equal_to<>>
auto ToHashSet(const Sequence& s, Hash hash = {}, Equal equal = {}) {
    using T = std::decay_t<decltype(*std::begin(s))>;
    std::unordered_set<T, Hash, Equal> set(0, hash, equal);
    for (const auto& e : s) set.insert(e);
    return set;
}

/// The entry whose key is the greatest one not above `v`; none when there is none.
template <typename Map>
std::optional<std::pair<int, typename Map::mapped_type>> TryGetDictionaryValueMoreOrEqual(const Map& map, int v) {
    auto exact = map.find(v);
    if (exact != map.end()) return std::make_pair(v, exact->second);
    const typename Map::value_type* best = nullptr;
    for (const auto& entry : map) {
        if (entry.first <= v && (best == nullptr || entry.first > best->first)) best = &entry;
    }
    if (best == nullptr) return std::nullopt;
    return std::make_pair(static_cast<int>(best->first), best->second);
}

/// Stores the value at the index, first padding the list with zeros up to it.
inline void ReplaceAtSmart(std::vector<float>* list, int index, float value) {
    if (list == nullptr || index < 0) return;
    if (static_cast<size_t>(index) >= list->size()) list->resize(static_cast<size_t>(index) + 1, 0.f);
    (*list)[static_cast<size_t>(index)] = value;
}

namespace detail {

// Keeps the constants whose declared type is exactly T.
template <typename T>
struct ConstantsCollector {
    std::vector<T>& values;
    template <typename V>
    void Constant(const V* constant) {
        if constexpr (std::is_same_v<std::remove_cv_t<V>, T>) values.push_back(*constant);
    }
};

} // namespace detail

/// The values of the public constants of `Type` whose declared type is exactly T, in
/// declaration order. The class lists its constants once, inherited ones first:
///   static void DescribeConstants(auto& d) { Base::DescribeConstants(d); d.Constant(&NAME); ... }
template <typename T, typename Type>
std::vector<T> GetAllPublicStaticFieldsValues() {
    std::vector<T> values;
    detail::ConstantsCollector<T> collector{values};
    Type::DescribeConstants(collector);
    return values;
}

} // namespace game::Utils
