#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiled_records.h"
#include "foundation/fields/Json.h"
#include "foundation/fields/JsonWriter.h"
#include "foundation/fields/MathFields.h"

namespace fields = foundation::fields;
using fields::Json;

namespace {

enum class Tier { Low = 0, High = 5 };
enum class Slot : std::uint8_t { Head, Hand };

} // namespace

template <>
struct foundation::fields::EnumNames<Slot> {
    static constexpr std::pair<Slot, std::string_view> VALUES[] = {{Slot::Head, "head"}, {Slot::Hand, "hand"}};
};

namespace {

struct UpperConverter {
    Json Write(const std::string& v) const { return Json::array({v, v.size()}); }
    bool Read(const Json&, std::string&, std::string&) const { return true; }
};

struct WriterBase {
    std::string error;
    std::optional<std::int32_t> ssk;
    static void Describe(auto& d) {
        d.Field("error", &WriterBase::error).OmitDefault();
        d.Field("ssk", &WriterBase::ssk).OmitDefault();
    }
};

struct WriterLeaf {
    float x = 0;
    double y = 0;
    static void Describe(auto& d) {
        d.Field("x", &WriterLeaf::x);
        d.Field("y", &WriterLeaf::y).OmitDefault();
    }
};

// One member of every kind the writers know, with each option.
struct WriterRecord : WriterBase {
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int32_t count = 0;
    std::int64_t time = 0;
    std::uint64_t big = 0;
    float ratio = 0;
    double amount = 0;
    std::string name;
    std::string key;
    std::string hidden;
    Tier tier = Tier::Low;
    Slot slot = Slot::Head;
    std::optional<int> level;
    std::optional<bool> maybe;
    std::optional<std::string> note;
    std::unique_ptr<WriterLeaf> owned;
    std::shared_ptr<WriterLeaf> shared;
    std::vector<int> ids;
    std::vector<WriterLeaf> leaves;
    std::vector<std::optional<double>> gaps;
    std::map<std::string, std::string> sett;
    std::map<std::int32_t, double> items;
    std::map<std::int64_t, std::vector<WriterLeaf>> nested;
    std::unordered_map<std::string, int> loose;
    WriterLeaf leaf;
    std::optional<WriterLeaf> maybeLeaf;
    Json raw;
    std::string converted;
    glm::vec3 speed{0, 0, 0};
    compiled_test::ServerRoute route;

