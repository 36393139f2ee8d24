/*
 * Checks that the text streamed from a response equals the dump of its JSON tree, and that the
 * local provider saves that same text. A compile-time filler follows the Describe of a record and
 * gives its members values, so the comparison reaches nested records without a hand-written list.
 * The first tests call AppendResponseText directly. The later ones go through
 * LocalServiceProvider, with Commit and then OnLateUpdate, and read the result from the files and
 * the prefs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/services/PrefsHeadless.h"
#include "foundation/fields/Json.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/RecordText.h"
#include "game/net/logs/LogOperation.h"
#include "game/net/records/CopyPtr.h"
#include "game/net/records/ObservableValue.h"
#include "game/net/records/RecordsEnvironment.h"
#include "game/services/LocalServiceProvider.h"
#include "game/services/handlers/ProfileHandlers.h"
#include "support/engine/FilesFake.h"
#include "support/engine/SecretStoreFake.h"
#include "support/engine/TempDir.h"

namespace game::test {
namespace {

using foundation::fields::Json;
namespace detail = foundation::fields::detail;

// Tells Fill at compile time that T is a CopyPtr, whatever it holds; IsObservable below works the
// same way.
template <class T>
struct IsCopyPtr : std::false_type {};
template <class T>
struct IsCopyPtr<CopyPtr<T>> : std::true_type {};
template <class T>
struct IsObservable : std::false_type {};
template <class T>
struct IsObservable<ObservableValue<T>> : std::true_type {};

// Declared ahead because Fill and FillBuilder call each other.
template <class T>
void Fill(T& v, int depth);

// Describe's receiver that gives every member of a record a value that is written.
template <class T>
class FillBuilder {
public:
    FillBuilder(T& record, int depth) : _record(record), _depth(depth) {}
    template <class M, class B>
    foundation::fields::FieldOptions& Field(std::string_view, M B::*member) {
        // The member may be declared in a base of T, hence the cast to B. The depth is passed on
        // unchanged: pointers and containers add a level, a plain nested record does not.
        Fill(static_cast<B&>(_record).*member, _depth);
        // One options object serves all fields. It is there so that Describe can go on with the
        // reference it gets back; its content is not read here.
        return _options;
    }
    template <class M, class B, class Converter>
    foundation::fields::FieldOptions& Field(std::string_view key, M B::*member, Converter) {
        // The converter is ignored: the member is filled by its C++ type, not by the form it is
        // written in.
        return Field(key, member);
    }

private:
    T& _record;
    int _depth;
    foundation::fields::FieldOptions _options;
};

// Every member kind at least once, texts that need escaping, numbers of each form; nested
// answers a few levels deep only.
template <class T>
void Fill(T& v, int depth) {
    // The first branch that matches wins, so the order counts. Wrappers and types with their own
    // FieldTraits come before the general kinds, and floating types before is_arithmetic, which
    // would take them too.
    if constexpr (IsCopyPtr<T>::value) {
        // Ends the recursion for records that contain their own kind. From depth 3 on the pointer
        // is not filled.
        if (depth < 3) Fill(v.emplace(), depth + 1);
    } else if constexpr (IsObservable<T>::value) {
        // The value is built apart and handed over through SetValue. The type is stripped of const
        // and reference so that it can be declared and filled here.
        std::remove_cvref_t<decltype(v.Value())> inner{};
        Fill(inner, depth);
        v.SetValue(inner);
    } else if constexpr (foundation::fields::HasFieldTraits<T>) {
        // The filler cannot know which form such a type reads, so the samples are tried in order
        // and the first one accepted stays.
        const Json samples[] = {Json::parse(R"({"1":2.5,"7":3,"12":1798759136858})"),
                                Json::parse(R"({"Item1":4,"Item2":1798759136858})"), Json(3), Json("a\"b"),
                                Json::parse(R"({"r":{}})"), Json(true)};
        for (const Json& sample : samples) {
            std::string error;
            if (foundation::fields::FieldTraits<T>::Read(sample, v, error)) return;
        }
    } else if constexpr (std::is_same_v<T, Json>) {
        // Holds keys out of alphabetical order, a negative zero, characters to escape and
        // 18446744073709551615, the largest unsigned 64-bit number, which no signed 64-bit integer
        // can hold.
        v = Json::parse(R"({"z":[1,2.5,-0.0,"t\n\u00e9",null,{"k":false}],"a":{},"m":18446744073709551615})");
    } else if constexpr (std::is_same_v<T, bool>) {
        v = true;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Depth 0 gives 1e20 and depth 1 gives 0.1, so very large numbers and fractions are both
        // compared.
        v = static_cast<T>(depth % 2 ? 0.1 : 1e20);
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Both values fit even a signed 8-bit integer, so the cast loses nothing.
        v = static_cast<T>(depth % 2 ? 7 : 100);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Quotes, a backslash, UTF-8 characters of two, three and four bytes, a tab and a control
        // character without a short escape.
        v = "Ann \"\\\" é 中 😀\t\x01";
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(1);
    } else if constexpr (detail::IsOptional<T>::value) {
        Fill(v.emplace(), depth);
    } else if constexpr (detail::IsPointer<T>::value) {
        using E = typename T::element_type;
        // An abstract element, or one without a default constructor, could not compile in the
        // `new` below; such a pointer is left as it is.
        if constexpr (std::is_default_constructible_v<E> && !std::is_abstract_v<E>) {
            if (depth < 3) {
                v = T(new E());
                Fill(*v, depth + 1);
            }
        }
    } else if constexpr (detail::MapLike<T>) {
        // Containers stop one level later than pointers, which end at depth 3.
        if (depth >= 4) return;
        if constexpr (std::is_same_v<typename T::key_type, std::string>) {
            Fill(v["k\"1"], depth + 1);
            Fill(v["a"], depth + 1);
        } else {
            // 12 and 3 sort one way as numbers and the other way as text ("12" before "3"), so a
            // writer that orders keys differently from the tree is noticed.
            Fill(v[12], depth + 1);
            Fill(v[3], depth + 1);
        }
    } else if constexpr (detail::SequenceLike<T>) {
        if (depth >= 4) return;
        // The new element is filled completely before the next emplace_back, which may move the
        // storage and end the reference. The second element keeps its default values, so an
        // untouched one is written too.
        Fill(v.emplace_back(), depth + 1);
        v.emplace_back();
    } else if constexpr (foundation::fields::DescribedRecord<T>) {
        FillBuilder<T> builder(v, depth);
        T::Describe(builder);
    }
}

BaseApiResponse FilledProfile() {
    BaseApiResponse data;
    Fill(data, 0);
    return data;
}

std::string Streamed(const BaseResponse& response, const foundation::fields::WriteOptions& options = {}) {
    // Starts with four characters that are cut off again below. A function that replaced the text
    // instead of appending would lose part of its own output and fail the comparison.
    std::string out = "kept";
    EXPECT_TRUE(AppendResponseText(response, out, options));
    return out.substr(4);
}

// The text the profile save wrote before: the tree, dumped with the library's defaults.
std::string Tree(const BaseResponse& response, const foundation::fields::WriteOptions& options = {}) {
    return response.ToJson(options).dump();
}

// A profile a first session of the game saved.
constexpr const char* FIRST_CATCH_PROFILE =
    R"({"user":{"info":{"register":true},"items":{"1":190,"2":5,"4":20,"5":1},"maps":{"current":1,"maps":{"1":{"id":1,)"
    R"("objects":{"1":{"eid":1,"l":1},"2":{"eid":2,"l":1},"3":{"eid":3,"l":1},"4":{"eid":4,"l":1},"5":{"eid":5,"l":1},)"
    R"("6":{"eid":6,"l":1},"7":{"eid":7,"l":1},"8":{"eid":8,"l":1},"9":{"eid":9,"l":1},"10":{"eid":10,"l":1}},)"
    R"("spawners":{"1":{"z":1,"t":1798759136858,"u":8},"2":{"z":2,"t":1798759196858,"u":6},"3":{"z":3,"t":1798759091508,"u":3},)"
    R"("4":{"z":4,"t":1798759092141,"u":4},"5":{"z":5,"t":1798759092458,"u":3},"6":{"z":6,"t":1798759092775,"u":5},)"
    R"("7":{"z":7,"t":1798759093091,"u":1},"8":{"z":8},"9":{"z":9},"10":{"z":10}},"boost_timers":null}}},)"
    R"("upgrades":{"levels":null},"quests":{},"unit_quests":{"IsAvailable":false},"sett":{"show_main":1,"tutor_step":2},)"
    R"("reg_tm":1798759090,"reg_ver":"1.0.0","last_action_tm":1798759207,"level":2,"player":{"x":-0.85510325,)"
    R"("z":-10.174332,"cargo":0.0,"hp":100.0,"items":{}},"item_offers":{"k":null,"ind":0},"toxic_level":{"Value":0},)"
    R"("toxic_zone_timer":-1,"toxic_zone_revealed":{"Value":false}}})";

} // namespace

TEST(UserDataText, WritesEveryRecordKindOfTheProfileAsItsTree) {
    struct Case {
        const char* name;
        BaseApiResponse data;
    };
    Case cases[] = {{"empty", BaseApiResponse()}, {"every member filled", FilledProfile()}, {"first session", {}}};
    // The third case is declared empty and gets its data here.
    ASSERT_TRUE(cases[2].data.ReadJson(FIRST_CATCH_PROFILE));
    for (const Case& c : cases) {
        for (const foundation::fields::WriteOptions& form :
             {foundation::fields::WriteOptions{}, {.forLog = true}, {.forLog = true, .keepSecrets = true}})
            EXPECT_EQ(Streamed(c.data, form), Tree(c.data, form)) << c.name << " forLog " << form.forLog;
    }
    // The profile must come back character for character, so an edit of the constant has to keep
    // the writer's key order and number forms, such as 0.0 for cargo.
    EXPECT_EQ(Streamed(cases[2].data), FIRST_CATCH_PROFILE);
    // Guards the comparison itself: a filler that set next to nothing would let the two texts
    // agree without testing much.
    EXPECT_GT(Tree(cases[1].data).size(), 3000u) << "the filler reaches the nested records";

    BaseResponse base;
    base.Error = "e";
    base.ChangeItems = {{1, ServerItemInfo(2.5, 3)}};
    EXPECT_EQ(Streamed(base), Tree(base));
}

TEST(UserDataText, LeavesOtherAnswerTypesAndTextsThatAreNotUtf8ToTheTree) {
    std::string out = "kept";
    LogResponse derived;
    EXPECT_FALSE(AppendResponseText(derived, out));
    BaseApiResponse data = FilledProfile();
    // The byte C0 occurs in no valid UTF-8 text.
    data.Message = "bad \xC0 text";
    EXPECT_FALSE(AppendResponseText(data, out));
    // Checked after both refusals: whatever was written before the bad text was met must be gone
    // from the output again.
    EXPECT_EQ(out, "kept");
}

namespace {

// Supplies a provider with fake stores and a temporary directory. The records environment is a
// global pointer to a member, so the destructor resets it before that member goes.
class UserDataSaveTest : public ::testing::Test {
public:
    // Def() reads `dir`, which works because `dir` is declared before `files` and so is built
    // first.
    UserDataSaveTest() : files(Def()) { RecordsEnvironment::Set(&environment); }
    ~UserDataSaveTest() override { RecordsEnvironment::Set(nullptr); }

    engine::FilesDef Def() const {
        engine::FilesDef def;
        def.persistentDataPath = dir.Path();
        return def;
    }
    std::unique_ptr<LocalServiceProvider> Make() {
        // The stores are plain pointers to the fixture's members, so the provider must not outlive
        // the fixture.
        LocalServiceProvider::Stores stores;
        stores.files = &files;
        stores.prefs = &prefs;
        stores.secrets = &secrets;
        stores.serverLog = [](const std::string&, const std::string&) {};
        stores.registerHandlers = [](LocalServiceProvider& provider) { RegisterProfileHandlers(provider); };
        return std::make_unique<LocalServiceProvider>(stores);
    }
    std::string Read(const std::string& name) const { return files.Read(dir / (name + ".json")).value_or("<none>"); }

    ::test::TempDir dir;
    ::test::FilesFake files;
    engine::PrefsHeadless prefs;
    ::test::SecretStoreFake secrets;
    RecordsEnvironmentHeadless environment;
};

} // namespace

TEST_F(UserDataSaveTest, TheSavedFilesHoldTheTreeOfTheWholeProfile) {
    auto provider = Make();
    // The empty string stands for the profile in which the filler has set the members.
    for (const char* profile : {FIRST_CATCH_PROFILE, ""}) {
        SCOPED_TRACE(profile);
        if (*profile) ASSERT_TRUE(provider->Data().ReadJson(profile));
        else provider->SetData(std::make_shared<BaseApiResponse>(FilledProfile()));
        provider->Commit();
        // The saved texts are read after Commit and this call, in that order.
        provider->OnLateUpdate();
        const std::string expected = provider->Data().ToJson().dump();
        // The file ends with a line break, the copy in the prefs does not.
        EXPECT_EQ(Read("user_data"), expected + "\n");
        EXPECT_EQ(prefs.GetString("user_data_prefs"), expected);
    }
    EXPECT_EQ(Read("user_data_back"), Read("user_data_last_session"));
}

TEST_F(UserDataSaveTest, AProfileTextThatIsNotUtf8IsSavedWithItsBadBytesReplaced) {
    auto provider = Make();
    // FF is never valid in UTF-8, so this text cannot be saved as it stands.
    provider->Data().GetUser().RegisterVersion = "1.0\xFF";
    provider->Commit();
    ASSERT_NO_THROW(provider->OnLateUpdate());
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. Putting it in by hand gives
    // the text expected from the save above.
    provider->Data().GetUser().RegisterVersion = "1.0\xEF\xBF\xBD";
    const std::string replaced = provider->Data().ToJson().dump();
    EXPECT_EQ(Read("user_data"), replaced + "\n");
    EXPECT_EQ(prefs.GetString("user_data_prefs"), replaced);
    // And the saved text reads back.
    BaseApiResponse loaded;
    EXPECT_TRUE(loaded.ReadJson(replaced));
    // With valid text again, the next save must hold the new value: the earlier replacement leaves
    // nothing behind.
    provider->Data().GetUser().RegisterVersion = "1.0";
    provider->Commit();
    provider->OnLateUpdate();
    EXPECT_EQ(Read("user_data"), provider->Data().ToJson().dump() + "\n");
}

} // namespace game::test
