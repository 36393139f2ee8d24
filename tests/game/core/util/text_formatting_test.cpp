/*
 * Tables of expected strings for compact counts, timers, plural words, coloured text, prices and
 * currency signs. Unit words come from a fake localizer whose templates are short enough to read
 * in the results, while the digit formats need none. The last two tests cover the mapper that
 * swaps currency signs the font lacks for codes, leaving the rest of the text alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "FakeLocalizer.h"
#include "game/core/util/CurrencyCodeMapper.h"
#include "game/core/util/TextFormatting.h"

using namespace game;
using testutil::FakeLocalizer;

namespace {

// {0} marks where the number goes. The three plural forms differ in wording so that a result shows
// which key was picked.
FakeLocalizer UnitWords() {
    FakeLocalizer texts;
    texts.Texts = {{"d", "{0}d"}, {"h", "{0}h"}, {"m", "{0}m"}, {"s", "{0}s"},
                   {"unit_one", "unit"}, {"unit_four", "units(2-4)"}, {"unit_many", "units"}};
    return texts;
}

} // namespace

TEST(TextFormatting, WritesCompactCountsInTheBandTheRoundedValueReaches) {
    struct Case { float n; const char* text; };
    // The band is chosen after rounding: 999999 would round to 1000K and so becomes 1M, and
    // 999.999 becomes 1K. Fractions below a thousand get two decimals, whole numbers none, and
    // negative values are not shortened.
    const Case cases[] = {
        {999, "999"},         {1000, "1K"},          {1250, "1.25K"},    {15500, "15.5K"},
        {99999, "100K"},      {100000, "100K"},      {999999, "1M"},     {2e6f, "2M"},
        {123456789.f, "123.5M"}, {99999999.f, "100M"},   {0.5f, "0.50"},     {12.5f, "12.50"},
        {12, "12"},           {0, "0"},              {999.999f, "1K"},   {1005, "1.01K"},
        {-1500, "-1500"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormatting::ToKiloFormat(c.n), c.text) << c.n;
}

TEST(TextFormatting, WritesDigitTimers) {
    struct Case { int64_t t; bool hours; bool seconds; const char* text; };
    // Flags are hours, then seconds. Without seconds, anything from 1 to 59 s shows as 01 minute,
    // but 3909 s (1 h 5 m 9 s) is cut to 01:05, not rounded up. Hours appear when they are nonzero
    // even if not asked for. INT32_MAX stands for endless; one second less is still written out as
    // 596523:14:06.
    const Case cases[] = {
        {0, true, true, "00:00:00"},  {30, false, false, "01"},  {59, false, false, "01"},
        {65, false, true, "01:05"},   {3909, true, true, "01:05:09"}, {3909, false, true, "01:05:09"},
        {3909, false, false, "01:05"}, {0, false, false, "00"},  {360000, true, false, "100:00"},
        {INT32_MAX, true, true, "∞"}, {INT32_MAX - 1LL, false, true, "596523:14:06"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFormatting::GetNumericTime(c.t, c.hours, c.seconds), c.text) << c.t;
}

TEST(TextFormatting, WritesUnitWordTimersWithTheGroupsAsked) {
    const auto texts = UnitWords();
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 90061), "1d 1h 1m 1s");
    // The 2 limits how many groups are written, counted from the largest.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 90061, true, 2), "1d 1h");
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 90061.9), "1d 1h 1m 1s");
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 3600, true), "1h");
    // With the fifth argument set, zero seconds are written, while the zero minutes between are
    // still skipped.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 3600, true, -1, true), "1h 0s");
    // Seconds are off here, but the last flag brings them back for this short time.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 125, false, -1, false, true), "2m 5s");
    // Nothing to show still shows one part.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 0, true), "0s");
    // With seconds off the fallback part is minutes. 45 s gives 0m, unlike the digit timer, which
    // shows 01 for such times.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 0, false), "0m");
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 45, false), "0m");
}

TEST(TextFormatting, SwitchesFromDigitsToUnitWordsAtTheThreshold) {
    const auto texts = UnitWords();
    // The default threshold is 360000 s, or 100 hours, and reaching it already switches to words.
    // The last line lowers it to 60, so 90 s is written as 1m.
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(texts, 359999), "99:59:59");
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(texts, 360000), "4d 4h");
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(texts, 90, true, false, -1, false, false, 60), "1m");
}

TEST(TextFormatting, ChoosesThePluralFormByTheLastDigits) {
    const auto texts = UnitWords();
    struct Case { int count; const char* text; };
    // The last digit picks the form, except that 11 and 14 take the "many" form, and so does 112
    // because of its last two digits. Zero and negative counts use "many" as well.
    const Case cases[] = {
        {1, "1 unit"},   {3, "3 units(2-4)"},  {5, "5 units"},    {11, "11 units"},  {14, "14 units"},
        {21, "21 unit"}, {22, "22 units(2-4)"}, {112, "112 units"}, {0, "0 units"},  {-1, "-1 units"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormatting::CountText(texts, "unit", c.count), c.text) << c.count;
    EXPECT_EQ(TextFormatting::CountText(texts, "unit", 21, false), "unit");
    // This localizer hands back the key itself, which exposes the suffix chosen for 2.
    EXPECT_EQ(TextFormatting::CountText(KeyLocalizer{}, "unit", 2, false), "unit_four");
}

TEST(TextFormatting, ColoursTextWithRoundedClampedChannels) {
    // 0.5 * 255 = 127.5 rounds to 128, hex 80, and 0.25 gives 64, hex 40. Values of 2 and -1 clamp
    // to FF and 00; alpha is not written.
    EXPECT_EQ(TextFormatting::GetColoredText("a", {1, 0.5f, 0, 1}), "<color=#FF8000>a</color>");
    EXPECT_EQ(TextFormatting::GetColoredText("b", {2, -1, 0.25f, 0}), "<color=#FF0040>b</color>");
}

TEST(TextFormatting, ColoursACountRedOnlyWhenThePlayerHoldsLess) {
    const foundation::Color red{1, 0, 0, 1};
    // The first number is the amount shown and the second the amount held. Holding exactly enough
    // stays white, as does an unknown holding; the last flag turns off the K form.
    EXPECT_EQ(TextFormatting::GetColoredCount(1500, 1000.f, red), "<color=#FF0000>1.5K</color>");
    EXPECT_EQ(TextFormatting::GetColoredCount(1500, 1500.f, red), "<color=#FFFFFF>1.5K</color>");
    EXPECT_EQ(TextFormatting::GetColoredCount(1500, std::nullopt, red, false), "<color=#FFFFFF>1500.00</color>");
}

TEST(TextFormatting, WritesPricesWithTheCurrencySign) {
    struct Case { float value; const char* code; bool fract; bool symbol; const char* text; };
    // Codes match in either case, and an unknown one is written in capitals after the amount.
    // 1.999 is cut to 1.99, not rounded to 2, and turning fractions off cuts 12.9 to 12. Large
    // amounts get neither grouping nor an exponent.
    const Case cases[] = {
        {0, "USD", true, true, "$0"},
        {1.99f, "usd", true, true, "$1.99"},
        {149, "RUB", true, true, "149pyб"},
        {149.99f, "RUB", true, true, "149.99pyб"},
        {149.5f, "USD", true, true, "$150"},
        {1234.56f, "USD", true, true, "$1235"},
        {1.999f, "EUR", true, true, "€1.99"},
        {5, "EUR", false, true, "€5"},
        {12.9f, "USD", false, true, "$12"},
        {1.99f, "xyz", true, true, "1.99 XYZ"},
        {1e7f, "USD", true, true, "$10000000"},
        {0.5f, "USD", true, false, "0.5"},
        {3, "BHD", true, true, "BD3"},
        {10, "PLN", true, true, "10zł"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFormatting::GetCurrencyText(c.value, c.code, 1, c.fract, c.symbol), c.text) << c.value;
    // The third argument scales the price: 2 * 0.5 = 1.
    EXPECT_EQ(TextFormatting::GetCurrencyText(2, "USD", 0.5f), "$1");
}

TEST(TextFormatting, ReplacesNumericCharacterReferences) {
    EXPECT_EQ(TextFormatting::AsciiToUnicode("&#36;1 &#8364;2 py&#1073;"), "$1 €2 pyб");
    // A reference without digits, without a closing semicolon or given by name stays as typed.
    EXPECT_EQ(TextFormatting::AsciiToUnicode("&#;x &#12 &amp;"), "&#;x &#12 &amp;");
    // A number beyond the Unicode range turns into U+FFFD, whose UTF-8 bytes are expected here.
    EXPECT_EQ(TextFormatting::AsciiToUnicode("&#99999999999;"), "\xEF\xBF\xBD");
}

TEST(CurrencyCodeMapper, ReplacesSignsTheFontCannotDraw) {
    EXPECT_EQ(CurrencyCodeMapper::CheckCurrencies(std::string("₩1,200")), "KRW1,200");
    EXPECT_EQ(CurrencyCodeMapper::CheckCurrencies(std::string("1 234,00 ₸")), "1 234,00 KZT");
    EXPECT_EQ(CurrencyCodeMapper::CheckCurrencies(std::string("$0.99 €1 149,00 ₽ zł")), "$0.99 €1 149,00 ₽ zł");
    // The abbreviation is replaced by a sign instead of a three-letter code.
    EXPECT_EQ(CurrencyCodeMapper::CheckCurrencies(std::string("12 грн")), "12 ₴");
    EXPECT_EQ(CurrencyCodeMapper::CheckCurrencies(std::nullopt), std::nullopt);
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("₪"), "ILS");
    // None means the sign needs no replacement.
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("$"), std::nullopt);
}

TEST(CurrencyCodeMapper, KeysOnlySignsWithAnUndrawableCharacter) {
    for (const auto& [symbol, code] : CurrencyCodeMapper::StringBySymbol()) {
        // This target is a sign, not a code, so the checks below do not apply to it.
        if (code == "₴") continue;
        EXPECT_NE(symbol, "₽");
        EXPECT_EQ(code.size(), 3u) << symbol;
    }
    EXPECT_TRUE(CurrencyCodeMapper::IsDrawable(U'₴'));
    EXPECT_TRUE(CurrencyCodeMapper::IsDrawable(U'я'));
    // Being Cyrillic is not enough: я can be drawn, ў cannot.
    EXPECT_FALSE(CurrencyCodeMapper::IsDrawable(U'ў'));
    EXPECT_FALSE(CurrencyCodeMapper::IsDrawable(U'+'));
}
