#pragma once

#include "foundation/math/Color.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// A material: a shader name and float and colour properties by name. Copy it to make an
/// instance that can change apart from the shared one.
class Material {
public:
    explicit Material(std::string name = {}, std::string shader = "Sprites/Default")
        : _name(std::move(name)), _shader(std::move(shader)) {}

    const std::string& Name() const { return _name; }
    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }

    void SetFloat(std::string_view property, float value) { _floats[std::string(property)] = value; }
    /// 0 when the material has no such float.
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, const foundation::Color& value) { _colors[std::string(property)] = value; }
    /// White when the material has no such colour.
    foundation::Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

private:
    std::string _name;
    std::string _shader;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, foundation::Color, std::less<>> _colors;
};

/// The shader of that name in the running build; headless, every name is its own shader.
inline std::string FindShader(std::string_view name) { return std::string(name); }

} // namespace engine
