/*
 * Formats integers with thousands separators and picks the plural key for a day count.
 */
#include "game/core/util/Util.h"

namespace game::Util {

std::string FormatLikeMoney(int64_t value) {
    // Negating in unsigned arithmetic keeps the smallest int64_t from overflowing.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 the commas fall before indexes 1 and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string DaysAgo(const ILocalizer& texts, TimeSpan span) {
    const auto days = std::chrono::duration_cast<std::chrono::days>(span).count();
    // Zero and negative spans land here too.
    if (days < 2) return texts.Localize("day_one");
    if (days <= 4) return texts.Localize("day_four");
    return texts.Localize("day_many");
}

} // namespace game::Util
