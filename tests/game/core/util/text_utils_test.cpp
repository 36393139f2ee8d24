/*
 * Checks small text helpers against fixed results: hashing, Base64, URL building, camel-case
 * splitting, language codes, money and day counts. Most take plain strings or numbers, so the
 * tests need no engine; a localizer that returns its keys shows which word was chosen for a day
 * count. The last test walks two lists in parallel.
 */
#include <gtest/gtest.h>

#include "FakeLocalizer.h"
#include "game/core/util/Util.h"
#include "game/core/util/UtilsText.h"

using namespace game;

TEST(UtilsText, HashesTheUtf8BytesAsLowerCaseHex) {
    EXPECT_EQ(Utils::Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Utils::Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    // é takes two bytes in UTF-8, so this value depends on the encoding that is hashed.
    EXPECT_EQ(Utils::Hash("é"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

TEST(UtilsText, RoundTripsBase64) {
    struct Case { const char* text; const char* base64; };
    // Inputs of one, two, three and four bytes go through each padding length: two signs, one,
    // none, then two again in a second group.
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                          {"привет", "0L/RgNC40LLQtdGC"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::Base64Encode(c.text), c.base64) << c.text;
        EXPECT_EQ(Utils::Base64Decode(c.base64), c.text) << c.base64;
    }
    // A line break inside the data is skipped.
    EXPECT_EQ(Utils::Base64Decode("Zm9\nv"), "foo");
}

TEST(UtilsText, RefusesMalformedBase64) {
    // In order: missing padding, a lone data character, a character outside the alphabet, data
    // after padding, and padding in front. Each gives none, not a partial result.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg="})
        EXPECT_EQ(Utils::Base64Decode(bad), std::nullopt) << bad;
}

TEST(UtilsText, EscapesEverythingOutsideTheUnreservedSet) {
    struct Case { const char* text; const char* escaped; };
    // Escaping works on bytes, so é becomes two escapes and € three. A space becomes %20, never a
    // plus.
    const Case cases[] = {
        {"a b!", "a%20b%21"},          {"", ""},
        {"A-z_0.9~", "A-z_0.9~"},      {"*'()", "%2A%27%28%29"},
        {"é€", "%C3%A9%E2%82%AC"},     {"a+b=c&d/e", "a%2Bb%3Dc%26d%2Fe"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::Escape(c.text), c.escaped) << c.text;
}

TEST(UtilsText, BuildsAnAddressWithEscapedValuesInOrder) {
    const std::vector<std::pair<std::string, std::string>> params{{"uid", "42"}, {"rnd", "a b"}};
    EXPECT_EQ(Utils::GetURL("http://h/api.php", params), "http://h/api.php?uid=42&rnd=a%20b");
    // The question mark is written even when no parameters follow.
    EXPECT_EQ(Utils::GetURL("http://h/api.php", {}), "http://h/api.php?");
}

TEST(UtilsText, SplitsCamelCase) {
    EXPECT_EQ(Utils::SplitAndJoinCamelCase("HelloWorld", ' '), "Hello World");
    // A split falls between a lower-case and an upper-case letter, so a run of capitals stays
    // attached to the word after it.
    EXPECT_EQ(Utils::SplitAndJoinCamelCase("myHTTPServer", ' '), "my HTTPServer");
    EXPECT_EQ(Utils::SplitAndJoinCamelCase("", ' '), "");
    EXPECT_EQ(Utils::SplitAndJoinCamelCase("ПриветМир", '_'), "Привет_Мир");
    EXPECT_EQ(Utils::SplitCamelCase("HelloWorld"), (std::vector<std::string>{"Hello", "World"}));
    // Empty text gives one empty part, not an empty list.
    EXPECT_EQ(Utils::SplitCamelCase(""), (std::vector<std::string>{""}));
}

TEST(UtilsText, GivesTwoLetterLanguageCodes) {
    struct Case { int language; const char* code; };
    // Numbers outside the table, such as -1 or 42, fall back to EN.
    const Case cases[] = {{0, "AF"}, {3, "BE"}, {10, "EN"}, {17, "IW"}, {30, "RU"}, {38, "UK"},
                          {39, "VI"}, {40, "EN"}, {42, "EN"}, {-1, "EN"}};
    for (const auto& c : cases) EXPECT_EQ(Utils::To2LetterISOCode(c.language), c.code) << c.language;
}

TEST(Util, FormatsMoneyWithCommaGroups) {
    EXPECT_EQ(Util::FormatLikeMoney(1234567), "1,234,567");
    EXPECT_EQ(Util::FormatLikeMoney(0), "0");
    EXPECT_EQ(Util::FormatLikeMoney(999), "999");
    EXPECT_EQ(Util::FormatLikeMoney(-1000), "-1,000");
}

TEST(Util, NamesDaysByTheirWholeCount) {
    const game::KeyLocalizer keys;
    using std::chrono::hours;
    // Hours are cut to whole days: 47 h is one day, and 4 * 24 + 23 = 119 h is still four.
    EXPECT_EQ(Util::DaysAgo(keys, hours(47)), "day_one");
    EXPECT_EQ(Util::DaysAgo(keys, hours(48)), "day_four");
    EXPECT_EQ(Util::DaysAgo(keys, hours(4 * 24 + 23)), "day_four");
    EXPECT_EQ(Util::DaysAgo(keys, Util::SecondsToTimeSpan(5 * 86400)), "day_many");
    EXPECT_TRUE(Util::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(Util::IsNullOrEmpty("a"));
}

TEST(Util, PairsListsSideBySide) {
    const std::vector<int> a{1, 2, 3};
    const std::vector<char> b{'x'};
    std::string seen;
    // A null pointer marks the side that has run out and is written as a dash.
    auto record = [&](const int* x, const char* y) {
        seen += (x ? std::to_string(*x) : "-") + (y ? std::string(1, *y) : "-") + " ";
    };
    // Without the last flag the walk ends with the shorter list; with it, the longer list is
    // finished. The swapped call shows that either side may be the short one.
    Util::Pairwise(a, b, record, false);
    EXPECT_EQ(seen, "1x ");
    seen.clear();
    Util::Pairwise(a, b, record, true);
    EXPECT_EQ(seen, "1x 2- 3- ");
    seen.clear();
    Util::Pairwise(b, a, [&](const char* x, const int* y) { record(y, x); }, true);
    EXPECT_EQ(seen, "1x 2- 3- ");
}
