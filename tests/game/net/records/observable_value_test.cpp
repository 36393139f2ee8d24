/*
 * Checks that 32-bit and 64-bit record members refuse JSON numbers outside their range instead of
 * truncating them, whether the text is read directly or through a parsed tree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "game/net/records/ObservableValue.h"

namespace {

namespace fields = foundation::fields;

// The observable is read from an object with Value and the pair from one with Item1 and Item2,
// which covers 32 bits in level and Item1 and 64 bits in Item2.
struct ServerWatched {
    game::ObservableValue<std::int32_t> level;
    std::pair<std::int32_t, std::int64_t> window{};
    static void Describe(auto& d) {
        d.Field("toxic_level", &ServerWatched::level);
        d.Field("window", &ServerWatched::window);
    }
};

} // namespace

TEST(ObservableValue, NumbersThatDoNotFitAreRefusedNotCut) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {R"({"toxic_level":{"Value":2147483647}})", true},
        {R"({"toxic_level":{"Value":4294967297}})", false}, // would read as 1
        {R"({"toxic_level":{"Value":-2147483649}})", false},
        {R"({"window":{"Item1":-2147483648,"Item2":9223372036854775807}})", true},
        {R"({"window":{"Item1":4294967297,"Item2":1}})", false},
        {R"({"window":{"Item1":1,"Item2":18446744073709551615}})", false}, // would read as -1
    };
    // Direct reading and tree reading must agree, so each case runs through both with a separate
    // record.
    for (const Case& c : cases) {
        ServerWatched text, tree;
        EXPECT_EQ(bool(fields::Read(c.text, text)), c.ok) << c.text;
        EXPECT_EQ(bool(fields::FromJson(fields::Json::parse(c.text), tree)), c.ok) << c.text;
    }
    ServerWatched w;
    ASSERT_TRUE(fields::Read(R"({"toxic_level":{"Value":-5},"window":{"Item1":3,"Item2":-4}})", w));
    EXPECT_EQ(w.level.Value(), -5);
    EXPECT_EQ(w.window, (std::pair<std::int32_t, std::int64_t>{3, -4}));
}
