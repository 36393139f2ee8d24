#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/fields/FieldTraits.h"

namespace foundation::fields::detail {

/// A float as the shortest decimal that reads back as the same float (0.1f is 0.1).
/// Not-a-number and infinities become the texts "NaN", "Infinity", "-Infinity".
Json FloatJson(float value);
Json DoubleJson(double value);

/// Whole text as a number; also "NaN", "Infinity", "-Infinity".
bool ParseFloatText(std::string_view text, double& out);
/// Whole text as an integer: negative ones into `signedOut`, others into `unsignedOut`.
bool ParseIntegerText(std::string_view text, bool& negative, std::int64_t& signedOut, std::uint64_t& unsignedOut);

std::string ShortestText(double value);

} // namespace foundation::fields::detail
