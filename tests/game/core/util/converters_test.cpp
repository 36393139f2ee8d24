/*
 * Checks how described structs and enums pass between C++ and JSON, how fields are merged from one
 * struct into another, and how a screen is classed as phone or tablet. The server structs list
 * their fields in Describe, which the field library uses both to read and to write, so a test only
 * fills a struct, converts it and compares. The two enum tables feed the parsing by name and the
 * labels. Each test builds its own values, so their order does not matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "LogCapture.h"
#include "game/core/util/BoolConverter.h"
#include "game/core/util/DeviceTypeChecker.h"
#include "game/core/util/UtilsJson.h"

using namespace game;
namespace fields = foundation::fields;

namespace {

struct ServerAdvert {
    int cnt = 0;
    static void Describe(auto& d) { d.Field("cnt", &ServerAdvert::cnt); }
};

struct ServerFlags {
    bool Tester = false;
    bool GDPR = false;
    bool DebugConsole = false;
    std::map<std::string, ServerAdvert> Adverts;
    static void Describe(auto& d) {
        d.Field("tester", &ServerFlags::Tester, BoolConverter{});
        d.Field("gdpr", &ServerFlags::GDPR, BoolConverter{});
        d.Field("debug_console", &ServerFlags::DebugConsole, BoolConverter{});
        // OmitDefault keeps an empty map out of the dump, which is why the exact text expected in
        // the save test has no adverts key. Secret makes the log form write null in its place.
        d.Field("adverts", &ServerFlags::Adverts).OmitDefault().Secret();
    }
};

struct ServerProfile {
    int level = 0;
    float money = 0;
    bool active = false;
    std::string name;
    std::vector<int> quests;
    static void Describe(auto& d) {
        d.Field("lvl", &ServerProfile::level);
        d.Field("money", &ServerProfile::money);
        d.Field("active", &ServerProfile::active);
        d.Field("name", &ServerProfile::name);
        d.Field("quests", &ServerProfile::quests);
    }
};

enum class Kind { None = 0, A = 1, B = 2 };

} // namespace

template <>
struct foundation::fields::EnumNames<Kind> {
    // These names let Parse turn the string "a" into Kind::A, and they are what GetEnumLabel falls
    // back to for Kind, which has no label table.
    static constexpr std::pair<Kind, std::string_view> VALUES[] = {{Kind::None, "none"}, {Kind::A, "a"}, {Kind::B, "b"}};
};

TEST(BoolConverter, ReadsOneAndTrueAsTrue) {
    struct Case { const char* json; bool value; };
    // Only 1, "1" and true give true. The other forms, even 2, "true" and an object, read as false
    // and do not fail the read.
    const Case cases[] = {
        {R"({"tester":1})", true},      {R"({"tester":"1"})", true},  {R"({"tester":true})", true},
        {R"({"tester":0})", false},     {R"({"tester":"0"})", false}, {R"({"tester":""})", false},
        {R"({"tester":2})", false},     {R"({"tester":false})", false}, {R"({"tester":null})", false},
        {R"({"tester":"true"})", false}, {R"({"tester":1.5})", false}, {R"({"tester":{}})", false},
    };
    for (const auto& c : cases) {
        ServerFlags flags;
        // Starting from the opposite value makes a converter that leaves the field untouched fail
        // its row: null, for instance, has to write false over true.
        flags.Tester = !c.value;
        ASSERT_TRUE(fields::Read(c.json, flags)) << c.json;
        EXPECT_EQ(flags.Tester, c.value) << c.json;
    }
}

TEST(BoolConverter, SavedFlagsSurviveASaveAndLoad) {
    ServerFlags saved;
    saved.Tester = true;
    saved.DebugConsole = true;
    const std::string text = fields::Dump(saved);
    // Flags are written as true and false, not as 1 and 0, and in the order Describe lists them;
    // this exact text depends on both.
    EXPECT_EQ(text, R"({"tester":true,"gdpr":false,"debug_console":true})");
    ServerFlags loaded;
    ASSERT_TRUE(fields::Read(text, loaded));
    EXPECT_TRUE(loaded.Tester);
    EXPECT_FALSE(loaded.GDPR);
    EXPECT_TRUE(loaded.DebugConsole);
}

TEST(UtilsJson, LogFormHidesSecretMembersOnlyForThatCall) {
    ServerFlags flags;
    flags.Adverts["3"].cnt = 2;
    const auto forLog = Utils::ToJTokenForLogs(flags);
    // The key itself stays in the log form and only its value is blanked, so at() still finds it.
    EXPECT_TRUE(forLog.at("adverts").is_null());
    // A save written right after (or beside) the log line keeps the map.
    EXPECT_EQ(fields::ToJson(flags).at("adverts").at("3").at("cnt"), 2);
}

TEST(UtilsJson, PopulateKeepsAbsentMembersAndRefusesBadOnes) {
    ServerProfile p;
    p.level = 3;
    p.name = "x";
    ASSERT_TRUE(Utils::Populate(fields::Json::parse(R"({"money":5})"), p));
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(p.money, 5);
    // The text "high" does not convert to int, so the whole call is refused: money stays 5
    // although its own new value, 9, is valid.
    const auto bad = Utils::Populate(fields::Json::parse(R"({"lvl":"high","money":9})"), p);
    EXPECT_FALSE(bad);
    EXPECT_EQ(p.money, 5);
}

TEST(UtilsJson, UpdateFieldsNeverCopiesDefaultsOverValues) {
    ServerProfile target;
    target.level = 4;
    target.money = 10;
    target.active = true;
    target.name = "keep";
    target.quests = {1};
    ServerProfile reference;
    reference.money = 20;
    // A member still at its default in the reference counts as not given. Level 0, active false
    // and the empty name and quests leave the target alone, and only money 20 is copied. It
    // follows that this call cannot reset a field to its default.
    Utils::UpdateFields(&reference, &target);
    EXPECT_EQ(target.level, 4);
    EXPECT_EQ(target.money, 20);
    EXPECT_TRUE(target.active);
    EXPECT_EQ(target.name, "keep");
    EXPECT_EQ(target.quests, std::vector<int>{1});
    reference.quests = {7, 8};
    reference.name = "new";
    Utils::UpdateFields(&reference, &target);
    EXPECT_EQ(target.quests, (std::vector<int>{7, 8}));
    EXPECT_EQ(target.name, "new");
    // Either pointer may be null. The type is spelled out because nullptr gives the template
    // nothing to deduce it from.
    Utils::UpdateFields<ServerProfile>(nullptr, &target);
    Utils::UpdateFields<ServerProfile>(&reference, nullptr);
}

TEST(UtilsJson, TellsDefaultsFromValues) {
    EXPECT_TRUE(Utils::IsDefault(0));
    EXPECT_TRUE(Utils::IsDefault(false));
    EXPECT_TRUE(Utils::IsDefault(0.f));
    EXPECT_TRUE(Utils::IsDefault(std::optional<int>{}));
    // An optional that holds 0 is a value: being empty decides, not the content.
    EXPECT_FALSE(Utils::IsDefault(std::optional<int>{0}));
    EXPECT_TRUE(Utils::IsDefault(std::shared_ptr<int>{}));
    EXPECT_TRUE(Utils::IsDefault(static_cast<const char*>(nullptr)));
    // An empty string is not a default to this call, yet UpdateFields leaves a target's name alone
    // when the reference's is empty. Do not assume that the two share one rule.
    EXPECT_FALSE(Utils::IsDefault(std::string()));
    EXPECT_FALSE(Utils::IsDefault(1));
    EXPECT_TRUE(Utils::IsDefault(Kind::None));
}

TEST(UtilsJson, ParsesOrGivesTheDefault) {
    EXPECT_EQ(Utils::Parse<int>(fields::Json(5)), 5);
    EXPECT_EQ(Utils::Parse<int>(fields::Json("7")), 7);
    EXPECT_EQ(Utils::Parse<int>(fields::Json("x")), 0);
    EXPECT_EQ(Utils::Parse<Kind>(fields::Json(2)), Kind::B);
    // 9 matches no entry of the names table, so the result is None rather than a Kind that holds
    // 9.
    EXPECT_EQ(Utils::Parse<Kind>(fields::Json(9)), Kind::None);
    EXPECT_EQ(Utils::Parse<Kind>(fields::Json("a")), Kind::A);
}

namespace {
enum class Tab { Main = 0, Shop = 1, Other = 5 };
} // namespace

template <>
struct game::Utils::EnumLabels<Tab> {
    // Only Shop has a label and Tab has no names table, so Other has to fall through to its
    // number.
    static constexpr std::pair<Tab, std::string_view> VALUES[] = {{Tab::Shop, "The shop"}};
};

TEST(UtilsJson, LabelsEnumerationsByLabelNameOrNumber) {
    EXPECT_EQ(Utils::GetEnumLabel(Tab::Shop), "The shop");
    // The number is the enumerator's value, 5, not its position in the list.
    EXPECT_EQ(Utils::GetEnumLabel(Tab::Other), "5");
    EXPECT_EQ(Utils::GetEnumLabel(Kind::B), "b");
}

TEST(DeviceTypeChecker, TellsPhonesFromTablets) {
    using T = DeviceTypeChecker::DeviceType;
    struct Case { int w; int h; float dpi; T type; };
    // Size alone does not decide. 2400 x 1080 has a diagonal of about 2632 px, and 2632 / 431.5 is
    // about 6.1 inches, a phone. The two 7 inch rows differ by shape: 1920 / 1200 = 1.6 is a
    // tablet, 2340 / 1080 = 2.17 a phone. The 1080 x 2400 row turns the first one upright and must
    // give the same answer.
    const Case cases[] = {
        // 6.1" 2400 x 1080, 10" 2560 x 1600, 7" 1920 x 1200, 7" 2340 x 1080 (2:1).
        {2400, 1080, 431.5f, T::Phone}, {2560, 1600, 301.9f, T::Tablet},
        {1920, 1200, 323.4f, T::Tablet}, {2340, 1080, 368.2f, T::Phone},
        {1080, 2400, 431.5f, T::Phone},
        // No density: the aspect ratio alone.
        {2560, 1600, 0.f, T::Tablet}, {2340, 1080, 0.f, T::Phone}, {0, 0, 0.f, T::Phone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceTypeChecker::GetDeviceType(c.w, c.h, c.dpi), c.type) << c.w << "x" << c.h << "@" << c.dpi;
    // A 3-4-5 triangle: 300 and 400 px give 500 px, and 500 / 100 is 5 inches. A density of 0
    // yields no size instead of a division by zero.
    EXPECT_EQ(DeviceTypeChecker::DeviceDiagonalSizeInInches(300, 400, 100), 5.f);
    EXPECT_EQ(DeviceTypeChecker::DeviceDiagonalSizeInInches(300, 400, 0), std::nullopt);
}
