/*
 * Turns amounts, durations, counts and prices into display text. Rounding goes through
 * DecimalText, so it works on the decimal digits of a float rather than on its binary value.
 * Duration and plural texts take their words from the localizer passed in, while the coloured item
 * count reads the current user and prefabs and has fallbacks when either is absent. The functions
 * keep no state of their own.
 */
#include "game/core/util/TextFormatting.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "game/core/util/Currencies.h"
#include "game/core/util/DecimalText.h"
#include "game/core/util/Utf8.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/data/items/ItemCount.h"
#include "game/data/items/ItemsContext.h"

namespace game::TextFormatting {

namespace {

// A float shows 7 significant digits; its texts round those.
constexpr int FLOAT_DIGITS = 7;

struct KiloBand {
    float Threshold;
    float Divisor;
    int Decimals;
    const char* Suffix;
};

// Must stay sorted by rising Threshold: ToKiloFormat takes the last band that n reaches and moves
// up one entry when rounding carries. 1234 gives "1.23K" and 123456 gives "123.5K".
constexpr KiloBand KILO_BANDS[] = {
    {1000.f, 1000.f, 2, "K"},
    {100000.f, 1000.f, 1, "K"},
    {1000000.f, 1000000.f, 2, "M"},
    {100000000.f, 1000000.f, 1, "M"},
};
constexpr int KILO_BAND_COUNT = static_cast<int>(std::size(KILO_BANDS));

std::string WholeText(double v) {
    v = std::trunc(v);
    // Also catches fractions cut to negative zero, which would print as "-0".
    if (v == 0) return "0";
    return fmt::format("{:.0f}", v);
}

// Rounds the 7-digit decimal form, so 1.005f, stored slightly below 1.005, gives "1.01" where
// rounding the binary value would give "1.00".
std::string Fixed2(float v) {
    auto d = DecimalText::FromNumber(v, FLOAT_DIGITS);
    DecimalText::RoundHalfAwayFromZero(d, 2);
    return DecimalText::ToPlain(d, 2);
}

std::string TwoDigits(int64_t v) {
    // Negating as unsigned keeps the smallest int64_t from overflowing. Two digits is a minimum:
    // 100 stays "100".
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return fmt::format("{}{:02}", v < 0 ? "-" : "", magnitude);
}

// Rounds toward negative infinity, unlike the built-in division, so the remainder is never
// negative for a positive divisor: -1 second splits into hour -1, minute 59, second 59.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::string LocalizeCount(const ILocalizer& texts, std::string_view key, int64_t count) {
    const std::string args[] = {std::to_string(count)};
    return texts.Localize(key, args);
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return out;
}

} // namespace

std::string ToKiloFormat(float n) {
    if (std::isnan(n)) return "0";
    if (std::isinf(n)) return n > 0 ? "∞" : "-∞";

    int band = -1;
    for (int i = 0; i < KILO_BAND_COUNT; ++i) {
        if (n >= KILO_BANDS[i].Threshold) band = i;
    }
    if (band < 0) {
        if (std::fmod(n * 100.f, 100.f) > 0) {
            const std::string text = Fixed2(n);
            // Rounding may reach the first band: 999.996 becomes "1000.00", so it is written as
            // "1K" instead.
            if (std::strtod(text.c_str(), nullptr) < KILO_BANDS[0].Threshold) return text;
            band = 0;
        } else {
            return WholeText(n);
        }
    }
    for (;;) {
        const KiloBand& b = KILO_BANDS[band];
        const float q = n / b.Divisor;
        auto d = DecimalText::FromNumber(q, FLOAT_DIGITS);
        DecimalText::RoundHalfAwayFromZero(d, b.Decimals);
        // Rounding can carry into the next band, which has its own divisor and decimals. 99999
        // gives 100.00 in the first band, equal to the second threshold, so it is redone there as
        // "100K". The loop ends at the last band at the latest.
        if (band + 1 < KILO_BAND_COUNT &&
            DecimalText::ToDouble(d) * b.Divisor >= KILO_BANDS[band + 1].Threshold) {
            ++band;
            continue;
        }
        return DecimalText::ToPlain(d, 0) + b.Suffix;
    }
}

