#pragma once

namespace game {

/// Registers the daily, unit quest and timed-event windows' components.
void RegisterDailyAndEventWindowComponents();

} // namespace game
