#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectLists.h"

namespace engine {

class Engine;
class GameObject;

/// A set of root objects loaded together; owns them. Created by the engine
/// (`Engine::CreateScene`, a scene file load, or the persistent scene that holds
/// objects kept across loads).
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return *_engine; }
    /// Loaded and not being unloaded.
    bool IsLoaded() const { return _loaded; }

    /// A new active root object at the end of the roots.
    GameObject& CreateObject(std::string name);
    std::size_t RootCount() const { return _roots.size(); }
    GameObject* GetRoot(std::size_t index) const;
    std::vector<GameObject*> Roots() const;
    /// A root by name, or a descendant by path "Root/Child".
    GameObject* Find(std::string_view nameOrPath) const;

private:
    friend class Engine;
    friend class GameObject;

    Scene(Engine& engine, std::string name);
    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    int RootIndex(const GameObject& object) const;

    Engine* _engine;
    std::string _name;
    bool _loaded = true;
    detail::OwnedObjects _roots;
};

} // namespace engine
