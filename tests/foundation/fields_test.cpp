#include <gtest/gtest.h>

#include <cstdint>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/fields/MathFields.h"

namespace fields = foundation::fields;
using fields::Json;

namespace {

struct ServerPoint {
    float x = 0;
    float z = 0;
    static void Describe(auto& d) {
        d.Field("x", &ServerPoint::x);
        d.Field("z", &ServerPoint::z);
    }
};

enum class Kind { None = 0, Reward = 1, Banner = 2 };

struct ServerProbe {
    int qid = 0;
    std::string name;
    std::string authKey;
    bool active = false;
    std::int64_t time = 0;
    std::uint8_t small = 0;
    double ratio = 0;
    std::optional<int> level;
    std::optional<bool> flag;
    std::vector<int> bought;
    std::map<int, float> items;
    std::map<std::string, std::string> settings;
    std::optional<ServerPoint> position;
    std::vector<ServerPoint> path;
    Json raw;
    Kind kind = Kind::None;
    int eventId = -1;

    static void Describe(auto& d) {
        d.Field("qid", &ServerProbe::qid).OmitDefault();
        d.Field("name", &ServerProbe::name).OmitDefault();
        d.Field("auth_key", &ServerProbe::authKey).OmitDefault().Secret();
        d.Field("active", &ServerProbe::active).OmitDefault();
        d.Field("tm", &ServerProbe::time).OmitDefault();
        d.Field("small", &ServerProbe::small).OmitDefault();
        d.Field("ratio", &ServerProbe::ratio).OmitDefault();
        d.Field("level", &ServerProbe::level);
        d.Field("flag", &ServerProbe::flag).WriteNull();
        d.Field("bought", &ServerProbe::bought).OmitDefault();
        d.Field("items", &ServerProbe::items).OmitDefault();
        d.Field("sett", &ServerProbe::settings).OmitDefault();
        d.Field("pos", &ServerProbe::position);
        d.Field("path", &ServerProbe::path).OmitDefault();
        d.Field("raw", &ServerProbe::raw).OmitDefault();
        d.Field("kind", &ServerProbe::kind).OmitDefault();
        d.Field("current_event_id", &ServerProbe::eventId).OmitDefault();
    }
};

std::string Text(const ServerProbe& p, const fields::WriteOptions& o = {}) { return fields::Dump(p, o); }

} // namespace

TEST(FieldsJson, WritesOnlyNonDefaultMembersInDeclarationOrder) {
    ServerProbe p;
    EXPECT_EQ(Text(p), R"({"flag":null,"current_event_id":-1})");

    p.eventId = 0;
    p.kind = Kind::Banner;
    p.items = {{12, 1.5f}, {3, 2.f}};
    p.name = "Bob";
    p.qid = 7;
    EXPECT_EQ(Text(p), R"({"qid":7,"name":"Bob","flag":null,"items":{"3":2.0,"12":1.5},"kind":2})");
}

TEST(FieldsJson, RoundTripsEveryMemberKind) {
    ServerProbe p;
    p.qid = -3;
    p.name = "Ann";
    p.authKey = "k";
    p.active = true;
    p.time = (std::int64_t{1} << 53) + 1;
    p.small = 200;
    p.ratio = 0.25;
    p.level = 0;
    p.flag = false;
    p.bought = {4, 5};
    p.items = {{1, 0.1f}, {-2, 3.f}};
    p.settings = {{"b", "x"}, {"a", "y"}};
    p.position = ServerPoint{1.5f, -2.f};
    p.path = {{1, 2}, {3, 4}};
    p.raw = Json::parse(R"({"z":1,"a":[true,null]})");
    p.kind = Kind::Reward;
    p.eventId = 5;

    std::string text = Text(p);
    ServerProbe back;
    fields::ReadResult result = fields::Read(text, back);
    ASSERT_TRUE(result) << result.Error();
    EXPECT_EQ(Text(back), text);
    EXPECT_EQ(back.time, (std::int64_t{1} << 53) + 1);
    EXPECT_EQ(back.level, 0);
    EXPECT_EQ(back.flag, false);
    EXPECT_EQ(back.items.at(1), 0.1f);
    EXPECT_EQ(back.raw.dump(), R"({"z":1,"a":[true,null]})");
    EXPECT_EQ(back.kind, Kind::Reward);
    ASSERT_TRUE(back.position.has_value());
    EXPECT_EQ(back.position->z, -2.f);

    // The same through a JSON value.
    ServerProbe fromTree;
    ASSERT_TRUE(fields::FromJson(Json::parse(text), fromTree));
    EXPECT_EQ(Text(fromTree), text);
    ServerProbe fromPlainTree;
    ASSERT_TRUE(fields::FromJson(nlohmann::json::parse(text), fromPlainTree));
    EXPECT_EQ(fromPlainTree.time, p.time);
}

