#include "game/core/util/UtilsText.h"

#include <array>
#include <cstdint>

#include <openssl/evp.h>

#include "game/core/util/Utf8.h"

namespace game::Utils {

namespace {

constexpr char HEX_LOWER[] = "0123456789abcdef";
constexpr char HEX_UPPER[] = "0123456789ABCDEF";
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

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

std::string Hash(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out.push_back(HEX_LOWER[digest[i] >> 4]);
        out.push_back(HEX_LOWER[digest[i] & 0xF]);
    }
    return out;
}

std::string Base64Encode(std::string_view text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        const uint32_t v = (static_cast<uint8_t>(text[i]) << 16) | (static_cast<uint8_t>(text[i + 1]) << 8) |
                           static_cast<uint8_t>(text[i + 2]);
        out.push_back(BASE64[(v >> 18) & 63]);
        out.push_back(BASE64[(v >> 12) & 63]);
        out.push_back(BASE64[(v >> 6) & 63]);
        out.push_back(BASE64[v & 63]);
    }
    const size_t rest = text.size() - i;
    if (rest > 0) {
        uint32_t v = static_cast<uint8_t>(text[i]) << 16;
        if (rest == 2) v |= static_cast<uint8_t>(text[i + 1]) << 8;
        out.push_back(BASE64[(v >> 18) & 63]);
        out.push_back(BASE64[(v >> 12) & 63]);
        out.push_back(rest == 2 ? BASE64[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view base64) {
    std::string chars;
    for (char c : base64) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        chars.push_back(c);
    }
    if (chars.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    while (padding < 2 && padding < chars.size() && chars[chars.size() - 1 - padding] == '=') ++padding;
    std::string bytes;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i + padding < chars.size(); ++i) {
        const int v = Base64Value(chars[i]);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return CleanUtf8(bytes);
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(HEX_UPPER[c >> 4]);
            out.push_back(HEX_UPPER[c & 0xF]);
        }
    }
    return out;
}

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
    if (deviceLanguage < 0 || deviceLanguage >= static_cast<int>(std::size(CODES))) return "EN";
    return CODES[deviceLanguage];
}

} // namespace game::Utils
