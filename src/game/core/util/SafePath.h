#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::SafePath {

/// Whether a file name may be used under a root: "/"-joined segments of
/// [A-Za-z0-9_.-] only, none empty, "." or "..", and not absolute.
bool IsSafeRelativeName(std::string_view name);

/// root + "/" + name for a safe name whose resolved path (links followed) stays under
/// the root. A refused name logs one error naming it and gives none.
std::optional<std::string> Resolve(std::string_view root, std::string_view name);

} // namespace game::SafePath
