#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectLists.h"

namespace engine {

struct ComponentType;
class Engine;
class Scene;
class Transform;

/// A node of the scene tree: name, layer, tag, active flag, components, and ordered
/// children which it owns. Root objects are owned by their scene. Create through
/// `Scene::CreateObject`, `Engine::CreateObject` or `CreateChild`; destroy through
/// `engine::Destroy`. Every object carries a `Transform` (or a type derived from it).
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Runs Awake / OnEnable / OnDisable of the affected components before returning.
    void SetActive(bool active);
    /// `Destroy` has been called and the end of the frame has not come yet.
    bool IsDestroying() const { return _destroyQueued || _destroying; }

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const;

    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const;
    /// Position among its siblings (or among the scene's roots).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    /// Moves the object under another (null: to the root of its scene). With
    /// `worldPositionStays` the world pose is kept, else the local one. Refuses cycles.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;
    /// The object and its path from the scene root ("Root/Child/Leaf"), for logs.
    std::string Path() const;

    GameObject& CreateChild(std::string name);
    /// A direct child by name, or a descendant by path "a/b/c"; null when missing.
    GameObject* FindChild(std::string_view nameOrPath) const;
    /// The first descendant of that name in breadth-first order (not the object itself).
    GameObject* FindInDescendants(std::string_view name) const;

    /// Visits the children in order. The tree must not change during the walk (new
    /// objects, reparenting, immediate destruction): a debug assert catches it.
    void ForEachChild(const std::function<void(GameObject&)>& visit) const;
    /// Visits the object and its descendants, depth first, parents before children.
    void ForEachInTree(const std::function<void(GameObject&)>& visit, bool includeInactive = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first T on the object or its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Calls visit(T*) for each T on the object and its descendants, in the order of
    /// GetComponentsInChildren, without building the list. The tree must not change meanwhile.
    template <class T, class Visit>
    void ForEachComponentInChildren(bool includeInactive, Visit&& visit) const {
        WalkComponents<T>(includeInactive, [&](T* t) {
            visit(t);
            return true;
        });
    }
    /// The first T on the object or its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(std::size_t index) const { return _components[index].get(); }
    /// Changes whenever a component is added, replaced or removed: lets callers keep what
    /// they found among the components until then.
    std::uint32_t ComponentsVersion() const { return _componentsVersion; }

    Handle<GameObject> GetHandle() { return Handle<GameObject>(this); }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class TemplateBuilder;

    /// Carries a `Transform`, or a component of `transformType` (a registered type derived
    /// from it) when one is given.
    GameObject(Scene& scene, std::string name, const ComponentType* transformType = nullptr);
    void AttachComponent(std::unique_ptr<Component> component);
    template <class T, class Visit>
    bool WalkComponents(bool includeInactive, Visit&& visit) const;
    void SetSceneRecursive(Scene& scene);
    // Recomputes the active-in-hierarchy flags of the subtree, then runs the callbacks.
    void PropagateActive();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    bool _destroying = false;
    Scene* _scene;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    detail::OwnedComponents _components;
    std::uint32_t _componentsVersion = 0;
    detail::OwnedObjects _children;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_updateHooks = Component::DeclaredUpdateHooks<T>();
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

// Depth first, parent before children; stops when visit returns false.
template <class T, class Visit>
bool GameObject::WalkComponents(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !_activeInHierarchy) return true;
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if (!visit(t)) return false;
        }
    }
    for (const auto& child : _children) {
        if (!child->WalkComponents<T>(includeInactive, visit)) return false;
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    WalkComponents<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    WalkComponents<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->_parent) {
        if (!includeInactive && !o->_activeInHierarchy) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = o->_parent) {
        if (!includeInactive && !o->_activeInHierarchy) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

} // namespace engine
