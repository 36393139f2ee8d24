/*
 * Checks the text that PrefsHeadless saves against nlohmann::json's own dump of the same values,
 * byte for byte, and that a string survives repeated saves. Each case feeds its values in order
 * through the typed setters, saves into a fresh temporary directory and compares the file with a
 * document built from the same list. The second test keeps one store alive over several saves
 * while a new store reads the file back after each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/PrefsHeadless.h"
#include "support/engine/FilesFake.h"
#include "support/engine/TempDir.h"

namespace {

using Value = std::variant<int, float, std::string>;
struct Set {
    std::string key;
    Value value;
};

// The file's text as the library's dump of the same values gives it, the form the file
// always had.
std::string LibraryText(const std::vector<Set>& sets) {
    nlohmann::json doc = nlohmann::json::object();
    // Assignment through operator[] replaces value and type, so of "k" set to 1, a text and 2.5
    // the last remains. The library's object sorts its keys, so the order of the sets does not
    // reach the text. A float is widened to double: 0.1f comes out as 0.10000000149011612.
    for (const Set& set : sets) std::visit([&](const auto& v) { doc[set.key] = v; }, set.value);
    // Indent -1 puts everything on one line. The replace handler writes U+FFFD for bytes that are
    // not UTF-8, where the default one would throw on the "odd" case. Infinity has no JSON form
    // and comes out as null.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

TEST(PrefsText, TheFileHoldsTheBytesOfTheLibrarysDump) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<Set> sets;
    };
    const Case cases[] = {
        {"none", {}},
        {"every type, keys out of order",
         {{"seq", 47}, {"gdpr", 1}, {"volume", 0.1f}, {"grp", std::numeric_limits<int>::min()}, {"Upper", 0}}},
        {"floats", {{"a", 1e-7f}, {"b", std::numeric_limits<float>::max()}, {"c", -0.f}, {"d", 16777216.f}, {"e", inf}}},
        {"texts that need escaping",
         {{"user_data_prefs", std::string(R"({"user":{"name":"A \"q\" \\ é 😀"}})")}, {"ctl", std::string("\x01\t\n\x7f")},
          {"ключ", std::string("значение")}, {"empty", std::string()}}},
        {"a text that is not UTF-8 among others", {{"odd", std::string("\xff\xfe")}, {"grp", 3}, {"k\xC3", std::string("v")}}},
        {"a key set again with another type", {{"k", 1}, {"k", std::string("long enough to need room of its own")}, {"k", 2.5f}}},
        {"a text replaced by a shorter one", {{"t", std::string(200, 'x')}, {"t", std::string("y")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::FilesFake files(engine::FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
        engine::PrefsHeadless prefs(&files, "prefs.json");
        for (const Set& set : c.sets) {
            // The last branch takes whatever is neither int nor float, so a type added to Value
            // needs a branch of its own here or std::get throws.
            if (const int* i = std::get_if<int>(&set.value)) prefs.SetInt(set.key, *i);
            else if (const float* f = std::get_if<float>(&set.value)) prefs.SetFloat(set.key, *f);
            else prefs.SetString(set.key, std::get<std::string>(set.value));
        }
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(files.Read(dir / "prefs.json").value_or("<none>"), LibraryText(c.sets));
    }
}

TEST(PrefsText, ATextSetAtEverySaveIsReadBackWhole) {
    test::TempDir dir;
    test::FilesFake files(engine::FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}});
    engine::PrefsHeadless prefs(&files, "prefs.json");
    // The lengths run 300, 1, 1000, 999: shrinking, growing, then one character less, so a tail
    // left over from a longer text would show.
    const std::string texts[] = {std::string(300, 'a'), "b", std::string(1000, 'c'), std::string(999, 'd')};
    for (const std::string& text : texts) {
        prefs.SetString("user_data_prefs", text);
        EXPECT_EQ(prefs.GetString("user_data_prefs"), text);
        ASSERT_TRUE(prefs.Save());
        // A new store knows just what the save put on disk; asking `prefs` again would show its
        // memory.
        engine::PrefsHeadless again(&files, "prefs.json");
        EXPECT_EQ(again.GetString("user_data_prefs"), text);
    }
}
