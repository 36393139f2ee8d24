#include "game/world/TimeDelayChecker.h"

#include "engine/Engine.h"

namespace game {

bool TimeDelayChecker::Check() {
    const engine::Engine* engine = engine::Engine::Current();
    const double now = engine ? engine->GetTime().FixedTime() : 0.0;
    // In the delay's own type: a float delay of 0.1 is a hair above the clock's 0.1 and
    // would pass one step late.
    if (Delay > static_cast<float>(now - _lastCheckTime)) return false;
    _lastCheckTime = now;
    return true;
}

} // namespace game
