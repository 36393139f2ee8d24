/*
 * Turns JSON into a tree of objects in two passes. BuildObject walks the JSON depth first, creates
 * the objects, attaches their components and queues each component with its JSON in _pending.
 * Build then reads the fields of the queued components, because a reference may name an object
 * that comes later in the JSON. A fault is recorded by Fail and passed up as a null result to
 * Build, which destroys the partial tree. The queue points into the caller's JSON and is emptied
 * before Build returns.
 */
#include "engine/scene/TemplateBuilder.h"

#include <cstdint>
#include <utility>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/References.h"
#include "foundation/fields/MathFields.h"

namespace engine {

using foundation::fields::Json;

namespace {

// Unsigned values are tested as unsigned first: read as a signed 64-bit number,
// 18446744073709551615 would become -1 and pass the range check. On refusal `out` keeps its old
// value, and a float such as 3.0 is refused too.
bool IntValue(const Json& v, int& out) {
    if (v.is_number_unsigned()) {
        if (!std::in_range<int>(v.get<std::uint64_t>())) return false;
        out = static_cast<int>(v.get<std::uint64_t>());
        return true;
    }
    if (!v.is_number_integer() || !std::in_range<int>(v.get<std::int64_t>())) return false;
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
}

} // namespace

// For error texts only: the path starts with the root's own name ("Player/Body/Gun"), unlike a
// reference path, which leaves it out. The walk stops at the root so that a parent outside the
// tree is not named; a null object gives an empty path.
std::string TemplateBuilder::PathOf(const GameObject* object) const {
    std::string path;
    const GameObject* root = _root.Get();
    for (const GameObject* o = object; o; o = o->Parent()) {
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
        if (o == root) break;
    }
    return path;
}

std::string TemplateBuilder::ComponentPath(const PendingFields& p) const {
    return PathOf(&p.component->GetGameObject()) + ".components[" + std::to_string(p.index) + "] (" + p.type->name + ")";
}

// The first error wins, so a later one cannot hide the cause. The result is always false, which
// lets Build write `ok = Fail(...)`.
bool TemplateBuilder::Fail(const std::string& where, const std::string& reason) {
    if (_error.empty()) _error = _file + ": " + (where.empty() ? std::string() : where + ": ") + reason;
    return false;
}

GameObject* TemplateBuilder::Build(const Json& json, Scene& scene, GameObject* parent) {
    _error.clear();
    _pending.clear();
    _root.Reset();
    GameObject* root = BuildObject(json, scene, parent, 0);
    if (!root) {
        // Nothing of a failed tree stays; none of it has run a callback.
        if (GameObject* partial = _root.Get()) _engine.DestroyObjectNow(*partial);
        _pending.clear();
        return nullptr;
    }
    const Handle<GameObject> rootHandle(root);
    bool ok = true;
    {
        // Every object and component exists now, so references may point anywhere in it.
        detail::ReferenceScope scope(*root);
        for (const auto& p : _pending) {
            for (auto it = p.json->begin(); it != p.json->end() && ok; ++it) {
                const std::string& key = it.key();
                // BuildObject has already used these two; each other key must be a declared field
                // of the type.
                if (key == "type" || key == "enabled") continue;
                const ComponentField* field = p.type->FindField(key);
                if (!field) {
                    ok = Fail(ComponentPath(p), "unknown field '" + key + "'");
                    break;
                }
                std::string error;
                if (!field->read(*p.component, it.value(), error)) ok = Fail(ComponentPath(p) + "." + key, error);
            }
            if (!ok) break;
            // Runs once all fields of this component are read. Components further on in the queue
            // still have theirs unread at this point.
            if (p.type->fieldsRead) p.type->fieldsRead(*p.component);
        }
    }
    _pending.clear();
    if (!ok) {
        if (GameObject* r = rootHandle.Get()) _engine.DestroyObjectNow(*r);
        return nullptr;
    }
    return root;
}

GameObject* TemplateBuilder::BuildObject(const Json& json, Scene& scene, GameObject* parent, int depth) {
    const bool isRoot = depth == 0;
    // The parent handed to the root lies outside the tree being built, so errors found before the
    // root exists carry no object path.
    const GameObject* inTree = isRoot ? nullptr : parent;
    // The root is depth 0, so with a limit of 60 the deepest object allowed is at depth 59.
    if (depth >= MAX_DEPTH) {
        Fail(PathOf(inTree), "children nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        return nullptr;
    }
    if (!json.is_object()) {
        Fail(PathOf(inTree), "expected an object, got " + std::string(json.type_name()));
        return nullptr;
    }
    // Read ahead of the other keys because the object is created with its name.
    std::string name = "GameObject";
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) {
            Fail(PathOf(inTree), "name: expected a string");
            return nullptr;
        }
        name = it->get<std::string>();
    }

