/*
 * Keeps the scene tree: ownership of children, flags derived from ancestors, moves between
 * parents, searches and walks. An object is owned by one list, its parent's children or its
 * scene's roots, and a move takes the owning pointer out of one list before putting it into
 * another. Active flags are settled over a subtree first and only then handed to the engine for
 * the callbacks. Walks gather their objects before the first visit and hold a TreeWalk until the
 * last one ends.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <deque>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/NestedLists.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "foundation/log/LogSink.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, const ComponentType* transformType)
    : _name(std::move(name)), _scene(&scene) {
    ++scene.GetEngine()._objectCount;
    _components.reserve(2);  // the transform and, most often, one more
    // A copy of an interface object is born with its rect transform: no plain one made to
    // be replaced at once.
    if (transformType) AttachComponent(transformType->create());
    else AttachComponent(std::make_unique<Transform>());
}

GameObject::~GameObject() {
    // Children first, while this object is still whole for anything they look at.
    _children.clear();
    ++_componentsVersion;
    // A component's destructor reaches the engine through this object's scene, so `_scene` must
    // still be set here.
    _components.clear();
    --_scene->GetEngine()._objectCount;
}

Engine& GameObject::GetEngine() const { return _scene->GetEngine(); }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Under an inactive parent the hierarchy flag stays false, so the walk ends at this object and
    // the engine gets an empty list.
    PropagateActive();
}

namespace {
struct ActivationLists {
    std::vector<Handle<GameObject>> changed;
    std::vector<GameObject*> stack;
    void Clear() {
        changed.clear();
        stack.clear();
    }
};

// Units and bars switch on and off every frame; a callback may switch others in turn.
detail::NestedLists<ActivationLists>& KeptActivationLists() {
    static detail::NestedLists<ActivationLists> lists;
    return lists;
}
} // namespace

void GameObject::PropagateActive() {
    Engine& engine = GetEngine();
    // First settle every flag of the subtree, then run the callbacks: a callback then
    // sees a consistent tree, and the walk never runs over a tree a callback changes.
    auto lists = KeptActivationLists().Take();
    auto& changed = lists->changed;
    auto& stack = lists->stack;
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The parent's flag is already the new one, because children are pushed only after their
        // parent is settled. A root counts as having an active parent.
        const bool parentActive = o->_parent ? o->_parent->_activeInHierarchy : true;
        const bool now = o->_activeSelf && parentActive && !o->_destroying;
        if (now == o->_activeInHierarchy) continue;  // its subtree keeps its state too
        o->_activeInHierarchy = now;
        changed.emplace_back(o);
        // Pushed in reverse so that the first child is popped first: `changed` then lists parents
        // before children, and siblings in order.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    engine.RefreshObjects(changed);
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

int GameObject::SiblingIndex() const {
    if (!_parent) return _scene->RootIndex(*this);
    for (std::size_t i = 0; i < _parent->_children.size(); ++i) {
        if (_parent->_children[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!GetEngine().CheckTreeMutable("SetSiblingIndex")) return;
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The index counts the list without this object. In A, B, C, moving A to 1 gives B, A, C; 2 is
    // already past the shortened list, so A is appended, giving B, C, A.
    if (index < 0 || index >= static_cast<int>(list.size())) list.push_back(std::move(self));
    else list.insert(list.begin() + index, std::move(self));
    _transform->OnHierarchyChanged();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* o = _parent; o; o = o->_parent) path = o->_name + "/" + path;
    return path;
}

void GameObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    Engine& engine = GetEngine();
    if (!engine.CheckTreeMutable("SetParent")) return;
    if (parent == _parent) return;
    // IsChildOf starts at the parent and does not report the object itself, hence the separate
    // test.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        ENGINE_CHECK(false, "SetParent would make an object its own ancestor");
        return;
    }
    if (parent && &parent->GetEngine() != &engine) {
        ENGINE_CHECK(false, "SetParent across engines");
        return;
    }
    // Read before the move, since world values depend on the ancestors that are about to change.
    const glm::vec3 position = _transform->Position();
    const glm::quat rotation = _transform->Rotation();
    const glm::vec3 scale = _transform->LossyScale();

    std::unique_ptr<GameObject> self;
    if (_parent) {
        auto& list = _parent->_children;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        // The owning pointer is moved out before the erase; erasing a slot that still held it
        // would destroy the object.
        self = std::move(*it);
        list.erase(it);
    } else {
        self = _scene->TakeRoot(*this);
    }
    _parent = parent;
    if (parent) {
        // Each descendant has its own scene pointer, so the whole subtree is updated. This must
        // follow TakeRoot, which is asked of the old scene.
        if (parent->_scene != _scene) SetSceneRecursive(*parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->AddRoot(std::move(self));
    }
    // Drops world values worked out under the old parent before the setters below run.
    _transform->InvalidateWorld();

    if (worldPositionStays) {
        _transform->SetPosition(position);
        _transform->SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->_transform->LossyScale() : glm::vec3(1.f);
        glm::vec3 local = _transform->LocalScale();
        // Divides out the parent's scale axis by axis: a world scale of 6 under a parent scale of
        // 2 becomes a local 3.
        for (int i = 0; i < 3; ++i) {
            // A zero parent scale flattens the axis whatever the local value: keep it.
            if (parentScale[i] != 0.f) local[i] = scale[i] / parentScale[i];
        }
        _transform->SetLocalScale(local);
    }

    // Links and pose are final by now. The callbacks run by PropagateActive come last, so they see
    // the object in its new place.
    _transform->OnHierarchyChanged();
    // The active flags follow the new parent.
    PropagateActive();
}

GameObject& GameObject::CreateChild(std::string name) { return GetEngine().CreateObject(std::move(name), this); }

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    const GameObject* current = this;
    while (current) {
        const auto slash = nameOrPath.find('/');
        const std::string_view head = nameOrPath.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->_children) {
            if (c->_name == head) {
                next = c.get();
                break;
            }
        }
        // With no slash left, this match, or null, is the answer. Only the first match of each
        // step is entered, with no going back: for "a/b" with two children named "a", a "b" under
        // the second is not found.
        if (!next || slash == std::string_view::npos) return const_cast<GameObject*>(next);
        current = next;
        nameOrPath = nameOrPath.substr(slash + 1);
    }
    return nullptr;
}

GameObject* GameObject::FindInDescendants(std::string_view name) const {
    std::deque<const GameObject*> queue{this};
    while (!queue.empty()) {
        const GameObject* o = queue.front();
        queue.pop_front();
        for (const auto& c : o->_children) {
            // Children are tested when their parent leaves the queue, so one level is finished
            // before the next and a shallower match wins.
            if (c->_name == name) return c.get();
            queue.push_back(c.get());
        }
    }
    return nullptr;
}

namespace {
struct WalkLists {
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack;
    void Clear() {
        order.clear();
        stack.clear();
    }
};

// Timers and panels walk their children every frame; a visit may walk another tree.
detail::NestedLists<WalkLists>& KeptWalkLists() {
    static detail::NestedLists<WalkLists> lists;
    return lists;
}
} // namespace

void GameObject::ForEachChild(const std::function<void(GameObject&)>& visit) const {
    Engine::TreeWalk walk(GetEngine());
    auto lists = KeptWalkLists().Take();
    auto& children = lists->order;
    // The visits run over this copy, not over `_children`. Its plain pointers rely on no child
    // being freed during the walk.
    for (const auto& c : _children) children.push_back(c.get());
    for (GameObject* c : children) visit(*c);
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    Engine::TreeWalk walk(GetEngine());
    auto lists = KeptWalkLists().Take();
    auto& order = lists->order;
    auto& stack = lists->stack;
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping an inactive object also skips its subtree, which loses nothing: no descendant
        // of it can be active in the hierarchy.
        if (!includeInactive && !o->_activeInHierarchy) continue;
        order.push_back(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    // With children A and B, and A1 under A, the order is this object, A, A1, B.
    for (GameObject* o : order) visit(*o);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    ++_componentsVersion;
    if (auto* t = dynamic_cast<Transform*>(&c)) {
        // Transforms take no part in the frame; a new one replaces the old in place.
        c._awoken = true;
        if (_transform) {
            // Copied while the old transform is still alive: the assignment to slot 0 destroys it,
            // and `_transform` is repointed right after.
            t->CopyFrom(*_transform);
            _components[0] = std::move(component);
        } else {
            // Put at slot 0, where the replacement branch expects to find it.
            _components.insert(_components.begin(), std::move(component));
        }
        _transform = t;
        // The children kept their world from the transform this one replaced.
        t->InvalidateChildren();
        // A transform leaves here, so neither `Attached` nor the refresh runs for it.
        return;
    }
    _components.push_back(std::move(component));
    // The refresh may run callbacks, so the component must already be in the list and have had
    // `Attached`. The reference is still good, since moving the owning pointer does not move the
    // component.
    c.Attached();
    GetEngine().RefreshComponent(c);
}

} // namespace engine