    static void Describe(auto& d) {
        WriterBase::Describe(d);
        d.Field("flag", &WriterRecord::flag);
        d.Field("tiny", &WriterRecord::tiny).OmitDefault();
        d.Field("byte", &WriterRecord::byte);
        d.Field("count", &WriterRecord::count).OmitDefault();
        d.Field("tm", &WriterRecord::time).OmitDefault();
        d.Field("big", &WriterRecord::big).OmitDefault();
        d.Field("ratio", &WriterRecord::ratio);
        d.Field("amount", &WriterRecord::amount).OmitDefault();
        d.Field("name", &WriterRecord::name);
        d.Field("auth_key", &WriterRecord::key).OmitDefault().Secret();
        d.Field("hidden", &WriterRecord::hidden).HiddenInLogs();
        d.Field("tier", &WriterRecord::tier);
        d.Field("slot", &WriterRecord::slot);
        d.Field("level", &WriterRecord::level);
        d.Field("maybe", &WriterRecord::maybe).WriteNull();
        d.Field("note", &WriterRecord::note).OmitDefault().WriteNull();
        d.Field("owned", &WriterRecord::owned);
        d.Field("shared", &WriterRecord::shared).WriteNull();
        d.Field("ids", &WriterRecord::ids).OmitDefault();
        d.Field("leaves", &WriterRecord::leaves);
        d.Field("gaps", &WriterRecord::gaps).OmitDefault();
        d.Field("sett", &WriterRecord::sett);
        d.Field("items", &WriterRecord::items).OmitDefault();
        d.Field("nested", &WriterRecord::nested).OmitDefault();
        d.Field("loose", &WriterRecord::loose).OmitDefault();
        d.Field("leaf", &WriterRecord::leaf).OmitDefault();
        d.Field("maybe_leaf", &WriterRecord::maybeLeaf).OmitDefault();
        d.Field("raw", &WriterRecord::raw).OmitDefault();
        d.Field("converted", &WriterRecord::converted, UpperConverter{}).OmitDefault();
        d.Field("speed", &WriterRecord::speed).OmitDefault();
        d.Field("route", &WriterRecord::route);
    }
};

const fields::WriteOptions FORMS[] = {{}, {.forLog = true}, {.forLog = true, .keepSecrets = true}};

std::string Streamed(const auto& value, const fields::WriteOptions& options) {
    std::string out;
    EXPECT_TRUE(fields::AppendJson(value, out, options));
    return out;
}

// What the tree gives, thrown on bad UTF-8 as the profile save's dump does.
std::string Tree(const auto& value, const fields::WriteOptions& options) { return fields::ToJson(value, options).dump(); }

WriterRecord Filled() {
    WriterRecord r;
    r.error = "failed \"twice\"";
    r.ssk = -12;
    r.flag = true;
    r.tiny = std::numeric_limits<std::int8_t>::min();
    r.byte = 255;
    r.count = std::numeric_limits<std::int32_t>::min();
    r.time = std::numeric_limits<std::int64_t>::min();
    r.big = std::numeric_limits<std::uint64_t>::max();
    r.ratio = 0.1f;
    r.amount = 1e20;
    r.name = "Ann\\Bo\t\"x\"/ é 中 😀 \x01\x1f\x7f\b\f\n\r";
    r.key = "secret";
    r.hidden = "proof";
    r.tier = Tier::High;
    r.slot = Slot::Hand;
    r.level = 0;
    r.maybe = false;
    r.owned = std::make_unique<WriterLeaf>(WriterLeaf{-0.f, -0.0});
    r.shared = std::make_shared<WriterLeaf>(WriterLeaf{3.4028235e38f, 5e-324});
    r.ids = {1, -2, 3};
    r.leaves = {{1.5f, 2.25}, {}};
    r.gaps = {std::nullopt, 0.5, std::numeric_limits<double>::quiet_NaN()};
    r.sett = {{"b", "2"}, {"a", ""}, {"ключ", "значение"}, {"q\"k", "v"}};
    r.items = {{10, 1e-7}, {2, -3.0}, {-1, 1798759136858.0}};
    r.nested = {{-5, {{7.f, 0}}}, {9, {}}};
    r.loose = {{"one", 1}, {"two", 2}, {"three", 3}};
    r.maybeLeaf = WriterLeaf{};
    r.raw = Json::parse(R"({"z":1,"a":[1.0,-0.0,1e300,18446744073709551615,-9223372036854775808,"t\u0000x",null,true,{}],"m":{"k":[]},"e":""})");
    r.converted = "abc";
    r.speed = {1.f, -2.5f, 0.3f};
    r.route.id = 4;
    r.route.spots = {{0.2f, "s"}};
    r.route.named = {{"home", {1.f, ""}}};
    return r;
}

} // namespace

TEST(FieldsJsonWriter, WritesTheBytesOfTheTreeForEveryMemberKindAndForm) {
    struct Case {
        const char* name;
        std::function<WriterRecord()> make;
    };
    const Case cases[] = {
        {"defaults", [] { return WriterRecord{}; }},
        {"filled", [] { return Filled(); }},
        {"empty containers, absent optionals",
         [] {
             WriterRecord r = Filled();
             r.ids.clear();
             r.leaves.clear();
             r.sett.clear();
             r.nested.clear();
             r.level.reset();
             r.maybe.reset();
             r.note = std::string();
             r.owned.reset();
             r.shared.reset();
             r.maybeLeaf.reset();
             r.raw = Json::object();
             return r;
         }},
        {"non-finite numbers",
         [] {
             WriterRecord r;
             r.ratio = std::numeric_limits<float>::infinity();
             r.amount = -std::numeric_limits<double>::infinity();
             r.leaves = {{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()}};
             r.items = {{1, std::numeric_limits<double>::infinity()}};
             r.raw = Json::array({std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()});
             return r;
         }},
        {"float edges",
         [] {
             WriterRecord r;
             r.leaves = {{1e20f, 1e-5}, {1e-7f, 123456789012345678.0}, {16777216.f, 0.30000000000000004},
                         {std::numeric_limits<float>::denorm_min(), 1e15}, {-1.f / 3, 1e16}};
             return r;
         }},
    };
    for (const Case& c : cases) {
        const WriterRecord record = c.make();
        for (const fields::WriteOptions& form : FORMS)
            EXPECT_EQ(Streamed(record, form), Tree(record, form)) << c.name << " forLog " << form.forLog << " keepSecrets "
                                                                  << form.keepSecrets;
    }
}

