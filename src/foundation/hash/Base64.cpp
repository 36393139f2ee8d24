/*
 * Turns bytes into padded Base64 text and back. Encoding packs three bytes into a 24-bit number
 * and writes it as four 6-bit digits; decoding first drops white space, then reverses this in
 * groups of four characters. The decoded bytes gather in a local string that is handed over only
 * once the whole text has proved valid.
 */
#include "foundation/hash/Base64.h"

#include <cstdint>

namespace foundation {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts keep bytes from 0x80 up from being sign-extended into the other bits. "Man"
        // packs to 0x4D616E, whose digits 19, 22, 5 and 46 spell "TWFu".
        std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += ALPHABET[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest) {
        std::uint32_t v = std::uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= std::uint8_t(bytes[i + 1]) << 8;
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
        // Two bytes left over need three digits and one '=', a single byte two digits and two: "M"
        // becomes "TQ==".
        out += rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64Decode(std::string_view text, std::string& out) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) compact += c;
    if (compact.size() % 4 != 0) return false;
    std::string result;
    result.reserve(compact.size() / 4 * 3);
    for (std::size_t i = 0; i < compact.size(); i += 4) {
        const bool last = i + 4 == compact.size();
        const int a = Sextet(compact[i]);
        const int b = Sextet(compact[i + 1]);
        // Padding counts only in the last group; a '=' anywhere earlier reaches Sextet, which
        // gives -1 and so refuses the text.
        const bool pad2 = last && compact[i + 2] == '=';
        const bool pad3 = last && compact[i + 3] == '=';
        const int c = pad2 ? 0 : Sextet(compact[i + 2]);
        const int d = pad3 ? 0 : Sextet(compact[i + 3]);
        if (a < 0 || b < 0 || c < 0 || d < 0 || (pad2 && !pad3)) return false;
        const std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) | std::uint32_t(d);
        result += static_cast<char>(v >> 16);
        if (!pad2) result += static_cast<char>((v >> 8) & 255);
        if (!pad3) result += static_cast<char>(v & 255);
    }
    out = std::move(result);
    return true;
}

} // namespace foundation
