/*
 * Checks the load of a whole static data set: which group is played, which file each table comes
 * from, and what remains after a failure. A load reads the group from the preferences, goes
 * through the table files and one text file, and falls back to group 1 for a file its own group
 * cannot supply. The new set replaces the old one only if it is accepted as a whole. A load may
 * pause between files to wait for a frame, so the later tests hold those frames and resolve them
 * by hand to interrupt, supersede or finish it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "support/game/LogCapture.h"
#include "support/game/StaticFileSourceMemory.h"
#include "support/game/StaticPrefsMemory.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/StaticDataFileName.h"

namespace game {
namespace {

// A data set without the item Money1 is refused, so each group needs at least this record to load.
const char* ITEMS = R"({"1":{"id":1,"#id":"Money1"}})";

struct StaticDataFixture : ::testing::Test {
    StaticFileSourceMemory source;
    StaticPrefsMemory prefs;
    // The services hold a bare pointer to this store, so it has to outlive any load that still
    // reads from it.
    std::unique_ptr<FileResourcesLoader> files;
    LogCapture log;
    StaticDataServices services;

    void SetUp() override {
        source.Resources["Static/reg_groups"] = R"({"a":{"id":1,"ver":1},"b":{"id":3,"ver":0}})";
        for (int g : {1, 3}) {
            File(g, "items", ITEMS);
            // The group number is written into the texts and the settings, so a test can tell
            // which group's copy was read. Units and French texts exist only in group 1, which
            // makes group 3 fall back for units.
            File(g, "lang_en", R"({"lang":{"hello":"Hello )" + std::to_string(g) + R"("}})");
            File(g, "sett", R"({"grp":)" + std::to_string(g) + "}");
        }
        File(1, "units", R"({"1":{"id":1,"#id":"Crab"}})");
        File(1, "lang_fr", R"({"lang":{"hello":"Bonjour"}})");
    }
    void File(int group, const std::string& name, const std::string& text) {
        source.Resources["Static/grp_" + std::to_string(group) + "/" + name] = text;
    }
    // Each call puts a new file store in place of the last one. To keep an earlier StaticData
    // usable, move its store out of the fixture first.
    std::unique_ptr<StaticData> Make() {
        files = std::make_unique<FileResourcesLoader>(source);
        services.Files = files.get();
        services.Prefs = &prefs;
        return std::make_unique<StaticData>(services);
    }
    // Every read of the clock moves it on by a quarter second, so each file takes longer
    // than a stretch and the load waits for a frame after it; the test resolves the frames.
    double clock = 0;
    // Promises handed to a waiting load, oldest first. The load goes on only when a test resolves
    // one.
    std::deque<foundation::Promise<void>> frames;
    void SlowClockAndHeldFrames() {
        services.RealTime = [this] { return clock += 0.25; };
        services.NextFrame = [this] {
            frames.emplace_back();
            return frames.back();
        };
    }
    int WarningsAbout(const std::string& part) {
        int n = 0;
        for (const auto& [level, text] : log.Lines) n += level == foundation::LogLevel::Warning && text.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(StaticDataFixture, AFileMissingInItsGroupLoadsFromGroupOneWithOneWarning) {
    prefs.Values["grp"] = 3;
    auto data = Make();
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    EXPECT_EQ(data->LoadedGroup(), 3);
    ASSERT_EQ(data->Units().Size(), 1u);
    // Group 3 is listed in reg_groups but has no units file, so the load itself retries with group
    // 1 and warns once. Items and texts exist in group 3 and give no warning.
    EXPECT_EQ(WarningsAbout("'units' load failed from group 3, try load from group 1"), 1);
    EXPECT_EQ(WarningsAbout("'items'"), 0);
    EXPECT_EQ(data->Localization().at("hello"), "Hello 3");
}

TEST_F(StaticDataFixture, AGroupWithoutResourcesReadsGroupOnesBuiltInsAndItsOwnDownloads) {
    // This group is absent from reg_groups. The store already maps its built-in files to group 1,
    // so nothing fails to load and no fallback warning appears, unlike in group 3.
    prefs.Values["grp"] = 7;
    source.Files["grp_7/units.json"] = R"({"1":{"id":1,"#id":"Crab"},"2":{"id":2,"#id":"Seal"}})";
    source.Files["grp_7/files_crc.json"] = R"({"units":4,"model_data":9})";
    source.Files["grp_7/model_data.json"] = R"({"ver":9,"time":77})";
    auto data = Make();
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    EXPECT_EQ(data->Group(), 7);
    EXPECT_EQ(data->LoadedGroup(), 1);  // group 1's settings block
    // Two records show that the download was read, because group 1's built-in units have only one.
    EXPECT_EQ(data->Units().Size(), 2u);
    EXPECT_EQ(data->Versions().Get("units"), 4);
    EXPECT_EQ(data->ModelVersionData(), (ModelVersionData{9, 77}));
    EXPECT_EQ(WarningsAbout("'units'"), 0);
    EXPECT_EQ(WarningsAbout("'items'"), 0);
}

TEST_F(StaticDataFixture, AMissingGroupPreferenceLoadsGroupOne) {
    prefs.Values["grp"] = 3;
    auto data = Make();
    // The preference is 3 while the object is built and gone before the load. Getting group 1
    // shows that the load reads the preference again.
    prefs.Values.clear();
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    EXPECT_EQ(data->Group(), 1);
    EXPECT_EQ(data->LoadedGroup(), 1);
}

TEST_F(StaticDataFixture, TheEditorPlaysGroupOneAndTheRulesKeepTheGroup) {
    source.Resources["Static/user_group"] = R"({"1":{"id":1,"set_grp":3,"payer":true}})";
    prefs.Values["grp"] = 3;
    auto data = Make();
    data->UpdateGroupByStaticRules(false);
    EXPECT_EQ(data->Group(), 3);
    // With true the group becomes 1 and is also written to the preferences. With false it stayed
    // 3, which is also the group the rule above names.
    data->UpdateGroupByStaticRules(true);
    EXPECT_EQ(data->Group(), 1);
    EXPECT_EQ(prefs.Values["grp"], 1);
}

TEST(StaticDataFileName, NamesTheTextFileOfAKnownWellFormedLocaleOnly) {
    const std::vector<std::string> langs = {"en", "fr", "pt-br"};
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "lang_fr"},   {"FR", "lang_fr"},     {"pt-BR", "lang_pt-br"}, {"de", "lang_en"},
        {"../x", "lang_en"}, {"fr/../x", "lang_en"}, {"", "lang_en"},         {"f", "lang_en"},
    };
    // The locale is put in lower case, so "pt-BR" finds "pt-br". An unlisted or malformed one,
    // such as "fr/../x", gives the English file, and no part of it reaches the file name.
    for (const auto& [locale, file] : cases) EXPECT_EQ(StaticDataFileName::LANG(locale, langs), file) << locale;
    // A list entry that is no locale code never becomes a file name.
    EXPECT_EQ(StaticDataFileName::LANG("../x", {"../x"}), "lang_en");
    // The 20 table files plus one text file, which comes last.
    EXPECT_EQ(StaticDataFileName::ALL("fr", langs).size(), 21u);
    EXPECT_EQ(StaticDataFileName::ALL("fr", langs).back(), "lang_fr");
}

TEST(StaticDataFileName, ListsTheTableFilesInLoadOrder) {
    const auto& names = StaticDataFileName::TABLES();
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "items");
    EXPECT_EQ(names[1], "sett");
    EXPECT_EQ(names.back(), "pb_events");
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string(StaticDataFileName::LANG_PREFIX)), 0);
}

TEST_F(StaticDataFixture, ALocaleWithoutTextsLoadsTheEnglishOnes) {
    prefs.Values["grp"] = 1;
    services.Locale = [] { return std::string("fr"); };
    services.AvailableLangs = [] { return std::vector<std::string>{"en", "fr"}; };
    auto data = Make();
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    EXPECT_EQ(data->Localization().at("hello"), "Bonjour");

    services.Locale = [] { return std::string("de"); };
    // With no language list a locale cannot be matched, so the English texts are loaded.
    services.AvailableLangs = {};
    auto english = Make();
    ASSERT_TRUE(english->GetStaticData().IsResolved());
    EXPECT_EQ(english->Localization().at("hello"), "Hello 1");
}

TEST_F(StaticDataFixture, TextsWithoutTheirMemberLeaveTheDictionaryEmptyAndTheGamePlayable) {
    prefs.Values["grp"] = 1;
    File(1, "lang_en", R"({"texts":{}})");
    // The stale entry is there so that an empty map afterwards proves the callback ran and passed
    // on an empty dictionary.
    std::unordered_map<std::string, std::string> given = {{"stale", "x"}};
    services.OnLocalization = [&](const auto& texts) { given = texts; };
    auto data = Make();
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    EXPECT_TRUE(data->Localization().empty());
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("No texts in 'lang_en'"));
    EXPECT_EQ(data->Items().Size(), 1u);
}

TEST_F(StaticDataFixture, ADataSetWithoutTheSoftCurrencyIsRefusedAndTheOldTablesStay) {
    prefs.Values["grp"] = 1;
    auto data = Make();
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    // Money1 is now missing from group 1, which has no other group to fall back to, so the load
    // must be rejected.
    File(1, "items", R"({"2":{"id":2,"#id":"Money2"}})");
    files = std::make_unique<FileResourcesLoader>(source);
    services.Files = files.get();
    StaticData fresh(services);
    auto failed = fresh.GetStaticData();
    ASSERT_TRUE(failed.IsRejected());
    try {
        // The promise keeps the failure as an exception pointer, so it has to be thrown again to
        // read its message.
        std::rethrow_exception(failed.Error());
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("\"Money1\""), std::string::npos) << e.what();
    }
    // The file lock is released after a failed load too. Otherwise whoever waits for it would wait
    // for good.
    EXPECT_TRUE(fresh.StaticFilesLock().IsResolved());
    EXPECT_EQ(fresh.Items().Size(), 0u);
    EXPECT_EQ(fresh.LoadedGroup(), 0);
}

TEST_F(StaticDataFixture, ABadRecordInATypedTableMakesOnlyItsFileUnreadable) {
    struct Case {
        const char* file;
        const char* good;  // group 1's copy
        const char* bad;   // group 3's copy
        std::function<std::size_t(const StaticData&)> size;
    };
    // Each bad copy is well-formed JSON with a record the typed table cannot read, so the failure
    // comes from building the table and not from parsing the text.
    const Case cases[] = {
        {"items", R"({"1":{"id":1,"#id":"Money1"},"2":{"id":2,"#id":"Money2"}})",
         R"({"1":{"id":1,"#id":"Money1"},"2":{"id":"two"}})", [](const StaticData& d) { return d.Items().Size(); }},
        {"drops", R"({"1":{"id":"1","condition":1,"it":{"1":"items:1"},"cnt":{"1":5},"prc":{"1":1}}})",
         R"({"1":{"id":"1","it":{"1":"items:1"},"prc":{"1":5}}})", [](const StaticData& d) { return d.Drops().Size(); }},
        {"shop", R"({"1":{"id":1,"#id":"Boost","item":1}})", R"({"1":{"id":"x"}})",
         [](const StaticData& d) { return d.Shop().Size(); }},
        {"upgrades", R"({"3":{"id":3,"#id":"U","max_level":{"1":1},"reward":[]}})", R"({"3":{"id":3,"#id":"U"}})",
         [](const StaticData& d) { return d.Upgrades().Size(); }},
        {"advert_offers", R"({"1":{"id":1,"#id":"Late"}})", R"({"1":{"id":1,"start_coef":"high"}})",
         [](const StaticData& d) { return d.ItemOffers().Size(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        File(1, c.file, c.good);
        File(3, c.file, c.bad);
        prefs.Values["grp"] = 3;
        log.Clear();
        auto data = Make();
        auto done = data->GetStaticData();
        ASSERT_TRUE(done.IsResolved());
        // Group 3's items hold one good record beside the bad one. A size of 2 shows that the
        // whole file came from group 1 and that the good record was not kept on its own.
        EXPECT_EQ(c.size(*data), std::string(c.file) == "items" ? 2u : 1u);
        EXPECT_EQ(data->LoadedGroup(), 3) << "the other files still come from group 3";
        EXPECT_TRUE(log.Contains("Bad file Static/grp_3/" + std::string(c.file)));
        EXPECT_EQ(WarningsAbout("'" + std::string(c.file) + "' load failed from group 3"), 1);
        // Without the bad copy, later cases find this file merely missing in group 3 and read the
        // good one from group 1.
        source.Resources.erase("Static/grp_3/" + std::string(c.file));
    }
}

TEST_F(StaticDataFixture, AReloadWithABadUpgradeRecordReplacesEveryOtherTable) {
    prefs.Values["grp"] = 1;
    auto data = Make();
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    File(1, "lang_en", R"({"lang":{"hello":"Hi again"}})");
    File(1, "units", R"({"1":{"id":1,"#id":"Crab"},"2":{"id":2,"#id":"Seal"}})");
    // The record lacks max_level, and the group is already 1, so there is no other copy to try.
    // The table ends up empty while the load still succeeds.
    File(1, "upgrades", R"({"3":{"id":3,"#id":"U"}})");
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    EXPECT_EQ(data->Localization().at("hello"), "Hi again");
    EXPECT_EQ(data->Units().Size(), 2u);
    EXPECT_EQ(data->Upgrades().Size(), 0u);
    EXPECT_TRUE(log.Contains("Bad file Static/grp_1/upgrades"));
}

TEST_F(StaticDataFixture, AFailedReloadKeepsTheWholeOldDataSet) {
    prefs.Values["grp"] = 1;
    source.Resources["Static/grp_1/files_crc"] = R"({"units":2})";
    int given = 0;
    services.OnLocalization = [&](const auto&) { ++given; };
    auto data = Make();
    ASSERT_TRUE(data->GetStaticData().IsResolved());
    ASSERT_EQ(given, 1);
    // Only this change makes the set unacceptable. The other files are valid and different, so a
    // single new value in the checks below would reveal a set that was half replaced.
    File(1, "items", R"({"2":{"id":2,"#id":"Money2"}})");
    File(1, "lang_en", R"({"lang":{"hello":"Hi again"}})");
    File(1, "sett", R"({"grp":5})");
    File(1, "units", R"({"1":{"id":1,"#id":"Crab"},"2":{"id":2,"#id":"Seal"}})");
    ASSERT_TRUE(data->GetStaticData().IsRejected());
    // The texts are handed out only once a set is accepted, so the failed load must not call this
    // again.
    EXPECT_EQ(given, 1);
    EXPECT_EQ(data->Localization().at("hello"), "Hello 1");
    EXPECT_EQ(data->LoadedGroup(), 1);
    EXPECT_EQ(data->Versions().Get("units"), 2);
    EXPECT_EQ(data->Units().Size(), 1u);
    ASSERT_TRUE(data->Money1());
    EXPECT_TRUE(data->StaticFilesLock().IsResolved());
}

TEST_F(StaticDataFixture, ALoadWhoseRootIsReplacedWhileItWaitsForAFrameStopsQuietly) {
    prefs.Values["grp"] = 1;
    SlowClockAndHeldFrames();
    auto old = Make();
    bool settled = false;
    old->GetStaticData().Finally([&] { settled = true; });
    ASSERT_EQ(frames.size(), 1u);
    // The next load builds a new root (on a new file store) and drops the old one.
    auto oldFiles = std::move(files);
    auto fresh = Make();
    // The old root goes before its store, while its load is still waiting for a frame.
    old.reset();
    oldFiles.reset();
    // The load continues here after its root is gone, so it has to notice that before it touches
    // the tables or the store.
    frames.front().Resolve();
    frames.pop_front();
    // The promise of a stopped load neither resolves nor rejects, so callers must not count on
    // Finally for cleanup in this case.
    EXPECT_FALSE(settled);
    EXPECT_TRUE(frames.empty()) << "the stopped parse asks for no more frames";

    auto done = fresh->GetStaticData();
    while (!frames.empty()) {
        // Resolving runs the load at once up to its next wait, which adds a new promise to the
        // deque. The promise is therefore copied and removed first, or the wrong one could be
        // popped.
        auto frame = frames.front();
        frames.pop_front();
        frame.Resolve();
    }
    ASSERT_TRUE(done.IsResolved());
    EXPECT_EQ(fresh->Units().Size(), 1u);
}

TEST_F(StaticDataFixture, ASecondLoadOfOneRootSupersedesTheFirst) {
    prefs.Values["grp"] = 1;
    SlowClockAndHeldFrames();
    std::vector<std::string> steps;
    services.LoadProgressLog = [&](const std::string& step) { steps.push_back(step); };
    auto data = Make();
    auto first = data->GetStaticData();
    // The first load's frame is set aside so that it can be resolved after the second load has
    // begun, which is when the first one has to find out that it was superseded.
    auto firstFrame = frames.front();
    frames.pop_front();
    auto second = data->GetStaticData();
    firstFrame.Resolve();
    while (!frames.empty()) {
        auto frame = frames.front();
        frames.pop_front();
        frame.Resolve();
    }
    EXPECT_TRUE(first.IsPending());
    ASSERT_TRUE(second.IsResolved());
    // This step is logged once the files have been read. The first load never gets that far, so
    // only the second one logs it.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "static parse start"), 1);
    EXPECT_TRUE(data->StaticFilesLock().IsResolved());
}

TEST_F(StaticDataFixture, AFastLoadReportsNoProgress) {
    prefs.Values["grp"] = 1;
    int frames = 0;
    // The clock stands still, so no stretch of work ever runs out and the load finishes without a
    // single frame or progress report.
    services.RealTime = [] { return 10.0; };
    services.NextFrame = [&] {
        ++frames;
        return foundation::Promise<void>::Resolved();
    };
    auto data = Make();
    std::vector<float> progress;
    ASSERT_TRUE(data->GetStaticData([&](float f) { progress.push_back(f); }).IsResolved());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(frames, 0);
}

TEST_F(StaticDataFixture, ASlowLoadYieldsFramesReportsProgressAndHoldsTheFileLock) {
    prefs.Values["grp"] = 1;
    SlowClockAndHeldFrames();
    std::vector<std::string> steps;
    services.LoadProgressLog = [&](const std::string& step) { steps.push_back(step); };
    auto data = Make();
    std::vector<float> progress;
    auto done = data->GetStaticData([&](float f) { progress.push_back(f); });
    EXPECT_TRUE(done.IsPending());
    // Until the load is done the lock stays pending, which tells others that the static files are
    // in use.
    EXPECT_TRUE(data->StaticFilesLock().IsPending());
    EXPECT_EQ(steps, (std::vector<std::string>{"static load start"}));
    int pumped = 0;
    while (!frames.empty()) {
        auto frame = frames.front();
        frames.pop_front();
        frame.Resolve();
        ++pumped;
    }
    ASSERT_TRUE(done.IsResolved());
    // One frame for each of the 21 files, the 20 tables and lang_en. Tables with no file in the
    // fixture count as well.
    EXPECT_EQ(pumped, 21);
    ASSERT_EQ(progress.size(), 21u);
    EXPECT_FLOAT_EQ(progress.front(), 0.0f);
    // Progress is the number of files done before the pause divided by 21. It runs from 0/21 to
    // 20/21 and never reports 1, so the end of a load is known only from the promise.
    EXPECT_FLOAT_EQ(progress.back(), 20.0f / 21.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(data->StaticFilesLock().IsResolved());
    EXPECT_EQ(steps, (std::vector<std::string>{"static load start", "static parse start"}));
    EXPECT_EQ(data->Units().Size(), 1u);
}

} // namespace
} // namespace game
