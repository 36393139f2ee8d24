/*
 * Returns a reference to a function-local static, so reseeding it affects later draws everywhere.
 */
#include "game/ui/effects/EffectsRandom.h"

#include <chrono>

namespace game {

foundation::Random& EffectsRandom() {
    static foundation::Random random(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return random;
}

} // namespace game
