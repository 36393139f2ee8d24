/*
 * Turns a JSON map into a scene of objects with colliders and navigation surfaces. The file path
 * goes through the parser into the document loader, which checks the top level, creates the scene
 * and reads each object tree recursively. The readers throw on bad data; the loader catches that,
 * unloads what it had made, logs the reason and returns null. Objects stay inactive until the
 * whole document has been read. Building the navigation meshes is a separate call for after a
 * successful load.
 */
#include "engine/maps/MapScene.h"

#include "engine/Engine.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

using json = foundation::fields::Json;

// Far more than any map has, and more than a file within the JSON bound can hold; keeps
// the recursive read of a tree made in memory off the end of the stack.
constexpr int MAX_OBJECT_DEPTH = 60;

// Thrown by the readers below and caught in Load, where its text ends up in the log line behind
// the map's name.
struct BadMap : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A number that fits a float; a text such as 1e999 reads as an infinity and is refused.
bool FloatValue(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is tested as a double, before the cast: 1e39 is finite there but above the largest
    // float, about 3.4e38, and is refused.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Like the readers after it, this takes the fallback only when the key is absent; a key with a
// value of the wrong kind throws, so a mistake in a map is reported instead of replaced by a
// default.
float Number(const json& o, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    float out = 0.f;
    if (!FloatValue(*it, out)) throw BadMap(std::string("'") + key + "' is not a finite number");
    return out;
}

glm::vec3 Vec3(const json& o, const char* key, glm::vec3 fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    glm::vec3 out(0.f);
    if (!it->is_array() || it->size() != 3 || !FloatValue((*it)[0], out.x) || !FloatValue((*it)[1], out.y) ||
        !FloatValue((*it)[2], out.z))
        throw BadMap(std::string("'") + key + "' is not [x, y, z]");
    return out;
}

int Integer(const json& o, const char* key, int fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    // Unsigned and signed values are tested apart, so that a large unsigned one is not read as a
    // negative number. 3000000000 matches neither branch and throws, while -5 passes through the
    // second.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX))
        return static_cast<int>(it->get<std::uint64_t>());
    if (it->is_number_integer() && !it->is_number_unsigned() && std::in_range<int>(it->get<std::int64_t>()))
        return static_cast<int>(it->get<std::int64_t>());
    throw BadMap(std::string("'") + key + "' is not an integer in range");
}

std::string Text(const json& o, const char* key, const std::string& fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_string()) throw BadMap(std::string("'") + key + "' is not a text");
    return it->get<std::string>();
}

bool Flag(const json& o, const char* key, bool fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_boolean()) throw BadMap(std::string("'") + key + "' is not true or false");
    return it->get<bool>();
}

// Fields left out of the map keep the defaults of the definition. The role is handed back
// separately because it is set on the collider component once that exists, not through the
// definition.
ColliderDef ReadCollider(const json& c, NavRole& role) {
    if (!c.is_object()) throw BadMap("'collider' is not an object");
    ColliderDef d;
    const std::string shape = Text(c, "shape", "sphere");
    if (shape == "circle") d.shape = ShapeKind::Circle;
    else if (shape == "sphere") d.shape = ShapeKind::Sphere;
    else if (shape == "capsule") d.shape = ShapeKind::Capsule;
    else if (shape == "box") d.shape = ShapeKind::Box;
    else if (shape == "prism") d.shape = ShapeKind::Prism;
    else throw BadMap("unknown shape '" + shape + "'");
    d.center = Vec3(c, "center", d.center);
    d.radius = Number(c, "radius", d.radius);
    d.height = Number(c, "height", d.height);
    d.minY = Number(c, "min_y", d.minY);
    d.maxY = Number(c, "max_y", d.maxY);
    d.size = Vec3(c, "size", d.size);
    const std::string axis = Text(c, "axis", "y");
    d.axis = axis == "x" ? CapsuleAxis::X : axis == "z" ? CapsuleAxis::Z : CapsuleAxis::Y;
    d.isTrigger = Flag(c, "trigger", false);
    d.isStatic = Flag(c, "static", true); // a map's colliders are its scenery
    if (auto it = c.find("points"); it != c.end()) {
        if (!it->is_array()) throw BadMap("'points' is not a list");
        for (const json& p : *it) {
            glm::vec2 point(0.f);
            if (!p.is_array() || p.size() != 2 || !FloatValue(p[0], point.x) || !FloatValue(p[1], point.y))
                throw BadMap("a point is not [x, z]");
            d.points.push_back(point);
        }
    }
    const std::string nav = Text(c, "nav", "");
    role = nav == "ground" ? NavRole::Ground : nav == "blocker" ? NavRole::Blocker : NavRole::None;
    // An absent or empty role means none; any other text that matched no known role is an error.
    if (!nav.empty() && role == NavRole::None) throw BadMap("unknown nav role '" + nav + "'");
    return d;
}

