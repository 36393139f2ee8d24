// The engine's templates, built-in resources and scene files.
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/NestedLists.h"
#include "engine/scene/References.h"
#include "engine/scene/TemplateBuilder.h"
#include "foundation/log/LogSink.h"

namespace engine {

using foundation::fields::Json;

namespace {
// A plain char pointer: `TAG + reason` works because `reason` is a std::string, but joining it to
// a literal needs `std::string(TAG)` first.
constexpr const char* TAG = "[Engine] ";

// A resource path stays inside the resources directory: relative, no "..".
bool SafeResourcePath(std::string_view path) {
    // Backslashes are refused outright, so the split below has one separator to know. An empty
    // path is refused too.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // The last segment has no slash after it, so the npos is cut to the path's size. "a/../b"
        // splits into "a", ".." and "b" and fails at the second; "a..b" is one segment and passes.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        // Steps over the slash. After the last segment `start` is size + 1, which ends the loop:
        // for "ab", `end` is 2 and `start` becomes 3.
        start = end + 1;
    }
    return true;
}

// `error` is written on failure only and gets the file name in front, since the parser's reason
// does not know which text it was given.
std::optional<Json> ParseJson(std::string_view text, const std::string& file, std::string& error) {
    std::string reason;
    std::optional<Json> json = foundation::fields::ParseJson(text, &reason);
    if (!json) error = file + ": not valid JSON: " + reason;
    return json;
}

// Lets callers pass null when they do not want the reason.
void Give(std::string* out, const std::string& error) {
    if (out) *out = error;
}

// The lists of one copy, kept for the next copy at the same depth (a bar copies its item
// views one after another; an Awake may copy from inside a copy).
struct CopyLists {
    // Instance ids of originals beside those of their copies, which `CopyOne` adds for objects and
    // components.
    detail::RemapScope::Pairs ids;
    // Original component, its copy and the registered type whose fields are still to be copied.
    std::vector<std::tuple<const Component*, Component*, const ComponentType*>> pairs;
    // Work list of `CopyObject`: an original still to be copied, and the parent its copy goes
    // under.
    std::vector<std::pair<const GameObject*, GameObject*>> todo;
    void Clear() {
        ids.clear();
        pairs.clear();
        todo.clear();
    }
};

// One static set for the whole process, with no lock here, so trees are to be copied on the
// engine's thread.
detail::NestedLists<CopyLists>& KeptCopyLists() {
    static detail::NestedLists<CopyLists> lists;
    return lists;
}

// Only refers to the lists, so these must outlive it: `CopyTree` takes the lists first and they
// are released last.
struct CopyState {
    explicit CopyState(CopyLists& lists) : remap(lists.ids), pairs(lists.pairs), todo(lists.todo) {}
    detail::RemapScope remap;
    std::vector<std::tuple<const Component*, Component*, const ComponentType*>>& pairs;
    std::vector<std::pair<const GameObject*, GameObject*>>& todo;
};
} // namespace

// `_objectCount` includes the template prototypes, so these are counted and taken off: 50 objects
// with one template of 3 give 47. The cost grows with the prototypes, not with the live scenes.
// The explicit stack keeps deep trees off the call stack.
std::size_t Engine::ObjectCount() const {
    std::size_t prototypes = 0;
    for (const auto& root : _templates->_roots) {
        std::vector<const GameObject*> stack{root.get()};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            ++prototypes;
            for (const auto& c : o->_children) stack.push_back(c.get());
        }
    }
    return _objectCount - prototypes;
}

std::optional<std::string> Engine::LoadResourceText(std::string_view path, std::string* error) const {
    if (!SafeResourcePath(path)) {
        Give(error, "resource path '" + std::string(path) + "' leaves the resources directory");
        return std::nullopt;
    }
    const std::string base = GetFiles().ResourcesPath() + "/" + std::string(path);
    for (const char* ext : {".json", ".txt"}) {
        // A failed read just moves on to the next extension; the error is given once both have
        // failed.
        if (auto text = GetFiles().Read(base + ext)) return text;
    }
    Give(error, "no resource '" + std::string(path) + "' in " + GetFiles().ResourcesPath());
    return std::nullopt;
}

