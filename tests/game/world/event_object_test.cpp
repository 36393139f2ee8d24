/*
 * Sets an event object on the map and checks that it is visible exactly while its event runs, and
 * that a player standing on it opens the progress window once per visit. Events are started and
 * finished directly on the controller instead of waiting for its timer. The object's state at load
 * comes from the controller's current event, and later changes reach it from the starts and
 * finishes that follow.
 */
#include <gtest/gtest.h>

#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/hud/WorldViews.h"
#include "game/net/records/EventIndex.h"
#include "game/net/records/ServerUser.h"
#include "game/player/EventsController.h"
#include "game/world/events/MapEventObject.h"
#include "WorldFixture.h"

using game::EventSchedule;
using game::EventsController;
using game::Game;

namespace {

class EventObjectTest : public game::test::WorldFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadWorld());
        Local().Level = 5;
        // The cast reaches the concrete controller, whose current event and start call are used
        // below; any other kind ends the set-up here.
        Events = dynamic_cast<EventsController*>(&Game::EventsController());
        ASSERT_NE(Events, nullptr);
        MakeTotem();
    }
    // Points `Totem` and `Counter` at a new object and leaves the earlier one on the map, so
    // `Shown` speaks of the newest only. `Init` is left to the test, because it stands for loading
    // the map.
    void MakeTotem() {
        engine::GameObject& object = Child("EventTotem");
        Totem = &object.AddComponent<game::MapEventObject>();
        Totem->_eventType = game::EventType::ZodUzEdeva;
        Counter = &Child("Counter", &object).AddComponent<game::EventItemCounter>();
        Totem->_eventItemCounter = Counter;
    }
    // Times are offsets in seconds from now: -60 and 3600 describe an event that began a minute
    // ago and ends in an hour. The show time lies 100 before the start, and the minimum level of 1
    // is below the level 5 given to the player.
    static EventSchedule Schedule(int id, std::int64_t fromNow, std::int64_t toNow) {
        EventSchedule s;
        s.Id = id;
        s.EventId = static_cast<int>(game::EventType::ZodUzEdeva);
        const std::int64_t now = game::GameTime::Now();
        s.ShowTime = now + fromNow - 100;
        s.StartTime = now + fromNow;
        s.EndTime = now + toNow;
        s.MinLevel = 1;
        return s;
    }
    /// What the controller's timer does when a schedule begins.
    void Start(const EventSchedule& s) {
        Events->CurrentEvent = s;
        Events->TryStartEvent(s);
    }
    bool Shown() const { return Totem->GetGameObject().ActiveSelf(); }

    EventsController* Events = nullptr;
    game::MapEventObject* Totem = nullptr;
    game::EventItemCounter* Counter = nullptr;
};

} // namespace

TEST_F(EventObjectTest, FollowsTheEventWhenLoadedDuringBetweenOrAfterEvents) {
    struct Case {
        const char* name;
        std::optional<EventSchedule> current;
        bool shownAtLoad;
    };
    const std::vector<Case> cases = {
        {"during an event", Schedule(1, -60, 3600), true},
        {"between events", std::nullopt, false},
        {"after the event ended", Schedule(1, -600, -60), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object per case, since its first look at the event happens in `Init`.
        MakeTotem();
        Events->CurrentEvent = c.current;
        // The player's saved index has to agree with the schedule: it names an event only in the
        // case where one is running.
        Local().CurrentEventIndex = c.shownAtLoad ? 1 : game::EventIndex::NONE;
        Totem->Init(nullptr, TheMap);
        EXPECT_EQ(Shown(), c.shownAtLoad);
        EXPECT_EQ(Counter->Initialized(), c.shownAtLoad);
        // An object that was hidden at load must still react to a later start, so hiding it may
        // not cut it off from the controller.
        if (!c.shownAtLoad) {
            Start(Schedule(2, -1, 3600));
            EXPECT_TRUE(Shown()) << "the start shows it";
            EXPECT_EQ(Counter->StageIndex(), -1);
        }
        Events->FinishEvent();
        EXPECT_FALSE(Shown()) << "the finish hides it";

        // The next event of the session shows it again without a map reload.
        Start(Schedule(3, -1, 7200));
        EXPECT_TRUE(Shown());
        Events->FinishEvent();
        EXPECT_FALSE(Shown());
        Local().CurrentEventIndex = game::EventIndex::NONE;
    }
}

// A stay opens the window only with no other window open and the player neither moving nor
// catching. The refused stays do not use up the visit, so the first free one still opens it.
TEST_F(EventObjectTest, StandingStillOpensTheProgressOncePerVisitAndNotOverAWindow) {
    Start(Schedule(1, -60, 3600));
    Totem->Init(nullptr, TheMap);
    ASSERT_TRUE(Shown());

    World->openCount = 1;
    Totem->OnPlayerCollideStay(*Hero);
    EXPECT_TRUE(World->opened.empty()) << "a window is open";
    World->openCount = 0;
    // Moving and catching are tried one after the other, so either of them has to be enough to
    // refuse.
    Hero->moving = true;
    Totem->OnPlayerCollideStay(*Hero);
    Hero->moving = false;
    Hero->catching = true;
    Totem->OnPlayerCollideStay(*Hero);
    EXPECT_TRUE(World->opened.empty()) << "moving or catching";
    Hero->catching = false;

    Totem->OnPlayerCollideStay(*Hero);
    Totem->OnPlayerCollideStay(*Hero);
    EXPECT_EQ(World->opened, (std::vector<std::string>{"event progress"})) << "once per visit";
    // The exit alone makes the object ready again; no enter call comes before the next stay.
    Totem->OnPlayerCollideExit(*Hero);
    Totem->OnPlayerCollideStay(*Hero);
    EXPECT_EQ(World->opened.size(), 2u) << "a new visit";
}
