/*
 * Converts between JSON objects and small groups of floats, matching each float to its key by
 * index.
 */
#include "foundation/fields/MathFields.h"

#include "foundation/fields/detail/Numbers.h"

namespace foundation::fields::detail {

bool ReadComponents(const Json& json, const char* const* names, float* const* values, int count, std::string& error) {
    if (!json.is_object()) {
        error = "expected object, got " + std::string(json.type_name());
        return false;
    }
    // Values are gathered here first and stored only after every component has passed, so an error
    // on the last one leaves the target untouched. The array limits count to 4. A null component
    // is an error, unlike an absent one.
    float read[4] = {};
    for (int i = 0; i < count; ++i) {
        auto it = json.find(names[i]);
        if (it == json.end()) {
            read[i] = *values[i];
        } else if (it->is_number()) {
            read[i] = it->get<float>();
        } else {
            error = std::string(names[i]) + ": expected number, got " + it->type_name();
            return false;
        }
    }
    for (int i = 0; i < count; ++i) *values[i] = read[i];
    return true;
}

Json WriteComponents(const char* const* names, const float* values, int count) {
    Json out = Json::object();
    for (int i = 0; i < count; ++i) out[names[i]] = FloatJson(values[i]);
    return out;
}

} // namespace foundation::fields::detail
