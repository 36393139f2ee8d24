#pragma once

#include <string>

#include "foundation/fields/FieldTraits.h"

namespace engine {

/// The path of an asset without extension ("Prefabs/Player", "Sprites/Coin"), authored as
/// a plain string; resolved when the asset is loaded, not when the template is read.
struct AssetPath {
    std::string path;
    bool Empty() const { return path.empty(); }
    friend bool operator==(const AssetPath&, const AssetPath&) = default;
};

} // namespace engine

namespace foundation::fields {

template <>
struct FieldTraits<engine::AssetPath> {
    static Json Write(const engine::AssetPath& p) { return Json(p.path); }
    static bool Read(const Json& json, engine::AssetPath& p, std::string& error) {
        if (json.is_null()) {
            p.path.clear();
            return true;
        }
        if (!json.is_string()) {
            error = "expected an asset path (string)";
            return false;
        }
        p.path = json.get<std::string>();
        return true;
    }
    static bool IsDefault(const engine::AssetPath& p) { return p.path.empty(); }
};

} // namespace foundation::fields
