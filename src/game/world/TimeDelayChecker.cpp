#include "game/world/TimeDelayChecker.h"

#include "engine/Engine.h"

namespace game {

bool TimeDelayChecker::Check() {
    const engine::Engine* engine = engine::Engine::Current();
    const double now = engine ? engine->GetTime().FixedTime() : 0.0;
    if (Delay > now - _lastCheckTime) return false;
    _lastCheckTime = now;
    return true;
}

} // namespace game
