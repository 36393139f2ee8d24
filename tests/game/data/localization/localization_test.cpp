/*
 * Checks how GameLocalization fills texts, picks a locale and switches to another one. The fixture
 * offers a text table, a device made of plain strings and a log capture, and puts back the static
 * locale state that tests share within the process. The switching tests use a recorder whose
 * promises are settled by hand, so the calls of each stage can be compared before the next stage
 * begins. The last test reads the real English file instead of a small dictionary.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildConfig.h"
#include "game/core/util/TextFormatting.h"

#include "game/data/items/Item.h"
#include "game/data/localization/GameLocalization.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

// SaveLocale writes the field that GetLocale reads, so a saved choice is seen by the next lookup.
// Tests set the other fields directly.
struct FakeDevice : ILocaleDevice {
    std::string Saved, LangPref, Culture, System = "en";
    std::string GetLocale() const override { return Saved; }
    void SaveLocale(const std::string& locale) override { Saved = locale; }
    void SetLangPref(const std::string& locale) override { LangPref = locale; }
    std::string InstalledCulture() const override { return Culture; }
    std::string SystemLanguage() const override { return System; }
};

// Restores the process-wide locale state after each test.
struct Localization : ::testing::Test {
    // These copies are taken before the test body runs. The destructor can therefore put the
    // values back even when a failed assertion leaves the body early.
    std::string locale = GameLocalization::Locale;
    std::string debug = GameLocalization::DEBUG_LOCALE_KEY;
    std::vector<std::string> langs = GameLocalization::AvailableLangs;
    GameLocalization texts;
    FakeDevice device;
    LogCapture log;

    ~Localization() override {
        GameLocalization::Locale = locale;
        GameLocalization::DEBUG_LOCALE_KEY = debug;
        GameLocalization::AvailableLangs = langs;
    }
    std::string L(const char* key, std::vector<std::string> params = {}) { return texts.Localize(key, params); }
};

TEST_F(Localization, FillsParametersInOnePass) {
    // "@10" must be read as parameter ten and not as "@1" followed by a zero. Both "<br>" and a
    // written-out backslash with n turn into a line break.
    texts.Load({{"two", "@1 of @2"}, {"lines", "a<br>b\\nc"}, {"ten", "@1@2@3@4@5@6@7@8@9@10!"},
                {"twice", "@1 and @1"}});
    EXPECT_EQ(L("two", {"3", "5"}), "3 of 5");
    // A marker without a parameter becomes empty text and does not stay visible as "@2".
    EXPECT_EQ(L("two", {"3"}), "3 of ");
    EXPECT_EQ(L("two"), " of ");
    EXPECT_EQ(L("two", {"@2", "x"}), "@2 of x");  // a value is never read as a marker
    EXPECT_EQ(L("twice", {"7"}), "7 and 7");
    EXPECT_EQ(L("lines"), "a\nb\nc");
    EXPECT_EQ(L("ten", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}), "abcdefghij!");
    // Only "@1" has a value here. The nine other markers vanish and the exclamation mark stays.
    EXPECT_EQ(L("ten", {"a"}), "a!");
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(Localization, ServesItemNamesAndDescriptionsAsTheHelpersAskForThem) {
    texts.Load({{"item_1", "Coins"}, {"item_desc_1", "@1 coins"}});
    Item coins;
    // The id leads to both keys, "item_1" for the name and "item_desc_1" for the description,
    // whose "@1" takes the amount.
    coins.Id = 1;
    const ILocalizer& helpers = texts;
    EXPECT_EQ(coins.Name(helpers), "Coins");
    const std::string amount[] = {"250"};
    EXPECT_EQ(coins.GetDescription(helpers, amount), "250 coins");
    EXPECT_TRUE(helpers.HasKey("item_1"));
}

TEST_F(Localization, MissingAndNullKeysStayVisible) {
    // An unknown key comes back with "@" in front, so a gap shows on screen.
    EXPECT_EQ(L("abc"), "@abc");
    // This equals filling the text "@5x" without a fifth parameter: the marker goes and "x" is
    // left.
    EXPECT_EQ(L("5x"), "x");
    EXPECT_EQ(L("abc", {"1"}), "@abc");
    EXPECT_EQ(texts.Localize(static_cast<const char*>(nullptr)), "@null");
    // The one error belongs to the null key. The unknown keys above are answered without logging
    // an error.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("Localize key is null"));
}

TEST_F(Localization, CountsNumberedKeysUpToTheFirstGap) {
    texts.Load({{"tips_1", ""}, {"tips_2", ""}, {"tips_4", ""}});
    // tips_3 is absent, so the count stops at 2 although tips_4 exists. Keys with empty texts are
    // counted too.
    EXPECT_EQ(texts.GetKeysCount("tips"), 2u);
    // The prefix may be given with or without its underscore.
    EXPECT_EQ(texts.GetKeysCount("tips_"), 2u);
    EXPECT_EQ(texts.GetKeysCount("hints"), 0u);
    EXPECT_TRUE(texts.ContainsKey("tips_4"));
}

TEST_F(Localization, TheFirstLoadResolvesLoadedOnce) {
    auto loaded = texts.LocalizationLoaded();
    EXPECT_FALSE(loaded.IsResolved());
    texts.Load({{"a", "b"}});
    // The second load brings in the new text for "a". The promise is already resolved by then, and
    // loading again must not log an error.
    texts.Load({{"a", "c"}});
    EXPECT_TRUE(loaded.IsResolved());
    EXPECT_EQ(L("a"), "c");
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(Localization, ChoosesDebugThenPreferenceThenCultureThenEnglish) {
    device.Culture = "pt-BR";
    // The culture is compared in lower case and as a whole first, so "pt-BR" finds "pt-br".
    EXPECT_EQ(GameLocalization::GetApplicationLocale(device), "pt-br");
    device.Culture = "de-AT";
    // No entry fits "de-at", so the language part before the dash decides.
    EXPECT_EQ(GameLocalization::GetApplicationLocale(device), "de");
    device.Culture = "ru-RU";
    // "ru" is not in the list yet, which leaves English. Once the server has added it, the same
    // culture gives "ru".
    EXPECT_EQ(GameLocalization::GetApplicationLocale(device), "en");
    GameLocalization::AddLangsFromServer(std::vector<std::string>{"ru", "en"});
    EXPECT_EQ(GameLocalization::GetApplicationLocale(device), "ru");
    // Two languages were passed but the list grows by one, because "en" was already there and is
    // not added twice.
    EXPECT_EQ(GameLocalization::AvailableLangs.size(), langs.size() + 1);
    // A saved locale wins over the culture, and the debug key set below wins over the saved one.
    device.Saved = "fr";
    EXPECT_EQ(GameLocalization::GetApplicationLocale(device), "fr");
    GameLocalization::DEBUG_LOCALE_KEY = "it";
    GameLocalization::InitLocale(device);
    EXPECT_EQ(GameLocalization::Locale, "it");
}

TEST_F(Localization, ALocaleWithoutTextsReadsTheEnglishFile) {
    GameLocalization::Locale = "PT-BR";
    // An accepted locale is returned in the spelling it was set with, not in lower case.
    EXPECT_EQ(GameLocalization::GetValidLocale(), "PT-BR");
    GameLocalization::Locale = "ja";
    EXPECT_EQ(GameLocalization::GetValidLocale(), "en");
    // The font question is separate from the text file: "ja" reads English texts and still needs
    // the special font. This check is case-sensitive.
    EXPECT_TRUE(LOCALE::NeedSpecialFont("ja"));
    EXPECT_FALSE(LOCALE::NeedSpecialFont("JA"));
    // "kk" is served by "ru", while the unknown code "xx" ends at English.
    EXPECT_EQ(GameLocalization::GetLocaleByCapabilities(device, "kk"), "ru");
    EXPECT_EQ(GameLocalization::GetLocaleByCapabilities(device, "de"), "de");
    EXPECT_EQ(GameLocalization::GetLocaleByCapabilities(device, "xx"), "en");
    // Without a language argument the system language of the device is used, here turned into
    // lower case.
    device.System = "ES";
    EXPECT_EQ(GameLocalization::GetLocaleByCapabilities(device), "es");
}

// Writes down each call in order and answers with promises that stay open until the test settles
// them. The returned promise and the member share their state, so settling the member moves
// SetLocale on.
struct RecordingSwitch : ILocaleSwitch {
    std::vector<std::string> Calls;
    foundation::Promise<bool> Closed;
    foundation::Promise<void> Unloaded, Reloaded;
    void ReportLanguage(const std::string& locale) override { Calls.push_back("report " + locale); }
    void ShowOverlay() override { Calls.push_back("show"); }
    void HideOverlay() override { Calls.push_back("hide"); }
    void Lock(const std::string& name) override { Calls.push_back("lock " + name); }
    void Unlock(const std::string& name) override { Calls.push_back("unlock " + name); }
    foundation::Promise<bool> CloseAll(const std::string& tag, bool force) override {
        Calls.push_back("close " + tag + (force ? " forced" : ""));
        return Closed;
    }
    foundation::Promise<void> UnloadMap() override {
        Calls.push_back("unload");
        return Unloaded;
    }
    foundation::Promise<void> Reload(bool needChangeSsk, bool forceReload) override {
        Calls.push_back(std::string("reload ") + (needChangeSsk ? "ssk" : "") + (forceReload ? "force" : ""));
        return Reloaded;
    }
};

TEST_F(Localization, SwitchingSavesThenClosesUnloadsAndReloads) {
    RecordingSwitch game;
    auto done = GameLocalization::SetLocale("de", device, game);
    // Saving the choice and changing Locale happen within the call itself, before the windows have
    // closed.
    EXPECT_EQ(device.Saved, "de");
    EXPECT_EQ(device.LangPref, "de");
    EXPECT_EQ(GameLocalization::Locale, "de");
    EXPECT_EQ(game.Calls, (std::vector<std::string>{"report de", "show", "lock GameLoaclization.SetLocal",
                                                    "close GameLocalization.SetLocal"}));
    game.Calls.clear();
    // Closing the windows ends the first stage. The overlay and the lock go before the map is
    // unloaded.
    game.Closed.TryResolve(true);
    EXPECT_EQ(game.Calls, (std::vector<std::string>{"hide", "unlock GameLoaclization.SetLocal", "unload"}));
    game.Calls.clear();
    game.Unloaded.TryResolve();
    // The reload is asked for with forceReload set and needChangeSsk not set.
    EXPECT_EQ(game.Calls, (std::vector<std::string>{"reload force"}));
    // An unloaded map is not enough. The caller's promise waits for the reload, after which hide
    // and unlock are called a second time.
    EXPECT_FALSE(done.IsResolved());
    game.Calls.clear();
    game.Reloaded.TryResolve();
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(game.Calls, (std::vector<std::string>{"hide", "unlock GameLoaclization.SetLocal"}));
}

TEST_F(Localization, AFailedCloseStillReleasesTheLock) {
    RecordingSwitch game;
    auto done = GameLocalization::SetLocale("fr", device, game);
    game.Calls.clear();
    // The rejection must reach the caller, and the overlay and lock must still go, or the game
    // would stay covered and locked. Neither unload nor reload may appear in the calls.
    game.Closed.TryReject(std::make_exception_ptr(std::runtime_error("window stuck")));
    EXPECT_TRUE(done.IsRejected());
    EXPECT_EQ(game.Calls, (std::vector<std::string>{"hide", "unlock GameLoaclization.SetLocal"}));
    // The empty handler takes the rejection that this test expects.
    done.Catch([](std::exception_ptr) {});
}

TEST_F(Localization, WindowsKeptOpenByACreationLockStopTheSwitchBeforeTheMapGoes) {
    RecordingSwitch game;
    auto done = GameLocalization::SetLocale("fr", device, game);
    game.Calls.clear();
    // A resolved promise holding false means that windows stayed open. SetLocale turns it into a
    // rejection and does not unload the map, although the new locale remains saved.
    game.Closed.TryResolve(false);
    EXPECT_TRUE(done.IsRejected()) << "the caller learns that nothing was switched";
    EXPECT_EQ(game.Calls, (std::vector<std::string>{"hide", "unlock GameLoaclization.SetLocal"}));
    EXPECT_EQ(device.Saved, "fr") << "taken at the next start";
    done.Catch([](std::exception_ptr) {});
}


// The timers' unit words come from the built-in texts, filled through "@1".
TEST_F(Localization, BuiltInTextsGiveTheTimersTheirUnitWords) {
    std::ifstream in(std::string(GAME_SOURCE_ASSETS_DIR) + "/Static/grp_1/lang_en.json");
    ASSERT_TRUE(in) << "built-in English texts missing";
    std::stringstream text;
    text << in.rdbuf();
    // This parse throws on broken JSON, which fails the test at once.
    const auto document = nlohmann::json::parse(text.str());
    std::unordered_map<std::string, std::string> dictionary;
    for (const auto& [key, value] : document.at("lang").items()) dictionary[key] = value.get<std::string>();
    texts.Load(std::move(dictionary));
    // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit, so all four unit words are looked
    // up.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 90061), "1d 1h 1m 1s");
    // The limit of 2 keeps the two largest units.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(texts, 90061, true, 2), "1d 1h");
}

} // namespace
} // namespace game
