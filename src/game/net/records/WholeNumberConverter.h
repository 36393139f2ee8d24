/*
 * Converts doubles to and from JSON so that whole values are written as integers; the optional
 * overloads add null for no value and share the same number code.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/Json.h"

namespace game {

/// Times held as doubles (Unix seconds or milliseconds) are written as the server writes
/// them: a whole value as an integer (1700000123, not 1700000123.0).
struct WholeNumberConverter {
    static foundation::fields::Json Number(double value) {
        constexpr double EXACT = 9007199254740992.0;  // 2^53: integers above are not exact
        // The range test also guards the cast, since converting a double beyond the int64 range is
        // undefined. 1700000123.0 becomes 1700000123, while 1.5, NaN, infinities and 2^53 itself
        // go to ToJson as doubles.
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < EXACT)
            return static_cast<std::int64_t>(value);
        return foundation::fields::ToJson(value);
    }
    static bool ReadNumber(const foundation::fields::Json& json, double& value, std::string& error) {
        foundation::fields::ReadResult result = foundation::fields::FromJson(json, value);
        if (!result) error = result.Error();
        return result.Ok();
    }

    foundation::fields::Json Write(const double& value) const { return Number(value); }
    bool Read(const foundation::fields::Json& json, double& value, std::string& error) const {
        return ReadNumber(json, value, error);
    }
    foundation::fields::Json Write(const std::optional<double>& value) const {
        return value ? Number(*value) : foundation::fields::Json(nullptr);
    }
    bool Read(const foundation::fields::Json& json, std::optional<double>& value, std::string& error) const {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        // Read into a local first, so a failed read leaves the caller's optional as it was.
        double number = 0;
        if (!ReadNumber(json, number, error)) return false;
        value = number;
        return true;
    }
};

} // namespace game
