#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/frame/FrameHooks.h"
#include "game/core/events/Event.h"
#include "game/core/events/EventDelegate.h"
#include "game/core/util/Singleton.h"

namespace game {

/// The process-wide bus of typed events. An event is delivered at once to the listeners
/// of its exact run-time type (`TriggerEvent`; a listener of a base type hears nothing),
/// or queued (`QueueEvent`) and delivered in the engine's event-drain phase of a later
/// frame. Listeners are called in registration order. Made by `Create()` during the
/// central object's start; the static operations need it made. Main thread only.
class EventController final : public Singleton<EventController> {
public:
    template <class T>
    using EventDelegate = game::EventDelegate<T>;

    /// Raising or queueing an event without listeners logs a warning.
    static inline bool LogNoListeners = false;
    /// With the limit on, a frame's drain stops once the frame durations summed per
    /// delivered event pass `QueueProcessTime` (seconds); it always delivers one.
    bool LimitQueueProcesing = false;
    float QueueProcessTime = 0.f;

    /// Registers the listener for T; nothing when it is registered already (a plain
    /// listener stays plain, a once-listener stays once).
    template <class T>
    static void AddListener(const EventDelegate<T>& listener) {
        if (auto* bus = Bus()) bus->Add(listener.Key(), Wrap(listener), false);
    }
    /// As AddListener, removed after the first delivery that calls it.
    template <class T>
    static void AddListenerOnce(const EventDelegate<T>& listener) {
        if (auto* bus = Bus()) bus->Add(listener.Key(), Wrap(listener), true);
    }
    template <class T>
    static void RemoveListener(const EventDelegate<T>& listener) {
        if (auto* bus = Bus()) bus->Remove(listener.Key());
    }
    template <class T>
    static bool HasListener(const EventDelegate<T>& listener) {
        auto* bus = Bus();
        return bus && bus->_delegateLookup.contains(listener.Key());
    }
    /// Delivers the event now. A listener that throws ends the delivery: later listeners
    /// are not called, no once-listener is removed, and the exception reaches the caller.
    template <class T>
    static void TriggerEvent(const T& e) {
        static_assert(std::is_base_of_v<Event, T>, "events derive from Event");
        if (auto* bus = Bus()) bus->Deliver(e);
    }
    static void RemoveAll();

    /// Queues a copy of the event for the next drain under its exact run-time type, the
    /// key `TriggerEvent` delivers by; false, and nothing queued, when that type has no
    /// listener now. Listeners are looked up when it is delivered. An event of a more
    /// derived type than T cannot be copied whole: it is refused (queue it shared).
    template <class T>
        requires std::is_base_of_v<Event, T>
    bool QueueEvent(const T& e) {
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            if (typeid(e) == typeid(T)) return Enqueue(std::make_shared<const T>(e));
        }
        return RefuseSliced(typeid(e), typeid(T));
    }
    /// The same for an event of any type held behind a base pointer; false for none.
    bool QueueEvent(std::shared_ptr<const Event> e) { return Enqueue(std::move(e)); }
    std::size_t QueuedCount() const { return _eventQueue.size(); }

    /// Drops every listener and queued event; the application is quitting.
    void OnApplicationQuit();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Wrapper {
        ListenerKey key;
        std::function<void(const Event&)> call;
        bool once = false;
        bool removed = false;  // unregistered; a delivery holding it skips it
        bool spent = false;    // a once-listener called by a delivery still running
    };
    using WrapperPtr = std::shared_ptr<Wrapper>;

    template <class T>
    static std::function<void(const Event&)> Wrap(const EventDelegate<T>& listener) {
        return [callback = listener.GetCallback()](const Event& e) { callback(static_cast<const T&>(e)); };
    }
    static EventController* Bus();

    void Add(const ListenerKey& key, std::function<void(const Event&)> call, bool once);
    void Remove(const ListenerKey& key);
    void Deliver(const Event& e);
    bool Enqueue(std::shared_ptr<const Event> e);
    bool RefuseSliced(const std::type_info& dynamicType, const std::type_info& staticType) const;
    void WarnNotQueued(const std::type_info& type) const;
    void DrainQueue();

    std::deque<std::shared_ptr<const Event>> _eventQueue;
    std::unordered_map<std::type_index, std::vector<WrapperPtr>> _delegates;
    std::unordered_map<ListenerKey, WrapperPtr, ListenerKeyHash> _delegateLookup;
    engine::FrameHookToken _drainHook;
};

} // namespace game
