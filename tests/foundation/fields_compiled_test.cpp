#include <gtest/gtest.h>

#include <string>

#include "compiled_records.h"

namespace fields = foundation::fields;
using compiled_test::ServerLongRoute;
using compiled_test::ServerRoute;
using compiled_test::ServerSpot;

namespace {

static_assert(fields::detail::CompiledRecord<ServerSpot>);
static_assert(!fields::detail::CompiledRecord<ServerLongRoute>, "a base's declaration must not cover a derived record");

TEST(FieldsCompiledRecord, WritesAndReadsThroughListsMapsAndOptionals) {
    const std::string text =
        R"({"id":3,"spots":[{"x":1.5},{"x":2.0,"secret":"k"}],"named":{"a":{"x":4.0}},"home":{"x":5.0}})";
    ServerRoute route;
    ASSERT_TRUE(fields::Read(text, route)) << text;
    ASSERT_EQ(route.spots.size(), 2u);
    EXPECT_EQ(route.spots[1].secret, "k");
    EXPECT_FLOAT_EQ(route.named.at("a").x, 4);
    ASSERT_TRUE(route.home);
    EXPECT_FLOAT_EQ(route.home->x, 5);
    EXPECT_EQ(fields::Dump(route), text);
    EXPECT_EQ(fields::ToLogJson(route)["spots"][1]["secret"], nullptr);
    // A tree read takes the same path as a text read.
    ServerRoute fromTree;
    ASSERT_TRUE(fields::FromJson(fields::ToJson(route), fromTree));
    EXPECT_EQ(fields::Dump(fromTree), text);
}

TEST(FieldsCompiledRecord, DerivedRecordKeepsItsOwnMembers) {
    ServerLongRoute route;
    ASSERT_TRUE(fields::Read(R"({"id":1,"length":7,"spots":[{"x":1}]})", route));
    EXPECT_EQ(route.length, 7);
    EXPECT_EQ(route.spots.size(), 1u);
    EXPECT_EQ(fields::Dump(route), R"({"id":1,"spots":[{"x":1.0}],"length":7})");
}

TEST(FieldsCompiledRecord, ErrorsNameThePathInsideCompiledRecords) {
    ServerRoute route;
    route.id = 9;
    fields::ReadResult result = fields::Populate(R"({"id":1,"spots":[{"x":1},{"x":"wide"}]})", route);
    ASSERT_FALSE(result);
    EXPECT_NE(result.Error().find("spots[1].x"), std::string::npos) << result.Error();
    EXPECT_EQ(route.id, 9) << "a failed read leaves the target as it was";
    // A scalar where a compiled record is expected is a type error; null resets it.
    ServerRoute withHome;
    EXPECT_FALSE(fields::Read(R"({"home":3})", withHome));
    ASSERT_TRUE(fields::Read(R"({"home":null})", withHome));
    EXPECT_FALSE(withHome.home);
}

} // namespace
