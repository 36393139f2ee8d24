#pragma once

#include "foundation/random/Random.h"

namespace game {

/// The draws of the decorative effects (wiggle targets, spawn picks); one generator,
/// seeded from the clock at first use. Tests seed it for repeatable draws.
foundation::Random& EffectsRandom();

} // namespace game
