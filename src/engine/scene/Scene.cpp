/*
 * Keeps the owning list of a scene's root objects and finds objects by walking it. New objects are
 * made by the engine with a null parent, and ownership passes in through AddRoot and out through
 * TakeRoot.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) { return _engine->CreateObjectIn(*this, nullptr, std::move(name)); }

GameObject* Scene::GetRoot(std::size_t index) const { return index < _roots.size() ? _roots[index].get() : nullptr; }

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& r : _roots) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name: for "A/B", a first root "A" without a child "B" is passed over
        // and the next "A" is tried.
        if (GameObject* found = r->FindChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

// With 3 roots, index 1 inserts before the second, while -1 and 3 both append.
void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    object->_scene = this;
    if (index < 0 || index >= static_cast<int>(_roots.size())) _roots.push_back(std::move(object));
    else _roots.insert(_roots.begin() + index, std::move(object));
}

// Null when the object is not a root of this scene. The object's _scene is left pointing here, so
// the new owner has to set it.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

int Scene::RootIndex(const GameObject& object) const {
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        if (_roots[i].get() == &object) return static_cast<int>(i);
    }
    return -1;
}

} // namespace engine
