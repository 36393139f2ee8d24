#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "game/core/events/Event.h"

namespace game {

/// Who a listener is: the event type, the target object and the method. Two delegates
/// with equal keys are the same listener.
struct ListenerKey {
    std::type_index eventType = typeid(void);
    const void* target = nullptr;
    std::type_index methodType = typeid(void);  // member or function pointer type; void for a keyed callable
    std::array<unsigned char, 16> method{};     // the pointer's bytes, or the caller's tag

    friend bool operator==(const ListenerKey&, const ListenerKey&) = default;
};

struct ListenerKeyHash {
    std::size_t operator()(const ListenerKey& k) const noexcept {
        std::size_t h = k.eventType.hash_code();
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<const void*>{}(k.target));
        mix(k.methodType.hash_code());
        std::uint64_t words[2];
        std::memcpy(words, k.method.data(), sizeof(words));
        mix(std::hash<std::uint64_t>{}(words[0]));
        mix(std::hash<std::uint64_t>{}(words[1]));
        return h;
    }
};

/// A listener of events of type T with an identity that can be compared, so the same
/// listener can be removed later by building it again:
///   EventDelegate<GameEvents::UserAdsUpdated>::Of(this, &QuestWindow::OnAdsUpdated)
/// Callables without a method name take an explicit key: `Keyed(owner, tag, lambda)`.
template <class T>
class EventDelegate {
    static_assert(std::is_base_of_v<Event, T>, "events derive from Event");

public:
    using Callback = std::function<void(const T&)>;

    /// A method of an object; the same object and method give the same listener.
    template <class C>
    static EventDelegate Of(C* target, void (C::*method)(const T&)) {
        return EventDelegate(KeyOf(target, method), [target, method](const T& e) { (target->*method)(e); });
    }
    template <class C>
    static EventDelegate Of(const C* target, void (C::*method)(const T&) const) {
        return EventDelegate(KeyOf(target, method), [target, method](const T& e) { (target->*method)(e); });
    }
    /// A free function; the same function gives the same listener.
    static EventDelegate Of(void (*function)(const T&)) {
        return EventDelegate(KeyOf(static_cast<const void*>(nullptr), function), function);
    }
    /// Any callable, known by (owner, tag): the same pair gives the same listener, whatever
    /// the callable.
    static EventDelegate Keyed(const void* owner, std::uint64_t tag, Callback callback) {
        ListenerKey key{typeid(T), owner, typeid(void), {}};
        std::memcpy(key.method.data(), &tag, sizeof(tag));
        return EventDelegate(key, std::move(callback));
    }

    const ListenerKey& Key() const { return _key; }
    const Callback& GetCallback() const { return _callback; }
    void operator()(const T& e) const { _callback(e); }

    friend bool operator==(const EventDelegate& a, const EventDelegate& b) { return a._key == b._key; }

private:
    EventDelegate(ListenerKey key, Callback callback) : _key(key), _callback(std::move(callback)) {}

    template <class P>
    static ListenerKey KeyOf(const void* target, P pointer) {
        static_assert(sizeof(P) <= sizeof(ListenerKey::method), "pointer larger than the key holds");
        ListenerKey key{typeid(T), target, typeid(P), {}};
        std::memcpy(key.method.data(), &pointer, sizeof(P));
        return key;
    }

    ListenerKey _key;
    Callback _callback;
};

} // namespace game