TEST(FieldsJson, WritesFloatsInTheirShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"}, {1.f / 3, "0.33333334"}, {2.f, "2.0"}, {-0.5f, "-0.5"}, {1e10f, "10000000000.0"}, {16777216.f, "16777216.0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(fields::ToJson(c.value).dump(), c.text);
        float back = 0;
        ASSERT_TRUE(fields::Read(c.text, back));
        EXPECT_EQ(back, c.value) << c.text;
    }
}

TEST(FieldsJson, KeepsIntegersBeyondDoublePrecision) {
    std::int64_t big = 9007199254740993; // 2^53 + 1
    std::uint64_t huge = 18446744073709551615u;
    EXPECT_EQ(fields::ToJson(big).dump(), "9007199254740993");
    EXPECT_EQ(fields::ToJson(huge).dump(), "18446744073709551615");
    std::int64_t a = 0;
    std::uint64_t b = 0;
    ASSERT_TRUE(fields::Read("9007199254740993", a));
    ASSERT_TRUE(fields::Read("18446744073709551615", b));
    EXPECT_EQ(a, big);
    EXPECT_EQ(b, huge);
}

TEST(FieldsJson, LeavesOptionalMembersOutUnlessAskedForNull) {
    ServerProbe p;
    p.flag = true;
    p.level = 3;
    EXPECT_EQ(Text(p), R"({"level":3,"flag":true,"current_event_id":-1})");

    ServerProbe back;
    back.level = 9;
    ASSERT_TRUE(fields::Read(R"({"flag":null})", back));
    EXPECT_FALSE(back.level.has_value()); // absent reads as none
    EXPECT_FALSE(back.flag.has_value());
}

TEST(FieldsJson, HidesSecretsInTheLogFormOnly) {
    ServerProbe p;
    p.authKey = "s3cret";
    p.name = "Ann";
    EXPECT_EQ(Text(p), R"({"name":"Ann","auth_key":"s3cret","flag":null,"current_event_id":-1})");
    EXPECT_EQ(fields::ToLogJson(p).dump(), R"({"name":"Ann","auth_key":null,"flag":null,"current_event_id":-1})");
    // The choice belongs to one call: the next normal write is whole again.
    EXPECT_EQ(fields::ToJson(p)["auth_key"], "s3cret");
    // An omitted default stays omitted in the log form too.
    p.authKey.clear();
    EXPECT_FALSE(fields::ToLogJson(p).contains("auth_key"));
}

namespace {
struct LoggedRecord {
    std::string token;
    std::map<int, int> ads;
    static void Describe(auto& d) {
        d.Field("token", &LoggedRecord::token).Secret();
        d.Field("adverts", &LoggedRecord::ads).HiddenInLogs();
    }
};
struct LoggedOuter {
    LoggedRecord record;
    std::string key;
    static void Describe(auto& d) {
        d.Field("record", &LoggedOuter::record);
        d.Field("key", &LoggedOuter::key).Secret();
    }
};
} // namespace

