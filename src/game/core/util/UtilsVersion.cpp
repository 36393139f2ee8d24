/*
 * Splits dotted versions into numbers, then either folds them into one integer or compares them
 * part by part. All the public functions rest on Split and ParsePart and differ in how they take a
 * bad part: GetIntVersion and CompareVersions give up without logging, while ConvertVersion and
 * CheckValidVersion log it and go on with the parts before it.
 */
#include "game/core/util/UtilsVersion.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "foundation/log/LogSink.h"

namespace game::Utils {

namespace {

using foundation::LogSink;

// Gives at least one part, and keeps empty ones: "1..2" gives "1", "" and "2", and ParsePart then
// refuses the empty one. The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A decimal 32-bit integer with optional surrounding white space and sign; the
// failure's message in `error`.
std::optional<int32_t> ParsePart(std::string_view part, std::string& error) {
    while (!part.empty() && IsSpace(part.front())) part.remove_prefix(1);
    while (!part.empty() && IsSpace(part.back())) part.remove_suffix(1);
    // std::from_chars reads a minus sign but refuses a leading plus, so the plus is taken off
    // here.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec == std::errc::result_out_of_range) {
        error = "Value was either too large or too small for an Int32.";
        return std::nullopt;
    }
    // The end has to be the end of the part; otherwise "3b" would be read as 3.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) {
        error = "Input string was not in a correct format.";
        return std::nullopt;
    }
    return value;
}

// The parts up to the first that is not a number; that one is reported once.
std::vector<int64_t> LenientParts(std::string_view version) {
    // "1.x.3" gives just 1. When the first part is bad the list is empty, which Compare reads as
    // zeros throughout.
    std::vector<int64_t> out;
    for (auto part : Split(version)) {
        std::string error;
        auto value = ParsePart(part, error);
        if (!value) {
            LogSink::Error("[Utlis] Version Error Format: " + error);
            break;
        }
        out.push_back(*value);
    }
    return out;
}

std::optional<std::vector<int64_t>> StrictParts(std::string_view version) {
    std::vector<int64_t> out;
    for (auto part : Split(version)) {
        std::string error;
        auto value = ParsePart(part, error);
        if (!value) return std::nullopt;
        out.push_back(*value);
    }
    return out;
}

// The first part that differs decides, and parts are compared as numbers: 1.10 is above 1.9, which
// a text comparison would get wrong.
int Compare(const std::vector<int64_t>& a, const std::vector<int64_t>& b) {
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int64_t x = i < a.size() ? a[i] : 0;
        const int64_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

int64_t ConvertVersion(std::optional<std::string_view> version) {
    if (!version) {
        LogSink::Error("[Utlis] Version Error Is Null");
        return 0;
    }
    const auto parts = Split(*version);
    // The count covers all the parts although only three are read below, because it sets their
    // weights.
    const int n = static_cast<int>(parts.size());
    if (n >= 4) LogSink::Warning("[Utlis] Version Format Too Long");

    int64_t sum = 0;
    for (int i = 0; i < n && i < 3; ++i) {
        std::string error;
        const auto value = ParsePart(parts[static_cast<size_t>(i)], error);
        if (!value) {
            LogSink::Error("[Utlis] Version Error Format: " + error);
            return sum;
        }
        // Five or more parts weigh the first beyond any version; stop before overflowing.
        int64_t weight = 1;
        int64_t term = 0;
        bool overflow = false;
        for (int e = n - 1 - i + std::max(3 - n, 0); e > 0 && !overflow; --e)
            overflow = __builtin_mul_overflow(weight, int64_t{1000}, &weight);
        if (overflow || __builtin_mul_overflow(int64_t{*value}, weight, &term) ||
            __builtin_add_overflow(sum, term, &sum))
            return sum;
    }
    return sum;
}

std::optional<int64_t> GetIntVersion(std::string_view version) {
    const auto parts = StrictParts(version);
    if (!parts) return std::nullopt;
    int64_t sum = 0;
    int64_t weight = 1;
    // From the right, so the last part has weight 1: "1.2.3" adds 3, then 2000, then 1000000,
    // giving 1002003.
    for (auto it = parts->rbegin(); it != parts->rend(); ++it) {
        // weight 0: past 64 bits, where only zero parts still fit.
        int64_t term = 0;
        if (weight == 0) {
            // Leading zeros add nothing whatever their weight, so they are passed over; another
            // value cannot be represented.
            if (*it != 0) return std::nullopt;
            continue;
        }
        if (__builtin_mul_overflow(*it, weight, &term) || __builtin_add_overflow(sum, term, &sum))
            return std::nullopt;
        // The weight reaches 10^18 at the seventh part from the right, and the next step
        // overflows. The builtin then leaves a wrapped product behind, which the marker 0
        // replaces.
        if (__builtin_mul_overflow(weight, int64_t{1000}, &weight)) weight = 0;
    }
    return sum;
}

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
    const auto pa = StrictParts(a);
    const auto pb = StrictParts(b);
    if (!pa || !pb) return std::nullopt;
    return Compare(*pa, *pb);
}

bool CheckValidVersion(std::string_view version, std::string_view applicationVersion) {
    // The application's version goes first, so an equal one passes as well. A given version with
    // no readable first part compares as 0.
    return Compare(LenientParts(applicationVersion), LenientParts(version)) >= 0;
}

} // namespace game::Utils
