#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/time/GameTime.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Events.h"
#include "game/net/records/ServerEventRecords.h"
#include "game/player/EventsController.h"
#include "game/player/UserData.h"
#include "game/player/UserEvents.h"
#include "game/hud/HudFixture.h"

namespace game::test {

/// Writes a loaded static table in place.
template <class Table>
struct EventTableWriter : Table {
    static auto& Of(const Table& table) {
        auto member = &EventTableWriter::MutableAll;
        return (const_cast<Table&>(table).*member)();
    }
};

/// The loaded game with the real HUD, windows and timed-event controller. Event 1 has
/// stages needing 10, 20 and 30 items (10, 30 and 60 in all); the last stage gives one
/// reward, the others two. The built-in vault: 100 to open, 500 at most, 2 per item, bank
/// position 201; then 250, 1200, 3, position 202.
class EventFixture : public HudFixture {
public:
    static constexpr int MONEY = 1, GEMS = 2, EVENT_ITEM = 10;

    EventFixture() {
        Services.EventsController = [this]() -> std::unique_ptr<IEventsController> {
            auto controller = std::make_unique<EventsController>();
            Controller = controller.get();
            return controller;
        };
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadHud());
        ASSERT_NE(Controller, nullptr);
        SetLevel(5);
        StaticEvent event;
        event.Id = 1;
        event.Stages.push_back({10, {{MONEY, 100}, {GEMS, 1}}});
        event.Stages.push_back({20, {{MONEY, 200}, {GEMS, 2}}});
        event.Stages.push_back({30, {{GEMS, 3}}});
        EventTableWriter<Events>::Of(Game::Static().Events()).insert_or_assign(1, event);
        ASSERT_EQ(Game::Static().Items().Get(EVENT_ITEM, false)->ModelId, "EventItem_1");
    }

    void SetLevel(int level) {
        Local().Level = level;
        Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(level));
    }

    /// Event 1 shown `showIn`, started `startIn` and ended `endIn` seconds from now (each
    /// may be negative), for players from level `minLevel`.
    /// `extra`: more members of the events' data (places, rating).
    void Announce(std::int64_t showIn, std::int64_t startIn, std::int64_t endIn, int minLevel = 2,
                  const std::string& extra = "") {
        const std::int64_t now = GameTime::Now();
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
    /// Announces a running event and lets the controller start it (its window closed).
    void StartEvent() {
        Announce(-120, -60, 3600);
        Seconds(1.1);
        ASSERT_TRUE(Controller->IsEventStarted());
        Stack->CloseAllScreensPromise("test", true);
        Seconds(0.6);
    }
    /// The back key, as the window stack reads it.
    void PressBack() {
        Seconds(0.4);  // past the opening, which ignores the key
        Input->TapKey(engine::KeyCode::Escape);
        Frames(2);
    }
    void SetEventItems(double amount) { Give(EVENT_ITEM, amount); }
    double Count(int id) const { return Player->Items()->GetCount(id, true); }

    EventsController* Controller = nullptr;
};

} // namespace game::test