// Templates sit behind unique_ptr in the map, so the returned pointer stays good while other
// entries are added. Storing under a name already present would destroy the template there, which
// is why `ParseTemplate` looks the name up first.
const Template* Engine::CacheTemplate(std::string name, GameObject* root, bool rootActive) {
    auto t = std::make_unique<Template>();
    t->_name = name;
    t->_root = root;
    t->_rootActive = rootActive;
    const Template* raw = t.get();
    _templateCache[std::move(name)] = std::move(t);
    return raw;
}

// A name already cached wins: the text is then not even parsed, so different text under the same
// name gives back the first template. Failures are not cached; the next call tries again and logs
// again.
const Template* Engine::ParseTemplate(std::string_view text, std::string name, std::string* error) {
    if (auto it = _templateCache.find(name); it != _templateCache.end()) return it->second.get();
    std::string reason;
    auto json = ParseJson(text, name, reason);
    GameObject* root = nullptr;
    TemplateBuilder builder(*this, name);
    if (json) {
        root = builder.Build(*json, *_templates, nullptr);
        if (!root) reason = builder.Error();
    }
    if (!root) {
        foundation::LogSink::Error(TAG + reason);
        Give(error, reason);
        return nullptr;
    }
    return CacheTemplate(std::move(name), root, builder.RootActive());
}

// Looks in the cache before touching the file. The path becomes the cache name in `ParseTemplate`,
// so both functions share entries: text parsed as "Prefabs/Player" is what this returns for that
// path.
const Template* Engine::LoadTemplate(std::string_view path, std::string* error) {
    if (auto it = _templateCache.find(path); it != _templateCache.end()) return it->second.get();
    std::string reason;
    auto text = LoadResourceText(path, &reason);
    if (!text) {
        foundation::LogSink::Error(TAG + reason);
        Give(error, reason);
        return nullptr;
    }
    return ParseTemplate(*text, std::string(path), error);
}

// Null when the prototype's handle no longer resolves. The root's active state comes from the
// template's own record, not from the prototype's `_activeSelf`.
GameObject* Engine::Instantiate(const Template& original, GameObject* parent) {
    const GameObject* root = original._root.Get();
    if (!root) return nullptr;
    return &CopyTree(*root, parent ? parent->GetScene() : ActiveScene(), parent, original._rootActive);
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    return CopyTree(original, parent ? parent->GetScene() : ActiveScene(), parent, original._activeSelf);
}

// Works in three passes: create every object and component, copy the fields, then activate the
// root. Fields come second because a reference may point to an object copied later; activation
// comes last because it runs Awake and OnEnable, which must see finished fields.
GameObject& Engine::CopyTree(const GameObject& original, Scene& scene, GameObject* parent, bool rootActive) {
    // Taken per call, since an Awake run by `PropagateActive` below may start another copy while
    // this one still holds its lists.
    auto lists = KeptCopyLists().Take();
    CopyState state(*lists);
    GameObject& root = CopyObject(original, scene, parent, &state);
    // Every copy exists now, so handles into the original find their counterparts.
    for (const auto& [from, to, type] : state.pairs) {
        to->_enabled = from->_enabled;
        for (const auto& field : type->fields) field.copy(*from, *to);
        // Runs once this component's own fields are in place. Components later in `pairs` have not
        // received theirs yet, so the hook should not rely on them.
        if (type->fieldsRead) type->fieldsRead(*to);
    }
    // `CopyOne` forced the root inactive; its real state goes in only now.
    root._activeSelf = rootActive;
    root.PropagateActive();
    return root;
}

GameObject& Engine::CopyObject(const GameObject& root, Scene& scene, GameObject* rootParent, void* statePtr) {
    // Passed as void* because `CopyState` is local to this source file and the header cannot name
    // it.
    auto& state = *static_cast<CopyState*>(statePtr);
    // Depth first with a stack of its own: a tree may be deeper than the call stack allows.
    // Children are pushed last first, so the copies are made in the order of a recursive walk.
    auto& todo = state.todo;
    todo.clear();
    todo.emplace_back(&root, rootParent);
    GameObject* rootCopy = nullptr;
    while (!todo.empty()) {
        // Copied out by value, as the pop and the pushes below would invalidate a reference into
        // the vector.
        const auto [original, parent] = todo.back();
        todo.pop_back();
        GameObject& copy = CopyOne(*original, scene, parent, &state, original == &root);
        // The root is popped first, so the first copy made is the root's.
        if (!rootCopy) rootCopy = &copy;
        // With children A and B, B is pushed first and A popped first, so A's whole subtree is
        // copied before B.
        for (auto it = original->_children.rbegin(); it != original->_children.rend(); ++it)
            todo.emplace_back(it->get(), &copy);
    }
    return *rootCopy;
}

