#include "game/core/events/EventController.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "foundation/log/LogSink.h"
#include "game/core/util/TypeName.h"

namespace game {

EventController* EventController::Bus() {
    EventController* bus = Instance();
    ENGINE_CHECK(bus != nullptr, "the event bus is used before EventController::Create()");
    return bus;
}

void EventController::RemoveAll() {
    auto* bus = Bus();
    if (!bus) return;
    for (auto& [key, wrapper] : bus->_delegateLookup) wrapper->removed = true;
    bus->_delegates.clear();
    bus->_delegateLookup.clear();
}

void EventController::OnApplicationQuit() {
    for (auto& [key, wrapper] : _delegateLookup) wrapper->removed = true;
    _delegates.clear();
    _delegateLookup.clear();
    _eventQueue.clear();
}

void EventController::Awake() {
    _drainHook = GetEngine().AddFrameHook(engine::FramePhase::EventDrain, "EventController", [this] {
        if (IsActiveAndEnabled()) DrainQueue();
    });
}

void EventController::OnDestroy() {
    _drainHook.Reset();
    OnApplicationQuit();
}

void EventController::Add(const ListenerKey& key, std::function<void(const Event&)> call, bool once) {
    if (_delegateLookup.contains(key)) return;
    auto wrapper = std::make_shared<Wrapper>(Wrapper{key, std::move(call), once});
    _delegates[key.eventType].push_back(wrapper);
    _delegateLookup.emplace(key, std::move(wrapper));
}

void EventController::Remove(const ListenerKey& key) {
    auto found = _delegateLookup.find(key);
    if (found == _delegateLookup.end()) return;
    WrapperPtr wrapper = std::move(found->second);
    _delegateLookup.erase(found);
    wrapper->removed = true;
    auto list = _delegates.find(key.eventType);
    if (list == _delegates.end()) return;
    auto& wrappers = list->second;
    if (auto at = std::find(wrappers.begin(), wrappers.end(), wrapper); at != wrappers.end()) wrappers.erase(at);
    if (wrappers.empty()) _delegates.erase(list);
}

void EventController::Deliver(const Event& e) {
    auto list = _delegates.find(std::type_index(typeid(e)));
    if (list == _delegates.end()) {
        if (LogNoListeners) foundation::LogSink::Warning("Event: " + FullTypeName(typeid(e)) + " has no listeners");
        return;
    }
    // Delivered to the listeners registered when it was raised, in order: one added by a
    // listener waits for the next event, one removed by a listener is not called after.
    const std::vector<WrapperPtr> snapshot = list->second;
    std::vector<Wrapper*> spentHere;
    try {
        for (const auto& wrapper : snapshot) {
            if (wrapper->removed) continue;
            if (wrapper->once) {
                // A nested delivery of the same type must not call it a second time.
                if (wrapper->spent) continue;
                wrapper->spent = true;
                spentHere.push_back(wrapper.get());
            }
            wrapper->call(e);
        }
    } catch (...) {
        // A failed delivery removes no once-listener; they stay callable.
        for (Wrapper* w : spentHere) w->spent = false;
        throw;
    }
    // Only the once-listeners this delivery called go; one registered meanwhile stays.
    for (Wrapper* w : spentHere) {
        if (!w->removed) Remove(w->key);
    }
}

bool EventController::Enqueue(std::shared_ptr<const Event> e) {
    if (!e) return false;
    const Event& event = *e;
    const std::type_info& type = typeid(event);
    if (!_delegates.contains(std::type_index(type))) {
        WarnNotQueued(type);
        return false;
    }
    _eventQueue.push_back(std::move(e));
    return true;
}

bool EventController::RefuseSliced(const std::type_info& dynamicType, const std::type_info& staticType) const {
    // A copy through the static type would cut the event down and reach the wrong listeners.
    ENGINE_CHECK(false, "QueueEvent: a " + FullTypeName(dynamicType) + " given as " + FullTypeName(staticType) +
                            " cannot be copied whole; queue it as a shared event");
    return false;
}

void EventController::WarnNotQueued(const std::type_info& type) const {
    if (LogNoListeners) {
        foundation::LogSink::Warning("EventManager: QueueEvent failed due to no listeners for event: " + FullTypeName(type));
    }
}

void EventController::DrainQueue() {
    // The budget sums the frame's duration once per delivered event, not the time spent
    // delivering, so a budget of 0 delivers one event a frame.
    float sum = 0.f;
    while (!_eventQueue.empty() && (!LimitQueueProcesing || sum <= QueueProcessTime)) {
        std::shared_ptr<const Event> e = std::move(_eventQueue.front());
        _eventQueue.pop_front();
        Deliver(*e);
        if (LimitQueueProcesing) sum += GetTime().DeltaTime();
    }
}

} // namespace game