std::string GetNumericTime(int64_t time, bool needHours, bool needSeconds) {
    // This one value stands for a time without end and is tested before any splitting.
    if (time == INT32_MAX) return "∞";
    const int64_t hours = FloorDiv(time, 3600);
    int64_t minutes = FloorDiv(time - hours * 3600, 60);
    const int64_t seconds = time - hours * 3600 - minutes * 60;
    // Without seconds, a time under a minute still shows one minute.
    if (!needSeconds && hours == 0 && minutes == 0 && seconds > 0) minutes = 1;

    std::string out;
    // Hours are not wrapped into days: 90061 seconds give "25:01:01". Without needHours they
    // appear only when above zero, so 65 gives "01:05".
    if (hours > 0 || needHours) out = TwoDigits(hours) + ":" + TwoDigits(minutes);
    else out = TwoDigits(minutes);
    if (needSeconds) out += ":" + TwoDigits(seconds);
    return out;
}

std::string GetCharNumericTime(const ILocalizer& texts, double time, bool needSeconds, int groupCount,
                               bool needZeroSeconds, bool needSecondsIfLessThanHour) {
    if (!std::isfinite(time)) time = 0;
    // Far beyond any timer; keeps the conversions below defined.
    time = std::clamp(time, -9.0e15, 9.0e15);
    // Each unit is cut from what the larger ones leave: 90061.5 splits into 1 day, 1 hour, 1
    // minute and 1 second, the half second being dropped.
    const auto days = static_cast<int64_t>(std::floor(time / 86400));
    const double rest = time - static_cast<double>(days) * 86400;
    const auto hours = static_cast<int64_t>(std::floor(rest / 3600));
    const auto minutes = static_cast<int64_t>(std::floor((rest - static_cast<double>(hours) * 3600) / 60));
    const auto seconds = static_cast<int64_t>(
        std::trunc(rest - static_cast<double>(hours) * 3600 - static_cast<double>(minutes) * 60));

    std::vector<std::string> parts;
    if (days > 0) parts.push_back(LocalizeCount(texts, "d", days));
    if (hours > 0) parts.push_back(LocalizeCount(texts, "h", hours));
    if (minutes > 0) parts.push_back(LocalizeCount(texts, "m", minutes));
    // Seconds appear in three cases: zero seconds are wanted and the under-an-hour rule is off;
    // seconds are wanted and not zero; or that rule is on and there are no days or hours, when
    // even zero is shown.
    if ((needZeroSeconds && !needSecondsIfLessThanHour) || (needSeconds && seconds > 0) ||
        (days <= 0 && hours <= 0 && needSecondsIfLessThanHour)) {
        parts.push_back(LocalizeCount(texts, "s", seconds));
    }

    // Parts run from largest to smallest, so the limit drops the finest units first. A negative
    // groupCount keeps them all.
    const size_t take = groupCount < 0 ? parts.size() : std::min(parts.size(), static_cast<size_t>(groupCount));
    std::string out;
    for (size_t i = 0; i < take; ++i) {
        if (i > 0) out.push_back(' ');
        out += parts[i];
    }
    // Reached when no unit qualified or groupCount is 0, so that the label is not left blank.
    if (out.empty()) out = needSeconds ? LocalizeCount(texts, "s", seconds) : LocalizeCount(texts, "m", minutes);
    return out;
}

std::string GetSmartCharNumericTime(const ILocalizer& texts, int64_t time, bool needSeconds, bool needHours,
                                    int groupCount, bool needZeroSeconds, bool needSecondsIfLessThanHour,
                                    std::optional<int> timeShowAsTextThreshold) {
    // The default is 100 hours, the point where the clock form would need a third hour digit.
    const int64_t threshold = timeShowAsTextThreshold.value_or(360000);
    if (time < threshold) return GetNumericTime(time, needHours, needSeconds);
    return GetCharNumericTime(texts, static_cast<double>(time), needZeroSeconds, groupCount, false,
                              needSecondsIfLessThanHour);
}

// Picks one of three plural forms by the last digits: 1 and 21 take "_one", 3 and 24 take "_four",
// 0, 5, 11 and 112 take "_many". The localizer needs all three keys for each base key.
std::string CountText(const ILocalizer& texts, std::string_view key, int count, bool showCount) {
    const int lastDigit = count % 10;
    const char* suffix = lastDigit == 1 ? "_one" : (lastDigit >= 2 && lastDigit <= 4) ? "_four" : "_many";
    const std::string number = std::to_string(count);
    // 10 to 19 of every hundred take the "many" form whatever the last digit.
    if (number.size() >= 2 && number[number.size() - 2] == '1') suffix = "_many";
    std::string text = texts.Localize(std::string(key) + suffix);
    return showCount ? number + " " + text : text;
}

