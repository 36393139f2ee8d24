#pragma once

#include <optional>
#include <string>

namespace game::Extentions {

/// The text, or the empty text for none.
inline std::string safe(const char* text) { return text ? text : ""; }
inline std::string safe(const std::optional<std::string>& text) { return text.value_or(""); }

} // namespace game::Extentions