// Objects are made inactive and switched on at the end, so that their components wake
// with the whole tree in place.
void ReadObject(const json& o, Scene& scene, GameObject* parent, std::vector<std::pair<GameObject*, bool>>& activation,
                int depth) {
    // Top-level objects come in at depth 1, so 60 levels are accepted and the 61st throws before
    // its object is created.
    if (depth > MAX_OBJECT_DEPTH) throw BadMap("children nested deeper than 60 levels");
    if (!o.is_object()) throw BadMap("an object is not an object");
    const std::string name = Text(o, "name", "");
    if (name.empty()) throw BadMap("an object has no name");
    GameObject& object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
    object.SetActive(false);
    // The wanted state is only noted here and applied by Load after every object has been read.
    // The list holds plain pointers, which is enough because it is used only while the scene
    // exists.
    activation.emplace_back(&object, Flag(o, "active", true));
    Transform& t = object.GetTransform();
    // A child is placed relative to its parent and a root in world space: a child at [1, 0, 0]
    // under an unturned, unscaled root at [10, 0, 0] ends up at x = 11. Yaw is the turn about the
    // y axis.
    if (parent) {
        t.SetLocalPosition(Vec3(o, "position", glm::vec3(0.f)));
        t.SetLocalEulerAngles({0.f, Number(o, "yaw", 0.f), 0.f});
    } else {
        t.SetPosition(Vec3(o, "position", glm::vec3(0.f)));
        t.SetEulerAngles({0.f, Number(o, "yaw", 0.f), 0.f});
    }
    object.SetLayer(Integer(o, "layer", 0));
    if (auto it = o.find("collider"); it != o.end()) {
        NavRole role = NavRole::None;
        ColliderDef def = ReadCollider(*it, role);
        object.AddComponent<Collider>(def).SetNavRole(role);
    }
    if (auto it = o.find("nav_surface"); it != o.end()) {
        if (!it->is_object()) throw BadMap("'nav_surface' is not an object");
        auto& surface = object.AddComponent<NavMeshSurface>();
        surface.Settings().agentRadius = Number(*it, "agent_radius", surface.Settings().agentRadius);
        surface.Settings().cellSize = Number(*it, "cell_size", surface.Settings().cellSize);
    }
    if (auto it = o.find("children"); it != o.end()) {
        if (!it->is_array()) throw BadMap("'children' is not a list");
        // The object is passed on as the parent and has already been listed, which puts each
        // parent ahead of its children in the activation list.
        for (const json& child : *it) ReadObject(child, scene, &object, activation, depth + 1);
    }
}

} // namespace

Scene* MapScene::Load(Engine& engine, const json& document) {
    // Declared outside the try block so that the error message can name the map once the name has
    // been read.
    std::string name;
    try {
        if (!document.is_object()) throw BadMap("the document is not an object");
        name = Text(document, "name", "");
        if (name.empty()) throw BadMap("the map has no name");
        auto objects = document.find("objects");
        if (objects == document.end() || !objects->is_array()) throw BadMap("'objects' is not a list");
        glm::vec4 bounds(0.f);
        bool hasBounds = false;
        // Bounds are checked before the scene is created, so an error in them leaves nothing to
        // unload.
        if (auto b = document.find("bounds"); b != document.end()) {
            if (!b->is_array() || b->size() != 4) throw BadMap("'bounds' is not [minX, minZ, maxX, maxZ]");
            for (int i = 0; i < 4; ++i) {
                if (!FloatValue((*b)[static_cast<size_t>(i)], bounds[i]))
                    throw BadMap("'bounds' is not [minX, minZ, maxX, maxZ]");
            }
            hasBounds = true;
        }
        // A bad object unloads the half-made scene again.
        json checked = *objects;
        Scene& scene = engine.CreateScene(name);
        std::vector<std::pair<GameObject*, bool>> activation;
        try {
            for (const json& o : checked) ReadObject(o, scene, nullptr, activation, 1);
        } catch (...) {
            // The scene has to go before the error travels on: the outer handler only logs and
            // returns null, and the caller would have no pointer to unload it with.
            engine.UnloadSceneNow(scene);
            throw;
        }
        // Parents first in the list: switch on from the leaves up so each wakes once.
        for (auto it = activation.rbegin(); it != activation.rend(); ++it) {
            // For a root A with child B and grandchild C the list is A, B, C; this loop sets C,
            // then B, while A is still inactive.
            if (it->first->Parent()) it->first->SetActive(it->second);
        }
        // Roots come last, in document order, so each one switches on with the flags of its whole
        // tree already set. A root marked inactive stays off.
        for (auto& [object, active] : activation) {
            if (!object->Parent()) object->SetActive(active);
        }
        // Applied only after every object has loaded, so a failed map leaves the engine's physics
        // bounds as they were. [0, 0, 50, 30] gives the corners (0, 0) and (50, 30) in x and z.
        if (hasBounds) Physics::Of(engine).SetBounds({bounds[0], bounds[1]}, {bounds[2], bounds[3]});
        return &scene;
    } catch (const std::exception& e) {
        foundation::LogSink::Error("[MapScene] " + (name.empty() ? std::string("map") : name) + ": " + e.what());
        return nullptr;
    }
}

Scene* MapScene::LoadFile(Engine& engine, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        foundation::LogSink::Error("[MapScene] cannot open " + path);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // The parser reports failure through an empty result and a text, not an exception, so this
    // case is logged here with the path; errors in the content are logged by Load.
    std::optional<json> document = foundation::fields::ParseJson(text.str(), &error);
    if (!document) {
        foundation::LogSink::Error("[MapScene] not JSON: " + path + ": " + error);
        return nullptr;
    }
    return Load(engine, *document);
}

bool MapScene::BuildNavigation(Scene& scene) {
    bool ok = true;
    for (GameObject* root : scene.Roots()) {
        // The build call stands left of && so that it runs for every surface even after one has
        // failed. A scene without surfaces yields true.
        for (NavMeshSurface* s : root->GetComponentsInChildren<NavMeshSurface>(false)) ok = s->BuildNavMesh() && ok;
    }
    return ok;
}

} // namespace engine
