#pragma once

namespace game {

/// When a helper bot stands still in the toxic zone. A bot that walks into the zone's
/// trigger, or stands in it, while the zone's timer is not running stops until the timer
/// runs again. A bot that was inside while the timer ran, or that the map placed inside,
/// is let walk out: stopping it there would keep it for ever.
class BotToxicStop {
public:
    /// Called every frame; true while the bot must stand still. `physicsRan` is false
    /// until the first physics step after the bot was made (its trigger state is unknown).
    bool Update(bool insideTrigger, bool timerRunning, bool physicsRan) {
        _inside = insideTrigger;
        _timerRunning = timerRunning;
        if (!insideTrigger) {
            if (physicsRan) _mayWalkOut = false;
            return false;
        }
        if (timerRunning) {
            _mayWalkOut = true;
            return false;
        }
        return !_mayWalkOut;
    }
    /// Inside the closed zone and let go: the bot heads home to leave it.
    bool IsWalkingOut() const { return _inside && !_timerRunning && _mayWalkOut; }

private:
    bool _mayWalkOut = true;
    bool _inside = false;
    bool _timerRunning = false;
};

} // namespace game
