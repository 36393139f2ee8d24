/*
 * Tests the player's user data against a fixture that stands in for the server, the files, the
 * adverts and the frame loop. Most tests load a player, feed it JSON records or scripted answers
 * through `onRequest`, then read back its parts, the recorded requests and the log. Promises
 * resolved in place let a whole chain finish inside one call, while pending ones hold a chain open
 * so that its middle state can be checked. The game instance, its current map and the TZ variable
 * are shared by the whole process, so tests that replace the user object or the zone put the old
 * value back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/services/PrefsHeadless.h"
#include "game/core/Locker.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/player/UserRegisterData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/localization/GameLocalization.h"
#include "game/player/UserBank.h"
#include "game/player/UserInfoStats.h"
#include "game/player/UserWindows.h"
#include "game/player/UserSettings.h"
#include "game/player/UserStateParts.h"
#include "game/player/UserMaps.h"
#include "game/player/UserUpgrades.h"
#include "game/world/MapBase.h"
#include "PlayerFixture.h"

#include <algorithm>
#include <cctype>

using game::Game;
using game::ServerUser;
using game::UserData;
using game::test::PlayerFixture;

namespace {

/// A map that records the levels it was told of.
class MapRecorder : public game::MapBase {
public:
    // Resolves at once, so a level-up that waits for the map goes on within the same call and the
    // test needs no frames.
    foundation::Promise<void> OnLevelUp(int levelId) override {
        levels.push_back(levelId);
        return foundation::Promise<void>::Resolved();
    }
    std::vector<int> levels;
};

// Builds a server answer from a JSON list of drop groups. A helper that returns a value cannot use
// ASSERT, so a bad literal is reported by the EXPECT and the answer still goes out with whatever
// was parsed.
std::shared_ptr<game::BaseApiResponse> DropAnswer(const std::string& dropJson) {
    auto response = std::make_shared<game::BaseApiResponse>();
    std::vector<game::ServerDrop> drops;
    EXPECT_TRUE(foundation::fields::FromJson(foundation::fields::Json::parse(dropJson), drops));
    response->Drop = std::move(drops);
    return response;
}

} // namespace

TEST(UserDataIdentity, NamesAndUidKindsFollowTheUid) {
    struct Case {
        const char* uid;
        const char* firstName;
        bool isDefaultUid;
        bool isFake;
    };
    // The two flags are separate: "-5" counts as fake without being the default uid, while "abc"
    // is neither, so a uid need not be a number to be real. The empty uid is both, and its name
    // gets no suffix.
    for (const Case& c : {Case{"", "Player", true, true}, Case{"123", "Player_123", false, false},
                          Case{"-5", "Player_-5", false, true}, Case{"abc", "Player_abc", false, false}}) {
        SCOPED_TRACE(c.uid);
        UserData user{std::string(c.uid)};
        EXPECT_EQ(user.FirstName(), c.firstName);
        EXPECT_TRUE(user.IsDefaultName());
        EXPECT_EQ(user.IsDefaultUid(), c.isDefaultUid);
        EXPECT_EQ(user.IsFake(), c.isFake);
    }
}

TEST(UserDataIdentity, FromServerUserNeedsAnInfoAndGivesOnlyIdentityAndStatistics) {
    EXPECT_EQ(UserData::FromServerUser(nullptr), nullptr);
    // The record has items and a level but no "info" section, which is enough for no user to be
    // made.
    ServerUser noInfo = PlayerFixture::Record(R"({"items":{"1":5},"level":3})");
    EXPECT_EQ(UserData::FromServerUser(&noInfo), nullptr);

    ServerUser friendRecord =
        PlayerFixture::Record(R"({"info":{"uid":"55","fn":"Ann","ln":"Lee","coll_cards":3,"coll_cards_all":10},"items":{"1":5}})");
    std::shared_ptr<UserData> other = UserData::FromServerUser(&friendRecord);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Uid(), "55");
    EXPECT_EQ(other->FullName(), "Ann Lee");
    // The record did carry items, but they belong to another player, so no items part is made for
    // them.
    EXPECT_EQ(other->Items(), nullptr);
    EXPECT_EQ(other->Settings(), nullptr);
    ASSERT_NE(other->InfoStats(), nullptr);
    EXPECT_EQ(other->InfoStats()->GetCollectionsCardsStat(), "3/10");

    // A later info without statistics keeps the held ones.
    ServerUser later = PlayerFixture::Record(R"({"info":{"uid":"55","coll_op":1}})");
    // Statistics merge field by field: this info brings only "coll_op", so the cards stay at 3/10,
    // and the collections read 1/0 because their total was never received.
    other->Update(&later, true);
    EXPECT_EQ(other->InfoStats()->GetCollectionsCardsStat(), "3/10");
    EXPECT_EQ(other->InfoStats()->GetCollectionsStat(), "1/0");
}

TEST_F(PlayerFixture, AFreshStartRegistersNothingAndWritesTheDefaultUid) {
    Load();
    EXPECT_EQ(Player->Uid(), "-1");
    EXPECT_TRUE(Player->IsCurrent());
    EXPECT_EQ(Player->FirstName(), "Player");
    std::optional<std::string> file = Engine.GetFiles().Read(DataDir.Path() + "/register_data.json");
    ASSERT_TRUE(file);
    // The whole text is compared, closing newline included, so a change in how the file is
    // formatted fails here too.
    EXPECT_EQ(*file, "{\"uid\":\"-1\"}\n");
    // Every part of the current player exists once loaded; the record-made ones do not yet.
    EXPECT_NE(Player->Items(), nullptr);
    EXPECT_NE(Player->Settings(), nullptr);
    EXPECT_NE(Player->Bank(), nullptr);
    EXPECT_NE(Player->Windows(), nullptr);
    EXPECT_NE(Player->Events(), nullptr);
    EXPECT_NE(Player->Channels(), nullptr);
    // These parts stay null until a record brings their section, so code that runs between the
    // load and the first record must expect null.
    EXPECT_EQ(Player->Upgrades(), nullptr);
    EXPECT_EQ(Player->Maps(), nullptr);
    EXPECT_NE(Player->GetMapById(1), nullptr) << "map 1 exists for every loaded player";
    EXPECT_EQ(LoggedErrors(), 0);
}

TEST_F(PlayerFixture, KeysOfAnOlderBuildMoveToTheStoreAndNeverReachTheLogs) {
    {
        // Puts the keys into the file on disk first. Otherwise the later search for "secret-"
        // would pass on a file that had never held them.
        engine::PrefsHeadless old(&Engine.GetFiles(), "prefs.json");
        old.SetString("uid", "314");
        old.SetString("auth_key", "secret-314");
        old.SetString("mauth_key", "secret-m314");
        old.Save();
    }
    // The engine read the preferences when it was made: read them again as a new run would.
    Engine.GetPrefs().SetString("uid", "314");
    Engine.GetPrefs().SetString("auth_key", "secret-314");
    Engine.GetPrefs().SetString("mauth_key", "secret-m314");
    Load();
    EXPECT_EQ(Player->Uid(), "314");
    EXPECT_EQ(Player->AuthKey(), "secret-314");
    EXPECT_FALSE(Engine.GetPrefs().HasKey("auth_key"));
    EXPECT_FALSE(Engine.GetPrefs().HasKey("mauth_key"));
    EXPECT_EQ(Engine.GetSecrets().Get("auth_key"), "secret-314");
    // Writes the preferences out as they now stand, so the search below reads what the next run
    // would read rather than the file saved at the top.
    Engine.GetPrefs().Save();
    for (const char* file : {"prefs.json", "register_data.json"}) {
        std::optional<std::string> text = Engine.GetFiles().Read(DataDir.Path() + "/" + file);
        ASSERT_TRUE(text) << file;
        // Both test keys begin with "secret-", so one search covers "secret-314" and
        // "secret-m314".
        EXPECT_EQ(text->find("secret-"), std::string::npos) << *text;
    }
    EXPECT_FALSE(Logged("secret-")) << "no log line carries a key";
}

TEST_F(PlayerFixture, RecordSectionsCreateTheirPartsOnceAndAbsentSectionsChangeNothing) {
    Load();
    // Gets one entry per Updated event, true when all five record-made parts exist at that moment.
    // Two records are applied below, so the expected list has two entries; an event raised before
    // the last section was handled would add a false.
    std::vector<bool> partsSeenAtUpdated;
    auto subscription = Player->Updated().Subscribe([&](const foundation::Unit&) {
        partsSeenAtUpdated.push_back(Player->Upgrades() && Player->Quests() && Player->Maps() && Player->DailyQuests() &&
                                     Player->UnitQuests());
    });
    Apply(R"({"info":{"fn":"Ann"},"items":{"1":100},"sett":{"tutor_step":3},"level":2,
              "upgrades":{"levels":{"1":2}},"maps":{"current":1,"maps":{"1":{"id":1},"2":{"id":2}}},
              "quests":{"q":[]},"daily_quests":{},"unit_quests":{},"bank":{"b_weight":7,"bought":[4]},
              "win":{"offer":{"Item1":3,"Item2":1000}}})");
    ASSERT_NE(Player->Upgrades(), nullptr);
    const game::UserUpgrades* upgrades = Player->Upgrades();
    EXPECT_EQ(upgrades->Data.Levels->at(1), 2);
    EXPECT_NE(Player->GetMapById(1), nullptr);
    EXPECT_EQ(Player->GetMapById(2), nullptr) << "a map the design data lacks is skipped";
    EXPECT_EQ(Player->Bank()->UserBuyWeight(), 7);
    EXPECT_TRUE(Player->Bank()->IsPositionBought(4));
    // In the "win" entry Item1 is the id that is looked up and Item2 the time that comes back:
    // asking for 3 gives 1000.
    EXPECT_EQ(Player->Windows()->GetTimeWindowOppened("offer", 3), 1000);
    EXPECT_EQ(Player->LevelNumber(), 2);

    // A second "upgrades" is kept out; the sections it lacks leave their parts alone.
    Apply(R"({"upgrades":{"levels":{"1":9}},"maps":{"maps":{"1":{"id":1,"objects":{"4":{"eid":4}}}}}})");
    // Compares addresses, so a part that was rebuilt with equal contents would fail as well.
    // Pointers to it that other code holds stay good across records.
    EXPECT_EQ(Player->Upgrades(), upgrades);
    EXPECT_EQ(Player->Upgrades()->Data.Levels->at(1), 2);
    EXPECT_NE(Player->Maps()->Main()->GetById(4), nullptr) << "only the maps follow later records";
    EXPECT_EQ(Player->Items()->Get(1), 100);
    EXPECT_EQ(Player->Settings()->TutorStep(), 3);
    EXPECT_EQ(Player->FirstName(), "Ann");
    EXPECT_EQ(Player->LevelNumber(), 2);
    EXPECT_EQ(Player->Bank()->UserBuyWeight(), 7);
    EXPECT_EQ(partsSeenAtUpdated, (std::vector<bool>{true, true})) << "Updated is raised after every section";
}

TEST_F(PlayerFixture, OnlyRecordsOfThePlayersOwnUidReachIt) {
    Load();
    ServerUser mine = Record(R"({"items":{"1":11}})");
    ServerUser theirs = Record(R"({"items":{"1":99}})");
    // The uid given to Raise decides who takes the record. The amounts differ, 99 against 11, so a
    // record that reached the wrong player would show in the count.
    Updater->Raise("someone-else", &theirs, true);
    EXPECT_EQ(Player->Items()->Get(1), 0);
    Updater->Raise(Player->Uid(), &mine, true);
    EXPECT_EQ(Player->Items()->Get(1), 11);
    Updater->Raise(Player->Uid(), nullptr, true);  // an answer without a record
    EXPECT_EQ(Player->Items()->Get(1), 11);
}

TEST_F(PlayerFixture, ExperienceLevelsUpOncePerThresholdWithOneRequestEach) {
    Load();
    auto map = std::make_shared<MapRecorder>();
    Game::Instance()->CurrentMap.SetValue(map);
    const game::Item* exp = ItemByCode("Exp");
    ASSERT_NE(exp, nullptr);
    const auto& levels = Game::Static().PlayerLevels();
    // Takes the size of the table as the last level number, which holds while levels are numbered
    // from 1 without gaps. The assertion below stops the test if that level still has a next one.
    const int last = static_cast<int>(levels.All().size());
    ASSERT_EQ(levels.Get(last, false)->NextLevel(), nullptr);

    struct Case {
        const char* name;
        int startLevel;
        double exp;
        int endLevel;
        double expLeft;
        std::vector<int> mapLevels;
    };
    const double first = levels.Get(1, false)->ExpToNext;
    const double second = levels.Get(2, false)->ExpToNext;
    // A level-up pays its threshold and keeps the rest. With first + second at level 1, reaching
    // level 2 leaves second, which is exactly the price of level 3 and leaves 0. The threshold
    // itself is enough, one less is not, and at the last level nothing is paid, so all 5000 stay.
    const std::vector<Case> cases = {
        {"below the threshold", 1, first - 1, 1, first - 1, {}},
        {"exactly the threshold", 1, first, 2, 0, {2}},
        {"two levels' worth", 1, first + second, 3, 0, {2, 3}},
        {"the last level", last, 5000, last, 5000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(R"({"level":)" + std::to_string(c.startLevel) + "}");
        map->levels.clear();
        // The recorder counts requests over the whole test, so each row compares with the count
        // from before its own write.
        const int before = Requests("[lvlup]");
        // The local profile copy is given the same amount before the write, because the level-up
        // takes its price from that copy too and the two are compared afterwards.
        Recorder->local.Items.emplace();
        (*Recorder->local.Items)[exp->Id] = c.exp;
        // This write sets off the whole chain: the level check, the requests and the calls to the
        // map are done when it returns.
        Player->Items()->Set(exp, c.exp);
        EXPECT_EQ(Player->LevelNumber(), c.endLevel);
        EXPECT_EQ(Player->Items()->Exp(), c.expLeft);
        EXPECT_EQ(Recorder->local.Items->GetCount(exp->Id), c.expLeft) << "the local profile copy pays the same";
        EXPECT_EQ(Requests("[lvlup]") - before, static_cast<int>(c.mapLevels.size()));
        EXPECT_EQ(map->levels, c.mapLevels);
        // Clears what the row left, such as the 5000 of the last level, so that the level set next
        // does not meet old experience.
        Player->Items()->Set(exp, 0);
    }
    // Writing another item never checks the level.
    Apply(R"({"level":1})");
    const int before = Requests("[lvlup]");
    // Ten times the first threshold would be plenty for a level-up if this amount were taken for
    // experience.
    Player->Items()->Set(ItemByCode("Money1"), first * 10);
    EXPECT_EQ(Requests("[lvlup]"), before);
    EXPECT_EQ(LoggedErrors(), 0);
}

TEST_F(PlayerFixture, NothingToLevelResolvesAndAMissingMapIsSkipped) {
    Load();
    foundation::Promise<bool> none = Player->CheckLevelUp();
    ASSERT_TRUE(none.IsResolved()) << "no level-up is an answer, not a failure";
    EXPECT_FALSE(none.Value());

    // Without a map there is nobody to tell, yet the level still rises and its request is still
    // sent.
    Game::Instance()->CurrentMap.SetValue(nullptr);
    Apply(R"({"level":1})");
    Player->Items()->Set(ItemByCode("Exp"), Game::Static().PlayerLevels().Get(1, false)->ExpToNext);
    EXPECT_EQ(Player->LevelNumber(), 2);
    EXPECT_EQ(Requests("[lvlup]"), 1);
    EXPECT_EQ(LoggedErrors(), 0);
}

TEST_F(PlayerFixture, AnExperienceWriteDuringALevelUpJoinsTheRunningChain) {
    // Holds a promise for each level-up request, so the test decides when the server answers. The
    // handler returns a copy that shares its state with the stored one.
    std::vector<foundation::Promise<game::IServiceProvider::ResponsePtr>> pending;
    onRequest = [&](game::AbstractOperation& operation) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
        if (operation.ToString().find("[lvlup]") == std::string::npos) return std::nullopt;
        pending.emplace_back();
        return pending.back();
    };
    Load();
    const game::Item* exp = ItemByCode("Exp");
    const auto& levels = Game::Static().PlayerLevels();
    const double first = levels.Get(1, false)->ExpToNext;
    const double second = levels.Get(2, false)->ExpToNext;
    Apply(R"({"level":1})");
    Player->Items()->Set(exp, first);
    ASSERT_EQ(pending.size(), 1u);
    // More experience while the first request is out: no second chain starts.
    Player->Items()->Set(exp, Player->Items()->Exp() + second);
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_EQ(Player->LevelNumber(), 2);
    // The chain checks again at its end and takes the next level.
    pending[0].Resolve(std::make_shared<game::BaseApiResponse>());
    ASSERT_EQ(pending.size(), 2u);
    pending[1].Resolve(std::make_shared<game::BaseApiResponse>());
    EXPECT_EQ(Player->LevelNumber(), 3);
    EXPECT_EQ(Player->Items()->Exp(), 0);
}

TEST_F(PlayerFixture, DropsPushedWhileLoadingAreAppliedOnceAFrameAfterTheLoad) {
    onRequest = [](game::AbstractOperation& operation) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
        if (operation.ToString().find("[addServDrop]") == std::string::npos) return std::nullopt;
        return game::test::ServiceProviderRecorder::Answer::Resolved(DropAnswer(R"([{"drop":[{"id":1,"cnt":5}]}])"));
    };
    Make();
    // Stops at the first frame on which the player exists. The next two assertions make sure that
    // this falls before the end of the load, the only time in which a drop is held back.
    for (int i = 0; i < PlayerFixture::LOAD_FRAMES && !Player; ++i) Frames(1);
    ASSERT_NE(Player, nullptr);
    ASSERT_FALSE(Game::Instance()->IsLoaded.Value());
    Player->OnServerDrop(foundation::fields::Json::parse(R"([{"action":"gift","drop":[{"id":1,"cnt":5}]}])"));
    int frames = 0;
    while (!Game::Instance()->IsLoaded.Value() && frames++ < PlayerFixture::LOAD_FRAMES) Frames(1);
    ASSERT_TRUE(Game::Instance()->IsLoaded.Value());
    EXPECT_EQ(Requests("[addServDrop]"), 0);
    // A held drop changes no amount by itself; the item grows only once the request has gone out
    // and been answered.
    EXPECT_EQ(Player->Items()->Get(1), 0);
    Frames(1);
    EXPECT_EQ(Requests("[addServDrop]"), 1);
    EXPECT_EQ(Player->Items()->Get(1), 5);
    // Many more frames pass, so a list that was applied but not emptied would show as a second
    // request or as 10 of item 1.
    Frames(PlayerFixture::LOAD_FRAMES);
    EXPECT_EQ(Requests("[addServDrop]"), 1) << "the held drops are forgotten once applied";
    EXPECT_EQ(Player->Items()->Get(1), 5);
}

// The pushed drop names only item 1, while the answer names three items. Item 2 arriving shows
// that the amounts come from the answer, not from the push. Of the three groups, the plain one and
// the one with both "hide" and "add" are added, and the one with "hide" alone is not.
TEST_F(PlayerFixture, DropsOfTheAnswerAreAddedUnlessHiddenWithoutAdd) {
    onRequest = [](game::AbstractOperation& operation) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
        if (operation.ToString().find("[addServDrop]") == std::string::npos) return std::nullopt;
        return game::test::ServiceProviderRecorder::Answer::Resolved(DropAnswer(
            R"([{"drop":[{"id":1,"cnt":5}]},{"hide":true,"add":true,"drop":[{"id":2,"cnt":3}]},
                {"hide":true,"drop":[{"id":3,"cnt":7}]}])"));
    };
    Load();
    Player->OnServerDrop(foundation::fields::Json::parse(R"([{"drop":[{"id":1,"cnt":5}]}])"));
    EXPECT_EQ(Player->Items()->Get(1), 5);
    EXPECT_EQ(Player->Items()->Get(2), 3);
    EXPECT_EQ(Player->Items()->Get(3), 0);
    // A null JSON value is accepted: it leaves a log line and no exception.
    Player->OnServerDrop(foundation::fields::Json());
    EXPECT_TRUE(Logged("Got serv Drops, but drops == null"));
}

TEST_F(PlayerFixture, RemovingTheProfileReleasesItsInputLockOnEveryOutcome) {
    // Captured by reference, so changing it further down changes what the same handler answers to
    // later requests.
    bool success = false;
    onRequest = [&](game::AbstractOperation& operation) -> std::optional<game::test::ServiceProviderRecorder::Answer> {
        if (operation.ToString().find("[unlink]") == std::string::npos) return std::nullopt;
        auto response = std::make_shared<game::DeleteProfileResponse>();
        response->Success = success;
        return game::test::ServiceProviderRecorder::Answer::Resolved(response);
    };
    Load();
    const game::Settings* settings = Game::Settings();
    ASSERT_NE(settings, nullptr);
    std::string word = settings->GetDeleteConfirmStringForLang(game::GameLocalization::Locale);
    // The lowered word has to be accepted in whatever case the settings hold it. The parameter is
    // an unsigned char because tolower is undefined for negative values, which bytes above 127 can
    // be where char is signed.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    game::Locker* locker = Game::Locker();

    // A wrong word asks nothing.
    EXPECT_FALSE(Player->RemoveProfile(word + "x").Value());
    EXPECT_FALSE(locker->IsLockedByKey(UserData::REMOVE_PROFILE_LOCK));

    // The advertising id never comes: the lock goes with the failure.
    AdvertMobile->advertId = {};
    // The advertising id is now a promise that nobody has settled, so the call stops while waiting
    // for it and the lock can be seen held.
    foundation::Promise<bool> failed = Player->RemoveProfile(word);
    EXPECT_TRUE(locker->IsLockedByKey(UserData::REMOVE_PROFILE_LOCK));
    AdvertMobile->advertId.Reject(std::make_exception_ptr(std::runtime_error("no analytics")));
    // The rejection turns into a plain false, so callers read a result and need no handler for a
    // failed id.
    EXPECT_FALSE(failed.Value());
    EXPECT_FALSE(locker->IsLockedByKey(UserData::REMOVE_PROFILE_LOCK));

    // The server refuses: nothing removed, lock released.
    AdvertMobile->advertId = foundation::Promise<std::string>::Resolved("ad-1");
    EXPECT_FALSE(Player->RemoveProfile(word).Value());
    EXPECT_FALSE(locker->IsLockedByKey(UserData::REMOVE_PROFILE_LOCK));
    // The local data is removed only after the server has agreed; a refusal must leave the player
    // with a profile that still works.
    EXPECT_EQ(Requests("[remove_local]"), 0);

    success = true;
    EXPECT_TRUE(Player->RemoveProfile(word).Value());
    EXPECT_EQ(Requests("[remove_local]"), 1);
    EXPECT_FALSE(locker->IsLockedByKey(UserData::REMOVE_PROFILE_LOCK));
}

TEST(UserDataTimeZone, TheOffsetIsTheNegatedStandardOneWithoutDaylightSaving) {
    const char* saved = std::getenv("TZ");
    // Copied because the text getenv points to may change or vanish once setenv runs. After that,
    // `saved` serves only to tell whether the variable existed.
    const std::string previous = saved ? saved : "";
    struct Case {
        const char* tz;
        int minutes;
    };
    // POSIX zones count west as positive: "UTC-3" is three hours east of UTC.
    for (const Case& c : {Case{"UTC0", 0}, Case{"UTC-3", -180}, Case{"EST5EDT,M3.2.0,M11.1.0", 300},
                          Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", -600}}) {
        SCOPED_TRACE(c.tz);
        ::setenv("TZ", c.tz, 1);
        ::tzset();
        // The sign is that of UTC minus local time. New York gives 5 * 60 = 300 on summer days
        // too, when its clock is four hours behind, and eastern Australia stays at -600 rather
        // than -660, so the result does not depend on the day the test runs.
        EXPECT_EQ(UserData::TimeZoneOffsetMinutes(), c.minutes);
    }
    // An unset TZ and an empty one are different settings, so a variable that was absent is
    // removed again instead of being set to "".
    if (saved) ::setenv("TZ", previous.c_str(), 1); else ::unsetenv("TZ");
    ::tzset();
}

TEST_F(PlayerFixture, NameLocaleAndDeviceIdsAreSentOncePerNewValue) {
    Load();
    // Drops what the load itself sent, so the indexes below start at the first call of this test.
    Recorder->names.clear();
    game::UserRegisterData& data = *Player->RegisterData();
    data.SetAdvertisingId("ad-1");
    data.SetAdvertisingId("ad-1");
    data.SetPushToken("push-1");
    data.SetAttributionId("af-1");
    UserData::SaveLocale();
    // Five calls give four requests, because the second "ad-1" is the value already held and sends
    // nothing.
    ASSERT_EQ(Recorder->names.size(), 4u);
    EXPECT_EQ(Recorder->names[0].AdvertId, "ad-1");
    EXPECT_EQ(Recorder->names[0].Lang, game::GameLocalization::Locale);
    EXPECT_EQ(Recorder->names[1].FirebaseToken, "push-1");
    EXPECT_FALSE(Logged("push-1")) << "the token is never logged";
    EXPECT_EQ(Recorder->names[2].AppsFlyerId, "af-1");
    EXPECT_TRUE(Recorder->names[2].Lang.empty());
    EXPECT_TRUE(Recorder->names[3].FirstName.empty()) << "the locale save carries only language and zone";
    EXPECT_EQ(Recorder->names[3].TimeZoneOffset, UserData::TimeZoneOffsetMinutes());

    const int before = Requests("[uname]");
    foundation::Promise<void> saved = UserData::SaveUserNameAndAvatarRequest(false);
    EXPECT_TRUE(saved.IsResolved());
    EXPECT_EQ(Requests("[uname]"), before + 1);
}

TEST_F(PlayerFixture, AFreedPlayerLeavesTheRecordsAndTheSettingsGoBackToDefaults) {
    Load();
    Player->Free(false);
    EXPECT_FALSE(Player->IsDisposed()) << "the current player is freed only when forced";
    // A step other than 0 is needed here, or the return to the default could not be seen.
    Player->Settings()->SetTutorStep(4);
    // The reload event frees the player although Free(false) has just left it alone.
    game::EventController::TriggerEvent(game::GameEvents::DeleteDataOnGameReload{});
    EXPECT_TRUE(Player->IsDisposed());
    EXPECT_EQ(Player->Settings()->TutorStep(), 0);
    EXPECT_EQ(Player->Sockets(), nullptr);
    ServerUser record = Record(R"({"items":{"1":11}})");
    // Raised for the player's own uid, so the count stays 0 only because the freed player no
    // longer listens.
    Updater->Raise(Player->Uid(), &record, true);
    EXPECT_EQ(Player->Items()->Get(1), 0);
}

TEST_F(PlayerFixture, TheCurrentUserFollowsTheGamesUserObjectAlsoAtAReusedAddress) {
    Load();
    Game* game = Game::Instance();
    EXPECT_EQ(UserData::Current(), Player);
    EXPECT_EQ(UserData::Current(), Player) << "asked again";
    // Keeps the loaded user alive while the game's own pointer is replaced, so that it can be put
    // back at the end.
    const std::shared_ptr<game::IUserData> loaded = game->UserData.Value();

    // One place for two users in turn, so that the second sits where the first was.
    alignas(std::max_align_t) static unsigned char place[std::max(sizeof(UserData), sizeof(game::UserDataHeadless))];
    // The storage is static, so the deleter runs only the destructor; deleting the pointer would
    // free memory that never came from the heap.
    auto placed = [](game::IUserData* user) {
        return std::shared_ptr<game::IUserData>(user, [](game::IUserData* u) { u->~IUserData(); });
    };
    game->UserData.SetValue(placed(new (place) UserData()));
    EXPECT_EQ(static_cast<void*>(UserData::Current()), static_cast<void*>(place));
    // Lets go of the first user before the second is built. Both use the same bytes, so the first
    // must be destroyed by then.
    game->UserData.SetValue(nullptr);
    EXPECT_EQ(UserData::Current(), nullptr);
    game->UserData.SetValue(placed(new (place) game::UserDataHeadless()));
    EXPECT_EQ(UserData::Current(), nullptr) << "a user of another kind at the same address";
    // Puts the loaded user back and lets go of the one in the static storage, so the fixture ends
    // with the user it started with.
    game->UserData.SetValue(loaded);
    EXPECT_EQ(UserData::Current(), Player);
}
