/*
 * Checks JSON-backed records for offers, return rewards, jackpot winners, event rooms and
 * schedules. The tests read a record from text or fill it by hand, then ask what is active or due;
 * that answer depends on env.now, which several tests move before asking again. Return rewards and
 * the jackpot winner also travel inside a settings map, so saving and loading are checked there
 * too.
 */
#include "RecordsFixture.h"
#include "foundation/fields/Json.h"
#include "game/net/records/ServerEventRecords.h"
#include "game/net/records/ServerOffer.h"
#include "game/net/records/ServerSchedule.h"
#include "game/net/records/ServerServer.h"
#include "game/net/records/ServerUser.h"

namespace game::test {

using foundation::fields::Json;

class ServerSideRecordsTest : public RecordsTest {};

TEST_F(ServerSideRecordsTest, OfferIsEnabledOnlyBeforeItsEnd) {
    struct Case {
        const char* json;
        bool enabled;
    };
    // The clock stands at 1700000000, so an end equal to it is already over, and a missing end
    // reads as not enabled.
    const Case cases[] = {{R"({})", false},
                          {R"({"tm": 1700000000})", false},
                          {R"({"tm": 1700000001})", true},
                          {R"({"tm": 1699999999.5})", false}};
    for (const Case& c : cases) {
        ServerOffer offer;
        ASSERT_TRUE(foundation::fields::Read(c.json, offer)) << c.json;
        EXPECT_EQ(offer.Enabled(), c.enabled) << c.json;
    }
}

TEST_F(ServerSideRecordsTest, OfferKindsReadTheirOwnMembersAndKeepTheEndExact) {
    ServerOfferChoose choose;
    ASSERT_TRUE(foundation::fields::Read(
        R"({"id": 4, "type": "choose", "tm": 1700000123, "pos": 7, "sale": "-50%", "buy_limit": 2,
            "offers": [{"pos": 8, "items": [{"id": 1, "cnt": 3, "formula": "lvl*2"}]}], "other": 1})",
        choose));
    EXPECT_EQ(choose.Id, 4);
    EXPECT_EQ(choose.BankPosition, 7);
    ASSERT_EQ(choose.Offers.size(), 1u);
    EXPECT_EQ(choose.Offers[0].Items[0].Formula, "lvl*2");
    Json written = foundation::fields::ToJson(choose);
    // Compared as text, because a rounded or fractional end would show there. The unknown member
    // was ignored on reading and is therefore not written back.
    EXPECT_EQ(written["tm"].dump(), "1700000123");
    EXPECT_FALSE(written.contains("other"));

    ServerOfferNoAds noAds;
    noAds.BankPosition = 3;
    ASSERT_TRUE(foundation::fields::Populate(R"({"type": "noads"})", noAds));
    EXPECT_EQ(noAds.BankPosition, 3) << "a state without pos leaves the bank item as it was";
    EXPECT_EQ(foundation::fields::Dump(ServerOffer()), "{}");
}

TEST_F(ServerSideRecordsTest, OfferByTypeTakesTheFirstMatchAndMakesTheMapWhenMissing) {
    ServerServer server;
    // With no offers the result is id 0 and a null value, and the lookup itself creates the map.
    auto [noneId, none] = server.GetOfferByType("noads");
    EXPECT_EQ(noneId, 0);
    EXPECT_TRUE(none.is_null());
    EXPECT_TRUE(server.Offers.has_value());
    server.GetOffers()[5] = Json::parse(R"({"type": "choose"})");
    server.GetOffers()[9] = Json::parse(R"({"type": "noads", "pos": 1})");
    server.GetOffers()[12] = Json::parse(R"({"type": "noads", "pos": 2})");
    server.GetOffers()[13] = Json::parse(R"({"type": 5})");  // unreadable: skipped
    // Ids 9 and 12 both match; the lower id wins.
    auto [id, json] = server.GetOfferByType("noads");
    EXPECT_EQ(id, 9);
    EXPECT_EQ(json["pos"], 1);
}

TEST_F(ServerSideRecordsTest, ReturnRewardsGiveTheLatestOneDue) {
    std::vector<ServerReturnReward> rewards(3);
    rewards[0].TimeWhen = 100;
    rewards[1].TimeWhen = 300;
    rewards[2].TimeWhen = 200;
    // At 250 the rewards for 100 and 200 are due and the one for 300 is not; the later of the due
    // ones is taken although the list is unsorted.
    env.now = 250;
    EXPECT_EQ(ServerReturnReward::GetReward(rewards)->TimeWhen, 200);
    env.now = 50;
    std::optional<ServerReturnReward> due;
    EXPECT_FALSE(ServerReturnReward::CanGetReward(rewards, due));
    EXPECT_FALSE(ServerReturnReward::CanGetReward(std::nullopt, due));
    EXPECT_EQ(ServerReturnReward::DebugTimes(rewards), "100 300 200");
    EXPECT_EQ(ServerReturnReward::DebugTimes(std::nullopt), "");
}

