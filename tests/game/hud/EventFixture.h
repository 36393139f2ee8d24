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
#include "game/player/UserItems.h"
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

    EventFixture();

    void SetUp() override;

    void SetLevel(int level);

    /// Event 1 shown `showIn`, started `startIn` and ended `endIn` seconds from now (each
    /// may be negative), for players from level `minLevel`.
    /// `extra`: more members of the events' data (places, rating).
    void Announce(std::int64_t showIn, std::int64_t startIn, std::int64_t endIn, int minLevel = 2,
                  const std::string& extra = "");
    /// Announces a running event and lets the controller start it (its window closed).
    void StartEvent();
    /// The back key, as the window stack reads it.
    void PressBack();
    void SetEventItems(double amount) { Give(EVENT_ITEM, amount); }
    double Count(int id) const { return Player->Items()->GetCount(id, true); }

    EventsController* Controller = nullptr;
};

} // namespace game::test
