#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

class Engine;
class GameObject;
class Time;
class Transform;

/// Base of behaviour attached to a game object; owned by that object. The lifecycle
/// callbacks (see Lifecycle.h) are called by the engine only; override those you need.
/// Construct with `GameObject::AddComponent<T>(args...)`; the constructor cannot see
/// the object yet, `Awake` can.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;

    bool Enabled() const { return _enabled; }
    /// Runs `OnEnable` / `OnDisable` at once when the change takes effect.
    void SetEnabled(bool enabled);
    /// Enabled, its object active in the hierarchy, and `OnEnable` has run.
    bool IsActiveAndEnabled() const { return _enabledState; }
    bool IsDestroying() const { return _destroying; }

    /// The type name used in logs and by the component registry; the C++ type name
    /// unless the component declares one.
    virtual std::string_view TypeName() const;

    template <class T>
    T* GetComponent() const;

    /// Starts a routine hosted by this component; it runs to its first wait before this
    /// returns. Refused (warning, empty handle) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    Handle<Component> GetHandle() { return Handle<Component>(this); }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The system paused (true) or resumed (false) the application; active and enabled
    /// components only (`Engine::SetApplicationPaused`).
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    // The component was just put on its object, before any callback: a kind the engine
    // keeps a list of enters it here.
    virtual void Attached() {}

    friend class ComponentRegistry;
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class TemplateBuilder;

    // The update hooks a type declares, found where its components are made; the frame
    // does not call the others, whose base versions do nothing. A component made some
    // other way is called for all three.
    enum : std::uint8_t { FIXED_UPDATE_HOOK = 1, UPDATE_HOOK = 2, LATE_UPDATE_HOOK = 4, ALL_UPDATE_HOOKS = 7 };
    template <class T>
    static constexpr std::uint8_t DeclaredUpdateHooks();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    bool _destroying = false;
    std::int32_t _updateSlot = -1;  // index in the engine's update list
    std::int32_t _routineCount = 0;
    std::uint8_t _updateHooks = ALL_UPDATE_HOOKS;
};

template <class T>
constexpr std::uint8_t Component::DeclaredUpdateHooks() {
    // Named through T, a hook that T and the bases between do not declare is this class's
    // own member; one declared there has another class's type, or is out of reach from
    // here (private), which fails the requirement the same way.
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        hooks |= FIXED_UPDATE_HOOK;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        hooks |= UPDATE_HOOK;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        hooks |= LATE_UPDATE_HOOK;
    return hooks;
}

} // namespace engine

// The templates above need the game object; either header gives both.
#include "engine/scene/GameObject.h"
