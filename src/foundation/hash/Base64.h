#pragma once

#include <string>
#include <string_view>

namespace foundation {

/// Standard Base64 (RFC 4648) with padding.
std::string Base64Encode(std::string_view bytes);

/// Decodes standard Base64 with padding; white space is skipped. False (and `out`
/// untouched) on any other character, a bad length or misplaced padding.
bool Base64Decode(std::string_view text, std::string& out);

} // namespace foundation
