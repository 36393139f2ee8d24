/*
 * Gives vectors, quaternions and colours their JSON form by pairing a fixed list of names with the
 * matching components. Each specialization only lists its components; the shared helpers do the
 * conversion and the type checks. None of them supplies an Append, so the direct text writer
 * builds their JSON tree first and then appends its text.
 */
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "foundation/fields/FieldTraits.h"
#include "foundation/math/Color.h"

// JSON forms of the math types: objects of named components ({"x":1,"y":2,"z":3},
// colours {"r","g","b","a"}). On reading an absent component keeps its value.
namespace foundation::fields {

namespace detail {

/// Reads the named float components of an object into `values`.
bool ReadComponents(const Json& json, const char* const* names, float* const* values, int count, std::string& error);
// Both arrays must hold at least count entries in the same order; the keys appear in the output in
// that order.
Json WriteComponents(const char* const* names, const float* values, int count);

} // namespace detail

// Reading {"x":3} over (1, 2) gives (3, 2). Reading {"x":3,"y":"a"} fails with "y: expected
// number, got string" and leaves (1, 2).
template <>
struct FieldTraits<glm::vec2> {
    static constexpr const char* NAMES[] = {"x", "y"};
    static Json Write(const glm::vec2& v) {
        const float values[] = {v.x, v.y};
        return detail::WriteComponents(NAMES, values, 2);
    }
    static bool Read(const Json& json, glm::vec2& v, std::string& error) {
        float* const values[] = {&v.x, &v.y};
        return detail::ReadComponents(json, NAMES, values, 2, error);
    }
};

template <>
struct FieldTraits<glm::vec3> {
    static constexpr const char* NAMES[] = {"x", "y", "z"};
    static Json Write(const glm::vec3& v) {
        const float values[] = {v.x, v.y, v.z};
        return detail::WriteComponents(NAMES, values, 3);
    }
    static bool Read(const Json& json, glm::vec3& v, std::string& error) {
        float* const values[] = {&v.x, &v.y, &v.z};
        return detail::ReadComponents(json, NAMES, values, 3, error);
    }
};

template <>
struct FieldTraits<glm::vec4> {
    static constexpr const char* NAMES[] = {"x", "y", "z", "w"};
    static Json Write(const glm::vec4& v) {
        const float values[] = {v.x, v.y, v.z, v.w};
        return detail::WriteComponents(NAMES, values, 4);
    }
    static bool Read(const Json& json, glm::vec4& v, std::string& error) {
        float* const values[] = {&v.x, &v.y, &v.z, &v.w};
        return detail::ReadComponents(json, NAMES, values, 4, error);
    }
};

/// Written {"x","y","z","w"}; the default is the identity rotation.
template <>
struct FieldTraits<glm::quat> {
    // The names must follow the order of the value lists below, not that of the glm constructor,
    // which takes w first. Components are picked by member, so glm's storage order does not
    // matter.
    static constexpr const char* NAMES[] = {"x", "y", "z", "w"};
    static Json Write(const glm::quat& q) {
        const float values[] = {q.x, q.y, q.z, q.w};
        return detail::WriteComponents(NAMES, values, 4);
    }
    static bool Read(const Json& json, glm::quat& q, std::string& error) {
        float* const values[] = {&q.x, &q.y, &q.z, &q.w};
        return detail::ReadComponents(json, NAMES, values, 4, error);
    }
    // The arguments are w, x, y, z. The comparison is exact, so a rotation that is off by
    // rounding, or the negated quaternion (-1, 0, 0, 0), which describes the same rotation, does
    // not count as default.
    static bool IsDefault(const glm::quat& q) { return q == glm::quat(1.f, 0.f, 0.f, 0.f); }
};

template <>
struct FieldTraits<Color> {
    static constexpr const char* NAMES[] = {"r", "g", "b", "a"};
    static Json Write(const Color& c) {
        const float values[] = {c.r, c.g, c.b, c.a};
        return detail::WriteComponents(NAMES, values, 4);
    }
    static bool Read(const Json& json, Color& c, std::string& error) {
        float* const values[] = {&c.r, &c.g, &c.b, &c.a};
        return detail::ReadComponents(json, NAMES, values, 4, error);
    }
};

} // namespace foundation::fields
