/*
 * Turns a JSON tree or single scalar into compact text appended to the caller's string. The value
 * writer walks the tree recursively, sending strings through the escaping writer, integers through
 * the standard conversion and finite floating-point numbers through the JSON library's own
 * formatter. A false result comes from text that is not valid UTF-8 or from a value kind with no
 * text here, and it stops every enclosing level at once. The two member functions at the end serve
 * float and double fields, whose non-finite values become quoted names instead of null.
 */
#include "foundation/fields/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include "foundation/fields/detail/Numbers.h"

namespace foundation::fields {

namespace {

// The length of the well-formed UTF-8 sequence starting at `s[i]` (a byte of 0x80 or
// more), or 0: the sequences the JSON library's decoder accepts, no more.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    // Goes through unsigned char because a plain char may be signed, and bytes of 0x80 or more
    // would then compare as negative.
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text
    // yields 0 rather than a read past it.
    auto tail = [&](std::size_t k, unsigned char low, unsigned char high) {
        return k < s.size() && at(k) >= low && at(k) <= high;
    };
    // The second byte's range narrows after four lead bytes: E0 and F0 would otherwise admit
    // overlong forms, ED the surrogates, and F4 code points above U+10FFFF. So E2 82 AC gives 3,
    // while ED A0 80 gives 0. Leads 80 to C1 and F5 to FF match no branch.
    const unsigned char lead = at(i);
    if (lead >= 0xC2 && lead <= 0xDF) return tail(i + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return tail(i + 1, low, high) && tail(i + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return tail(i + 1, low, high) && tail(i + 2, 0x80, 0xBF) && tail(i + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Needs a finite value: the library's formatter has no form for NaN or infinity, so callers test
// first. It keeps a whole number recognisable as floating point, 1 becoming 1.0, where
// std::to_chars would give just 1.
void AppendFinite(double value, std::string& out) {
    std::array<char, 64> buffer;
    char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), end);
}

} // namespace

// Copies runs of unescaped bytes in one append and breaks the run only at a character that needs
// escaping. For a, newline, b, the run "a" is flushed at index 1, the two characters \n follow,
// and the final append adds "b".
bool AppendJsonString(std::string_view text, std::string& out) {
    static constexpr char HEX[] = "0123456789abcdef";
    const std::size_t start = out.size();
    out += '"';
    std::size_t plain = 0;  // start of the bytes copied as they are
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = SequenceLength(text, i);
            if (length == 0) {
                // Drops the opening quote and whatever was already copied, so a failure leaves the
                // string exactly as it was on entry.
                out.resize(start);
                return false;
            }
            i += length;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(text.data() + plain, i - plain);
        out += '\\';
        switch (c) {
            case '\b': out += 'b'; break;
            case '\t': out += 't'; break;
            case '\n': out += 'n'; break;
            case '\f': out += 'f'; break;
            case '\r': out += 'r'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default:
                out += "u00";
                out += HEX[c >> 4];
                out += HEX[c & 0xF];
        }
        plain = ++i;
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
    return true;
}

void AppendJsonNumber(double value, std::string& out) {
    if (!std::isfinite(value)) out += "null";
    else AppendFinite(value, out);
}

void AppendJsonInteger(std::int64_t value, std::string& out) {
    // The longest results, the lowest signed and the highest unsigned 64-bit values, take 20
    // characters, so the conversion cannot run out of room and its error code needs no check.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void AppendJsonInteger(std::uint64_t value, std::string& out) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// On false, whatever was written before the failing element stays in the output, such as an open
// brace and a key; only the string writer undoes its own part. A caller that wants to fall back
// must cut the output back itself.
bool AppendJsonValue(const Json& json, std::string& out) {
    using V = nlohmann::detail::value_t;
    switch (json.type()) {
        case V::null: out += "null"; return true;
        case V::boolean: out += json.get<bool>() ? "true" : "false"; return true;
        case V::number_integer: AppendJsonInteger(json.get<std::int64_t>(), out); return true;
        case V::number_unsigned: AppendJsonInteger(json.get<std::uint64_t>(), out); return true;
        case V::number_float: AppendJsonNumber(json.get<double>(), out); return true;
        case V::string: return AppendJsonString(json.get_ref<const Json::string_t&>(), out);
        case V::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
                if (!first) out += ',';
                first = false;
                if (!AppendJsonString(key, out)) return false;
                out += ':';
                if (!AppendJsonValue(value, out)) return false;
            }
            out += '}';
            return true;
        }
        case V::array: {
            out += '[';
            bool first = true;
            for (const Json& element : json.get_ref<const Json::array_t&>()) {
                if (!first) out += ',';
                first = false;
                if (!AppendJsonValue(element, out)) return false;
            }
            out += ']';
            return true;
        }
        default: return false;  // binary and discarded values: the dump's own forms
    }
}

namespace detail {

// A plain widening would expose the float's rounding: 0.1f as a double prints as
// 0.10000000149011612. Printing the float first gives 0.1, and reading that back gives the double
// that prints as 0.1.
void AppendFloatMember(float value, std::string& out) {
    if (!std::isfinite(value)) {
        // NaN is tested first because it compares false with 0 and would otherwise come out as
        // negative infinity.
        out += std::isnan(value) ? "\"NaN\"" : value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    // As FloatJson: the float's shortest text, read back as the double that is dumped.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    if (ec == std::errc()) std::from_chars(buffer, end, widened);
    AppendFinite(widened, out);
}

void AppendDoubleMember(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "\"NaN\"" : value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    AppendFinite(value, out);
}

} // namespace detail

} // namespace foundation::fields
