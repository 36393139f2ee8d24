#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace engine::ui {

/// A shader name with named parameters, read by a renderer. Copies are independent, so
/// one image can get its own material without touching the others.
class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : _shader(std::move(shader)) {}

    const std::string& Shader() const { return _shader; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    float GetFloat(const std::string& key, float fallback = 0.f) const {
        const auto it = _floats.find(key);
        return it == _floats.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& key, float value) { _floats[key] = value; }
    bool HasFloat(const std::string& key) const { return _floats.count(key) != 0; }
    glm::vec4 GetVector(const std::string& key) const {
        const auto it = _vectors.find(key);
        return it == _vectors.end() ? glm::vec4(0.f) : it->second;
    }
    void SetVector(const std::string& key, glm::vec4 value) { _vectors[key] = value; }
    /// Takes every parameter of the other material (the shader stays).
    void CopyPropertiesFrom(const Material& other) {
        _floats = other._floats;
        _vectors = other._vectors;
    }

private:
    std::string _shader;
    std::string _name;
    std::map<std::string, float> _floats;
    std::map<std::string, glm::vec4> _vectors;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine::ui