std::string GetColoredText(std::string_view text, const foundation::Color& color) {
    auto byte = [](float channel) {
        // NaN would pass through the clamp, and converting it to int is undefined.
        if (std::isnan(channel)) channel = 0;
        return static_cast<int>(std::nearbyint(std::clamp(channel, 0.f, 1.f) * 255.f));
    };
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", byte(color.r), byte(color.g), byte(color.b),
                       text);
}

std::string GetColoredCount(float count, std::optional<float> userAmount, const foundation::Color& redColor,
                            bool inKiloFormat) {
    // Red needs a known user amount below the count; an equal amount is enough and keeps the
    // default colour.
    const foundation::Color color = userAmount && count > *userAmount ? redColor : foundation::Color{};
    return GetColoredText(inKiloFormat ? ToKiloFormat(count) : Fixed2(count), color);
}

std::string GetColoredCount(const ItemCount& itemCount, bool inKiloFormat) {
    std::optional<float> userAmount;
    if (ItemsContext::User()) userAmount = itemCount.UserCount();
    const BasePrefabs* prefabs = Game::FindBasePrefabs();
    return GetColoredCount(itemCount.Count, userAmount, prefabs ? prefabs->TextRedColor : foundation::Color{1, 0, 0, 1},
                           inKiloFormat);
}

std::string GetCurrencyText(float value, std::string_view currencyCode, float exchangeRate, bool needFract,
                            bool needCurrencySymbol) {
    const float amount = GetCurrencyExchanged(value, exchangeRate);
    std::string number = "0";
    // An exchange result that is infinite or NaN leaves the text at "0".
    if (value != 0 && std::isfinite(amount)) {
        // The general form keeps 7 significant digits; written out in full, no exponent.
        auto d = DecimalText::FromNumber(amount, 17);
        DecimalText::RoundSignificant(d, FLOAT_DIGITS);
        number = DecimalText::ToPlain(d, 0);
    }

    if (needFract) {
        const auto dot = number.find('.');
        // Texts under four characters, such as "2.5", stay as they are. With one or two characters
        // before the dot the decimals are cut, not rounded: "12.3456" gives "12.34". Longer
        // amounts become whole, except three digits with exactly 99 cents: "149.7" gives "150".
        if (number.size() >= 4 && dot != std::string::npos && number.find('.', dot + 1) == std::string::npos) {
            const std::string decimals = number.substr(dot + 1);
            if (dot == 1 || dot == 2) {
                number.resize(std::min(number.size(), dot + 3));
            } else if (dot == 3 && decimals == "99") {
                // 149.99 stays a price with cents.
            } else {
                number = WholeText(std::nearbyint(std::strtod(number.c_str(), nullptr)));
            }
        }
    } else {
        number = WholeText(std::strtod(number.c_str(), nullptr));
    }

    std::string out = number;
    if (needCurrencySymbol && !currencyCode.empty()) {
        const std::string code = UpperAscii(currencyCode);
        if (const auto* sign = Currencies::Find(code)) {
            out = sign->Before ? sign->Symbol + number : number + sign->Symbol;
        } else {
            out = number + " " + code;
        }
    }
    // Decoding comes last, so a currency sign written as a numeric reference, such as &#8364;,
    // comes out as the character itself.
    return AsciiToUnicode(out);
}

std::string AsciiToUnicode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '#') {
            size_t j = i + 2;
            uint32_t code = 0;
            bool tooLarge = false;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                // Once the code passes 0x10FFFF it stops growing, so a long run of digits cannot
                // overflow 32 bits. The remaining digits are still consumed, and the whole
                // reference becomes one U+FFFD.
                if (code > 0x10FFFF) tooLarge = true;
                else code = code * 10 + static_cast<uint32_t>(text[j] - '0');
                ++j;
            }
            // Needs at least one decimal digit and a closing semicolon; otherwise the ampersand is
            // copied as plain text and scanning goes on from the next character.
            if (j > i + 2 && j < text.size() && text[j] == ';') {
                Utf8::Append(out, tooLarge ? 0xFFFD : code);
                i = j + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

} // namespace game::TextFormatting
