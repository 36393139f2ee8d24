#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/util/ILocalizer.h"

/// Text encodings, camel-case splitting, language codes and localization shortcuts.
namespace game::Utils {

/// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits (the request signature).
std::string Hash(std::string_view text);

/// Standard Base64 with "=" fill.
std::string Base64Encode(std::string_view text);
/// None for malformed input; bytes that are not UTF-8 read as U+FFFD.
std::optional<std::string> Base64Decode(std::string_view base64);

/// Percent escapes (upper-case hex of the UTF-8 bytes) for everything outside
/// A-Z a-z 0-9 - . _ ~ ; "!" "*" "'" "(" ")" are escaped as well.
std::string Escape(std::string_view text);

/// address + "?" + name=Escape(value) joined by "&", in the given order.
std::string GetURL(std::string_view address, std::span<const std::pair<std::string, std::string>> parameters);

/// The separator inserted before every upper-case letter not preceded by one
/// ("myHTTPServer" gives "my HTTPServer").
std::string SplitAndJoinCamelCase(std::string_view text, char separator);
/// The pieces cut at the same places; an empty text gives one empty piece.
std::vector<std::string> SplitCamelCase(std::string_view text);

/// Two-letter upper-case code of the engine's device-language number; "EN" outside 0..39.
std::string To2LetterISOCode(int deviceLanguage);

inline std::string Localize(const ILocalizer& texts, std::string_view key, std::span<const std::string> args = {}) {
    return texts.Localize(key, args);
}
inline bool HasLocalize(const ILocalizer& texts, std::string_view key) { return texts.HasKey(key); }

} // namespace game::Utils
