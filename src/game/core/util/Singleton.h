#pragma once

#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "foundation/log/LogSink.h"
#include "game/core/util/TypeName.h"

namespace game {

/// Base of a scene component of which one instance serves the whole process (the event
/// bus, the asset manager). `T` is the concrete component type:
/// `class EventController : public Singleton<EventController>`.
template <class T>
class Singleton : public engine::Component {
public:
    /// The instance, made when there is none: the first T found in the loaded scenes, or
    /// else a new object "(singleton) <full type name>" kept across scene loads. Needs the
    /// current engine (throws without one). Main thread.
    static T* Create();

    /// The instance, or null until `Create` has run; never creates anything. A destroyed
    /// instance (its engine torn down) reads as null.
    static T* Instance() { return _instance.Get(); }

protected:
    Singleton() = default;

    /// Called once on an instance that `Create` made itself, after its object was made.
    virtual void PostAwake() {}

private:
    static inline engine::Handle<T> _instance;
    // Recursive: a T whose Awake asks for the instance finds itself, not a deadlock.
    static inline std::recursive_mutex _lock;
};

template <class T>
T* Singleton<T>::Create() {
    std::lock_guard guard(_lock);
    if (T* existing = _instance.Get()) return existing;

    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) throw std::logic_error("Singleton " + FullTypeName<T>() + ": no engine to create it in");

    const auto found = engine->FindObjectsOfType<T>();
    _instance = engine::Handle<T>(found.empty() ? nullptr : found.front());
    if (found.size() > 1) {
        foundation::LogSink::Error(
            "Something went really wrong  - there should never be more than 1 singleton! Reopening the scene might fix it.");
        return found.front();
    }
    if (found.empty()) {
        engine::GameObject& object = engine->CreateObject({});
        T& created = object.AddComponent<T>();
        _instance = engine::Handle<T>(&created);
        static_cast<Singleton&>(created).PostAwake();
        object.SetName("(singleton) " + FullTypeName<T>());
        engine->DontDestroyOnLoad(object);
        foundation::LogSink::Debug("An instance of " + FullTypeName<T>() + " is needed in the scene, so '" + object.Name() +
                                   "' was created with DontDestroyOnLoad.");
    } else {
        foundation::LogSink::Info("Using instance already created: " + found.front()->GetGameObject().Name());
    }
    return _instance.Get();
}

} // namespace game