TEST_F(ServerSideRecordsTest, StoredReturnRewardsRoundTripAndRejectForeignText) {
    std::map<std::string, Json> settings;
    std::vector<ServerReturnReward> rewards(1);
    rewards[0].TimeWhen = 10;
    rewards[0].Rewards = {ItemCount(1, 5)};
    ServerReturnReward::SaveToSettings(rewards, settings, "ret");
    auto back = ServerReturnReward::LoadFromSettings(&settings, "ret");
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0].Rewards[0].Count, 5);

    // Reading back is strict: an unknown member is refused in the reward and also in its nested
    // items, unlike in offers, which ignore one. Wrong types, broken JSON and empty text give no
    // result either.
    EXPECT_FALSE(ServerReturnReward::Deserialize(R"([{"tm": 1, "reward": [], "extra": 1}])"));
    EXPECT_FALSE(ServerReturnReward::Deserialize(R"([{"tm": 1, "reward": [{"id": 1, "what": 2}]}])"));
    EXPECT_FALSE(ServerReturnReward::Deserialize("not json"));
    EXPECT_FALSE(ServerReturnReward::Deserialize(R"([{"tm": "late"}])"));
    EXPECT_FALSE(ServerReturnReward::Deserialize(""));
    ServerReturnReward::ClearSettings(settings, "ret");
    EXPECT_FALSE(ServerReturnReward::LoadFromSettings(&settings, "ret"));
    EXPECT_FALSE(ServerReturnReward::LoadFromSettings(nullptr, "ret"));
}

TEST_F(ServerSideRecordsTest, JackpotWinnerTravelsInTheSettings) {
    std::map<std::string, Json> settings;
    ServerLastJackpotWinner winner;
    winner.NickName = "Ann";
    winner.WinTime = 5;
    winner.SaveToSettings(settings);
    // The value stored under the key is a string holding JSON text, not a JSON object.
    EXPECT_EQ(settings.at("jackpotWinner"), R"({"tm":5,"nick":"Ann"})");
    EXPECT_EQ(ServerLastJackpotWinner::LoadFromSettings(&settings)->NickName, "Ann");
}

TEST_F(ServerSideRecordsTest, ScoresAddUpUnderThePlayerAndRoomsEndAtTheirEnd) {
    ServerEventData event;
    // No room exists yet, so these 5 points are dropped and the later total is 10, not 15.
    event.AddScores("u1", 5);
    EXPECT_FALSE(event.Room) << "nothing without a room";
    event.Room.emplace();
    event.AddScores("u1", 5);
    event.AddScores("u1", 5);
    EXPECT_EQ(event.Room->UsersScores->at("u1"), 10);
    EXPECT_EQ(event.Room->LastActive->at("u1"), env.now);
    // A new room is not enabled until it gets an end later than now; an end equal to now is
    // already over.
    EXPECT_FALSE(event.Room->Enabled());
    event.Room->TimeEnd = env.now + 1;
    EXPECT_TRUE(event.Room->Enabled());
    event.Room->TimeEnd = env.now;
    EXPECT_FALSE(event.Room->Enabled());
    EXPECT_EQ(foundation::fields::Dump(ServerLeaguesInfo()), R"({"royal_score":0})");
}

// Unlike offers and rooms, an entry is still active at its end: 100 and 200 both count, 99 and 201
// do not. Before a schedule is read, the lookups give false and null.
TEST_F(ServerSideRecordsTest, ScheduleEntriesAreActiveBetweenBothEndsInclusive) {
    ServerScheduleData<> schedule;
    EXPECT_FALSE(schedule.IsActiveInSchedule(1));
    EXPECT_EQ(schedule.GetActiveByType("ev"), nullptr);
    ASSERT_TRUE(foundation::fields::Read(
        R"({"schedule": [{"id": 1, "stime": 100, "etime": 200, "type": "ev"},
                         {"id": 2, "stime": 100, "etime": 300, "type": "ev"}]})",
        schedule));
    for (auto [now, active] : {std::pair{99, false}, {100, true}, {200, true}, {201, false}}) {
        env.now = now;
        EXPECT_EQ(schedule.IsActiveInSchedule(1), active) << now;
    }
    env.now = 150;
    EXPECT_EQ(schedule.GetActiveByType("ev")->Id, 1) << "the earlier of two active entries";
    // Entry 1 ended at 200, so only entry 2, which runs to 300, is left.
    env.now = 250;
    EXPECT_EQ(schedule.GetActiveByType("ev")->Id, 2);
    EXPECT_EQ(schedule.GetActiveByType("other"), nullptr);

    // The entry type is a template argument; this one reads steps into NeedScore and the nested
    // round_time into RoundTime.
    ServerScheduleData<ServerHungerScheduleItem> hunger;
    ASSERT_TRUE(foundation::fields::Read(R"({"schedule": [{"id": 3, "steps": 9, "settings": {"round_time": 60}}]})", hunger));
    EXPECT_EQ((*hunger.Schedule)[0].NeedScore, 9);
    EXPECT_EQ((*hunger.Schedule)[0].Settings->RoundTime, 60);
}

} // namespace game::test
