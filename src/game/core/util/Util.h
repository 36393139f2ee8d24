#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/util/ILocalizer.h"
#include "game/core/util/TimeSpan.h"

/// A few more small helpers of texts, spans and list pairs.
namespace game::Util {

inline bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
inline bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

/// Groups of three digits separated by ",", whatever the device's culture: 1,234,567.
std::string FormatLikeMoney(int64_t value);

inline TimeSpan SecondsToTimeSpan(int64_t seconds) { return std::chrono::seconds{seconds}; }

/// The localized word for the span's whole days ("day_one", "day_four", "day_many");
/// the number itself is not part of it.
std::string DaysAgo(const ILocalizer& texts, TimeSpan span);

/// Calls the action with the elements of both lists side by side; past the end of the
/// shorter list the missing side is null (past `b` only with invokeIfNone).
template <typename A, typename B, typename Action>
void Pairwise(const std::vector<A>& a, const std::vector<B>& b, Action&& action, bool invokeIfNone) {
    size_t i = 0;
    for (; i < a.size() && (invokeIfNone || i < b.size()); ++i) {
        action(&a[i], i < b.size() ? &b[i] : static_cast<const B*>(nullptr));
    }
    if (invokeIfNone) {
        for (i = a.size(); i < b.size(); ++i) action(static_cast<const A*>(nullptr), &b[i]);
    }
}

} // namespace game::Util
