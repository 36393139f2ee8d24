#pragma once

#include <deque>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"

namespace game {

/// The spare instances of one template, reused in the order they came back. Instances
/// are held by handle: one destroyed while spare (the map scene going away) is skipped.
/// Main thread only.
template <class T>
class InstancePool {
    static_assert(std::is_base_of_v<engine::Component, T>, "InstancePool holds components");

public:
    InstancePool() = default;
    InstancePool(const T* templateComponent, engine::GameObject* parent) { Init(templateComponent, parent); }

    void Init(const T* templateComponent, engine::GameObject* parent) {
        _template = const_cast<T*>(templateComponent);
        _parent = parent;
    }

    /// The oldest spare instance, else a new copy; active when handed out. Null without
    /// a template.
    T* Rent() {
        while (!_spare.empty()) {
            T* instance = _spare.front().Get();
            _spare.pop_front();
            if (!instance) continue;
            instance->GetGameObject().SetActive(true);
            return instance;
        }
        T* instance = CreateInstance();
        if (instance) instance->GetGameObject().SetActive(true);
        return instance;
    }

    /// Switches the instance off and keeps it as spare.
    void Return(T* instance) {
        if (!instance) return;
        instance->GetGameObject().SetActive(false);
        _spare.emplace_back(instance);
    }

    /// A copy of the template under the parent; null without a template.
    T* CreateInstance() {
        T* original = _template.Get();
        if (!original) return nullptr;
        engine::GameObject& copy = original->GetEngine().Instantiate(original->GetGameObject(), _parent.Get());
        return copy.GetComponent<T>();
    }

    std::size_t SpareCount() const { return _spare.size(); }

private:
    engine::Handle<T> _template;
    engine::Handle<engine::GameObject> _parent;
    std::deque<engine::Handle<T>> _spare;
};

} // namespace game