// Makes one object with its components but copies no registered fields; those wait in
// `state.pairs`. `isRoot` marks the top of the copied tree, which need not be a scene root.
GameObject& Engine::CopyOne(const GameObject& original, Scene& scene, GameObject* parent, void* statePtr, bool isRoot) {
    auto& state = *static_cast<CopyState*>(statePtr);
    const Transform& originalTransform = *original._transform;
    const std::type_index transformId(typeid(originalTransform));
    // A derived transform (a rect transform) of a registered type is the copy's from the start.
    const ComponentType* transformType =
        transformId == typeid(Transform) ? nullptr : ComponentRegistry::Find(transformId);
    GameObject& copy = CreateObjectIn(scene, parent, original._name, transformType);
    if (isRoot) {
        // Inactive until the whole copy stands: no Awake sees a half-copied tree.
        copy._activeSelf = false;
        copy._activeInHierarchy = false;
    } else {
        copy._activeSelf = original._activeSelf;
    }
    copy._layer = original._layer;
    copy._tag = original._tag;
    // Both the object and each of its copied components are added, so a reference to either kind
    // can be turned towards the copy.
    state.remap.Add(original.InstanceId(), copy.InstanceId());
    copy._children.reserve(original._children.size());
    copy._components.reserve(original._components.size());
    for (const auto& c : original._components) {
        // `CreateObjectIn` has already given the copy its transform, so it is filled in rather
        // than attached a second time. A plain Transform has no entry in `pairs`; only a
        // registered derived one has fields to copy later.
        if (c.get() == original._transform) {
            if (transformType) state.pairs.emplace_back(c.get(), copy._transform, transformType);
            copy._transform->CopyFrom(originalTransform);
            state.remap.Add(c->InstanceId(), copy._transform->InstanceId());
            continue;
        }
        const Component& component = *c;
        const std::type_index typeId(typeid(component));
        const ComponentType* type = ComponentRegistry::Find(typeId);
        // The component is skipped but the rest of the object is still copied. No id pair is added
        // for it, so references to it have no counterpart in the copy.
        if (!type) {
            foundation::LogSink::Warning(std::string(TAG) + "not copied: " + std::string(c->TypeName()) + " on '" +
                                         original.Path() + "' is not a registered component");
            continue;
        }
        auto made = type->create();
        Component* raw = made.get();
        copy.AttachComponent(std::move(made));
        state.remap.Add(c->InstanceId(), raw->InstanceId());
        state.pairs.emplace_back(c.get(), raw, type);
    }
    return copy;
}

// ---- scene files ------------------------------------------------------------------

bool Engine::BuildScene(SceneOperation& op) {
    // Returns true with the scene built but not loaded and its roots listed in `op._roots` with
    // their wanted active state. The caller must then set `_loaded` and activate the roots. On
    // failure `op._error` is set and logged.
    const std::string resource = "Scenes/" + op._name;
    const std::string file = resource + ".json";
    std::string reason;
    auto text = LoadResourceText(resource, &reason);
    std::optional<Json> json;
    if (text) json = ParseJson(*text, file, reason);
    if (json && !json->is_object()) {
        reason = file + ": expected an object with \"objects\"";
        json.reset();
    }
    const Json* objects = nullptr;
    if (json) {
        // Strict on purpose of the format: "objects" must be an array and no other key may stand
        // beside it, so a misspelt key is reported. An empty array is valid and gives an empty
        // scene.
        for (auto it = json->begin(); it != json->end(); ++it) {
            if (it.key() == "objects" && it.value().is_array()) {
                objects = &it.value();
            } else {
                reason = file + ": " + (it.key() == "objects" ? "objects: expected an array" : "unknown key '" + it.key() + "'");
                objects = nullptr;
                json.reset();
                break;
            }
        }
        if (json && !objects) reason = file + ": missing \"objects\"";
    }
    if (!objects) {
        op._error = reason;
        foundation::LogSink::Error(TAG + reason);
        return false;
    }
    // Built into a scene that is not loaded yet: nothing outside sees it until it is.
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, op._name)));
    Scene& scene = *_scenes.back();
    scene._loaded = false;
    for (const Json& object : *objects) {
        TemplateBuilder builder(*this, file);
        GameObject* root = builder.Build(object, scene, nullptr);
        if (!root) {
            // One bad object fails the whole scene: the roots built so far are destroyed, the
            // scene is removed and the handles to them are dropped.
            op._error = builder.Error();
            foundation::LogSink::Error(TAG + op._error);
            while (!scene._roots.empty()) DestroyObjectNow(*scene._roots.back());
            std::erase_if(_scenes, [&](const auto& s) { return s.get() == &scene; });
            op._roots.clear();
            return false;
        }
        op._roots.emplace_back(root, builder.RootActive());
    }
    op._scene = &scene;
    return true;
}

