/*
 * Checks how a log event becomes a request: the action is the same fllogs for both events, the
 * event's name goes under act, and its data under data, a key that is left out altogether when
 * there is none.
 */
#include <gtest/gtest.h>

#include "game/net/logs/LogOperation.h"
#include "support/NetFakes.h"

namespace game::test {
namespace {

TEST(LogOperation, CarriesTheEventAndItsDataOnlyWhenThereIsSome) {
    NetEnvironmentFake environment;
    LogOperation plain("gl", std::nullopt);
    auto json = plain.Request()->ToJson();
    EXPECT_EQ(json["action"], "fllogs");
    EXPECT_EQ(json["act"], "gl");
    EXPECT_FALSE(json.contains("data"));
    EXPECT_EQ(plain.ToString(), "[LogOperation] [0] [fllogs] [gl]");

    LogOperation withData("pay_before", foundation::fields::Json{{"val", "prod"}, {"bank", 3}});
    json = withData.Request()->ToJson();
    EXPECT_EQ(json["data"]["bank"], 3);
    EXPECT_TRUE(withData.NeedLog());
    EXPECT_TRUE(LogOperation::ANSWERED_LOCALLY);
}

} // namespace
} // namespace game::test
