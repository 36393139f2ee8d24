#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Dotted application versions ("1.2.3") as comparable numbers.
namespace game::Utils {

/// The first three parts weighted 1000000, 1000, 1 (missing parts 0); four parts shift
/// to 1000000000, 1000000, 1000 and drop the fourth ("[Utlis] Version Format Too Long").
/// Never fails: none gives 0, a part that is not a number logs an error and the parts
/// before it count.
int64_t ConvertVersion(std::optional<std::string_view> version);

/// All parts weighted 1, 1000, 1000000, ... from the right ("1.2" gives 1002), in 64
/// bits. None when a part is not a number; the caller logs and skips that version.
/// Versions with different part counts do not order by this number: use CompareVersions.
std::optional<int64_t> GetIntVersion(std::string_view version);

/// Part by part from the left, missing parts 0 ("1.2" > "1.1.0", "1.2" == "1.2.0"):
/// negative, 0 or positive. None when a part of either is not a number.
std::optional<int> CompareVersions(std::string_view a, std::string_view b);

/// Whether the application's own version is at least the given one. A part that is
/// not a number logs an error and only the parts before it are compared.
bool CheckValidVersion(std::string_view version, std::string_view applicationVersion);

} // namespace game::Utils
