#pragma once

#include <functional>
#include <map>
#include <utility>

#include "game/world/InstancePool.h"

namespace game {

/// One `InstancePool` per key, made on the first rent from the template getter. All
/// instances live under one parent. Main thread only.
template <class Key, class T>
class PoolObjectList {
public:
    using TemplateGetter = std::function<const T*(const Key&)>;

    PoolObjectList(engine::GameObject* parent, TemplateGetter getTemplate)
        : _parent(parent), _getTemplate(std::move(getTemplate)) {}

    /// An instance of the key's template under the parent; null when the getter gives
    /// no template for the key.
    T* Rent(const Key& key) {
        auto it = _pools.find(key);
        if (it == _pools.end()) {
            it = _pools.emplace(key, InstancePool<T>{}).first;
            it->second.Init(_getTemplate ? _getTemplate(key) : nullptr, _parent.Get());
        }
        T* instance = it->second.Rent();
        // A rented instance may have been moved elsewhere meanwhile.
        if (instance) instance->GetGameObject().SetParent(_parent.Get());
        return instance;
    }

    /// Gives the instance back to its key's pool; ignored for a key never rented.
    void Return(const Key& key, T* item) {
        auto it = _pools.find(key);
        if (it == _pools.end()) return;
        it->second.Return(item);
    }

private:
    engine::Handle<engine::GameObject> _parent;
    TemplateGetter _getTemplate;
    std::map<Key, InstancePool<T>> _pools;
};

} // namespace game
