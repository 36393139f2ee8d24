/*
 * Loads the game's own data set from the source tree and checks it as a whole: the tables load
 * without log lines, links between records resolve, and both languages have the same keys. The
 * fixture chains a directory source, a file loader and preferences held in memory, and Load sets
 * the group before it builds a StaticData on them. Further tests cover the fallback from group 2
 * to group 1, the placing of a new device, and how fast the first levels come. The log capture is
 * part of the result, since a complaint during loading or lookup fails the tests that compare its
 * line count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "BuildConfig.h"
#include "support/game/LogCapture.h"
#include "support/game/StaticPrefsMemory.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/StaticDataFileName.h"
#include "game/data/static/StaticFileSourceDirectory.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The game's own data set, read from the source tree with an empty data directory.
struct BuiltInData : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dataDir = fs::temp_directory_path() / ("static-builtin-" + std::to_string(::getpid()));
    StaticFileSourceDirectory source{GAME_SOURCE_ASSETS_DIR, dataDir};
    // Built from source, which must therefore stay declared above it.
    FileResourcesLoader files{source};
    StaticPrefsMemory prefs;
    LogCapture log;

    void TearDown() override { fs::remove_all(dataDir); }

    std::unique_ptr<StaticData> Load(int group, const std::string& locale = "en") {
        // This preference selects the group, so it has to be set before StaticData reads it.
        prefs.Values["grp"] = group;
        StaticDataServices services;
        // The services point at members of the fixture, so the returned data must not outlive the
        // test.
        services.Files = &files;
        services.Prefs = &prefs;
        services.Locale = [locale] { return locale; };
        auto data = std::make_unique<StaticData>(services);
        auto done = data->GetStaticData();
        // The files are read directly, so the promise must be settled as soon as the call returns.
        EXPECT_TRUE(done.IsResolved());
        return data;
    }
};

const Json& At(const Json& record, const char* key) {
    // A missing key gives a reference to this shared null value. Callers can pass the result
    // straight on, and ExpectItemCounts takes null as "no list".
    static const Json none;
    auto it = record.find(key);
    return it == record.end() ? none : *it;
}

void ExpectItem(const StaticData& data, std::int32_t id, const std::string& where) {
    EXPECT_TRUE(data.Items().Get(id, false)) << where << " names the missing item " << id;
}

void ExpectItemCounts(const StaticData& data, const Json& list, const std::string& where) {
    if (list.is_null()) return;
    // A failed assertion leaves this helper and not the calling test, which goes on with its next
    // record.
    ASSERT_TRUE(list.is_array()) << where;
    // An entry without an "id" is looked up as item 0, so it is reported unless such an item
    // exists.
    for (const auto& c : list) ExpectItem(data, c.value("id", 0), where);
}

void ExpectItemCounts(const StaticData& data, const std::vector<ItemCount>& list, const std::string& where) {
    for (const auto& c : list) ExpectItem(data, c.ItemId, where);
}

TEST_F(BuiltInData, LoadsGroupOneWithoutAnyComplaint) {
    auto data = Load(1);
    EXPECT_EQ(log.Lines.size(), 0u) << (log.Lines.empty() ? "" : log.Lines.front().second);
    EXPECT_EQ(data->LoadedGroup(), 1);
    EXPECT_EQ(data->ModelVersionData(), (ModelVersionData{1, 1767225600}));
    // Each listed table must have a version above 0. Both language files must too, although this
    // load uses English texts.
    for (const auto& name : StaticDataFileName::TABLES()) EXPECT_GT(data->Versions().Get(name), 0) << name;
    EXPECT_GT(data->Versions().Get("lang_en"), 0);
    EXPECT_GT(data->Versions().Get("lang_ru"), 0);

    EXPECT_GE(data->Units().Size(), 6u);
    EXPECT_EQ(data->Zones().Size(), 3u);
    EXPECT_EQ(data->MapDatas().Size(), 1u);
    for (const char* code : {"Money1", "Money2", "Money3", "Exp", "speed_boost", "xp_boost", "money1_boost", "catch_boost",
                             "offer_boost", "EventItem_1"})
        EXPECT_TRUE(data->Items().Get(code, false)) << code;
    for (const char* code : {"HomeBase", "Upgrades", "UpgradeMarket_1", "Factory_1", "BotShop", "CurrencyChanger",
                             "Quester_Main", "Quester_Rocket_Main"})
        EXPECT_TRUE(data->Entities().Get(code, false)) << code;
    EXPECT_TRUE(data->Quests().MainQuest());
    EXPECT_TRUE(data->Quests().ShipQuest());
    EXPECT_TRUE(data->Quests().FirstPirate());
    EXPECT_TRUE(data->Units().BoostSpeed());
    EXPECT_TRUE(data->Units().BoostOffer());
    ASSERT_TRUE(data->UnitZones().BoostSpeedZone());
    // Compares pointers: the zone must lead to the same unit record that the unit table gives out.
    EXPECT_EQ(data->UnitZones().BoostSpeedZone()->Unit(), data->Units().BoostSpeed());
    ASSERT_TRUE(data->UnitZones().BoostOfferZone());
    EXPECT_EQ(data->UnitZones().BoostOfferZone()->Unit(), data->Units().BoostOffer());
    EXPECT_EQ(data->Settings()->ToxicZoneSettings.size(), 4u);
    // One zone must have both a time and a price. Two zones with one of them each would not do.
    EXPECT_TRUE(std::any_of(data->Zones().All().begin(), data->Zones().All().end(),
                            [](const auto& z) { return z.second.Time > 0 && !z.second.NeedItems.empty(); }))
        << "a toxic zone with a gate price";
    // Asked again because the lookups above could have logged something themselves.
    EXPECT_EQ(log.Lines.size(), 0u);
}

// Walks through the tables and follows the ids in their records. Links that may be absent are
// tested for a value first, the others must resolve in each record. The where text names the
// record in a failure message, as one run visits very many.
TEST_F(BuiltInData, EveryLinkBetweenRecordsResolves) {
    auto data = Load(1);
    const StaticData& d = *data;
    const Settings& s = *d.Settings();
    ExpectItemCounts(d, s.StartItems, "start items");
    ExpectItemCounts(d, s.DailyQuestsRewardForAll, "daily reward");
    for (const auto& k : s.KillOfferIds) EXPECT_TRUE(d.BankPacks().Get(k.Id, false)) << "kill offer " << k.Id;
    EXPECT_TRUE(d.BankPacks().Get(s.OneTimeOfferId, false));

    for (const auto& [id, item] : d.Items().All()) {
        const std::string where = "item " + std::to_string(id);
        // The key in the table and the id inside the record are separate values and must agree.
        EXPECT_EQ(item.Id, id) << where;
        if (item.DropId > 0) { EXPECT_TRUE(d.Drops().GetDrop(item.DropId)) << where; }
    }
    for (const auto& [id, drop] : d.Drops().All()) {
        // The record keeps its id as text, so the numeric key is converted before comparing.
        EXPECT_EQ(drop.Id, std::to_string(id));
        EXPECT_FALSE(drop.DropItems.empty()) << "drop " << id;
        for (const auto& entry : drop.DropItems) {
            const std::string where = "drop " + std::to_string(id) + " entry " + entry.Id;
            // An entry gives either an item or another drop. The item is checked first, and an
            // entry with neither is a failure.
            if (entry.ItemId != 0) ExpectItem(d, entry.ItemId, where);
            else if (entry.DropId != 0) { EXPECT_TRUE(entry.Drop()) << where; }
            else { ADD_FAILURE() << where; }
        }
        // No drop of the data set contains itself, and every listing ends.
        LogCapture quiet;
        // Called for what it logs while following nested drops. Its result is not needed.
        drop.GetAllDropItems();
        EXPECT_EQ(quiet.Errors(), 0) << "drop " << id;
    }
    for (const auto& [id, e] : d.Entities().All()) {
        const std::string where = "entity " + e.ModelId;
        if (e.ItemId) { EXPECT_TRUE(e.Item()) << where; }
        if (e.ZoneId) { EXPECT_TRUE(e.MapZone()) << where; }
        if (e.UpgradeId) { EXPECT_TRUE(e.UpgradeData()) << where; }
        // An assertion here ends the whole test, so records after an entity without levels stay
        // unchecked in that run.
        ASSERT_FALSE(e.Levels.empty()) << where;
        for (const auto& level : e.Levels) {
            ExpectItemCounts(d, level.Price, where);
            if (level.SpeedUpPrice) ExpectItem(d, level.SpeedUpPrice->ItemId, where);
        }
    }
    for (const auto& [id, u] : d.Units().All()) {
        ExpectItemCounts(d, u.Reward(), u.ModelId);
        ExpectItemCounts(d, u.QuestReward, u.ModelId);
        EXPECT_TRUE(u.Behaviour == UnitBehaviour::NORMAL || u.Behaviour == UnitBehaviour::ESCAPER ||
                    u.Behaviour == UnitBehaviour::ATTACKER)
            << u.ModelId;
    }
    for (const auto& [id, z] : d.UnitZones().All()) {
        // Unlike the entity links above, these two have no condition: each unit zone needs a map
        // zone and a unit.
        EXPECT_TRUE(z.MapZone()) << z.ModelId;
        EXPECT_TRUE(z.Unit()) << z.ModelId;
    }
    for (const auto& [id, z] : d.Zones().All()) ExpectItemCounts(d, z.NeedItems, z.ModelId);
    for (const auto& [id, q] : d.Quests().All()) {
        const std::string where = "quest " + q.ModelId;
        EXPECT_TRUE(q.QuestGiverEntity()) << where;
        if (q.NeedEntityId) { EXPECT_TRUE(q.QuestNeedEntity()) << where; }
        if (q.ParentId) { EXPECT_TRUE(q.ParentQuest()) << where; }
        if (q.PreviousId) { EXPECT_TRUE(q.PreviousQuest()) << where; }
        ExpectItemCounts(d, q.Reward, where);
        // A quest that asks for an item needs the item record and at least one unit that drops it,
        // otherwise the player could not finish it.
        if (q.ItemId) {
            ASSERT_TRUE(q.NeedItem()) << where;
            EXPECT_FALSE(q.NeedUnit()->empty()) << where << ": no unit drops its item";
        }
        // A quest with a running time must also have a price for shortening it.
        if (q.TimeToEnd > 0) { EXPECT_TRUE(q.SpeedUpPrice()) << where; }
    }
    for (const auto& [id, dq] : d.DailyQuests().All()) {
        // Daily quest ids have to lie between 1 and 5, both ends included.
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 5);
        EXPECT_FALSE(dq.TargetFormula.empty());
        for (const auto& r : dq.Reward) ExpectItem(d, r.ItemId, "daily quest");
    }
    for (const auto& [id, uq] : d.UnitQuests().All()) {
        EXPECT_TRUE(uq.Unit()) << "unit quest " << id;
        for (const auto& level : uq.Levels) ExpectItemCounts(d, level.Reward, "unit quest");
    }
    for (const auto& [id, up] : d.Upgrades().All()) {
        const std::string where = "upgrade " + up.ModelId;
        EXPECT_TRUE(up.Entity()) << where;
        for (const auto& price : up.Prices) ExpectItem(d, price.ItemId, where);
        // Checked before the loop, which would otherwise pass over an upgrade without rewards in
        // silence.
        ASSERT_TRUE(up.Reward) << where;
        EXPECT_FALSE(up.MaxLevel.empty()) << where;
        for (const auto& r : up.Rewards()) {
            // The back pointer must lead to this very record in the table and not to a copy of it.
            EXPECT_EQ(r.Upgrade, &up) << where;
            EXPECT_FALSE(r.Formula.empty()) << where;
        }
        // Every formula builds, and the prices at the first level are payable.
        LogCapture quiet;
        // Builds the formulas now, so that one with an error is caught here and not when a player
        // first meets it.
        up.ForceCreateExpression();
        EXPECT_EQ(quiet.Errors(), 0) << where;
        // Asks for the first purchase: with a default level of 0 this is the price of level 1 at
        // the lowest entity level.
        EXPECT_FALSE(up.GetPrice(up.DefaultLevel + 1, up.MinEntityLevel())->empty()) << where;
    }
    for (const auto& [id, shop] : d.Shop().All()) {
        const std::string where = "shop " + shop.ModelId;
        ExpectItem(d, shop.ItemId, where);
        if (shop.EntityId) { EXPECT_TRUE(d.Entities().Get(shop.EntityId, false)) << where; }
        if (shop.BankItemId) { EXPECT_TRUE(d.Bank().Get(shop.BankItemId, false)) << where; }
        ExpectItemCounts(d, shop.Prices, where);
        LogCapture quiet;
        // A shop record may have no count formula, in which case there is nothing to build.
        if (const auto* formula = shop.ItemCountFormula()) formula->ForceCreateExpression();
        EXPECT_EQ(quiet.Errors(), 0) << where;
    }
    for (const auto& [id, bank] : d.Bank().All()) {
        // A bank record without "sn_data" gives the null value from At, and the loop then has
        // nothing to visit.
        for (const auto& [sn, snData] : At(bank.Data, "sn_data").items()) {
            ExpectItemCounts(d, At(snData, "items"), "bank " + std::to_string(id));
            // A drop of 0 means none, the same as a missing field.
            if (int drop = snData.value("drop", 0)) { EXPECT_TRUE(d.Drops().GetDrop(drop)); }
        }
    }
    for (const auto& [id, pack] : d.BankPacks().All()) {
        const std::string where = "bank pack " + std::to_string(id);
        // These fields are optional. Testing for the key and not for a value means that a position
        // of 0 is looked up too, whereas an "event" of 0 below counts as no event.
        if (pack.Data.contains("bank_pos")) { EXPECT_TRUE(d.Bank().Get(At(pack.Data, "bank_pos").get<int>(), false)) << where; }
        if (pack.Data.contains("shop_pos")) { EXPECT_TRUE(d.Shop().Get(At(pack.Data, "shop_pos").get<int>(), false)) << where; }
        if (pack.Data.contains("upgrades")) { EXPECT_TRUE(d.Upgrades().Get(At(pack.Data, "upgrades").get<int>(), false)) << where; }
        if (int e = pack.Data.value("event", 0)) { EXPECT_TRUE(d.Events().Get(e, false)) << where; }
        ExpectItemCounts(d, At(pack.Data, "items"), where);
    }
    for (const auto& [id, offer] : d.ItemOffers().All()) {
        for (const auto& c : offer.Items) ExpectItem(d, c.ItemId, "advert offer");
        for (int u : offer.UpgradeIds) EXPECT_TRUE(d.Upgrades().Get(u, false));
    }
    for (const auto& [id, e] : d.Events().All())
        for (const auto& stage : e.Stages) ExpectItemCounts(d, stage.Reward, "event");
    for (const auto& [id, stage] : d.EventLeaderboard().All()) ExpectItemCounts(d, stage.Reward, "rating stage");
    for (const auto& [id, pb] : d.PBEvent().All())
        for (const auto& level : pb.Levels) EXPECT_TRUE(d.Bank().Get(level.Pos, false)) << "vault bank position";
    // The fixture's own capture must still be empty at the end, so a lookup that logged a
    // complaint fails the test even if its result passed.
    EXPECT_EQ(log.Lines.size(), 0u) << (log.Lines.empty() ? "" : log.Lines.front().second);
}

TEST_F(BuiltInData, TextsNameEveryRecordInBothLanguages) {
    auto en = Load(1, "en");
    const auto english = en->Localization();
    ASSERT_FALSE(english.empty());
    for (const auto& [id, item] : en->Items().All()) EXPECT_TRUE(english.count("item_" + std::to_string(id))) << id;
    for (const auto& [id, q] : en->Quests().All()) EXPECT_TRUE(english.count(q.TitleKey())) << q.ModelId;
    for (const auto& [id, q] : en->DailyQuests().All()) EXPECT_TRUE(english.count(q.TitleKey()));
    for (const auto& [id, e] : en->Entities().All()) EXPECT_TRUE(english.count(e.NameKey())) << e.ModelId;

    // Load names no available languages, so asking for "ru" gives the English texts.
    auto ru = Load(1, "ru");
    EXPECT_EQ(ru->Localization(), english) << "ru is not an available language until the server adds it";
    // Set up by hand because Load has no way to pass the available languages. The group preference
    // is still 1 from the loads above.
    StaticDataServices services;
    services.Files = &files;
    services.Prefs = &prefs;
    // The upper-case spelling must still find "ru" in the list below.
    services.Locale = [] { return std::string("RU"); };
    services.AvailableLangs = [] { return std::vector<std::string>{"en", "ru"}; };
    StaticData russian(services);
    ASSERT_TRUE(russian.GetStaticData().IsResolved());
    std::set<std::string> enKeys, ruKeys;
    for (const auto& [k, v] : english) enKeys.insert(k);
    for (const auto& [k, v] : russian.Localization()) ruKeys.insert(k);
    EXPECT_EQ(enKeys, ruKeys);
    // Equal key sets alone would also fit a fallback to English. A different text for the same
    // item shows that the Russian file was read.
    EXPECT_NE(russian.Localization().at("item_1"), english.at("item_1"));
}

TEST_F(BuiltInData, TheVariantGroupTakesItsMissingFilesFromGroupOne) {
    auto data = Load(2);
    EXPECT_EQ(data->LoadedGroup(), 2);
    // This second load sets the group preference to 1, which no longer matters to the data already
    // loaded. Group 1 loads without log lines, so the warnings counted below come from group 2.
    EXPECT_EQ(data->Units().Size(), Load(1)->Units().Size());
    // Every file but its own two is read from group 1, each with one warning.
    const int own = 2;
    // The tables plus one language file. With 30 tables that would be 31 files and 29 warnings.
    const int files = static_cast<int>(StaticDataFileName::TABLES().size()) + 1;
    // The match is exact, so a file added to group 2 also needs a higher own count.
    EXPECT_EQ(log.Warnings(), files - own);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(data->Versions().Get("sett"), 1);
}

TEST_F(BuiltInData, ANewDeviceIsPlacedInTheGroupWithWeight) {
    StaticDataServices services;
    services.Files = &files;
    services.Prefs = &prefs;
    // Both ends of the random range are tried, since a choice by weight can go wrong exactly
    // there.
    for (double r : {0.0, 0.5, 1.0}) {
        // Without a stored group the device counts as new. Otherwise the group saved in the
        // previous round would be found again.
        prefs.Values.clear();
        services.Random01 = [r] { return r; };
        StaticData data(services);
        // Asking for the group is enough to choose and store it. No data file has to be loaded
        // first.
        EXPECT_EQ(data.Group(), 1);
        EXPECT_EQ(prefs.Values.at("grp"), 1);
    }
}

// Guards the pace of the game's start, so a change to catch times, experience or level costs can
// fail it without any link being broken.
TEST_F(BuiltInData, TheFirstLevelsComeWithinMinutesOfCatchingOnTheBeach) {
    auto data = Load(1);
    // Experience per second when catching the beach units one after another at their least catch time.
    float bestRate = 0;
    for (const auto& [id, spawn] : data->UnitZones().All()) {
        const UnitData* unit = spawn.Unit();
        // Leaves out zones that open after level 1 and units that give no experience.
        if (spawn.MapZone()->NeedLevel > 1 || !unit->Exp()) continue;
        // A unit worth 10 experience with a least catch time of 3 s gives 10 / 5 = 2 per second.
        // The best single unit sets the rate, not an average.
        bestRate = std::max(bestRate, unit->Exp()->Count / (unit->MinCatchTime + 2.0f));  // 2 s to reach the next one
    }
    ASSERT_GT(bestRate, 0);
    float toLevel4 = 0;
    // Adds the costs of levels 1, 2 and 3, which together lead to level 4.
    for (int level = 1; level < 4; ++level) toLevel4 += data->PlayerLevels().Get(level)->ExpToNext;
    // At 2 experience per second a total of 500 would take 250 s and pass, while 600 would take
    // 300 s and fail, as the limit itself is excluded.
    EXPECT_LT(toLevel4 / bestRate, 5 * 60.0f) << "seconds to level 4";
}

} // namespace
} // namespace game
