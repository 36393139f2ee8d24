/*
 * Scans the C++ sources for text keys written as literals and checks them against the built-in
 * English and Russian text files. A regex pass maps each key to a place where it was seen, and a
 * tolerant JSON read gives the "lang" object of one locale. The first test joins the two, so its
 * failures name both the key and the source position. The second needs no scan and compares the
 * key sets of the two locales in both directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TestsDir.h"

namespace {

namespace fs = std::filesystem;

// Both the scanned sources and the text files are found from this directory, the parent of the
// tests directory.
const fs::path ROOT = fs::path(GAME_TESTS_DIR).parent_path();

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every key the code hands to the localizer as a literal, with where it was seen:
//   Localize("key" ...)                    the key first
//   Localize(texts, "key" ...)             the localizer first (also LocalizeCount, HasLocalize)
std::map<std::string, std::string> LiteralKeysInSources() {
    // The key group takes a backslash together with the character after it, so an escaped quote
    // does not end the key. The key is stored as spelled in the source, with its escapes.
    static const std::regex keyFirst(R"(\b(?:Localize|LocalizeCount|HasLocalize)\(\s*"((?:[^"\\]|\\.)*)\")");
    // The first argument may be a name, a member chain or a call with empty parentheses, so
    // ctx->Texts(), "d" matches. A call that takes arguments of its own does not.
    static const std::regex localizerFirst(
        R"(\b(?:Localize|LocalizeCount|HasLocalize)\(\s*[*&]?[A-Za-z_][\w.:>-]*(?:\(\))?\s*,\s*"((?:[^"\\]|\\.)*)\")");
    std::map<std::string, std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(ROOT / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = ReadAll(entry.path());
        for (const std::regex* pattern : {&keyFirst, &localizerFirst}) {
            for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it) {
                const auto line = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
                // emplace keeps the first place found for a key and ignores later ones.
                keys.emplace((*it)[1].str(), fs::relative(entry.path(), ROOT).string() + ":" + std::to_string(line));
            }
        }
    }
    return keys;
}

nlohmann::json Texts(const std::string& locale) {
    const auto text = ReadAll(ROOT / "assets/Static/grp_1" / ("lang_" + locale + ".json"));
    // With exceptions off, broken text gives a discarded value. A file that can't be opened reads
    // as an empty string and ends the same way, as an empty object.
    auto file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.contains("lang") || !file["lang"].is_object()) return nlohmann::json::object();
    return file["lang"];
}

} // namespace

TEST(BuiltInTexts, HoldEveryKeyTheCodeShows) {
    const auto keys = LiteralKeysInSources();
    // The scan itself must see the calls, or it would pass on nothing.
    ASSERT_TRUE(keys.contains("second_game_copy"));
    ASSERT_TRUE(keys.contains("day_many"));
    ASSERT_TRUE(keys.contains("d")) << "a timer unit passed with its localizer first";

    for (const std::string locale : {"en", "ru"}) {
        const nlohmann::json texts = Texts(locale);
        ASSERT_FALSE(texts.empty()) << "lang_" << locale;
        for (const auto& [key, where] : keys) {
            const auto found = texts.find(key);
            // The end check must come first, as the other two read through the iterator. An empty
            // text counts as missing.
            EXPECT_TRUE(found != texts.end() && found->is_string() && !found->get<std::string>().empty())
                << "lang_" << locale << " lacks \"" << key << "\" (" << where << ")";
        }
    }
}

TEST(BuiltInTexts, BothLanguagesHaveTheSameKeys) {
    const nlohmann::json en = Texts("en");
    const nlohmann::json ru = Texts("ru");
    std::set<std::string> enKeys, ruKeys;
    for (const auto& [key, value] : en.items()) enKeys.insert(key);
    for (const auto& [key, value] : ru.items()) ruKeys.insert(key);
    for (const auto& key : enKeys) EXPECT_TRUE(ruKeys.contains(key)) << "lang_ru lacks \"" << key << "\"";
    for (const auto& key : ruKeys) EXPECT_TRUE(enKeys.contains(key)) << "lang_en lacks \"" << key << "\"";
}
