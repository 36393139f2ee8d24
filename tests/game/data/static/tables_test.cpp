/*
 * Feeds small JSON tables through the real loader into StaticData, then checks the typed lookups,
 * their fallbacks, the values derived from the records and the log lines they leave. A fixture
 * test first puts its texts into the in-memory source, then calls Load, because tables are read
 * only at that moment. The loader, the data and the log capture are shared fixture state, so log
 * counts run on across reloads within one test. A few tests at the end need no tables and check
 * the arithmetic of plain records directly.
 */
#include <gtest/gtest.h>

#include "foundation/fields/Json.h"
#include "support/game/LogCapture.h"
#include "support/game/StaticFileSourceMemory.h"
#include "support/game/StaticPrefsMemory.h"
#include "game/data/static/StaticData.h"

namespace game {
namespace {

// A data set built from JSON texts of group 1, loaded through the whole chain.
struct TablesFixture : ::testing::Test {
    StaticFileSourceMemory source;
    StaticPrefsMemory prefs;
    std::unique_ptr<FileResourcesLoader> files;
    std::unique_ptr<StaticData> data;
    LogCapture log;

    void SetUp() override {
        // The number 1 stands in three places that must agree: this record's id, the saved "grp"
        // preference below and the "grp_1" folder that File writes into.
        source.Resources["Static/reg_groups"] = R"({"a":{"id":1,"ver":1}})";
        // Base items that other tests lean on: "val" 3 on record 1 lets the fallback test see that
        // its copy has 0 instead, item 4 is split off as a unit's experience, and item 20 is what
        // a quest asks for.
        File("items", R"({"1":{"id":1,"#id":"Money1","type":"Common","val":3},"4":{"id":4,"#id":"Exp"},
                          "20":{"id":20,"#id":"Shell","type":"quest"}})");
        File("lang_en", R"({"lang":{"item_1":"Coins"}})");
        prefs.Values["grp"] = 1;
    }
    // A second call with the same name replaces the text, but loaded tables keep their old content
    // until the next load.
    void File(const std::string& name, const std::string& text) { source.Resources["Static/grp_1/" + name] = text; }
    const StaticData& Load() {
        files = std::make_unique<FileResourcesLoader>(source);
        StaticDataServices services;
        // The services take a bare pointer to the loader, so the loader lives in a fixture member
        // and not in a local of this method.
        services.Files = files.get();
        services.Prefs = &prefs;
        data = std::make_unique<StaticData>(services);
        auto done = data->GetStaticData();
        // The in-memory source needs no frames, so the promise must already be resolved here.
        // EXPECT is used because the ASSERT macros return without a value and would not compile in
        // a method that returns a reference.
        EXPECT_TRUE(done.IsResolved());
        return *data;
    }
};

TEST_F(TablesFixture, IdsOfZeroAndBelowAreSilentAndAMissingIdIsLoggedOncePerLoad) {
    File("quests", R"({"3":{"id":3,"#id":"QuestMain"}})");
    const auto& d = Load();
    EXPECT_EQ(d.Quests().Get(3)->ModelId, "QuestMain");
    EXPECT_EQ(d.Quests().Get(0), nullptr);
    EXPECT_EQ(d.Quests().Get(-5), nullptr);
    EXPECT_EQ(log.Lines.size(), 0u);
    // Passing false turns off the report of a miss. The id 42 is used on purpose: the silent miss
    // must not use up the one report that the next lookups expect.
    EXPECT_EQ(d.Quests().Get(42, false), nullptr);
    EXPECT_EQ(d.Items().Get(42, false), nullptr);
    EXPECT_EQ(log.Lines.size(), 0u);

    // The index operator and Get share one memory of reported ids, so these two misses give a
    // single error.
    EXPECT_EQ(d.Quests()[42], nullptr);
    EXPECT_EQ(d.Quests().Get(42), nullptr);
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Lines[0].second, "Element '42' not found in collection Quests");

    // Loading again on the same object forgets which ids were reported. The capture is not
    // cleared, so the new error for 42 brings the total from 1 to 2.
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    EXPECT_EQ(data->Quests().Get(42), nullptr);
    EXPECT_EQ(log.Errors(), 2);
}

TEST_F(TablesFixture, TheItemsTableFallsBackToACopyOfTheSoftCurrency) {
    const auto& d = Load();
    const Item* unknown = d.Items().Get(77);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Id, 1);
    EXPECT_EQ(unknown->ModelId, "Money1");
    EXPECT_EQ(unknown->Type, "Common");
    EXPECT_EQ(unknown->Value, 0);
    EXPECT_TRUE(d.Items().IsUnknown(unknown));
    // It is an object of its own, so comparing pointers with the real currency tells them apart,
    // while comparing ids does not.
    EXPECT_NE(unknown, d.Money1());
    // A miss by code gives the same object even with reporting off. A null check therefore cannot
    // detect a missing item in this table; IsUnknown can.
    EXPECT_EQ(d.Items().Get("nothing", false), unknown);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(TablesFixture, CodeLookupsTakeTheFirstRecordAndWarnOncePerCode) {
    File("zones", R"({"1":{"id":1,"#id":"Beach"},"2":{"id":2,"#id":"Beach","need_level":5}})");
    const auto& d = Load();
    // Two records share the code "Beach". The lookup by code gives id 1, and record 2 stays
    // reachable by its id, as the level checks below use it.
    EXPECT_EQ(d.Zones().Get("Beach")->Id, 1);
    // Codes are case-sensitive. The two misses of "beach" share one line, and a miss by code is a
    // warning where a miss by id is an error.
    EXPECT_EQ(d.Zones().Get("beach"), nullptr);
    EXPECT_EQ(d.Zones()["beach"], nullptr);
    EXPECT_EQ(d.Zones().Get("Moon", false), nullptr);
    ASSERT_EQ(log.Warnings(), 1);
    EXPECT_EQ(log.Lines[0].second, "Element 'beach' not found in collection Zones");
    // The needed level is inclusive: with need_level 5, level 5 passes and level 4 does not.
    EXPECT_TRUE(d.Zones().Get(2)->IsAvailableByLevel(5));
    EXPECT_FALSE(d.Zones().Get(2)->IsAvailableByLevel(4));
}

TEST_F(TablesFixture, AnEmptySettingsFileGivesEveryDefault) {
    File("sett", "{}");
    const auto& d = Load();
    ASSERT_TRUE(d.Settings());
    const Settings& s = *d.Settings();
    const Settings defaults;
    // Comparing the JSON forms covers every field that is written out, without naming each. The
    // literal checks below pin a few defaults, which this comparison would not notice changing,
    // since both sides would change together.
    EXPECT_EQ(foundation::fields::ToJson(s), foundation::fields::ToJson(defaults));
    EXPECT_EQ(s.LogDelay, 4);
    EXPECT_EQ(s.IAPPrefix, "aa_");
    EXPECT_EQ(s.BannerType, AdSizeType::AnchoredAdaptive);
    EXPECT_FLOAT_EQ(s.BoostSpeedFactor, 1.5f);
    EXPECT_EQ(s.DailyQuestsRefreshTime, 86400);
    EXPECT_TRUE(s.CheckFreeSpace);
    // The loaded group comes from the "grp" member of the settings, which is absent here, and not
    // from the saved preference, which is 1.
    EXPECT_EQ(d.LoadedGroup(), 0);
    EXPECT_EQ(s.GetDeleteConfirmStringForLang("de"), "OK");
}

TEST_F(TablesFixture, WithoutASettingsFileThereIsNoBlock) {
    const auto& d = Load();
    // A missing file gives a null block, unlike the file with an empty object, so callers must
    // test the pointer before reading a setting.
    EXPECT_EQ(d.Settings(), nullptr);
    EXPECT_EQ(d.LoadedGroup(), 0);
}

TEST_F(TablesFixture, SettingsBuildTheDeletionWordsAndTheToxicLevels) {
    File("sett", R"({"grp":4,"delete_confirm_langs":{"de":{"confirm":"X"},"fr":{}},
                     "poisoning":[{"time":0,"catching_speed":100},{"time":60,"catching_speed":80,"move_speed":50},
                                  {"time":120,"catching_radius":40},{"time":300}],
                     "kill_offer_id":[{"id":7},{"id":9}]})");
    const auto& d = Load();
    const Settings& s = *d.Settings();
    EXPECT_EQ(d.LoadedGroup(), 4);
    EXPECT_EQ(s.GetDeleteConfirmStringForLang("de"), "X");
    // A language entry without a "confirm" word falls back to "OK", just as a language with no
    // entry does.
    EXPECT_EQ(s.GetDeleteConfirmStringForLang("fr"), "OK");
    EXPECT_EQ(s.KillOfferIds, (std::vector<ObjectId<std::int32_t>>{{7}, {9}}));
    ASSERT_TRUE(s.GetToxicZoneSetting(2));
    // Levels are counted from 0, so 2 is the entry with time 120. Index 3 gives null although the
    // list has four entries, while the modifiers below do read that last entry.
    EXPECT_EQ(s.GetToxicZoneSetting(2)->Time, 120);
    EXPECT_EQ(s.GetToxicZoneSetting(3), nullptr);
    EXPECT_EQ(s.GetToxicZoneSetting(-1), nullptr);
    // The first argument picks the percentage and the second the level: 0 reads catching_speed, 80
    // / 100 = 0.8; 4 reads move_speed, 50 / 100 = 0.5; 5 reads catching_radius, 40 / 100 = 0.4. A
    // kind with no percentage, here 1, leaves the value unchanged with 1.0.
    EXPECT_FLOAT_EQ(s.GetToxicZoneUpgradeModifier(0, 1), 0.8f);
    EXPECT_FLOAT_EQ(s.GetToxicZoneUpgradeModifier(4, 1), 0.5f);
    EXPECT_FLOAT_EQ(s.GetToxicZoneUpgradeModifier(5, 2), 0.4f);
    EXPECT_FLOAT_EQ(s.GetToxicZoneUpgradeModifier(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(s.GetToxicZoneUpgradeModifier(0, 9), 0.0f);  // past the list: the last level
}

TEST_F(TablesFixture, AKeptLogLimitOutlivesALaterFileWithoutIt) {
    // The limit is static and outlives the fixture, so it is saved here and put back at the end;
    // otherwise later tests in the same process would see 5.
    const auto before = Settings::MAX_LOCAL_LOGS();
    File("sett", R"({"max_local_logs":5})");
    Load();
    EXPECT_EQ(Settings::MAX_LOCAL_LOGS(), 5);
    File("sett", "{}");
    Load();
    EXPECT_EQ(Settings::MAX_LOCAL_LOGS(), 5);
    Settings::SetMaxLocalLogs(before);
}

TEST_F(TablesFixture, AUnitSplitsItsExperienceFromItsRewardOnce) {
    // The crab's reward mixes experience (item 4) with money (item 1). The ghost has only a quest
    // reward and its own prefab name, and the rock has neither reward.
    File("units", R"({"1":{"id":1,"#id":"Crab","reward":[{"id":4,"cnt":10},{"id":1,"cnt":5}]},
                     "2":{"id":2,"#id":"Ghost","prefab":"Spirit","quest_reward":[{"id":20,"cnt":1}]},
                     "3":{"id":3,"#id":"Rock"}})");
    File("quests", R"({"5":{"id":5,"#id":"Shells","entity":1,"item":20,"need":3},"6":{"id":6,"#id":"Talk"}})");
    const auto& d = Load();
    const UnitData* crab = d.Units().Get("Crab");
    ASSERT_TRUE(crab->Exp());
    // Experience is taken out of the reward list: of the two entries, item 4 is returned here and
    // only item 1 is left in Reward.
    EXPECT_EQ(crab->Exp()->ItemId, 4);
    EXPECT_FLOAT_EQ(crab->Exp()->Count, 10);
    ASSERT_EQ(crab->Reward().size(), 1u);
    EXPECT_EQ(crab->Reward()[0].ItemId, 1);
    // Repeated calls must give the same pointer and must not take a second entry out of the list.
    EXPECT_EQ(crab->Exp(), crab->Exp());
    EXPECT_EQ(crab->Reward().size(), 1u);
    EXPECT_EQ(crab->TemplatePath(), "Units/Crab");
    EXPECT_EQ(crab->IconPath(), "img/Units/Crab");
    EXPECT_FALSE(crab->HasOnlyQuestReward());

    const UnitData* ghost = d.Units().Get(2);
    // A prefab name replaces the code in the template path; the crab has none and uses its code.
    EXPECT_EQ(ghost->TemplatePath(), "Units/Spirit");
    EXPECT_EQ(ghost->Exp(), nullptr);
    EXPECT_TRUE(ghost->HasOnlyQuestReward());

    const Quest* shells = d.Quests().Get(5);
    // The quest needs item 20, which the ghost gives as a quest reward. The crab does not give it,
    // so it is neither needed nor listed by NeedUnit.
    EXPECT_TRUE(shells->IsUnitNeedForQuest(*ghost));
    EXPECT_FALSE(shells->IsUnitNeedForQuest(*crab));
    ASSERT_TRUE(shells->NeedUnit());
    EXPECT_EQ(*shells->NeedUnit(), (std::vector<const UnitData*>{ghost}));
    const Quest* talk = d.Quests().Get(6);
    // Without an item in the quest there is no unit list at all: the result is null, not an empty
    // list.
    EXPECT_EQ(talk->NeedItem(), nullptr);
    EXPECT_EQ(talk->NeedUnit(), nullptr);
    EXPECT_FALSE(talk->IsUnitNeedForQuest(*ghost));
}

TEST_F(TablesFixture, TheBoostSpawnersCrossTheirNamesAndAMissingOneWarnsOnce) {
    File("unit_zones", R"({"1":{"id":1,"#id":"BoostSpeedSpawner","zone":2,"unit":3}})");
    const auto& d = Load();
    // The record with the code "BoostSpeedSpawner" is found by BoostOfferZone, not by
    // BoostSpeedZone. Matching the method names to the codes would break lookups in existing data.
    EXPECT_EQ(d.UnitZones().BoostOfferZone()->Id, 1);
    EXPECT_EQ(d.UnitZones().BoostSpeedZone(), nullptr);
    EXPECT_EQ(d.UnitZones().BoostSpeedZone(), nullptr);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(d.UnitZones().Get(1)->MapZone(), nullptr);  // the zones table is empty: one error
    EXPECT_EQ(d.UnitZones().Get(1)->MapZone(), nullptr);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(TablesFixture, EntitiesNumberTheirLevelsAndGiveQuests) {
    File("entity", R"({"1":{"id":1,"#id":"Quester_Main"},
                      "2":{"id":2,"#id":"Factory_1","data":[{"price":[{"id":1,"cnt":10}],"time":5},{"price":[]},
                           {"speed_up":{"id":1,"cnt":100},"time":3600}]},
                      "3":{"id":3,"#id":"Dock","data":[{"speed_up":{"id":1,"cnt":100},"time":3600}]}})");
    File("quests", R"({"1":{"id":1,"#id":"QuestMain","entity":1},"2":{"id":2,"#id":"Quest_1","entity":1,"parent":1},
                      "3":{"id":3,"#id":"Quest_2","entity":3,"parent":1,"time":3600}})");
    const auto& d = Load();
    const Entity* quester = d.Entities().Get(1);
    // An entity without "data" still gets one level, free and with no build time, so code that
    // asks for level 1 works for it too.
    ASSERT_EQ(quester->Levels.size(), 1u);
    EXPECT_EQ(quester->GetLevelById(1)->Id, 1);
    EXPECT_TRUE(quester->GetLevelById(1)->IsFree());
    EXPECT_EQ(quester->GetLevelById(1)->BuildTime, 0);
    EXPECT_EQ(quester->GetLevelById(1)->Entity, quester);
    EXPECT_EQ(quester->GetLevelById(2), nullptr);
    EXPECT_EQ(quester->GetLevelById(0), nullptr);
    // Quests 1 and 2 both name entity 1; the one given is quest 1.
    EXPECT_EQ(quester->GivingQuest(), d.Quests().MainQuest());

    const Entity* factory = d.Entities().Factory_1();
    ASSERT_EQ(factory, d.Entities().Get(2));
    // Level ids are numbered from 1 by position, as the file holds none. Null means nothing is
    // built yet and leads to level 1; after the last level, 3, there is no next one.
    EXPECT_EQ(factory->GetNextLevel(nullptr)->Id, 1);
    EXPECT_EQ(factory->GetNextLevel(factory->GetLevelById(2))->Id, 3);
    EXPECT_EQ(factory->GetNextLevel(factory->GetLevelById(3)), nullptr);
    EXPECT_TRUE(factory->GetLevelById(2)->IsFree());
    EXPECT_EQ(factory->IconPath(), "img/icons/Factory_1");
    EXPECT_EQ(factory->GivingQuest(), nullptr);

    // Children are found through their "parent" member and come in the order 2, 3.
    EXPECT_EQ(d.Quests().MainQuest()->ChildQuests(), (std::vector<const Quest*>{d.Quests().Get(2), d.Quests().Get(3)}));
    const Quest* repair = d.Quests().Get(3);
    // The price shrinks with the time left: 100 for 3600 seconds gives 100 * 1800 / 3600 = 50. One
    // second would cost about 0.03 and is raised to the least price of 1.
    EXPECT_FLOAT_EQ(repair->GetSpeedUpPriceCount(1800), 50);
    EXPECT_FLOAT_EQ(repair->GetSpeedUpPriceCount(1), 1);
    // A quest without a repair time has nothing to speed up, rather than an endless price.
    Quest timeless = *repair;
    timeless.TimeToEnd = 0;
    EXPECT_EQ(timeless.GetSpeedUpPriceCount(1800), 0);
    EXPECT_EQ(d.Quests().Get(2)->SpeedUpPrice(), nullptr);  // the quester's only level has none
    EXPECT_EQ(log.Lines.size(), 0u);
}

TEST(ToxicZoneSetting, ALevelWithoutATimeHasNoRecoveryFactor) {
    ToxicZoneSetting level;
    level.RecoveryTime = 30;
    level.Time = 60;
    // The factor is recovery time over level time, 30 / 60 = 0.5. A level time of 0 gives 0
    // instead of a division by zero.
    EXPECT_FLOAT_EQ(level.RecoveryDurationFactor(), 0.5f);
    level.Time = 0;
    EXPECT_EQ(level.RecoveryDurationFactor(), 0);
}

TEST(UnitData, AUnitWithoutALeastCatchTimeHasNoHealthLimit) {
    UnitData unit;
    unit.Health = 100;
    unit.MinCatchTime = 4;
    // The limit is health over the least catch time, 100 / 4 = 25 per second.
    EXPECT_EQ(unit.MaxHealthLossPerSecond(), 25.0f);
    unit.MinCatchTime = 0;
    EXPECT_FALSE(unit.MaxHealthLossPerSecond());
}

TEST(Entity, WritesTheGoodColourAsSixHexDigitsRoundingHalvesToEven) {
    // Each channel is multiplied by 255: 0.2 gives 51, hex 33, and 0.5 gives 127.5, which rounds
    // to the even 128, hex 80.
    EXPECT_EQ(ColorToHexRGB({0.2f, 1.0f, 0.5f, 1.0f}), "33FF80");
    // Channels outside 0 to 1 are clamped first, and alpha is not written.
    EXPECT_EQ(ColorToHexRGB({-1.0f, 2.0f, 0.0f, 0.0f}), "00FF00");
}

TEST_F(TablesFixture, LevelsFindTheirNeighboursWithoutLogging) {
    File("levels", R"({"1":{"id":1,"need_exp":30},"2":{"id":2,"need_exp":60},"3":{"id":3}})");
    const auto& d = Load();
    EXPECT_EQ(d.PlayerLevels().Get(1)->NextLevel(), d.PlayerLevels().Get(2));
    EXPECT_EQ(d.PlayerLevels().Get(2)->PrevLevel(), d.PlayerLevels().Get(1));
    // The first and last levels ask for a neighbour that does not exist. That is normal, so the
    // lookup must stay silent, as the empty log at the end proves.
    EXPECT_EQ(d.PlayerLevels().Get(3)->NextLevel(), nullptr);
    EXPECT_EQ(d.PlayerLevels().Get(1)->PrevLevel(), nullptr);
    EXPECT_FLOAT_EQ(d.PlayerLevels().Get(2)->ExpToNext, 60);
    EXPECT_EQ(log.Lines.size(), 0u);
}

TEST_F(TablesFixture, EventTablesFindRatingStagesAndVaultLevels) {
    File("leaderboard_events", R"({"1":{"id":1,"from":0,"to":10},"2":{"id":2,"from":10,"to":100}})");
    File("pb_events", R"({"1":{"id":1,"data":[{"need":10,"capacity":50,"currency_exchange_rate":2,"pos":5}]}})");
    File("events", R"({"1":{"id":1,"#id":"Event_1","data":[{"need":5,"reward":[{"id":1,"cnt":10}]}]}})");
    const auto& d = Load();
    // A stage holds its "from" place but not its "to" place: 10 falls in stage 2 rather than stage
    // 1, and 100 falls in none.
    EXPECT_EQ(d.EventLeaderboard().StageOfPlace(10)->Id, 2);
    EXPECT_EQ(d.EventLeaderboard().StageOfPlace(100), nullptr);
    EXPECT_EQ(d.EventLeaderboard().Get(2)->ToString(), "Leaderboard Stage, from: 10, to 100");
    // An amount of 7 is still below the first level's need of 10 and gives that level.
    EXPECT_EQ(d.PBEvent().Get(1)->LevelAt(7)->Pos, 5);
    EXPECT_FLOAT_EQ(d.Events().Get(1)->Stages[0].NeedCount, 5);
}

TEST_F(TablesFixture, AWrongTypeOrANonIntegerKeyMakesTheFileUnreadable) {
    File("units", R"({"1":{"id":1,"#id":"Crab","health":"lots"}})");
    File("zones", R"({"first":{"id":1}})");
    File("quests", R"({"1":{"id":1,"#id":"QuestMain","unknown":[1,2]}})");
    const auto& d = Load();
    // One bad value or key empties the whole table, not just its record, and costs one error per
    // file. An unknown member, as in the quests text, is ignored.
    EXPECT_EQ(d.Units().Size(), 0u);
    EXPECT_EQ(d.Zones().Size(), 0u);
    EXPECT_EQ(d.Quests().Size(), 1u);
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.Contains("[FileResourcesLoader] Bad file Static/grp_1/units"));
}

} // namespace
} // namespace game
