/*
 * Checks when SetValue passes a JSON member on to a setter: the key has to be there and its value
 * has to convert to the type asked for, otherwise the setter does not run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/util/JsonUtils.h"
#include "LogCapture.h"

using foundation::fields::Json;
using game::JsonUtils;

TEST(JsonUtilsSetValue, CallsTheSetterOnlyForAKeyThatIsThere) {
    const Json token = Json::parse(R"({"count": 3, "name": "x"})");
    int count = -1;
    std::string name;
    JsonUtils::SetValue<int>(token, "count", [&](int v) { count = v; });
    JsonUtils::SetValue<std::string>(token, "name", [&](std::string v) { name = std::move(v); });
    EXPECT_EQ(count, 3);
    EXPECT_EQ(name, "x");

    bool called = false;
    JsonUtils::SetValue<int>(token, "missing", [&](int) { called = true; });
    // An array holds no keys and has to be treated like a missing one, without throwing.
    JsonUtils::SetValue<int>(Json::parse("[1]"), "count", [&](int) { called = true; });
    // The key exists here but the setter is empty. Calling an empty std::function throws, so it
    // has to be tested first.
    JsonUtils::SetValue<int>(token, "count", std::function<void(int)>{});
    EXPECT_FALSE(called);
}

TEST(JsonUtilsSetValue, LogsAValueOfTheWrongTypeAndLeavesTheSetterUncalled) {
    testutil::LogCapture logs;
    bool called = false;
    JsonUtils::SetValue<int>(Json::parse(R"({"count": "three"})"), "count", [&](int) { called = true; });
    EXPECT_FALSE(called);
    ASSERT_EQ(logs.Lines.size(), 1u);
    EXPECT_EQ(logs.Lines[0].first, foundation::LogLevel::Error);
    EXPECT_NE(logs.Lines[0].second.find("\"count\""), std::string::npos);
}