    GameObject& object = _engine.CreateObjectIn(scene, parent, name);
    if (isRoot) {
        // Kept inactive while it is built, so no component wakes on a half-read tree.
        object._activeSelf = false;
        object._activeInHierarchy = false;
        _rootActive = true;
        // Set as soon as the root exists: PathOf needs it to know where to stop, and Build needs
        // it to destroy the tree if anything below fails.
        _root = &object;
    }
    glm::vec3 position{0.f}, euler{0.f}, scale{1.f};
    const Json* components = nullptr;
    const Json* children = nullptr;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        std::string error;
        bool ok = true;
        if (key == "name") {
            continue;
        } else if (key == "active") {
            ok = v.is_boolean();
            // The root has to stay inactive, so its authored flag is put aside for RootActive(); a
            // child takes its own flag directly.
            if (ok) (isRoot ? _rootActive : object._activeSelf) = v.get<bool>();
            else error = "expected true or false";
        } else if (key == "layer") {
            ok = IntValue(v, object._layer);
            // 3000000000 reports "integer out of range", 1.5 reports "expected an integer".
            if (!ok) error = v.is_number_integer() ? "integer out of range" : "expected an integer";
        } else if (key == "tag") {
            ok = v.is_string();
            if (ok) object._tag = v.get<std::string>();
            else error = "expected a string";
        } else if (key == "position") {
            ok = foundation::fields::FieldTraits<glm::vec3>::Read(v, position, error);
        } else if (key == "rotation") {
            ok = foundation::fields::FieldTraits<glm::vec3>::Read(v, euler, error);
        } else if (key == "scale") {
            ok = foundation::fields::FieldTraits<glm::vec3>::Read(v, scale, error);
        } else if (key == "components") {
            ok = v.is_array();
            if (ok) components = &v;
            else error = "expected an array";
        } else if (key == "children") {
            ok = v.is_array();
            if (ok) children = &v;
            else error = "expected an array";
        } else {
            // An unknown key fails the whole build, so a misspelt one is reported instead of being
            // silently dropped.
            Fail(PathOf(&object), "unknown key '" + key + "'");
            return nullptr;
        }
        if (!ok) {
            Fail(PathOf(&object) + "." + key, error);
            return nullptr;
        }
    }

    if (components) {
        for (std::size_t i = 0; i < components->size(); ++i) {
            const Json& c = (*components)[i];
            const auto at = [&] { return PathOf(&object) + ".components[" + std::to_string(i) + "]"; };
            if (!c.is_object()) {
                Fail(at(), "expected an object");
                return nullptr;
            }
            auto typeIt = c.find("type");
            if (typeIt == c.end() || !typeIt->is_string()) {
                Fail(at(), "missing \"type\"");
                return nullptr;
            }
            const std::string typeName = typeIt->get<std::string>();
            const ComponentType* type = ComponentRegistry::Find(typeName);
            if (!type) {
                Fail(at(), "unknown component '" + typeName + "'");
                return nullptr;
            }
            // Owned locally until it is attached, so the early return below frees it.
            std::unique_ptr<Component> component = type->create();
            if (auto en = c.find("enabled"); en != c.end()) {
                if (!en->is_boolean()) {
                    Fail(at() + " (" + typeName + ").enabled", "expected true or false");
                    return nullptr;
                }
                component->_enabled = en->get<bool>();
            }
            // Ownership moves into the object on the next line; the queue keeps only this plain
            // pointer.
            Component* raw = component.get();
            object.AttachComponent(std::move(component));
            _pending.push_back({raw, type, &c, i});
        }
    }
    // After the components: a derived transform among them replaces the default one.
    Transform& t = object.GetTransform();
    // The fields are written directly, not through the setters, so the three values cost one
    // invalidation and one notification instead of three.
    t._localPosition = position;
    t._localRotation = Transform::FromEulerDegrees(euler);
    t._localScale = scale;
    t.InvalidateWorld();
    t.OnTransformChanged();

    if (children) {
        for (const Json& child : *children) {
            // Children come last, so a parent's components are queued, and later get their fields,
            // before those of its children.
            if (!BuildObject(child, scene, &object, depth + 1)) return nullptr;
        }
    }
    return &object;
}

} // namespace engine
