// The timed-event fixture's bodies, compiled once for every test executable that uses it.
#include "game/hud/EventFixture.h"
#include "game/net/records/ServerUser.h"
#include "game/windows/GameWindowsController.h"

namespace game::test {

EventFixture::EventFixture() {
    Services.EventsController = [this]() -> std::unique_ptr<IEventsController> {
        auto controller = std::make_unique<EventsController>();
        Controller = controller.get();
        return controller;
    };
}

void EventFixture::SetUp() {
    // A fatal failure inside a called function leaves only that function; the macro makes SetUp
    // stop too.
    ASSERT_NO_FATAL_FAILURE(LoadHud());
    ASSERT_NE(Controller, nullptr);
    SetLevel(5);
    StaticEvent event;
    event.Id = 1;
    event.Stages.push_back({10, {{MONEY, 100}, {GEMS, 1}}});
    event.Stages.push_back({20, {{MONEY, 200}, {GEMS, 2}}});
    event.Stages.push_back({30, {{GEMS, 3}}});
    // Replaces an entry that already has id 1, the same id that Announce puts in the schedule's
    // event field.
    EventTableWriter<Events>::Of(Game::Static().Events()).insert_or_assign(1, event);
    ASSERT_EQ(Game::Static().Items().Get(EVENT_ITEM, false)->ModelId, "EventItem_1");
}

void EventFixture::SetLevel(int level) {
    // The level is kept in two places, and both are set so that they agree.
    Local().Level = level;
    Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(level));
}

// The three times are offsets from now, negative for the past. With now at 1000, the values from
// StartEvent (-120, -60, 3600) give show_time 880, stime 940 and etime 4600.
void EventFixture::Announce(std::int64_t showIn, std::int64_t startIn, std::int64_t endIn, int minLevel,
                            const std::string& extra) {
    const std::int64_t now = GameTime::Now();
    // The extra text lands inside the events object, right after the schedule array, so unless
    // empty it must begin with a comma.
    const std::string json = R"({"events":{"schedule":[{"id":7,"show_time":)" + std::to_string(now + showIn) +
                             R"(,"stime":)" + std::to_string(now + startIn) + R"(,"etime":)" +
                             std::to_string(now + endIn) + R"(,"event":1,"need_lvl":)" + std::to_string(minLevel) +
                             "}]" + extra + "}}";
    ServerGlobal global;
    ASSERT_TRUE(foundation::fields::Read(json, global));
    Player->Events()->Update(&global);
    Controller->TryInitialize();
    ASSERT_TRUE(Controller->CurrentEvent.has_value());
}

void EventFixture::StartEvent() {
    Announce(-120, -60, 3600);
    Seconds(1.1);
    ASSERT_TRUE(Controller->IsEventStarted());
    // Screens are closed by force and frames run afterwards, so that the closing can proceed
    // before the test goes on.
    Stack->CloseAllScreensPromise("test", true);
    Seconds(0.6);
}

void EventFixture::PressBack() {
    Seconds(0.4);  // past the opening, which ignores the key
    Input->TapKey(engine::KeyCode::Escape);
    Frames(2);
}

} // namespace game::test