TEST(FieldsJson, ALogThatIsSentOnKeepsSecretsButNotWhatNoLogHolds) {
    LoggedOuter v;
    v.record.token = "t0ken";
    v.record.ads = {{1, 2}};
    v.key = "k3y";
    const struct {
        const char* name;
        fields::WriteOptions options;
        const char* text;
    } cases[] = {
        {"whole", {}, R"({"record":{"token":"t0ken","adverts":{"1":2}},"key":"k3y"})"},
        {"log line", {.forLog = true}, R"({"record":{"token":null,"adverts":null},"key":null})"},
        {"sent log", {.forLog = true, .keepSecrets = true}, R"({"record":{"token":"t0ken","adverts":null},"key":"k3y"})"},
        {"secrets kept alone change nothing", {.keepSecrets = true},
         R"({"record":{"token":"t0ken","adverts":{"1":2}},"key":"k3y"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(fields::ToJson(v, c.options).dump(), c.text) << c.name;
}

TEST(FieldsJson, IgnoresUnknownKeysAndKeepsAbsentMembers) {
    ServerProbe p;
    fields::ReadResult r = fields::Read(
        R"({"zzz":{"deep":[1,{"x":[]}]},"qid":4,"other":[1,2,{"a":null}],"name":"N","more":"x"})", p);
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(p.qid, 4);
    EXPECT_EQ(p.name, "N");
    EXPECT_EQ(p.eventId, -1);

    ServerProbe target;
    target.qid = 1;
    target.name = "old";
    ASSERT_TRUE(fields::Populate(R"({"name":"new"})", target));
    EXPECT_EQ(target.qid, 1);
    EXPECT_EQ(target.name, "new");
}

TEST(FieldsJson, RefusesTypeErrorsWithThePathAndChangesNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"qid":"abc"})", "qid: expected integer, got string"},
        {R"({"qid":1.5})", "qid: expected integer, got fractional number"},
        {R"({"qid":null})", "qid: expected integer, got null"},
        {R"({"small":300})", "small: integer out of range"},
        {R"({"path":[{"x":1},{"x":"far"}]})", "path[1].x: expected number, got string"},
        {R"({"pos":{"z":[1]}})", "pos.z: expected number, got array"},
        {R"({"items":{"5":1,"q":2}})", "items: key \"q\" is not an integer key"},
        {R"({"items":{"5":true}})", "items.5: expected number, got bool"},
        {R"({"bought":{}})", "bought: expected array, got object"},
        {R"({"name":{}})", "name: expected string, got object"},
        {R"([1])", "(root): expected object, got array"},
    };
    for (const Case& c : cases) {
        ServerProbe p;
        p.qid = 42;
        p.path = {{9, 9}};
        fields::ReadResult r = fields::Populate(c.text, p);
        EXPECT_FALSE(r) << c.text;
        EXPECT_EQ(r.Error(), c.error) << c.text;
        EXPECT_EQ(p.qid, 42) << c.text;
        EXPECT_EQ(p.path.size(), 1u) << c.text;
    }
}

TEST(FieldsJson, RefusesMalformedText) {
    ServerProbe p;
    for (const char* text : {"", "{", R"({"qid":1}x)", R"({"qid":1,})", "{'a':1}"}) {
        fields::ReadResult r = fields::Read(text, p);
        EXPECT_FALSE(r) << text;
        EXPECT_FALSE(r.Error().empty()) << text;
    }
    EXPECT_TRUE(fields::Read("\xEF\xBB\xBF{\"qid\":2}\n  ", p)); // byte-order mark, trailing space
    EXPECT_EQ(p.qid, 2);
}

