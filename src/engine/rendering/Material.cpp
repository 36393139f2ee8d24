/*
 * Looks up float and colour properties by name in separate maps, comparing the view directly
 * without building a string; a missing name gives a default and adds nothing.
 */
#include "engine/rendering/Material.h"

namespace engine {

float Material::GetFloat(std::string_view property) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? 0.f : it->second;
}

foundation::Color Material::GetColor(std::string_view property) const {
    auto it = _colors.find(property);
    return it == _colors.end() ? foundation::Color{} : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return _floats.find(property) != _floats.end() || _colors.find(property) != _colors.end();
}

} // namespace engine
