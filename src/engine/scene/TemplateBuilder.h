#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/fields/Json.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Scene;
struct ComponentType;

/// Builds object trees from their JSON form (template and scene files):
///   {"name": "Player", "active": true, "layer": 0, "tag": "Untagged",
///    "position": {"x":0,"y":0,"z":0}, "rotation": {"x":0,"y":90,"z":0} (Euler degrees),
///    "scale": {"x":1,"y":1,"z":1},
///    "components": [{"type": "Mover", "enabled": true, "speed": 3, "target": "Body/Gun"}],
///    "children": [ ... ]}
/// Every key must be known: object keys above, a registered component type, its declared
/// fields. References are paths from the root of the tree being built. The first fault
/// gives one error "<file>: <object path>[.components[i] (Type).field]: <reason>" and the
/// partial tree is destroyed before any of its components ran a callback. "layer" must
/// fit an int.
class TemplateBuilder {
public:
    TemplateBuilder(Engine& engine, std::string fileName) : _engine(engine), _file(std::move(fileName)) {}

    /// The inactive tree under `parent` (or a root of `scene`), or null with `Error()`.
    GameObject* Build(const foundation::fields::Json& json, Scene& scene, GameObject* parent);
    const std::string& Error() const { return _error; }
    /// The authored active flag of the last built root (the tree itself is left inactive).
    bool RootActive() const { return _rootActive; }

    /// Objects nested deeper under the built root are refused. Each level takes two levels of
    /// JSON and its components two more, so any file within the JSON bound fits.
    static constexpr int MAX_DEPTH = 60;

private:
    struct PendingFields {
        Component* component;
        const ComponentType* type;
        const foundation::fields::Json* json;
        std::size_t index; // in the object's "components"
    };
    GameObject* BuildObject(const foundation::fields::Json& json, Scene& scene, GameObject* parent, int depth);
    /// Paths are made only for an error: one per object would cost the square of the depth.
    std::string PathOf(const GameObject* object) const;
    std::string ComponentPath(const PendingFields& p) const;
    bool Fail(const std::string& where, const std::string& reason);

    Engine& _engine;
    std::string _file;
    std::string _error;
    std::vector<PendingFields> _pending;
    bool _rootActive = true;
    Handle<GameObject> _root;
};

} // namespace engine
