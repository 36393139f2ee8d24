/*
 * Connects a component to the engine it runs in. Lookups of the transform, engine and clock go
 * through the owning object, so they need a component that is already attached to one. Enabling
 * and routine calls are passed on to the engine, and the destructor takes the component off the
 * update list and stops its routines.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/log/LogSink.h"

namespace engine {

Component::~Component() {
    // Normally gone through the engine's destroy path already; this covers a component
    // freed with its object outside it.
    if (_gameObject && _updateSlot >= 0) _gameObject->GetEngine().RemoveUpdating(*this);
    // The scheduler's entries hold a raw pointer to their host, so no routine may outlast it.
    if (_gameObject && _routineCount > 0) _gameObject->GetEngine().Routines().StopAll(*this);
}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
Engine& Component::GetEngine() const { return _gameObject->GetEngine(); }
const Time& Component::GetTime() const { return GetEngine().GetTime(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored first, so that the refresh sees the new value.
    _enabled = enabled;
    GetEngine().RefreshComponent(*this);
}

std::string_view Component::TypeName() const {
    // Even when called through the base, typeid gives the most derived type, which is the
    // registry's key.
    const std::type_index key(typeid(*this));
    if (const ComponentType* registered = ComponentRegistry::Find(key)) return registered->name;
    // Demangled once per type; the names live for the process.
    static std::map<std::type_index, std::string> names;
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(key.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : key.name();
    // Map nodes do not move, so a returned view stays valid as more names are added.
    return names.emplace(key, std::move(name)).first->second;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy() || _destroying) {
        foundation::LogSink::Warning("[Engine] routine not started: '" + _gameObject->Path() + "' is inactive");
        return {};
    }
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    // Ids are handed out from 1, so 0 means there is no routine to stop.
    if (routine.Id() != 0) GetEngine().Routines().Stop(routine.Id());
}

void Component::StopAllRoutines() { GetEngine().Routines().StopAll(*this); }

} // namespace engine
