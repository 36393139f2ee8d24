/*
 * Converts between numbers and text with std::to_chars and std::from_chars, which ignore the
 * locale. The parsers accept a text only if all of it is consumed, and their outputs count only
 * when they return true: "1x" may store 1 and still fail.
 */
#include "foundation/fields/detail/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace foundation::fields::detail {

namespace {

Json NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

} // namespace

// Widening 0.1f directly gives about 0.10000000149. Going through the shortest text "0.1" and
// parsing that as a double gives 0.1 instead.
Json FloatJson(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    if (ec == std::errc()) std::from_chars(buffer, end, widened);
    return widened;
}

Json DoubleJson(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return value;
}

bool ParseFloatText(std::string_view text, double& out) {
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars does not accept a leading plus, so it is skipped here.
    if (begin != end && *begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && stop == end && begin != end;
}

bool ParseIntegerText(std::string_view text, bool& negative, std::int64_t& signedOut, std::uint64_t& unsignedOut) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin == end) return false;
    // The minus stays in the parsed text, so "-9223372036854775808" fits. Without a minus the
    // limit is 18446744073709551615; one more fails.
    negative = *begin == '-';
    if (negative) {
        auto [stop, ec] = std::from_chars(begin, end, signedOut);
        return ec == std::errc() && stop == end;
    }
    if (*begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, unsignedOut);
    return ec == std::errc() && stop == end && begin != end;
}

std::string ShortestText(double value) {
    char buffer[32];
    // Whole values have no decimal point: 2.0 gives "2".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace foundation::fields::detail
