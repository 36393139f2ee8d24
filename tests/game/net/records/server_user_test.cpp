/*
 * Checks how a player record travels between JSON text and memory: what is read, what is written
 * back, and what becomes of absent, unknown or wrongly typed members. One large fixture profile
 * goes through read, write, read and write again, while the smaller tests look at one rule at a
 * time. Read and FromJson report failure through their result; ToJson, Dump and ToLogJson give the
 * written forms that the tests compare. Each test makes its own records, so none relies on what
 * another left behind.
 */
#include "RecordsFixture.h"
#include "foundation/fields/Json.h"
#include "game/net/records/ServerUser.h"

namespace game::test {

using foundation::fields::Json;

namespace {

// Every member of the profile with a value that is not its default.
const char* FULL_PROFILE = R"({
  "crash_log": true,
  "info": {"uid": "u42", "register": true, "avatar_id": 3, "frame_id": 4, "fn": "Ann", "ln": "Lee",
           "in_app_pref": "p", "grp": 2, "rt": 1700000100, "golden_name": 1700000200, "regtm": 1690000000,
           "level_end_try_1": 1, "league_score": 11, "coll_op_all": 15},
  "bank": {"b_weight": 5, "b_weight_sum": 9, "bought": [1, 2], "pay_count": 2, "level_last_pay": 7,
           "shop_timers": {"3": 1700000300}},
  "bank_pos": {"12": {"id": 12, "x": [1]}},
  "real_bank_pos": {"a": [1, 2, 3]},
  "items": {"1": 150.5, "11": 1700000001},
  "maps": {"current": 1, "maps": {"1": {"id": 1, "objects": {"5": {"eid": 7, "l": 2, "t": 1700000000123}},
                                        "spawners": {"9": {"z": 4, "t": 1700000000500, "u": 3}},
                                        "boost_timers": {"20": 12.5}}},
           "boost_money_index": 2},
  "upgrades": {"levels": {"30": 4}},
  "quests": {"q": {"100": {"qid": 100, "val": 3, "end": true, "tm": 1700000900}}},
  "daily_quests": {"etm": 1700086400, "completed": {"1": 2}, "q": [{"qid": 5, "ncnt": 10, "val": 4,
                   "rwrd": [{"id": 1, "cnt": 50}]}], "rwrd_all": [{"id": 2, "cnt": 1}]},
  "unit_quests": {"levels": {"1": 2}, "count": {"1": 7}, "IsAvailable": false},
  "shop": {"8": {"id": 8, "price": 3}},
  "adverts": {"2": {"tm": 1700000000, "cnt": 3, "partners": [{"id": 1, "partner": "net", "available": true,
                    "reward": {"items": [{"id": 1, "cnt": 5}], "transl_key": "k", "transl_args": ["a"]}}],
                    "type": "reward"}},
  "advert_data": {"buy_moves": 2},
  "sett": {"jackpotWinner": "{}", "n": 1},
  "tester": true,
  "adv_partners": {"net": {"key": "value"}},
  "bank_packs": {"1": {"2": [{"pos": 3}]}},
  "reg_tm": 1690000000,
  "reg_ver": "1.2.3",
  "channels": {"main": {"name": "c1"}},
  "league": {"royal_score": 12},
  "server": {"actions": {"3": {"id": 3, "type": "noads", "tm": 1700001000}},
             "drop": [{"action": "a", "drop": [{"id": 1, "cnt": 2}], "hide": true, "add": true}],
             "profile": {"level": 9, "toxic_level": {"Value": 0}, "toxic_zone_revealed": {"Value": false},
                         "current_event_id": 0, "previous_event_index": 0}, "msg": [{"t": "hello"}]},
  "win": {"Bank": {"Item1": 3, "Item2": 1700000000}},
  "win_m": {"Bank": 1700000000},
  "last_action_tm": 1700000050,
  "rate_us": true,
  "drop_probs": {"a": 3},
  "level": 7,
  "player": {"x": 1.5, "z": -2.25, "cargo": 3, "hp": 90, "items": {"1": 2}},
  "catchers": [{"x": null, "z": null, "cargo": 1, "hp": 5, "items": null}],
  "delivers": [{"x": 1, "z": 2, "cargo": 0, "hp": 1, "items": {"2": 1}}],
  "item_offers": {"k": {"4": 0.5}, "ind": 2},
  "toxic_zone_entered": true,
  "toxic_level": {"Value": 2},
  "toxic_zone_timer": 1700000700,
  "toxic_zone_revealed": {"Value": true},
  "current_event_id": 3,
  "current_event_stage": 2,
  "event_vault_level": 1,
  "event_vault_info_showed": true,
  "event_vault_init_items_amount": 12.5,
  "previous_event_index": 1,
  "event_leaderboard_stage": {"id": 2, "#id": "stage", "from": 1, "to": 10, "reward": [{"id": 1, "cnt": 5}]},
  "iron_source": {"level": 7, "user_creation_data": 1690000000, "is_paying": 1, "iap_total": 9.99}
})";

} // namespace

