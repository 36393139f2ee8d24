#pragma once

#include <string>
#include <string_view>

namespace foundation {

enum class HexCase { Lower, Upper };

/// MD5 (RFC 1321) of the bytes as 32 hexadecimal digits.
std::string Md5Hex(std::string_view bytes, HexCase hexCase = HexCase::Lower);

} // namespace foundation