std::shared_ptr<SceneOperation> Engine::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<SceneOperation>();
    op->_kind = SceneOperation::Kind::Load;
    op->_name = std::move(name);
    _sceneOperations.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> Engine::UnloadSceneAsync(std::string name) {
    auto op = std::make_shared<SceneOperation>();
    op->_kind = SceneOperation::Kind::Unload;
    op->_name = std::move(name);
    _sceneOperations.push_back(op);
    return op;
}

// A failed load keeps the progress it had; a failed unload still goes to 1, with `_error` telling
// the difference. `_done` is set before the callback so that the callback sees a finished
// operation.
void Engine::FinishOperation(SceneOperation& op) {
    if (op._kind == SceneOperation::Kind::Load && !op._error.empty()) op._scene = nullptr;
    else op._progress = 1.f;
    op._done = true;
    if (op._onDone) {
        // Moved out first, so the operation no longer holds the callback while it runs.
        auto callback = std::move(op._onDone);
        try {
            callback(op);
        } catch (const std::exception& e) {
            foundation::LogSink::Error(std::string(TAG) + "scene operation callback threw: " + e.what());
        } catch (...) {
            foundation::LogSink::Error(std::string(TAG) + "scene operation callback threw");
        }
    }
}

// A load takes two calls: the first builds the scene (progress 0.5), the next activates it
// (progress 1). An unload, or a load that fails to build, finishes in one.
void Engine::AdvanceSceneOperations() {
    if (_sceneOperations.empty()) return;
    // Operations started by the callbacks below begin in the next frame.
    auto ops = _sceneOperations;
    for (auto& op : ops) {
        if (op->_done) continue;
        if (op->_kind == SceneOperation::Kind::Unload) {
            Scene* scene = nullptr;
            for (const auto& s : _scenes) {
                if (s->IsLoaded() && s->Name() == op->_name) {
                    scene = s.get();
                    break;
                }
            }
            if (!scene) op->_error = "no loaded scene '" + op->_name + "'";
            else UnloadSceneNow(*scene);
            FinishOperation(*op);
        } else if (op->_stage == 0) {
            op->_stage = 1;
            if (BuildScene(*op)) op->_progress = 0.5f;
            else FinishOperation(*op);
        } else {
            Scene& scene = *op->_scene;
            scene._loaded = true;
            // Set before the roots wake, so that root objects created in their Awake go into this
            // scene when no other was active.
            if (!_activeScene) _activeScene = &scene;
            for (auto& [handle, active] : op->_roots) {
                // Waking an earlier root may have destroyed this one, hence the handle.
                if (GameObject* root = handle.Get()) {
                    root->_activeSelf = active;
                    root->PropagateActive();
                }
            }
            op->_roots.clear();
            FinishOperation(*op);
        }
    }
    // Operations added by callbacks are not done yet and stay for the next call.
    std::erase_if(_sceneOperations, [](const auto& op) { return op->_done; });
}

// Both stages of `AdvanceSceneOperations` in one call. The operation is a local that is never
// queued, so no progress or callback is involved.
Scene* Engine::LoadSceneNow(std::string_view name, std::string* error) {
    SceneOperation op;
    op._name = std::string(name);
    if (!BuildScene(op)) {
        Give(error, op._error);
        return nullptr;
    }
    op._scene->_loaded = true;
    if (!_activeScene) _activeScene = op._scene;
    for (auto& [handle, active] : op._roots) {
        if (GameObject* root = handle.Get()) {
            root->_activeSelf = active;
            root->PropagateActive();
        }
    }
    return op._scene;
}

} // namespace engine