class ServerUserTest : public RecordsTest {};

// The round trip compares two written forms, not two records: the profile is read, written, read
// into a second record and written again, and both trees must match. A member that is read but not
// written would pass that comparison, which is why the later checks go back to the fixture itself.
TEST_F(ServerUserTest, FullProfileReadsWritesAndReadsBackEqual) {
    ServerUser user;
    auto result = foundation::fields::Read(FULL_PROFILE, user);
    ASSERT_TRUE(result) << result.Error();
    Json written = foundation::fields::ToJson(user);
    ServerUser back;
    ASSERT_TRUE(foundation::fields::FromJson(written, back));
    EXPECT_EQ(foundation::fields::ToJson(back), written);

    // Spot checks that the members landed where they belong.
    EXPECT_EQ(user.Info->Uid, "u42");
    EXPECT_EQ(user.Info->LeagueScore, 11);
    EXPECT_EQ(user.Items->GetCount(11), 1700000001.0);
    // This needs double precision: a 32-bit float would round 1700000000123 and the exact
    // comparison would fail.
    EXPECT_EQ(user.Maps->Maps.at(1).Objects->at(5).ClaimTime, 1700000000123.0);
    EXPECT_EQ(user.ToxicLevel.Value(), 2);
    EXPECT_TRUE(user.ToxicZoneRevealed.Value());
    // The two keys of a window entry become a pair: Item1 gives 3 as the first value, Item2 gives
    // 1700000000 as the second.
    EXPECT_EQ(user.OppenedWindows->at("Bank"), std::make_pair(3, std::int64_t{1700000000}));
    // The nested profile has level 9 and the outer one level 7, so mixing up the two records would
    // show here.
    EXPECT_EQ(user.RemoteData->Profile->Level, 9);
    EXPECT_EQ(user.Tester, true);
    EXPECT_EQ(user.EventLeaderboardStage->To, 10);

    // Every key of the fixture is written back with the value it had.
    Json original = Json::parse(FULL_PROFILE);
    // The loop looks at the presence of top-level keys; the five blocks after it are compared by
    // value as well.
    for (auto it = original.begin(); it != original.end(); ++it)
        EXPECT_TRUE(written.contains(it.key())) << it.key();
    EXPECT_EQ(written["items"], original["items"]);
    EXPECT_EQ(written["maps"], original["maps"]);
    EXPECT_EQ(written["daily_quests"], original["daily_quests"]);
    // The fixture spells out toxic_level and toxic_zone_revealed in the nested profile because a
    // record writes these two even at their defaults. Without them the written block would hold
    // more keys than the original.
    EXPECT_EQ(written["server"], original["server"]);
    // The first catcher has explicit nulls for x, z and items, and they must come back as nulls,
    // not as missing keys.
    EXPECT_EQ(written["catchers"], original["catchers"]);
}

// The whole text is compared, so a new member that writes its default value makes this test fail.
TEST_F(ServerUserTest, NewRecordWritesOnlyItsObservables) {
    EXPECT_EQ(foundation::fields::Dump(ServerUser()),
              R"({"toxic_level":{"Value":0},"toxic_zone_revealed":{"Value":false}})");
}

// Event index 0 is a real event and -1 means none, so 0 has to be written out and must not be
// dropped as an empty value.
TEST_F(ServerUserTest, EventZeroIsKeptAndAnAbsentEventReadsAsNone) {
    ServerUser inEventZero;
    inEventZero.CurrentEventIndex = 0;
    inEventZero.PreviousEventIndex = 0;
    Json written = foundation::fields::ToJson(inEventZero);
    EXPECT_EQ(written["current_event_id"], 0);
    EXPECT_EQ(written["previous_event_index"], 0);
    ServerUser back;
    // Starting from 7 proves that the 0 checked below was read from the JSON and was not simply
    // there before.
    back.CurrentEventIndex = 7;
    ASSERT_TRUE(foundation::fields::Read(written.dump(), back));
    EXPECT_EQ(back.CurrentEventIndex, 0);
    EXPECT_EQ(back.PreviousEventIndex, 0);

    ServerUser stored;
    ASSERT_TRUE(foundation::fields::Read(R"({"level": 2})", stored));
    EXPECT_EQ(stored.CurrentEventIndex, -1);
    EXPECT_EQ(stored.PreviousEventIndex, -1);
    EXPECT_FALSE(foundation::fields::Read(R"({"current_event_id": "x"})", stored));
}

