#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::Utf8 {

/// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF
/// become U+FFFD.
void Append(std::string& out, uint32_t codePoint);

/// The code points of a UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<uint32_t> Decode(std::string_view text);

} // namespace game::Utf8
