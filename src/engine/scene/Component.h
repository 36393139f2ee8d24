#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class TemplateBuilder;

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
};

} // namespace engine

// The templates above need the game object; either header gives both.
#include "engine/scene/GameObject.h"