// Unknown keys are skipped at the top level and inside nested blocks alike. A wrong type, even one
// deep in a map such as items, fails the whole read.
TEST_F(ServerUserTest, UnknownKeysAreIgnoredAndTypeErrorsMakeTheProfileUnreadable) {
    ServerUser user;
    ASSERT_TRUE(foundation::fields::Read(R"({"level": 4, "new_feature": {"x": 1}, "info": {"uid": "a", "zz": 1}})", user));
    EXPECT_EQ(user.Level, 4);
    EXPECT_EQ(user.Info->Uid, "a");

    ServerUser untouched;
    untouched.Level = 2;
    EXPECT_FALSE(foundation::fields::Read(R"({"level": "four"})", untouched));
    EXPECT_FALSE(foundation::fields::Read(R"({"items": {"1": "many"}})", untouched));
    EXPECT_EQ(untouched.Level, 2) << "a failed read leaves the record as it was";
}

// HasValue may appear beside Value in the input; it is neither an error nor stored, and the
// observable takes its 3 from Value.
TEST_F(ServerUserTest, ObservableMembersIgnoreTheirReadOnlyMembers) {
    ServerUser user;
    ASSERT_TRUE(foundation::fields::Read(R"({"toxic_level": {"Value": 3, "HasValue": true}})", user));
    EXPECT_EQ(user.ToxicLevel.Value(), 3);
}

// Unlike level, this member does not fail on another type: 1 and "1" give true, 0 and "yes" give
// false. An absent key stays distinct from false as an empty optional.
TEST_F(ServerUserTest, TesterFlagReadsTheServersWay) {
    struct Case {
        const char* json;
        std::optional<bool> expected;
    };
    const Case cases[] = {{R"({})", std::nullopt}, {R"({"tester": 1})", true}, {R"({"tester": "1"})", true},
                          {R"({"tester": 0})", false}, {R"({"tester": "yes"})", false}};
    for (const Case& c : cases) {
        ServerUser user;
        ASSERT_TRUE(foundation::fields::Read(c.json, user)) << c.json;
        EXPECT_EQ(user.Tester, c.expected) << c.json;
    }
}

TEST_F(ServerUserTest, ToxicTimerOfZeroCountsAsActiveAndMinusOneAsNone) {
    ServerUser user;
    EXPECT_TRUE(user.IsToxicTimerActive());
    user.ToxicZoneTimer = -1;
    EXPECT_FALSE(user.IsToxicTimerActive());
}

// The empty last name leaves no "ln" key at all, so the info block holds exactly the uid and the
// first name.
TEST_F(ServerUserTest, OfUserDataHoldsOnlyTheIdentity) {
    Json json = foundation::fields::ToJson(ServerUser::OfUserData("u1", "Ann", ""));
    EXPECT_EQ(json["info"], Json::parse(R"({"uid":"u1","fn":"Ann"})"));
}

TEST_F(ServerUserTest, AdvertsAreHiddenInTheLogForm) {
    ServerUser user;
    user.Ads.emplace()[1].Count = 2;
    // Indexing a missing key of a non-const Json yields null, so this holds whether the log form
    // drops the key or writes it as null.
    EXPECT_TRUE(foundation::fields::ToLogJson(user)["adverts"].is_null());
    EXPECT_EQ(foundation::fields::ToJson(user)["adverts"]["1"]["cnt"], 2);
}

// The nested profile is itself a ServerUser held through CopyPtr, so copying the outer record must
// clone it. With a shared pointer the 5 set on the copy would also appear in the original.
TEST_F(ServerUserTest, CopiesNeverShareTheNestedProfile) {
    ServerUser user;
    user.RemoteData.emplace().Profile = CopyPtr<ServerUser>(ServerUser());
    user.RemoteData->Profile->Level = 1;
    ServerUser copy = user;
    copy.RemoteData->Profile->Level = 5;
    EXPECT_EQ(user.RemoteData->Profile->Level, 1);
}

} // namespace game::test
