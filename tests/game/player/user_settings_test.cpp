/*
 * Drives the player's settings, the locale device and the shown-window map from outside and checks
 * what each stores and sends. The settings tests share one pattern: load the player, empty the
 * recorder's list, call setters or feed a server section through Apply, then compare the recorded
 * saves as exact JSON texts. The locale test adds the device preferences as a second place to
 * look, and the window test needs no player at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/localization/GameLocalization.h"
#include "game/player/UserLocaleDevice.h"
#include "game/player/UserSettings.h"
#include "game/player/UserWindows.h"
#include "game/core/time/GameTime.h"
#include "PlayerFixture.h"

using game::UserSettings;
using game::test::PlayerFixture;

namespace {

/// The saves as the server reads them, one text per "sett" operation.
std::vector<std::string> Saved(const game::test::PlayerProviderRecorder& recorder) {
    // Whole texts are compared, so a number sent as 1 instead of true, a wrong key or a changed
    // order of saves shows up as a difference.
    std::vector<std::string> texts;
    for (const auto& sett : recorder.settings) texts.push_back(foundation::fields::Json(sett).dump());
    return texts;
}

} // namespace

TEST_F(PlayerFixture, EachChangedSettingIsSavedOnceInTheServersForm) {
    Load();
    UserSettings& settings = *Player->Settings();
    // Loading may record saves of its own; emptying the list lets the comparison below be exact.
    Recorder->settings.clear();

    settings.SetTutorStep(3);
    settings.SetTutorStep(3);
    settings.SetIsMusic(true);  // already on: nothing stored, nothing saved
    settings.SetLastRewardTime(1767100001);
    settings.SetLangPref("de");
    // A switch travels as a number, so false is expected as "vibro":0.
    settings.SetIsVibration(false);
    EXPECT_EQ(Saved(*Recorder), (std::vector<std::string>{R"({"tutor_step":3})", R"({"last_reward_time":1767100001})",
                                                           R"({"preferred_language":"de"})", R"({"vibro":0})"}));
    EXPECT_FALSE(settings.IsVibration());
    EXPECT_EQ(settings.LangPref(), "de");
}

TEST_F(PlayerFixture, ServerSettingsAreStoredWithoutASaveAndTypedAsTheWireGivesThem) {
    Load();
    UserSettings& settings = *Player->Settings();
    Recorder->settings.clear();

    // The value of "custom" is itself a text holding JSON; it is stored as that text, and
    // GetString gives it back without the escapes.
    Apply(R"({"sett":{"music":0,"tutor_step":"abc","custom":"{\"a\":1}"}})");
    EXPECT_TRUE(Recorder->settings.empty());
    EXPECT_FALSE(settings.IsMusic());
    EXPECT_EQ(settings.TutorStep(), 0) << "a text does not read as a number";
    EXPECT_EQ(UserSettings::GetString("custom"), R"({"a":1})");

    // The server's 0 is a 64-bit number; the switch stores the device's own 1.
    settings.SetIsMusic(true);
    EXPECT_EQ(Saved(*Recorder), std::vector<std::string>{R"({"music":1})"});
    EXPECT_TRUE(settings.IsMusic());

    // A whole number from the server differs in type from the device's, so setting the
    // same number again is a change.
    Apply(R"({"sett":{"rate_us":2}})");
    Recorder->settings.clear();
    settings.SetRateUs(2);
    EXPECT_EQ(Saved(*Recorder), std::vector<std::string>{R"({"rate_us":2})"});

    // Clear is a static call, yet the instance obtained earlier reads the defaults right after it:
    // switches on, tutor step 0 and the language taken from the current locale.
    UserSettings::Clear();
    EXPECT_TRUE(settings.IsSound());
    EXPECT_TRUE(settings.IsMusic());
    EXPECT_TRUE(settings.IsNotificationsOn());
    EXPECT_TRUE(settings.IsVibration());
    EXPECT_EQ(settings.TutorStep(), 0);
    EXPECT_EQ(settings.LangPref(), game::GameLocalization::Locale);
}

TEST_F(PlayerFixture, EveryNewQuestTargetIsSavedWithTheWholeList) {
    Load();
    UserSettings& settings = *Player->Settings();
    Recorder->settings.clear();

    settings.OnShowQuestTarget(5);
    settings.OnShowQuestTarget(7);
    // Target 5 is already in the list, so this third call adds no save to the two expected below.
    settings.OnShowQuestTarget(5);
    EXPECT_EQ(Saved(*Recorder), (std::vector<std::string>{R"({"quest_show_target":[5]})", R"({"quest_show_target":[5,7]})"}));
    EXPECT_TRUE(settings.IsQuestShownTarget(7));
    EXPECT_FALSE(settings.IsQuestShownTarget(8));

    // A list the server sent is taken as well.
    Apply(R"({"sett":{"quest_show_target":[1,2]}})");
    EXPECT_TRUE(settings.IsQuestShownTarget(2));
    // The new target joins the list the server sent, [1,2], and not the earlier [5,7], which that
    // section replaced.
    settings.OnShowQuestTarget(3);
    EXPECT_EQ(Saved(*Recorder).back(), R"({"quest_show_target":[1,2,3]})");
}

TEST_F(PlayerFixture, TheLocaleDeviceKeepsTheChoiceAndSyncsThePreferredLanguage) {
    Load();
    game::UserLocaleDevice device;
    EXPECT_EQ(device.GetLocale(), "");
    device.SaveLocale("fr");
    EXPECT_EQ(device.GetLocale(), "fr");
    EXPECT_EQ(Engine.GetPrefs().GetString("locale"), "fr");
    // Drops whatever the steps above recorded, so the one save expected next comes from
    // SetLangPref.
    Recorder->settings.clear();
    device.SetLangPref("fr");
    EXPECT_EQ(Saved(*Recorder), std::vector<std::string>{R"({"preferred_language":"fr"})"});
    EXPECT_EQ(Player->Settings()->LangPref(), "fr");
    EXPECT_EQ(device.SystemLanguage().size(), 2u);
}

TEST(UserWindows, AWindowShownForAnotherOfferCountsAsNeverShown) {
    game::UserWindows windows;
    EXPECT_EQ(windows.GetTimeWindowOppened("offer", 3), 0) << "no map yet";
    // The entry pairs the offer's id, 3, with the moment it was shown, 50 seconds ago.
    const game::UserWindows::Data data = {{"offer", {3, game::GameTime::Now() - 50}}};
    windows.Update(&data);
    EXPECT_NEAR(static_cast<double>(windows.GetTimeSinceLastOpen("offer", 3)), 50, 2);
    EXPECT_EQ(windows.GetTimeWindowOppened("offer", 4), 0);
    // With no matching entry the shown time counts as 0, so the elapsed time is the whole clock
    // value. The tolerance of 2 covers a clock that ticks between the calls.
    EXPECT_NEAR(static_cast<double>(windows.GetTimeSinceLastOpen("offer", 4)), static_cast<double>(game::GameTime::Now()), 2);
    const std::int64_t shown = windows.GetTimeWindowOppened("offer", 3);
    windows.Update(nullptr);
    EXPECT_EQ(windows.GetTimeWindowOppened("offer", 3), shown) << "an absent section keeps the map";
}
