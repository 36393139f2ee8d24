#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/math/Color.h"
#include "game/core/util/ILocalizer.h"

/// The short texts the game shows for numbers: compact counts, timers, plural words,
/// coloured counts and prices. Numbers always use "." as the decimal separator.
namespace game {
struct ItemCount;
}

namespace game::TextFormatting {

/// Compact count: 999, 1.25K, 15.5K, 1M, 123.5M; below 1000 a fraction shows two
/// decimals (12.50). A value that rounds up to the next band's threshold is written
/// in that band (999999 gives 1M, not 1000K).
std::string ToKiloFormat(float n);

/// Digit timer of whole seconds: "01:05:09", or "05:09" without hours. 2147483647
/// stands for "never ends" and gives "∞".
std::string GetNumericTime(int64_t time, bool needHours = true, bool needSeconds = true);

/// Unit-word timer from the localized keys "d", "h", "m" and "s" (each with its count
/// as argument "@1"), the first `groupCount` parts (all for a negative count) joined
/// by spaces. Fractions of a second are dropped.
std::string GetCharNumericTime(const ILocalizer& texts, double time, bool needSeconds = true,
                               int groupCount = -1, bool needZeroSeconds = false,
                               bool needSecondsIfLessThanHour = false);

/// Digit timer below `timeShowAsTextThreshold` seconds (default 100 hours), unit
/// words at or above it.
std::string GetSmartCharNumericTime(const ILocalizer& texts, int64_t time, bool needSeconds = true,
                                    bool needHours = true, int groupCount = -1,
                                    bool needZeroSeconds = false,
                                    bool needSecondsIfLessThanHour = false,
                                    std::optional<int> timeShowAsTextThreshold = std::nullopt);

/// The plural form key + "_one", "_four" or "_many" by the count's last digits,
/// prefixed by the count and a space with `showCount`.
std::string CountText(const ILocalizer& texts, std::string_view key, int count, bool showCount = true);

/// Rich text "<color=#RRGGBB>text</color>"; channels clamped to 0..1, alpha not written.
std::string GetColoredText(std::string_view text, const foundation::Color& color);

/// A count in white, or in `redColor` when the player holds less than it
/// (`userAmount` none when no player model is loaded).
std::string GetColoredCount(float count, std::optional<float> userAmount, const foundation::Color& redColor,
                            bool inKiloFormat = true);
/// The same for an item count: the player's amount of its item, red in the base templates'
/// `TextRedColor` (plain red without them).
std::string GetColoredCount(const struct ItemCount& itemCount, bool inKiloFormat = true);

/// Price text of value x rate with the currency's sign ("$1.99", "149pyб"); an unlisted
/// code is written after the number ("1.99 XYZ"). Plain decimals, never an exponent.
std::string GetCurrencyText(float value, std::string_view currencyCode, float exchangeRate,
                            bool needFract = true, bool needCurrencySymbol = true);

inline float GetCurrencyExchanged(float value, float exchangeRate) { return value * exchangeRate; }

/// Every numeric character reference ("&#8364;") replaced by its character (UTF-8).
std::string AsciiToUnicode(std::string_view text);

} // namespace game::TextFormatting
