/*
 * Compares dotted version strings in three ways: two packings into one integer and a part-by-part
 * comparison, on which the expected results of the validity check agree. Bad input gives zero or
 * none, and the tests also read the log to see what was reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "game/core/util/UtilsVersion.h"

using namespace game;
using testutil::LogCapture;
using ::testing::ElementsAre;

TEST(Versions, ConvertAndIntVersionWeighThePartsDifferently) {
    struct Case {
        const char* version;
        int64_t converted;
        std::optional<int64_t> intVersion;
        std::vector<std::string> logs;
    };
    const Case cases[] = {
        {"1.2", 1002000, 1002, {}},
        {"1.2.3", 1002003, 1002003, {}},
        {"1.2.3.4", 1002003000, 1002003004, {"[Utlis] Version Format Too Long"}},
        {"7", 7000000, 7, {}},
        {"", 0, std::nullopt, {"[Utlis] Version Error Format: Input string was not in a correct format."}},
        {"1.x.3", 1000000, std::nullopt, {"[Utlis] Version Error Format: Input string was not in a correct format."}},
        {"3.0.0.0", 3000000000, 3000000000, {"[Utlis] Version Format Too Long"}},
        {"999.999.999.999", 999999999000, 999999999999, {"[Utlis] Version Format Too Long"}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Utils::ConvertVersion(c.version), c.converted) << c.version;
        // Read before the second call, so it holds the messages of ConvertVersion alone.
        EXPECT_EQ(log.Texts(), c.logs) << c.version;
        EXPECT_EQ(Utils::GetIntVersion(c.version), c.intVersion) << c.version;
    }
}

TEST(Versions, ConvertOfNoneLogsAndGivesZero) {
    LogCapture log;
    EXPECT_EQ(Utils::ConvertVersion(std::nullopt), 0);
    EXPECT_THAT(log.Texts(), ElementsAre("[Utlis] Version Error Is Null"));
}

TEST(Versions, IntVersionRefusesWhatDoesNotFitInSixtyFourBits) {
    // Five more parts multiply the first by 1000 five times, far past 64 bits. Leading zeros do no
    // harm, but a single part of 99999999999 is refused although 64 bits could hold it.
    EXPECT_EQ(Utils::GetIntVersion("2147483647.0.0.0.0.0"), std::nullopt);
    EXPECT_EQ(Utils::GetIntVersion("0.0.0.0.0.0.0.1"), 1);
    EXPECT_EQ(Utils::GetIntVersion("99999999999"), std::nullopt);
}

TEST(Versions, CompareLeftToRightWithMissingPartsAsZero) {
    struct Case { const char* a; const char* b; std::optional<int> order; };
    // Parts compare as numbers, so 1.10 is above 1.9, where text order would say otherwise. A part
    // that is not a number gives no order at all.
    const Case cases[] = {
        {"1.2", "1.1.0", 1},   {"1.2", "1.2.0", 0},   {"1.2.0.1", "1.2", 1},  {"1.10", "1.9", 1},
        {"2", "10", -1},       {"1.2.3.4", "1.2.3.5", -1}, {"1.x", "1.0", std::nullopt},
    };
    for (const auto& c : cases) {
        auto order = Utils::CompareVersions(c.a, c.b);
        ASSERT_EQ(order.has_value(), c.order.has_value()) << c.a << " " << c.b;
        if (order) {
            // Reduces the result to its sign, as the size of the difference is not promised.
            EXPECT_EQ(*order > 0 ? 1 : *order < 0 ? -1 : 0, *c.order) << c.a << " " << c.b;
        }
    }
    // The integer form gets this pair backwards.
    EXPECT_LT(*Utils::GetIntVersion("1.2"), *Utils::GetIntVersion("1.1.0"));
}

TEST(Versions, ApplicationVersionIsValidWhenAtLeastTheGivenOne) {
    // The required version comes first, the application's second. An unreadable one passes and
    // leaves a log line, as the last case shows.
    EXPECT_TRUE(Utils::CheckValidVersion("1.2", "1.2.0"));
    EXPECT_TRUE(Utils::CheckValidVersion("1.1.9", "1.2"));
    EXPECT_FALSE(Utils::CheckValidVersion("1.2.0.1", "1.2"));
    EXPECT_FALSE(Utils::CheckValidVersion("1.3", "1.2.9.9"));
    LogCapture log;
    EXPECT_TRUE(Utils::CheckValidVersion("1.x", "1.0"));
    EXPECT_THAT(log.Texts(), ElementsAre("[Utlis] Version Error Format: Input string was not in a correct format."));
}
