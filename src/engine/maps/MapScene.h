#pragma once

#include "foundation/fields/FieldTraits.h"

#include <string>
#include <string_view>

namespace engine {

class Engine;
class Scene;

/// Loads a map scene from its JSON form into a new scene of the engine: named objects with
/// position, yaw, layer and active flag, their colliders (shape, trigger, navigation role),
/// the navigation surface, children, and the map bounds for character controllers.
///
///   {"name": "Map_1", "bounds": [minX, minZ, maxX, maxZ],
///    "objects": [{"name": "Ground", "position": [0, 0, 0], "yaw": 0, "layer": 0, "active": true,
///                 "collider": {"shape": "box", "size": [x, y, z], "center": [x, y, z],
///                              "radius": r, "height": h, "axis": "y", "min_y": a, "max_y": b,
///                              "points": [[x, z], ...], "trigger": false, "static": true,
///                              "nav": "ground"},
///                 "nav_surface": {"agent_radius": 0.5, "cell_size": 0.3},
///                 "children": [...]}]}
///
/// Shapes: "circle", "sphere", "capsule", "box", "prism"; nav: "ground", "blocker".
/// Numbers must fit a float (the layer an int); objects nest at most 60 levels.
/// A bad document logs "[MapScene] ..." and loads nothing (null).
class MapScene {
public:
    static Scene* Load(Engine& engine, const foundation::fields::Json& document);
    static Scene* LoadFile(Engine& engine, const std::string& path);
    /// Builds the navigation mesh of every surface of the scene at once; false when one failed.
    static bool BuildNavigation(Scene& scene);
};

} // namespace engine