std::string Nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(FieldsJson, RefusesNestingDeeperThanItCanWriteBack) {
    ServerProbe p;
    std::string deep = R"({"raw":)" + Nested(100000) + "}";
    EXPECT_EQ(fields::Read(deep, p).Error(), "raw: nesting deeper than 128 levels");
    std::string skipped = R"({"unknown":)" + Nested(100000) + "}";
    EXPECT_FALSE(fields::Read(skipped, p));
    // The record is level 1.
    EXPECT_TRUE(fields::Read(R"({"raw":)" + Nested(127) + "}", p));
    EXPECT_FALSE(fields::Read(R"({"raw":)" + Nested(128) + "}", p));
}

TEST(FieldsJson, TreeReadRefusesTreesDeeperThanTextReads) {
    Json deep = Json::array();
    Json* inner = &deep;
    for (int i = 0; i < 200; ++i) inner = &inner->emplace_back(Json::array());
    ServerProbe p;
    EXPECT_EQ(fields::FromJson(Json{{"raw", deep}}, p).Error(), "raw: nesting deeper than 128 levels");
}

TEST(FieldsParseJson, BoundsTheNestingOfOutsideText) {
    struct Case {
        std::string text;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {Nested(128), true, ""},
        {Nested(129), false, "nesting deeper than 128 levels"},
        // A pushed text of this size once overflowed the stack further on.
        {Nested(48000), false, "nesting deeper than 128 levels"},
        {R"({"a":{"b":[1,2,{"c":null}]}})", true, ""},
        {"{\"a\":", false, nullptr},
        {"", false, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<Json> json = fields::ParseJson(c.text, &error);
        EXPECT_EQ(json.has_value(), c.ok) << c.text.substr(0, 40);
        if (c.ok) EXPECT_TRUE(error.empty());
        else if (c.error) EXPECT_EQ(error, c.error);
        else EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(fields::ParseJson(R"({"b":1,"a":[true]})")->dump(), R"({"b":1,"a":[true]})");
    EXPECT_FALSE(fields::ParseJson("[1]x"));
}

TEST(FieldsJson, KeepsTheLastOfARepeatedKeyOnBothReadPaths) {
    struct Case {
        const char* text;
        bool ok;
        const char* expected; // the record written back
    };
    const Case cases[] = {
        // A refused first value is replaced by the last one.
        {R"({"qid":"bad","qid":5})", true, R"({"qid":5,"flag":null,"current_event_id":-1})"},
        {R"({"qid":5,"qid":"bad"})", false, nullptr},
        // A nested record is not merged from both occurrences.
        {R"({"pos":{"x":1},"pos":{"z":2}})", true, R"({"flag":null,"pos":{"x":0.0,"z":2.0},"current_event_id":-1})"},
        {R"({"path":[{"x":1},{"x":2}],"path":[{"z":3}]})", true,
         R"({"flag":null,"path":[{"x":0.0,"z":3.0}],"current_event_id":-1})"},
        {R"({"items":{"1":"x","1":2}})", true, R"({"flag":null,"items":{"1":2.0},"current_event_id":-1})"},
        {R"({"raw":{"a":1,"a":2}})", true, R"({"flag":null,"raw":{"a":2},"current_event_id":-1})"},
    };
    for (const Case& c : cases) {
        ServerProbe fromText, fromTree;
        fields::ReadResult text = fields::Read(c.text, fromText);
        std::optional<Json> json = fields::ParseJson(c.text);
        ASSERT_TRUE(json) << c.text;
        fields::ReadResult tree = fields::FromJson(*json, fromTree);
        EXPECT_EQ(bool(text), c.ok) << c.text << ": " << text.Error();
        EXPECT_EQ(bool(tree), c.ok) << c.text << ": " << tree.Error();
        EXPECT_EQ(text.Error(), tree.Error()) << c.text;
        if (c.ok) {
            EXPECT_EQ(Text(fromText), c.expected) << c.text;
            EXPECT_EQ(Text(fromTree), c.expected) << c.text;
        }
    }
    // Over existing values the second read starts again from them.
    ServerProbe p;
    p.qid = 9;
    ASSERT_TRUE(fields::Populate(R"({"name":"a","pos":{"x":1},"pos":{"z":2}})", p));
    EXPECT_EQ(p.qid, 9);
    EXPECT_EQ(p.name, "a");
    EXPECT_EQ(p.position->x, 0);
    EXPECT_EQ(p.position->z, 2);
}

TEST(FieldsJson, ReadsNumbersAndFlagsSentAsTexts) {
    ServerProbe p;
    ASSERT_TRUE(fields::Read(R"({"qid":"12","tm":"-5","active":"True","ratio":"0.5","items":{"1":"2.5"},"name":7})", p));
    EXPECT_EQ(p.qid, 12);
    EXPECT_EQ(p.time, -5);
    EXPECT_TRUE(p.active);
    EXPECT_EQ(p.ratio, 0.5);
    EXPECT_EQ(p.items.at(1), 2.5f);
    EXPECT_EQ(p.name, "7");
    ASSERT_TRUE(fields::Read(R"({"qid":3.0,"active":1})", p));
    EXPECT_EQ(p.qid, 3);
    EXPECT_TRUE(p.active);
}

TEST(FieldsJson, ReadsNullContainersAsEmptyAndEmptyArraysAsEmptyMaps) {
    ServerProbe p;
    p.bought = {1};
    p.items = {{1, 1.f}};
    p.name = "x";
    ASSERT_TRUE(fields::Populate(R"({"bought":null,"items":[],"name":null})", p));
    EXPECT_TRUE(p.bought.empty());
    EXPECT_TRUE(p.items.empty());
    EXPECT_TRUE(p.name.empty());
    EXPECT_FALSE(fields::Populate(R"({"items":[1]})", p));
}

TEST(FieldsJson, WritesNonFiniteNumbersAsTextsAndReadsThemBack) {
    std::map<int, float> items{{1, std::numeric_limits<float>::quiet_NaN()}, {2, std::numeric_limits<float>::infinity()}};
    std::string text = fields::Dump(items);
    EXPECT_EQ(text, R"({"1":"NaN","2":"Infinity"})");
    std::map<int, float> back;
    ASSERT_TRUE(fields::Read(text, back));
    EXPECT_TRUE(std::isnan(back.at(1)));
    EXPECT_EQ(back.at(2), std::numeric_limits<float>::infinity());
    float tooBig = 0;
    ASSERT_TRUE(fields::Read("1e300", tooBig));
    EXPECT_EQ(tooBig, std::numeric_limits<float>::infinity());
}

TEST(FieldsJson, DumpsInvalidUtf8WithoutThrowing) {
    std::string bad = "a\xFF" "b";
    EXPECT_EQ(fields::Dump(bad), "\"a\xEF\xBF\xBD" "b\"");
}

namespace {

struct FlagConverter {
    Json Write(const bool& v) const { return v; }
    bool Read(const Json& j, bool& v, std::string&) const {
        v = j.is_number_integer() ? j.get<std::int64_t>() == 1 : j.is_string() && j.get<std::string>() == "1";
        return true;
    }
};

struct StrictTextConverter {
    Json Write(const std::string& v) const { return "<" + v + ">"; }
    bool Read(const Json& j, std::string& v, std::string& error) const {
        if (!j.is_object()) {
            error = "not wrapped";
            return false;
        }
        v = j.value("v", std::string());
        return true;
    }
};

struct ServerConverted {
    bool tester = false;
    std::string wrapped;
    std::map<int, ServerPoint> ads;
    static void Describe(auto& d) {
        d.Field("tester", &ServerConverted::tester, FlagConverter{});
        d.Field("wrapped", &ServerConverted::wrapped, StrictTextConverter{}).OmitDefault();
        d.Field("adverts", &ServerConverted::ads).OmitDefault().Secret();
    }
};

struct ServerBase {
    std::string error;
    static void Describe(auto& d) { d.Field("error", &ServerBase::error).OmitDefault(); }
};
struct ServerDerived : ServerBase {
    int value = 0;
    static void Describe(auto& d) {
        ServerBase::Describe(d);
        d.Field("val", &ServerDerived::value);
    }
};

} // namespace

TEST(FieldsJson, AppliesMemberConverters) {
    struct Case {
        const char* text;
        bool tester;
    };
    const Case cases[] = {{R"({"tester":1})", true}, {R"({"tester":"1"})", true}, {R"({"tester":2})", false},
                          {R"({"tester":true})", false}, {R"({"tester":"0"})", false}};
    for (const Case& c : cases) {
        ServerConverted v;
        ASSERT_TRUE(fields::Read(c.text, v)) << c.text;
        EXPECT_EQ(v.tester, c.tester) << c.text;
    }
    ServerConverted v;
    ASSERT_TRUE(fields::Read(R"({"wrapped":{"v":"in","x":[1,2]},"adverts":{"3":{"x":1}}})", v));
    EXPECT_EQ(v.wrapped, "in");
    EXPECT_EQ(fields::Dump(v), R"({"tester":false,"wrapped":"<in>","adverts":{"3":{"x":1.0,"z":0.0}}})");
    EXPECT_EQ(fields::ToLogJson(v).dump(), R"({"tester":false,"wrapped":"<in>","adverts":null})");

    fields::ReadResult r = fields::Read(R"({"wrapped":"plain"})", v);
    EXPECT_EQ(r.Error(), "wrapped: not wrapped");
}

TEST(FieldsJson, ListsMembersOfABaseRecordFirst) {
    ServerDerived d;
    d.error = "e";
    d.value = 2;
    EXPECT_EQ(fields::Dump(d), R"({"error":"e","val":2})");
    ServerDerived back;
    ASSERT_TRUE(fields::Read(R"({"val":3,"error":"x"})", back));
    EXPECT_EQ(back.error, "x");
    EXPECT_EQ(back.value, 3);
}

namespace {

enum class AdType { Reward, Banner, AppOpen };

} // namespace

template <>
struct foundation::fields::EnumNames<AdType> {
    static constexpr std::pair<AdType, std::string_view> VALUES[] = {
        {AdType::Reward, "reward"}, {AdType::Banner, "banner"}, {AdType::AppOpen, "app_open"}};
};

namespace {

struct ServerNode {
    std::string name;
    std::unique_ptr<ServerNode> next;
    std::shared_ptr<ServerPoint> shared;
    static void Describe(auto& d) {
        d.Field("name", &ServerNode::name);
        d.Field("next", &ServerNode::next);
        d.Field("shared", &ServerNode::shared).WriteNull();
    }
};

struct MovingComponent {
    glm::vec3 speed{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    foundation::Color tint;
    AdType type = AdType::Reward;
    std::map<std::string, std::vector<glm::vec2>> routes;
    static void Describe(auto& d) {
        d.Field("speed", &MovingComponent::speed).OmitDefault();
        d.Field("rotation", &MovingComponent::rotation).OmitDefault();
        d.Field("tint", &MovingComponent::tint).OmitDefault();
        d.Field("type", &MovingComponent::type);
        d.Field("routes", &MovingComponent::routes).OmitDefault();
    }
};

} // namespace

TEST(FieldsJson, WritesNamedEnumsAsTextsAndReadsNamesOrNumbers) {
    EXPECT_EQ(fields::Dump(std::vector<AdType>{AdType::Banner, AdType::AppOpen}), R"(["banner","app_open"])");
    std::vector<AdType> back;
    ASSERT_TRUE(fields::Read(R"(["app_open","Banner",0])", back));
    EXPECT_EQ(back, (std::vector<AdType>{AdType::AppOpen, AdType::Banner, AdType::Reward}));
    EXPECT_EQ(fields::Read(R"(["nope"])", back).Error(), R"([0]: unknown name "nope")");
}

TEST(FieldsJson, ReadsAndWritesOwnedAndSharedPointers) {
    ServerNode n;
    ASSERT_TRUE(fields::Read(R"({"name":"a","next":{"name":"b","next":{"name":"c"}},"shared":{"x":2}})", n));
    ASSERT_TRUE(n.next && n.next->next);
    EXPECT_EQ(n.next->next->name, "c");
    EXPECT_FALSE(n.next->next->next);
    ASSERT_TRUE(n.shared);
    EXPECT_EQ(n.shared->x, 2.f);
    EXPECT_EQ(fields::Dump(n), R"({"name":"a","next":{"name":"b","next":{"name":"c","shared":null},"shared":null},"shared":{"x":2.0,"z":0.0}})");
}

TEST(FieldsJson, ReadsMathTypesColoursAndNestedContainersOfThem) {
    MovingComponent c;
    EXPECT_EQ(fields::Dump(c), R"({"type":"reward"})");
    c.speed = {0.1f, 0, -3};
    c.tint = {1, 0.5f, 0, 1};
    c.routes["a"] = {{1, 2}};
    std::string text = fields::Dump(c);
    EXPECT_EQ(text, R"({"speed":{"x":0.1,"y":0.0,"z":-3.0},"tint":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},"type":"reward","routes":{"a":[{"x":1.0,"y":2.0}]}})");
    MovingComponent back;
    ASSERT_TRUE(fields::Read(text, back));
    EXPECT_EQ(back.speed, c.speed);
    EXPECT_EQ(back.tint, c.tint);
    EXPECT_EQ(back.routes, c.routes);

    // A component authored with some components only keeps the others.
    MovingComponent authored;
    ASSERT_TRUE(fields::FromJson(Json::parse(R"({"speed":{"y":4},"rotation":{"w":0,"y":1}})"), authored));
    EXPECT_EQ(authored.speed, glm::vec3(0, 4, 0));
    EXPECT_EQ(authored.rotation, glm::quat(0, 0, 1, 0));
    EXPECT_EQ(fields::Read(R"({"speed":{"x":"fast"}})", authored).Error(), "speed: x: expected number, got string");
}

namespace {

struct LockedComponent {
    LockedComponent() = default;
    LockedComponent(const LockedComponent&) = delete;
    LockedComponent& operator=(const LockedComponent&) = delete;
    int degreePerSecond = 0;
    glm::vec3 rotationSpeed{0, 0, 0};
    static void Describe(auto& d) {
        d.Field("Degree_per_second", &LockedComponent::degreePerSecond);
        d.Field("rotationSpeed", &LockedComponent::rotationSpeed);
    }
};

} // namespace

TEST(FieldsJson, FillsRecordsThatCannotBeCopiedInPlace) {
    LockedComponent c;
    c.degreePerSecond = 5;
    ASSERT_TRUE(fields::PopulateInPlace(Json::parse(R"({"rotationSpeed":{"x":0,"y":90,"z":0}})"), c));
    EXPECT_EQ(c.degreePerSecond, 5);
    EXPECT_EQ(c.rotationSpeed.y, 90.f);
    fields::ReadResult r = fields::PopulateInPlace(R"({"Degree_per_second":"x"})", c);
    EXPECT_EQ(r.Error(), "Degree_per_second: expected integer, got string");
}

TEST(FieldsJson, WritesTheLogFormBesideASaveWithoutLeakingIntoIt) {
    ServerProbe p;
    p.authKey = "key";
    std::atomic<bool> leaked = false;
    std::thread logger([&] {
        for (int i = 0; i < 2000; ++i)
            if (!fields::ToLogJson(p)["auth_key"].is_null()) leaked = true;
    });
    for (int i = 0; i < 2000; ++i)
        if (fields::ToJson(p)["auth_key"] != "key") leaked = true;
    logger.join();
    EXPECT_FALSE(leaked);
}