TEST(FieldsJsonWriter, WritesBareValuesAsTheTreeDoes) {
    EXPECT_EQ(Streamed(std::vector<std::optional<Slot>>{Slot::Hand, std::nullopt}, {}), R"(["hand",null])");
    EXPECT_EQ(Streamed(std::map<int, std::string>{}, {}), "{}");
    EXPECT_EQ(Streamed(std::vector<int>{}, {}), "[]");
    EXPECT_EQ(Streamed(-0.0, {}), "-0.0");
    EXPECT_EQ(Streamed(0.1f, {}), "0.1");
    const compiled_test::ServerLongRoute route = [] {
        compiled_test::ServerLongRoute r;
        r.id = 1;
        r.home = compiled_test::ServerSpot{2.5f, "k"};
        r.length = 9;
        return r;
    }();
    for (const fields::WriteOptions& form : FORMS) EXPECT_EQ(Streamed(route, form), Tree(route, form));
}

TEST(FieldsJsonWriter, AppendsAfterWhatTheStringHoldsInItsOwnRoom) {
    const WriterRecord record = Filled();
    std::string out = "prefix:";
    ASSERT_TRUE(fields::AppendJson(record, out));
    EXPECT_EQ(out, "prefix:" + Tree(record, {}));
    // A kept string takes a text of the same size without new room.
    const char* room = out.data();
    for (int i = 0; i < 3; ++i) {
        out.resize(7);
        ASSERT_TRUE(fields::AppendJson(record, out));
        EXPECT_EQ(out.data(), room);
    }
}

TEST(FieldsJsonWriter, EscapesTextsAsTheLibraryAndRefusesWhatIsNotUtf8) {
    // Every text of up to two bytes, and three- and four-byte ones around every limit of
    // a well-formed sequence: refused exactly where the library's strict dump throws.
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a) {
        texts.push_back(std::string(1, char(a)));
        for (int b = 0; b < 256; ++b) texts.push_back({char(a), char(b)});
    }
    const int edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (int a = 0xE0; a < 0xF6; ++a)
        for (int b : edges)
            for (int c : edges) {
                texts.push_back({char(a), char(b), char(c)});
                for (int d : edges) texts.push_back({char(a), char(b), char(c), char(d)});
            }
    for (const std::string& text : texts) {
        std::string expected;
        bool valid = true;
        try {
            expected = Json(text).dump();
        } catch (const nlohmann::json::exception&) {
            valid = false;
        }
        std::string out = "x";
        ASSERT_EQ(fields::AppendJsonString(text, out), valid) << Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
        EXPECT_EQ(out, valid ? "x" + expected : "x");
    }
}

TEST(FieldsJsonWriter, LeavesTextsThatAreNotUtf8ToTheTree) {
    WriterRecord record;
    record.name = "a\xFF";
    std::string out;
    EXPECT_FALSE(fields::AppendJson(record, out));
    record.name.clear();
    record.raw = Json::object({{"k\xC3", 1}});
    out.clear();
    EXPECT_FALSE(fields::AppendJson(record, out));
    record.raw = Json::binary({1, 2});
    out.clear();
    EXPECT_FALSE(fields::AppendJsonValue(record.raw, out));
}
