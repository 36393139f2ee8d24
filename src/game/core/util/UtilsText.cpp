/*
 * Encodes text for requests, cuts camel-case words apart and maps device-language numbers to
 * codes. Both camel-case functions take their cut positions from CamelCuts and differ only in what
 * they do with the pieces. GetURL relies on Escape for its parameter values.
 */
#include "game/core/util/UtilsText.h"

#include <array>
#include <cstdint>

#include "foundation/hash/Base64.h"
#include "foundation/hash/Md5.h"

#include "game/core/util/Utf8.h"

namespace game::Utils {

namespace {

constexpr char HEX_UPPER[] = "0123456789ABCDEF";

// Tests code points, not bytes: ASCII, the Latin-1 capitals without the multiplication sign 0xD7,
// and ranges of Greek and Cyrillic capitals. A character outside these ranges counts as not upper
// and so never starts a piece.
bool IsUpper(uint32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) ||
           (c >= 0x400 && c <= 0x42F);
}

// Byte offsets where a piece starts (after the first).
std::vector<size_t> CamelCuts(std::string_view text) {
    std::vector<size_t> cuts;
    bool previousUpper = true; // nothing is inserted before the first character
    size_t offset = 0;
    for (uint32_t c : Utf8::Decode(text)) {
        const bool upper = IsUpper(c);
        if (upper && !previousUpper) cuts.push_back(offset);
        previousUpper = upper;
        std::string encoded;
        // Decoding gives code points without their byte positions, so the position is rebuilt from
        // the encoded length of each one: "é" moves it by 2, "e" by 1. The cut is stored before
        // this step, so it points at the capital itself; "aBcD" gives 1 and 3.
        Utf8::Append(encoded, c);
        offset += encoded.size();
    }
    return cuts;
}

std::string CleanUtf8(std::string_view text) {
    std::string out;
    for (uint32_t c : Utf8::Decode(text)) Utf8::Append(out, c);
    return out;
}

} // namespace

std::string Hash(std::string_view text) { return foundation::Md5Hex(text, foundation::HexCase::Lower); }

std::string Base64Encode(std::string_view text) { return foundation::Base64Encode(text); }

std::optional<std::string> Base64Decode(std::string_view base64) {
    std::string bytes;
    if (!foundation::Base64Decode(base64, bytes)) return std::nullopt;
    // The result is text: decoded binary data does not come back byte for byte if it is not valid
    // UTF-8.
    return CleanUtf8(bytes);
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed. Without the cast a byte such as 0xC3 could be negative, and
        // the shift below would index outside HEX_UPPER.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // High half first, then the low one: a space (0x20) becomes "%20" and "é" becomes
            // "%C3%A9".
            out.push_back(HEX_UPPER[c >> 4]);
            out.push_back(HEX_UPPER[c & 0xF]);
        }
    }
    return out;
}

// Only the values are escaped; the address and the names go in as given. The "?" is added even
// when there are no parameters.
std::string GetURL(std::string_view address, std::span<const std::pair<std::string, std::string>> parameters) {
    std::string out(address);
    out.push_back('?');
    bool first = true;
    for (const auto& [name, value] : parameters) {
        if (!first) out.push_back('&');
        first = false;
        out += name;
        out.push_back('=');
        out += Escape(value);
    }
    return out;
}

std::string SplitAndJoinCamelCase(std::string_view text, char separator) {
    std::string out;
    size_t start = 0;
    for (size_t cut : CamelCuts(text)) {
        out.append(text.substr(start, cut - start));
        out.push_back(separator);
        start = cut;
    }
    // The rest after the last cut; with no cut this is the whole text.
    out.append(text.substr(start));
    return out;
}

std::vector<std::string> SplitCamelCase(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t cut : CamelCuts(text)) {
        pieces.emplace_back(text.substr(start, cut - start));
        start = cut;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string To2LetterISOCode(int deviceLanguage) {
    // Belarusian is "BE": "BY" is the country, and no locale of that code exists.
    static constexpr const char* CODES[] = {
        "AF", "AR", "EU", "BE", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
        "FR", "DE", "EL", "IW", "HU", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
        "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI",
    };
    // The number is the index into CODES, so the order of the table is the mapping: 10 gives "EN".
    // An entry added in the middle would shift the ones after it.
    if (deviceLanguage < 0 || deviceLanguage >= static_cast<int>(std::size(CODES))) return "EN";
    return CODES[deviceLanguage];
}

} // namespace game::Utils
