/*
 * Tests the event data that the server sends in its global block: how blocks are merged, how they
 * are kept in a file and how the answers are read from them. The tests parse JSON into a
 * ServerGlobal, pass it to UserEvents::Update and query the result; a new UserEvents then stands
 * for a restart, because it reads what the earlier one left in events_data.json. One test goes
 * through ServerDataUpdater to reach the player's own events, and the last checks the time and
 * level rules of a single schedule.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AdsFixture.h"
#include "engine/services/Files.h"
#include "game/net/records/RecordsEnvironment.h"
#include "game/player/ServerDataUpdater.h"
#include "game/player/UserEvents.h"

using game::EventSchedule;
using game::ServerGlobal;
using game::UserEvents;
using game::test::AdsFixture;

namespace {

// Reports a parse error through EXPECT and still returns, so a mistyped literal shows its message
// first and then fails the checks that follow.
ServerGlobal Global(const std::string& json) {
    ServerGlobal global;
    auto result = foundation::fields::Read(json, global);
    EXPECT_TRUE(result) << result.Error();
    return global;
}

class UserEventsTest : public AdsFixture {
protected:
    // A fatal assertion inside Load only leaves Load itself; this wrapper also ends SetUp, and the
    // test body is then skipped.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load()); }
    std::string FilePath() { return Engine.GetFiles().PersistentDataPath() + "/events_data.json"; }
};

} // namespace

TEST_F(UserEventsTest, AMissingOrBrokenFileGivesNoData) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool hasData;
    };
    // The second text breaks off in the middle, and the third is valid JSON with an object where a
    // list belongs. Both count as no data at all, just like a missing file.
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"not json", std::string("{\"schedule\":[{\"id\":"), false},
        {"wrong shape", std::string(R"({"schedule":{"id":1}})"), false},
        {"good", std::string(R"({"schedule":[{"id":4,"stime":10}],"place":{"4":2}})"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the row before, or the one left by the load, so that "missing"
        // really is missing.
        Engine.GetFiles().Remove(FilePath());
        if (c.text) {
            ASSERT_TRUE(Engine.GetFiles().WriteAtomic(FilePath(), *c.text));
        }
        // Must be built after the file is in place, since nothing else in the loop tells it to
        // read.
        UserEvents events;
        EXPECT_EQ(events.HasData(), c.hasData);
        EXPECT_EQ(events.EventSchedules() != nullptr, c.hasData);
        EXPECT_EQ(events.GetPlace(4), c.hasData ? 2 : -1);
        // Is -1 for the good file as well, because that file has places but no ratings.
        EXPECT_EQ(events.GetLastPlayerScore(4, 10), -1);
    }
}

TEST_F(UserEventsTest, MergeTakesNewerTimesReplacesPlacesAndRatingsAndSurvivesARestart) {
    UserEvents events;
    int updated = 0;
    auto subscription = events.OnUpdated().Subscribe([&](const foundation::Unit&) { ++updated; });
    ServerGlobal first = Global(R"({"events":{"schedule":[{"id":4,"show_time":1,"stime":2,"etime":3,"event":1},
        {"id":5,"stime":20,"etime":30}],"place":{"4":9,"5":1},"rating":{"4":{"a":{"place":0,"score":50}}}}})");
    events.Update(&first);
    // Brings later times for schedule 4, a new schedule 6, no schedule 5 and no ratings. Schedules
    // merge by id, so 5 stays and 6 goes to the end, while the places are swapped whole and 5
    // loses its own.
    ServerGlobal second = Global(R"({"events":{"schedule":[{"id":4,"show_time":10,"stime":20,"etime":30,"event":1},
        {"id":6,"stime":40}],"place":{"4":3}}})");
    events.Update(&second);
    EXPECT_EQ(updated, 2);

    ASSERT_NE(events.EventSchedules(), nullptr);
    const auto& schedules = *events.EventSchedules();
    ASSERT_EQ(schedules.size(), 3u);
    EXPECT_EQ(schedules[0].Id, 4);
    EXPECT_EQ(schedules[0].StartTime, 20) << "a known schedule kept its first times";
    EXPECT_EQ(schedules[0].EndTime, 30);
    EXPECT_EQ(schedules[1].Id, 5);
    EXPECT_EQ(schedules[2].Id, 6);
    EXPECT_EQ(events.GetPlace(4), 3);
    EXPECT_EQ(events.GetPlace(5), -1) << "places are replaced as a whole";
    EXPECT_EQ(events.GetLastPlayerScore(4, 10), 50) << "a block without ratings keeps them";

    ServerGlobal empty = Global(R"({})");
    // A block without "events" is no order to clear: the three schedules stay.
    events.Update(&empty);
    EXPECT_EQ(events.EventSchedules()->size(), 3u);
    subscription.Dispose();

    // No save was asked for, so finding the data here shows that Update writes the file itself.
    UserEvents restarted;
    ASSERT_TRUE(restarted.HasData());
    ASSERT_EQ(restarted.EventSchedules()->size(), 3u);
    EXPECT_EQ((*restarted.EventSchedules())[0].StartTime, 20);
    EXPECT_EQ((*restarted.EventSchedules())[0].EventId, 1);
    EXPECT_EQ(restarted.GetPlace(4), 3);
}

TEST_F(UserEventsTest, TheLastScoreAtOrAbovePlaceFollowsTheServersRowOrder) {
    UserEvents events;
    // Keys not in place order: the rows must stay in the order received.
    ServerGlobal global = Global(R"({"events":{"rating":{
        "7":{"z":{"place":0,"score":90},"b":{"place":5,"score":70},"y":{"place":10,"score":40},"a":{"place":20,"score":10}},
        "8":{"q":{"place":0,"score":90},"p":{"place":20,"score":10}}}}})");
    events.Update(&global);
    // The search takes the last row whose place number is not above the one asked for. For place
    // 10 the rows 0, 5 and 10 qualify and the last scored 40; for place 7 it stops at 5, which
    // scored 70. Sorted by key, the rows would run 20, 5, 10, 0 and no longer rise. An unknown
    // event gives -1.
    EXPECT_EQ(events.GetLastPlayerScore(7, 10), 40);
    EXPECT_EQ(events.GetLastPlayerScore(7, 7), 70);
    EXPECT_EQ(events.GetLastPlayerScore(8, 10), 90);
    EXPECT_EQ(events.GetLastPlayerScore(9, 10), -1);
    EXPECT_EQ(events.GetPlace(7), -1);
}

TEST_F(UserEventsTest, TheUpdaterHandsTheGlobalBlockToTheEvents) {
    game::ServerDataUpdater updater;
    game::BaseApiResponse response;
    ASSERT_TRUE(response.ReadJson(R"({"global":{"events":{"place":{"3":4}}}})"));
    updater.Update(response);
    ASSERT_NE(game::Game::UserEvents(), nullptr);
    // Both ways lead to the same object, so what the updater writes is what the player reads.
    EXPECT_EQ(game::Game::UserEvents(), Player->Events());
    EXPECT_EQ(Player->Events()->GetPlace(3), 4);
}

TEST(EventScheduleTimes, VisibilityNeedsLevelTwoAndTakingPartTheMinimumLevel) {
    // The clock is read once, and the times lie 50 seconds or more from it, so a second passing
    // during the test changes no result.
    const std::int64_t now = game::RecordsEnvironment::Current().Now();
    EventSchedule schedule;
    schedule.ShowTime = now - 100;
    schedule.StartTime = now - 50;
    schedule.EndTime = now + 50;
    schedule.MinLevel = 5;
    struct Case {
        std::optional<std::int32_t> level;
        bool visible, available, active;
    };
    // The times stay fixed, so the level alone decides. A missing level counts as too low, level 2
    // is enough to see the event, and the minimum of 5 is itself enough to take part.
    for (const Case& c : {Case{std::nullopt, false, false, false}, Case{1, false, false, false},
                          Case{2, true, false, false}, Case{5, true, true, true}}) {
        SCOPED_TRACE(c.level.value_or(-1));
        EXPECT_EQ(schedule.IsVisible(c.level), c.visible);
        EXPECT_EQ(schedule.IsAvailable(c.level), c.available);
        EXPECT_EQ(schedule.IsActive(c.level), c.active);
    }
    // Runs from start to end, 50 + 50; the time shown in advance would make it 150.
    EXPECT_EQ(schedule.Duration(), 100);
    EXPECT_FALSE(schedule.IsFinished());
    // The end is exclusive: an event whose end equals the present second is over and no longer
    // visible.
    schedule.EndTime = now;
    EXPECT_TRUE(schedule.IsFinished());
    EXPECT_FALSE(schedule.IsVisible(5));
    schedule.Id = 3;
    schedule.EventId = 1;
    EXPECT_EQ(schedule.ToString(), "Event Schedule, index: 3, eventId: 1");
}
